#ifndef ACCESSIBILITYBUSGUARD_H
#define ACCESSIBILITYBUSGUARD_H

#include <QAccessible>
#include <QDBusVirtualObject>
#include <QPointer>

// Stands in front of the toolkit's AT-SPI bridge on the accessibility bus and
// answers, in its place, the two questions that it mishandles, which any
// client on the bus can ask:
// - the extents of a text range, which it measures character by character
//   over whatever range it is given: billions of steps for a range that
//   starts at a large negative offset, and never ending for one that ends at
//   the largest one, all on the program's only thread;
// - the ranges within a box, whose reply it cannot send, and says so on the
//   error output.
// A range of the text itself, and every other question, goes to the bridge.
class AccessibilityBusGuard : public QDBusVirtualObject, public QAccessible::ActivationObserver
{
    Q_OBJECT

public:
    explicit AccessibilityBusGuard(QObject *parent = nullptr);
    ~AccessibilityBusGuard() override;

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;
    void accessibilityActiveChanged(bool active) override;

private:
    void standInFront();
    static bool isWithinText(const QDBusMessage &rangeQuestion);

    QPointer<QDBusVirtualObject> bridge;
};

#endif // ACCESSIBILITYBUSGUARD_H
