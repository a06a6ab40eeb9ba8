// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fits the window icon onto a transparent square, as icon themes and bundles
// want it, without distorting it.
//
//   squareicon INPUT.png SIZE OUTPUT.png

#include <QImage>
#include <QPainter>

#include <cstdio>

// Painting onto an image needs no application object, and so no windowing
// platform: the tool runs on build machines without a display.
int main(int argc, char **argv)
{
    const int size = argc == 4 ? QByteArray(argv[2]).toInt() : 0;
    if (size <= 0) {
        std::fprintf(stderr, "usage: squareicon INPUT.png SIZE OUTPUT.png\n");
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull()) {
        std::fprintf(stderr, "squareicon: cannot read %s\n", argv[1]);
        return 1;
    }

    const QImage fitted = icon.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage square(size, size, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.drawImage((size - fitted.width()) / 2, (size - fitted.height()) / 2, fitted);
    painter.end();
    if (!square.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "squareicon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
