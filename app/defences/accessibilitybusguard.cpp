// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibilitybusguard.h"
#include "platform.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QRect>
#include <QTimer>

namespace {

// The toolkit's own connection to the accessibility bus, and where its bridge
// serves every accessible object, as AT-SPI names them.
const char *const BusName = "a11y";
const char *const ObjectsPath = "/org/a11y/atspi/accessible";
const char *const RootPath = "/org/a11y/atspi/accessible/root";
const char *const AccessibleInterface = "org.a11y.atspi.Accessible";
const char *const ActionInterface = "org.a11y.atspi.Action";
const char *const ApplicationInterface = "org.a11y.atspi.Application";
const char *const TextInterface = "org.a11y.atspi.Text";
// Added to each object's own interfaces by Qt's D-Bus module.
const char *const PropertiesInterface = "org.freedesktop.DBus.Properties";
const char *const IntrospectableInterface = "org.freedesktop.DBus.Introspectable";

// AT-SPI's method that the bridge serves but leaves out of its introspection
// data; listed here, so that it is checked and let through as the others are.
const char *const AccessibleInterfaceStart = "<interface name=\"org.a11y.atspi.Accessible\">";
const char *const Unlisted = "\n    <method name=\"GetInterfaces\">"
                             "\n      <arg direction=\"out\" type=\"as\"/>"
                             "\n    </method>";

bool refuse(const QDBusMessage &call, const QDBusConnection &connection,
            QDBusError::ErrorType error, const QString &why)
{
    return connection.send(call.createErrorReply(error, why));
}

// Refuses a call whose arguments are not of the types its method takes.
bool refuseArguments(const QDBusMessage &call, const QDBusConnection &connection,
                     const QString &types)
{
    return refuse(call, connection, QDBusError::InvalidArgs,
                  QStringLiteral("%1 takes (%2), not (%3)")
                          .arg(call.member(), types, call.signature()));
}

// The types a method of the properties interface takes; none for another name.
QString propertiesArgumentTypes(const QString &method)
{
    if (method == QLatin1String("Get"))
        return QStringLiteral("ss");
    if (method == QLatin1String("Set"))
        return QStringLiteral("ssv");
    if (method == QLatin1String("GetAll"))
        return QStringLiteral("s");
    return QString();
}

// The accessible object at a path, as the bridge finds it.
QAccessibleInterface *objectAt(const QString &path)
{
    if (path == QLatin1String(RootPath))
        return QAccessible::queryAccessibleInterface(qApp);
    return QAccessible::accessibleInterface(path.section(QLatin1Char('/'), -1).toUInt());
}

// The actions the bridge offers for an object: its own, and for a value, the
// increase and decrease that the bridge adds.
int actionCount(QAccessibleInterface *object)
{
    QStringList actions;
    if (object->actionInterface())
        actions = object->actionInterface()->actionNames();
    if (object->valueInterface()) {
        for (const QString &action : {QAccessibleActionInterface::increaseAction(),
                                      QAccessibleActionInterface::decreaseAction()}) {
            if (!actions.contains(action))
                actions.append(action);
        }
    }
    return actions.size();
}

// The D-Bus type of a value that came in a variant.
QString signatureOf(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<QDBusArgument>())
        return qvariant_cast<QDBusArgument>(value).currentSignature();
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QString::fromLatin1(QDBusMetaType::typeToSignature(value.metaType()));
#else
    return QString::fromLatin1(QDBusMetaType::typeToSignature(value.userType()));
#endif
}

} // namespace

AccessibilityBusGuard::AccessibilityBusGuard(QObject *parent)
    : QDBusVirtualObject(parent)
{
    givingBack.setSingleShot(true);
    givingBack.setInterval(GiveBackInterval);
    connect(&givingBack, &QTimer::timeout, this, &Platform::giveBackFreed);
    QAccessible::installActivationObserver(this);
}

AccessibilityBusGuard::~AccessibilityBusGuard()
{
    QAccessible::removeActivationObserver(this);
}

QString AccessibilityBusGuard::introspect(const QString &path) const
{
    return introspection(path).xml();
}

