#include "accessibilitybusguard.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QRect>
#include <QTimer>

namespace {

// The toolkit's own connection to the accessibility bus, and where its bridge
// serves every accessible object, as AT-SPI names them.
const char *const BusName = "a11y";
const char *const ObjectsPath = "/org/a11y/atspi/accessible";
const char *const TextInterface = "org.a11y.atspi.Text";

} // namespace

AccessibilityBusGuard::AccessibilityBusGuard(QObject *parent)
    : QDBusVirtualObject(parent)
{
    QAccessible::installActivationObserver(this);
}

AccessibilityBusGuard::~AccessibilityBusGuard()
{
    QAccessible::removeActivationObserver(this);
}

QString AccessibilityBusGuard::introspect(const QString &path) const
{
    return bridge ? bridge->introspect(path) : QString();
}

bool AccessibilityBusGuard::handleMessage(const QDBusMessage &message,
                                          const QDBusConnection &connection)
{
    if (message.interface() == QLatin1String(TextInterface)) {
        if (message.member() == QLatin1String("GetBoundedRanges")) {
            return connection.send(message.createErrorReply(
                    QDBusError::NotSupported, QStringLiteral("No text is bounded by a box here")));
        }
        if (message.member() == QLatin1String("GetRangeExtents") && !isWithinText(message))
            return connection.send(message.createReply(QVariant::fromValue(QRect())));
    }
    return bridge && bridge->handleMessage(message, connection);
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
    if (!served || served == this)
        return;
    bus.unregisterObject(QLatin1String(ObjectsPath));
    if (bus.registerVirtualObject(QLatin1String(ObjectsPath), this, QDBusConnection::SubPath))
        bridge = served;
    else
        bus.registerVirtualObject(QLatin1String(ObjectsPath), served, QDBusConnection::SubPath);
}

// Whether a range question stays within the text asked about, -1 standing for
// its end as in AT-SPI.
bool AccessibilityBusGuard::isWithinText(const QDBusMessage &rangeQuestion)
{
    const QList<QVariant> arguments = rangeQuestion.arguments();
    const QAccessible::Id id = rangeQuestion.path().section(QLatin1Char('/'), -1).toUInt();
    QAccessibleInterface *object = QAccessible::accessibleInterface(id);
    if (arguments.size() < 2 || !object || !object->textInterface())
        return true;
    const int length = object->textInterface()->characterCount();
    const int start = arguments.at(0).toInt();
    const int end = arguments.at(1).toInt() == -1 ? length : arguments.at(1).toInt();
    return start >= 0 && end <= length;
}
