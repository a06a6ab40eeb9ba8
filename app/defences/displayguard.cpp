// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "displayguard.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>

#include <cstdio>
#include <utility>
#include <unistd.h>

namespace {

// What the pattern captures in the last of the messages it matches.
QString lastCaptured(const QStringList &messages, const QRegularExpression &pattern)
{
    QString captured;
    for (const QString &message : messages) {
        const QRegularExpressionMatch match = pattern.match(message);
        if (match.hasMatch())
            captured = match.captured(1);
    }
    return captured;
}

} // namespace

std::atomic<DisplayGuard *> DisplayGuard::standing{nullptr};

DisplayGuard::DisplayGuard()
{
    standing.store(this);
    previousHandler = qInstallMessageHandler(hold);
}

DisplayGuard::~DisplayGuard()
{
    standDown();
}

void DisplayGuard::standDown()
{
    if (standing.load() != this)
        return;
    qInstallMessageHandler(previousHandler);
    standing.store(nullptr);
    passOnHeld();
}

void DisplayGuard::passOnHeld()
{
    std::lock_guard<std::mutex> lock(mutex);
    for (const Message &message : std::as_const(held)) {
        QMessageLogger logger(nullptr, 0, nullptr, message.category.constData());
        const QByteArray text = message.text.toUtf8();
        switch (message.type) {
        case QtDebugMsg:
            logger.debug("%s", text.constData());
            break;
        case QtInfoMsg:
            logger.info("%s", text.constData());
            break;
        case QtWarningMsg:
            logger.warning("%s", text.constData());
            break;
        default:
            logger.critical("%s", text.constData());
            break;
        }
    }
    held.clear();
}

void DisplayGuard::hold(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    DisplayGuard *guard = standing.load();
    // A message of another thread, just as the guard stood down.
    if (!guard) {
        std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
        return;
    }
    if (type != QtFatalMsg) {
        std::lock_guard<std::mutex> lock(guard->mutex);
        guard->held.append({type, QByteArray(context.category), text});
        return;
    }
    // The toolkit's last words when no platform could start, in Qt 5 and 6.
    if (text.contains(QLatin1String("platform plugin"))) {
        QStringList messages;
        {
            std::lock_guard<std::mutex> lock(guard->mutex);
            for (const Message &message : std::as_const(guard->held))
                messages.append(message.text);
        }
        sayWhy(missingDisplay(messages, text));
        // Not exit(): the toolkit is half set up, and its teardown must not run.
        _exit(NoDisplay);
    }
    // Any other fatal error is the toolkit's to report, as it would have.
    guard->standDown();
    if (guard->previousHandler)
        guard->previousHandler(type, context, text);
    else
        std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
}

bool DisplayGuard::canDraw()
{
    static constexpr int LeastDepth = 15;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || screen->depth() >= LeastDepth)
        return true;
    sayWhy(tr("the screen has %1 bits a pixel, and the toolkit draws only at %2 or more:"
              " start the display at 16 or 24 bits")
                   .arg(screen->depth())
                   .arg(LeastDepth));
    return false;
}

void DisplayGuard::sayWhy(const QString &line)
{
    const QString said = QCoreApplication::applicationName() + QLatin1String(": ") + line
            + QLatin1Char('\n');
    std::fputs(qPrintable(said), stderr);
}

QString DisplayGuard::missingDisplay(const QStringList &messages, const QString &lastWords)
{
    // Each platform that failed is named in one of the messages, in the order tried.
    static const QRegularExpression named(QStringLiteral("platform plugin \"([^\"]*)\""));
    const QString platform = lastCaptured(messages, named);
    static const QRegularExpression listed(
            QStringLiteral("Available platform plugins are: ([^\\n]*)\\."));
    const QString available = listed.match(lastWords).captured(1);

    if (platform.isEmpty())
        return tr("no windowing platform could start");
    if (!available.isEmpty() && !available.split(QStringLiteral(", ")).contains(platform))
        return tr("there is no windowing platform \"%1\": -platform or QT_QPA_PLATFORM"
                  " names one of %2")
                .arg(platform, available);
    if (platform == QLatin1String("xcb"))
        return missingXDisplay(messages);
    if (platform.startsWith(QLatin1String("wayland")))
        return missingWaylandDisplay();
    return tr("the windowing platform \"%1\" could not start").arg(platform);
}

QString DisplayGuard::missingXDisplay(const QStringList &messages)
{
    // The X display tried: the one -display named, or DISPLAY.
    static const QRegularExpression tried(QStringLiteral("could not connect to display (\\S+)"));
    QString display = lastCaptured(messages, tried);
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        return tr("no display found: DISPLAY names an X display, or WAYLAND_DISPLAY"
                  " with -platform wayland a Wayland one");
    return tr("cannot connect to the X display \"%1\": DISPLAY or -display names the one"
              " to use")
            .arg(display);
}

QString DisplayGuard::missingWaylandDisplay()
{
    const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        return tr("no Wayland display found: WAYLAND_DISPLAY names one, or DISPLAY"
                  " with -platform xcb an X display");
    return tr("cannot connect to the Wayland display \"%1\": WAYLAND_DISPLAY names the"
              " one to use")
            .arg(display);
}