// Returning false leaves a call to Qt's D-Bus module, which answers the
// introspection call with introspect() and any other with an error.
bool AccessibilityBusGuard::handleMessage(const QDBusMessage &message,
                                          const QDBusConnection &connection)
{
    if (!bridge)
        return false;
    // What the call brought is freed once it is answered; the C library
    // would keep it, however large the client made it.
    if (!givingBack.isActive())
        givingBack.start();
    const BusIntrospection served = introspection(message.path());
    if (message.member() == QLatin1String("Introspect")
        && (message.interface().isEmpty()
            || message.interface() == QLatin1String(IntrospectableInterface))) {
        if (message.signature().isEmpty())
            return false;
        return refuse(message, connection, QDBusError::InvalidArgs,
                      QStringLiteral("Introspect takes no arguments"));
    }
    if (message.interface() == QLatin1String(PropertiesInterface))
        return handleProperties(message, connection, served);
    return handleCall(message, connection, served);
}

// The bridge registers its objects right after it tells that it is active.
void AccessibilityBusGuard::accessibilityActiveChanged(bool active)
{
    if (active)
        QTimer::singleShot(0, this, &AccessibilityBusGuard::standInFront);
}

void AccessibilityBusGuard::standInFront()
{
    QDBusConnection bus{QLatin1String(BusName)};
    auto *served = qobject_cast<QDBusVirtualObject *>(bus.objectRegisteredAt(QLatin1String(ObjectsPath)));
    if (served == this)
        return;
    if (served) {
        bus.unregisterObject(QLatin1String(ObjectsPath));
        if (bus.registerVirtualObject(QLatin1String(ObjectsPath), this, QDBusConnection::SubPath)) {
            bridge = served;
            return;
        }
        bus.registerVirtualObject(QLatin1String(ObjectsPath), served, QDBusConnection::SubPath);
    }
    if (warned)
        return;
    warned = true;
    qWarning("The accessibility bridge's objects were not found at %s on its connection '%s'%s: "
             "calls from the accessibility bus reach it unchecked",
             ObjectsPath, BusName, bus.isConnected() ? "" : " (not connected)");
}

BusIntrospection AccessibilityBusGuard::introspection(const QString &path) const
{
    QString xml = bridge ? bridge->introspect(path) : QString();
    if (!xml.contains(QLatin1String("\"GetInterfaces\"")))
        xml.replace(QLatin1String(AccessibleInterfaceStart),
                    QLatin1String(AccessibleInterfaceStart) + QLatin1String(Unlisted));
    // The bridge lists the interface for every widget, whether it has an
    // action or not, and answers none of its questions for one without.
    QAccessibleInterface *object = objectAt(path);
    if (object && actionCount(object) == 0)
        xml = BusIntrospection::withoutInterface(xml, QLatin1String(ActionInterface));
    auto known = introspections.constFind(xml);
    if (known == introspections.constEnd())
        known = introspections.insert(xml, BusIntrospection(xml));
    return *known;
}

bool AccessibilityBusGuard::handleCall(const QDBusMessage &message,
                                       const QDBusConnection &connection,
                                       const BusIntrospection &served)
{
    const QString interface = message.interface(), method = message.member();
    if (!served.hasInterface(interface)) {
        return refuse(message, connection, QDBusError::UnknownInterface,
                      QStringLiteral("No interface '%1' here").arg(interface));
    }
    if (!served.hasMethod(interface, method)) {
        return refuse(message, connection, QDBusError::UnknownMethod,
                      QStringLiteral("No method %1.%2 here").arg(interface, method));
    }
    const QString types = served.argumentTypes(interface, method);
    if (message.signature() != types)
        return refuseArguments(message, connection, types);
    if (interface == QLatin1String(TextInterface) && handleText(message, connection))
        return true;
    if (interface == QLatin1String(ActionInterface) && types == QLatin1String("i"))
        return handleAction(message, connection) || bridge->handleMessage(message, connection);
    // The bridge would list the actions of an object that has none.
    if (interface == QLatin1String(AccessibleInterface)
        && method == QLatin1String("GetInterfaces"))
        return connection.send(message.createReply(served.interfaceNames()));
    // The program has no bus of its own for clients to talk to it directly:
    // AT-SPI's answer for that is an empty address.
    if (interface == QLatin1String(ApplicationInterface)
        && method == QLatin1String("GetApplicationBusAddress"))
        return connection.send(message.createReply(QString()));
    return bridge->handleMessage(message, connection);
}

