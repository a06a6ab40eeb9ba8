// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the window icon: a pink pixel-art heart built of shaded cubes with a
// dark outline, on a transparent background, written as an 8-bit RGBA PNG.
// It is drawn at 16 bits a channel, and the window shows it at 8: stored so,
// it is read at start-up without the conversion to 8 bits.
//
//   drawheart OUTPUT.png
//
// Run it again after changing the drawing and commit the new teste.png.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

const char *const HeartRows[] = {
    "..###...###..",
    ".#####.#####.",
    "#############",
    "#############",
    "#############",
    ".###########.",
    "..#########..",
    "...#######...",
    "....#####....",
    ".....###.....",
    "......#......",
};
const int RowCount = int(sizeof HeartRows / sizeof HeartRows[0]);
const int ColumnCount = 13;

const QSize ImageSize(340, 431);
const int Cell = 22;   // front face of one cube
const int Depth = 7;   // extrusion of the cube towards the upper right

const QColor Outline(0x3b, 0x0c, 0x24);
const QColor Front(0xf2, 0x4f, 0x98);
const QColor Top(0xff, 0x9d, 0xc8);
const QColor Side(0xb4, 0x2a, 0x6a);
const QColor Glint(0xff, 0xe6, 0xf1);

bool filled(int row, int column)
{
    return row >= 0 && row < RowCount && column >= 0 && column < ColumnCount
            && HeartRows[row][column] == '#';
}

QPoint origin()
{
    const int width = ColumnCount * Cell + Depth;
    const int height = RowCount * Cell + Depth;
    return QPoint((ImageSize.width() - width) / 2,
                  (ImageSize.height() - height) / 2 + Depth);
}

QRectF frontFace(int row, int column)
{
    const QPoint o = origin();
    return QRectF(o.x() + column * Cell, o.y() + row * Cell, Cell, Cell);
}

QPolygonF topFace(const QRectF &front)
{
    return QPolygonF({front.topLeft(), front.topRight(),
                      front.topRight() + QPointF(Depth, -Depth),
                      front.topLeft() + QPointF(Depth, -Depth)});
}

QPolygonF sideFace(const QRectF &front)
{
    return QPolygonF({front.topRight(), front.bottomRight(),
                      front.bottomRight() + QPointF(Depth, -Depth),
                      front.topRight() + QPointF(Depth, -Depth)});
}

// The heart as one solid: every cube with its visible faces.
QPainterPath silhouette()
{
    QPainterPath path;
    for (int row = 0; row < RowCount; ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            if (!filled(row, column))
                continue;
            const QRectF front = frontFace(row, column);
            path.addRect(front);
            path.addPolygon(topFace(front));
            path.addPolygon(sideFace(front));
        }
    }
    return path.simplified();
}

void drawCubes(QPainter &painter)
{
    painter.setPen(QPen(Outline, 1.5));
    // Hidden faces are skipped; the fronts go last so that they cover the
    // seams of the faces behind them.
    for (int row = 0; row < RowCount; ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            if (!filled(row, column))
                continue;
            const QRectF front = frontFace(row, column);
            if (!filled(row - 1, column)) {
                painter.setBrush(Top);
                painter.drawPolygon(topFace(front));
            }
            if (!filled(row, column + 1)) {
                painter.setBrush(Side);
                painter.drawPolygon(sideFace(front));
            }
        }
    }
    for (int row = 0; row < RowCount; ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            if (!filled(row, column))
                continue;
            const QRectF front = frontFace(row, column);
            QLinearGradient shade(front.topLeft(), front.bottomRight());
            shade.setColorAt(0, Front.lighter(112));
            shade.setColorAt(1, Front.darker(112));
            painter.setBrush(shade);
            painter.drawRect(front);
        }
    }
}

void drawGlint(QPainter &painter)
{
    const QRectF cube = frontFace(2, 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Glint);
    painter.drawRect(QRectF(cube.topLeft() + QPointF(4, 4), QSizeF(8, 8)));
    painter.drawRect(QRectF(frontFace(1, 2).topLeft() + QPointF(12, 10), QSizeF(6, 6)));
}

QImage drawHeart()
{
    QImage image(ImageSize, QImage::Format_RGBA64);
    image.fill(Qt::transparent);
    image.setDotsPerMeterX(2835); // 72 dpi
    image.setDotsPerMeterY(2835);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Outline, 10, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Outline);
    painter.drawPath(silhouette());
    drawCubes(painter);
    drawGlint(painter);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    const QImage heart = drawHeart().convertToFormat(QImage::Format_ARGB32);
    if (!heart.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
