// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibilitybusguard.h"
#include "busintrospection.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// As the toolkit's bridge gives an object's interfaces: side by side, one of
// its methods left open as in Qt 5.
const char *const Interfaces = R"xml(
  <interface name="org.a11y.atspi.Accessible">
    <property access="read" type="s" name="Name"/>
    <property access="read" type="(so)" name="Parent">
      <annotation value="QSpiObjectReference" name="org.qtproject.QtDBus.QtTypeName"/>
    </property>
    <method name="GetChildAtIndex">
      <arg direction="in" type="i" name="index"/>
      <arg direction="out" type="(so)"/>
    </method>
    <method name="GetChildren">
      <arg direction="out" type="a(so)"/>
    </method>
  </interface>
  <interface name="org.a11y.atspi.Text">
    <property access="read" type="i" name="CharacterCount"/>
    <method name="GetCharacterExtents">
      <arg direction="in" type="i" name="offset"/>
      <arg direction="out" type="i" name="x"/>
      <arg direction="in" type="u" name="coordType"/>
    </method>
    <method name="GetNSelections">
      <arg direction="out" type="i"/>
    <method name="GetSelection">
      <arg type="i" name="selectionNum"/>
      <arg direction="out" type="i" name="startOffset"/>
    </method>
    <signal name="Changed">
      <arg type="s"/>
    </signal>
  </interface>
  <interface name="org.a11y.atspi.Application">
    <property access="readwrite" type="i" name="Id"/>
  </interface>
)xml";

// The warnings given while it stands, each once: QtTest would let a second
// one through under a single ignoreMessage().
class WarningsRecorded
{
public:
    WarningsRecorded()
        : previous(qInstallMessageHandler(record))
    {
        recording = this;
    }
    ~WarningsRecorded()
    {
        qInstallMessageHandler(previous);
        recording = nullptr;
    }
    WarningsRecorded(const WarningsRecorded &) = delete;
    WarningsRecorded &operator=(const WarningsRecorded &) = delete;

    QStringList texts;

private:
    static void record(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == QtWarningMsg)
            recording->texts.append(text);
    }

    static inline WarningsRecorded *recording = nullptr;
    QtMessageHandler previous;
};

} // namespace

// What the accessibility bus guard reads of an object, and that it says so
// when it cannot stand in front of the toolkit's bridge.
class tst_AccessibilityBusGuard : public QObject
{
    Q_OBJECT

private slots:
    void introspectionWellFormed();
    void methods_data();
    void methods();
    void properties();
    void withoutInterface_data();
    void withoutInterface();
    void warnsWithoutTheBridge();
};

void tst_AccessibilityBusGuard::introspectionWellFormed()
{
    const BusIntrospection read{QLatin1String(Interfaces)};
    QXmlStreamReader reader(QLatin1String("<node>") + read.xml() + QLatin1String("</node>"));
    int methods = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement
            && reader.name() == QLatin1String("method"))
            ++methods;
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(methods, 5);
    // Only the closing tag is added.
    QCOMPARE(read.xml().size(), int(qstrlen(Interfaces) + qstrlen("</method>")));
}

void tst_AccessibilityBusGuard::methods_data()
{
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("types");

    const QString accessible = QStringLiteral("org.a11y.atspi.Accessible");
    const QString text = QStringLiteral("org.a11y.atspi.Text");
    QTest::newRow("one argument") << accessible << "GetChildAtIndex" << true << "i";
    QTest::newRow("none") << accessible << "GetChildren" << true << "";
    QTest::newRow("in and out mixed") << text << "GetCharacterExtents" << true << "iu";
    QTest::newRow("after one left open") << text << "GetSelection" << true << "i";
    QTest::newRow("left open") << text << "GetNSelections" << true << "";
    QTest::newRow("a signal") << text << "Changed" << false << "";
    QTest::newRow("of another interface") << text << "GetChildren" << false << "";
    QTest::newRow("no such interface") << "org.a11y.atspi.Value" << "GetChildren" << false << "";
}

void tst_AccessibilityBusGuard::methods()
{
    QFETCH(QString, interface);
    QFETCH(QString, method);
    QFETCH(bool, offered);
    QFETCH(QString, types);

    const BusIntrospection read{QLatin1String(Interfaces)};
    QCOMPARE(read.hasMethod(interface, method), offered);
    QCOMPARE(read.argumentTypes(interface, method), types);
}

void tst_AccessibilityBusGuard::properties()
{
    const BusIntrospection read{QLatin1String(Interfaces)};
    const QString accessible = QStringLiteral("org.a11y.atspi.Accessible");
    const QString application = QStringLiteral("org.a11y.atspi.Application");
    QVERIFY(read.hasInterface(application));
    QVERIFY(!read.hasInterface(QString()));
    QCOMPARE(read.properties(accessible), QStringList({"Name", "Parent"}));
    QCOMPARE(read.propertyType(accessible, QStringLiteral("Parent")), QStringLiteral("(so)"));
    QVERIFY(!read.isWritable(accessible, QStringLiteral("Name")));
    QVERIFY(read.isWritable(application, QStringLiteral("Id")));
    QVERIFY(!read.hasProperty(application, QStringLiteral("Name")));
}

void tst_AccessibilityBusGuard::withoutInterface_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QStringList>("interfaces");

    const QString accessible = QStringLiteral("org.a11y.atspi.Accessible");
    const QString text = QStringLiteral("org.a11y.atspi.Text");
    const QString application = QStringLiteral("org.a11y.atspi.Application");
    QTest::newRow("none left out") << QString() << QStringList({accessible, text, application});
    QTest::newRow("one not there") << "org.a11y.atspi.Action"
                                   << QStringList({accessible, text, application});
    QTest::newRow("the first") << accessible << QStringList({text, application});
    QTest::newRow("one with a method left open") << text
                                                 << QStringList({accessible, application});
    QTest::newRow("the last") << application << QStringList({accessible, text});
}

void tst_AccessibilityBusGuard::withoutInterface()
{
    QFETCH(QString, left);
    QFETCH(QStringList, interfaces);

    const BusIntrospection read{BusIntrospection::withoutInterface(QLatin1String(Interfaces), left)};
    QCOMPARE(read.interfaceNames(), interfaces);
    QVERIFY(!read.hasInterface(left));
    for (const QString &interface : interfaces)
        QVERIFY(read.hasInterface(interface));
    // What stays is read as before.
    QCOMPARE(read.hasMethod(QStringLiteral("org.a11y.atspi.Text"),
                            QStringLiteral("GetSelection")),
             interfaces.contains(QStringLiteral("org.a11y.atspi.Text")));
    QCOMPARE(read.isWritable(QStringLiteral("org.a11y.atspi.Application"), QStringLiteral("Id")),
             interfaces.contains(QStringLiteral("org.a11y.atspi.Application")));
}

// Here no bridge serves any object: the guard, told that accessibility is
// active, finds none to stand in front of, and says so once.
void tst_AccessibilityBusGuard::warnsWithoutTheBridge()
{
    AccessibilityBusGuard guard;
    WarningsRecorded warnings;
    guard.accessibilityActiveChanged(true);
    guard.accessibilityActiveChanged(true);
    QTest::qWait(50);
    QCOMPARE(warnings.texts.size(), 1);
    QVERIFY2(warnings.texts.first().contains(QRegularExpression(
                     QStringLiteral("^The accessibility bridge's objects "
                                    "were not found .*unchecked$"))),
             qPrintable(warnings.texts.first()));
}

QTEST_MAIN(tst_AccessibilityBusGuard)
#include "tst_accessibilitybusguard.moc"