// Refuses an action index that the object has no action at, which the bridge
// leaves unanswered, for Qt's D-Bus module to say that there is no object.
bool AccessibilityBusGuard::handleAction(const QDBusMessage &message,
                                         const QDBusConnection &connection)
{
    QAccessibleInterface *object = objectAt(message.path());
    const int index = message.arguments().at(0).toInt();
    const int count = object ? actionCount(object) : 0;
    if (index >= 0 && index < count)
        return false;
    return refuse(message, connection, QDBusError::InvalidArgs,
                  QStringLiteral("No action %1 here: %2 actions").arg(index).arg(count));
}

bool AccessibilityBusGuard::handleProperties(const QDBusMessage &message,
                                             const QDBusConnection &connection,
                                             const BusIntrospection &served)
{
    const QString method = message.member();
    const QString types = propertiesArgumentTypes(method);
    if (types.isNull()) {
        return refuse(message, connection, QDBusError::UnknownMethod,
                      QStringLiteral("No method %1 for properties").arg(method));
    }
    if (message.signature() != types)
        return refuseArguments(message, connection, types);
    const QList<QVariant> arguments = message.arguments();
    const QString interface = arguments.at(0).toString();
    if (method == QLatin1String("GetAll")) {
        return served.hasInterface(interface)
                ? answerAll(message, connection, served)
                : refuse(message, connection, QDBusError::UnknownInterface,
                         QStringLiteral("No interface '%1' here").arg(interface));
    }
    const QString property = arguments.at(1).toString();
    if (!served.hasProperty(interface, property)) {
        return refuse(message, connection, QDBusError::UnknownProperty,
                      QStringLiteral("No property %1.%2 here").arg(interface, property));
    }
    if (method == QLatin1String("Get"))
        return bridge->handleMessage(message, connection);
    if (!served.isWritable(interface, property)) {
        return refuse(message, connection, QDBusError::PropertyReadOnly,
                      QStringLiteral("%1.%2 is read-only").arg(interface, property));
    }
    const QString type = served.propertyType(interface, property);
    if (signatureOf(qvariant_cast<QDBusVariant>(arguments.at(2)).variant()) != type) {
        return refuse(message, connection, QDBusError::InvalidArgs,
                      QStringLiteral("%1.%2 is of type %3").arg(interface, property, type));
    }
    // The bridge takes the value without answering: the caller would wait
    // for an answer until its time ran out.
    return bridge->handleMessage(message, connection) && connection.send(message.createReply());
}

// Each property as the bridge answers a Get of it. A call to the program's
// own connection is answered at once, on this thread, by Qt's D-Bus module,
// without going through the bus: the bridge's answer comes back as the reply.
bool AccessibilityBusGuard::answerAll(const QDBusMessage &message,
                                      const QDBusConnection &connection,
                                      const BusIntrospection &served)
{
    const QString interface = message.arguments().at(0).toString();
    QVariantMap values;
    for (const QString &property : served.properties(interface)) {
        QDBusMessage get = QDBusMessage::createMethodCall(connection.baseService(),
                                                          message.path(),
                                                          QLatin1String(PropertiesInterface),
                                                          QStringLiteral("Get"));
        get << interface << property;
        const QDBusMessage reply = connection.call(get);
        if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 1)
            values.insert(property, qvariant_cast<QDBusVariant>(reply.arguments().at(0)).variant());
    }
    return connection.send(message.createReply(QVariant::fromValue(values)));
}

bool AccessibilityBusGuard::handleText(const QDBusMessage &message,
                                       const QDBusConnection &connection)
{
    if (message.member() == QLatin1String("GetBoundedRanges")) {
        return refuse(message, connection, QDBusError::NotSupported,
                      QStringLiteral("No text is bounded by a box here"));
    }
    if (message.member() == QLatin1String("GetRangeExtents") && !isWithinText(message))
        return connection.send(message.createReply(QVariant::fromValue(QRect())));
    return false;
}

// Whether a range question stays within the text asked about, -1 standing for
// its end as in AT-SPI.
bool AccessibilityBusGuard::isWithinText(const QDBusMessage &rangeQuestion)
{
    const QList<QVariant> arguments = rangeQuestion.arguments();
    QAccessibleInterface *object = objectAt(rangeQuestion.path());
    if (!object || !object->textInterface())
        return true;
    const int length = object->textInterface()->characterCount();
    const int start = arguments.at(0).toInt();
    const int end = arguments.at(1).toInt() == -1 ? length : arguments.at(1).toInt();
    return start >= 0 && end <= length;
}
