/*
 * Checks the outlined shape helpers and the bevel painter by drawing each onto a small white RGB32
 * image and reading the pixels back. Each shape is judged by the smallest rectangle holding every
 * non-white pixel, so a stray pixel anywhere widens it and fails. Spot checks on the corner, fill
 * and edge colours complete the picture.
 */
#include "widgets/bevel.h"
#include "widgets/canvas_shapes.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Three distinct colours, so a pixel's colour tells whether it is untouched, outline or fill.
const QColor kGround(255, 255, 255);
const QColor kOutline(0, 0, 255);
const QColor kFill(255, 0, 0);

QImage canvas(int width = 24, int height = 24)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kGround);
    return image;
}

// The smallest rectangle holding every pixel that is not the ground.
QRect drawnArea(const QImage &image)
{
    // A default QRect is null, and uniting with a null rectangle yields the other one. So an image
    // with nothing drawn gives a null rectangle, which the bevel test relies on.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != kGround)
                area |= QRect(x, y, 1, 1);
    return area;
}

} // namespace

TEST(LedCanvasShapes, ShapesCoverTheirBoxWithoutItsEndCorner)
{
    // Right and bottom are end-exclusive. {3, 4, 7, 8} should cover columns 3 to 6 and rows 4 to
    // 7, with outline at (3, 4) and (6, 7) and fill at (4, 5). {2, 2, 3, 3} is one pixel and {0,
    // 0, 24, 24} is the whole canvas.
    const EndBox boxes[] = {{3, 4, 7, 8}, {5, 5, 9, 14}, {2, 2, 3, 3}, {0, 0, 24, 24}};
    for (const EndBox &box : boxes) {
        SCOPED_TRACE(::testing::Message() << box.left << "," << box.top << "-" << box.right << "," << box.bottom);
        QImage boxed = canvas();
        {
            // The painter lives in its own scope so that it ends before the image is read.
            QPainter painter(&boxed);
            drawOutlinedBox(painter, box, kOutline, kFill);
        }
        EXPECT_EQ(drawnArea(boxed), box.pixels());
        EXPECT_EQ(boxed.pixelColor(box.left, box.top), kOutline);
        EXPECT_EQ(boxed.pixelColor(box.right - 1, box.bottom - 1), kOutline);
        // Only a box at least 3 pixels each way has an inside pixel left to the fill.
        if (box.right - box.left > 2 && box.bottom - box.top > 2)
            EXPECT_EQ(boxed.pixelColor(box.left + 1, box.top + 1), kFill);

        if (box.right - box.left < 2)
            continue; // an ellipse needs room for its outline
        QImage round = canvas();
        {
            QPainter painter(&round);
            drawOutlinedEllipse(painter, box, kOutline, kFill);
        }
        EXPECT_EQ(drawnArea(round), box.pixels());
    }
    // A right edge on or left of the left edge gives no pixels.
    EXPECT_TRUE(EndBox({5, 5, 5, 9}).pixels().isEmpty());
    EXPECT_TRUE(EndBox({5, 5, 3, 9}).pixels().isEmpty());
}

TEST(LedCanvasShapes, PolygonReachesItsPoints)
{
    const QPolygon tail({QPoint(8, 9), QPoint(10, 9), QPoint(8, 14)});
    QImage image = canvas();
    {
        QPainter painter(&image);
        drawOutlinedPolygon(painter, tail, kOutline, kFill);
    }
    // A QRect built from two points is inclusive, so unlike an end box the far point (10, 14) is
    // itself painted: 3 by 6 pixels.
    EXPECT_EQ(drawnArea(image), QRect(QPoint(8, 9), QPoint(10, 14)));
    EXPECT_EQ(image.pixelColor(8, 9), kOutline);
    EXPECT_EQ(image.pixelColor(8, 14), kOutline);
}

TEST(LedBevel, LowersOrRaisesTheEdge)
{
    const QColor light(250, 250, 250);
    const QColor dark(100, 100, 100);
    const struct {
        BevelKind kind;
        QColor first, second; // top and left; bottom and right
    } cases[] = {
        {BevelKind::Lowered, dark, light},
        {BevelKind::Raised, light, dark},
        {BevelKind::Space, dark, light},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        QImage image = canvas(6, 4);
        {
            QPainter painter(&image);
            paintBevel(painter, QRect(0, 0, 6, 4), c.kind, light, dark);
        }
        // The top row and the left column down to the row above the bottom.
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(image.pixelColor(x, 0), c.first) << x;
        // The bottom-left pixel (0, 3) takes the second colour, and the top-right (5, 0) takes the
        // first.
        EXPECT_EQ(image.pixelColor(0, 1), c.first);
        EXPECT_EQ(image.pixelColor(0, 2), c.first);
        // The bottom row and the right column below the top row.
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(image.pixelColor(x, 3), c.second) << x;
        EXPECT_EQ(image.pixelColor(5, 1), c.second);
        EXPECT_EQ(image.pixelColor(5, 2), c.second);
        // The inside is left alone.
        EXPECT_EQ(drawnArea(image), QRect(0, 0, 6, 4));
        // In a 6 by 4 rect the inside is columns 1 to 4 of rows 1 and 2.
        EXPECT_EQ(image.pixelColor(1, 1), kGround);
        EXPECT_EQ(image.pixelColor(4, 2), kGround);
    }
    QImage image = canvas(6, 4);
    {
        QPainter painter(&image);
        paintBevel(painter, QRect(0, 0, 6, 4), BevelKind::None, light, dark);
        paintBevel(painter, QRect(0, 0, 1, 1), BevelKind::Lowered, light, dark); // no room: no harm
    }
    EXPECT_TRUE(drawnArea(image).isNull());
}
