/*
 * Checks PainterCanvas drawing into a QImage, and LineEditBox setting a QLineEdit's face and text.
 * The tests use inkBounds to find what was drawn on a plain background. They check that a fill
 * stops short of its right and bottom edges and that text sits in a cell below and right of the
 * point. They also check that font settings carry over between calls and that a box keeps its own
 * weight, slant and colour.
 */
#include "platform/line_edit_box.h"
#include "platform/painter_canvas.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The bounding box of the pixels that are not the background colour.
QRect inkBounds(const QImage &image, QColor background)
{
    // Grows by one-pixel rectangles, so an image all in the background colour gives an empty
    // QRect.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

TEST(PainterCanvas, FillsUpToButNotIncludingTheRightAndBottomEdges)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    PainterCanvas canvas(image);
    canvas.setBrushColor(Qt::white);
    canvas.fillRect({2, 3, 12, 8});
    // The braces give left, top, right and bottom: columns 2 to 11 and rows 3 to 7 are filled,
    // while column 12 and row 8 are not.
    EXPECT_EQ(inkBounds(image, Qt::black), QRect(QPoint(2, 3), QPoint(11, 7)));
}

TEST(PainterCanvas, TextStandsInItsCellBelowAndRightOfThePoint)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    PainterCanvas canvas(image);
    canvas.setBrushClear(true);
    canvas.setFontName(QStringLiteral("Liberation Serif"));
    canvas.setFontHeight(40);
    canvas.textOut(30, 20, "Hg");
    const QRect ink = inkBounds(image, Qt::white);
    ASSERT_FALSE(ink.isEmpty());
    const QFontMetrics metrics(canvas.font());
    // The height set is the cell's, so the face's line height fits within the 40 pixels.
    EXPECT_LE(metrics.height(), 40);
    EXPECT_GE(ink.left(), 30);
    EXPECT_GE(ink.top(), 20);
    EXPECT_LT(ink.bottom(), 20 + 40);
    // The capital reaches up near the cell's top; the descender below the baseline.
    EXPECT_LT(ink.top(), 20 + metrics.ascent() / 2);
    // Ink below 20 plus the ascent puts the baseline at the cell's top plus the ascent, not at the
    // point itself.
    EXPECT_GT(ink.bottom(), 20 + metrics.ascent());
}

TEST(PainterCanvas, AnOpaqueBrushPaintsTheTextCellsAndTheFontStateStays)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    PainterCanvas canvas(image);
    canvas.setBrushColor(Qt::yellow);
    canvas.setFontName(QStringLiteral("Liberation Serif"));
    canvas.setFontHeight(30);
    canvas.setFontBold(true);
    canvas.textOut(10, 10, "ab");
    // The cell's top-left corner lies above the lower-case letters, so yellow there comes from the
    // brush filling the cell, not from a glyph.
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::yellow));
    // A later word in another face keeps the bold that was set before.
    canvas.setFontName(QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(canvas.font().bold());
    EXPECT_EQ(canvas.font().family(), QStringLiteral("DejaVu Sans"));
}

TEST(GlyphText, BytesOfAnOrdinaryFaceAreWesternWindowsCharacters)
{
    QLineEdit edit;
    LineEditBox box(&edit);
    box.setFont(QStringLiteral("Liberation Serif"), {FontSize::CellPixels, 24});
    box.setText("  caf\xE9 \x80");
    // 0xE9 and 0x80 map through Windows-1252 to é and the euro sign, and the leading spaces are
    // kept.
    EXPECT_EQ(edit.text(), QStringLiteral("  caf\u00e9 \u20ac"));
    EXPECT_EQ(edit.font().family(), QStringLiteral("Liberation Serif"));
}

// A renderer changes a box's face and height; the box keeps its weight,
// slant and text colour (the scene's boxes are bold, the quiz's teal).
TEST(LineEditBox, KeepsTheBoxsStyleAndColour)
{
    const QColor teal(0, 128, 128);
    auto grabbed = [&](bool bold) {
        QLineEdit edit;
        edit.resize(300, 60);
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPixelSize(19);
        font.setBold(bold);
        font.setItalic(true);
        edit.setFont(font);
        QPalette pal = edit.palette();
        pal.setColor(QPalette::Text, teal);
        pal.setColor(QPalette::Base, Qt::white);
        edit.setPalette(pal);
        LineEditBox box(&edit);
        box.setFont(QStringLiteral("DejaVu Sans"), {FontSize::CellPixels, 32});
        box.setText("  word");
        EXPECT_EQ(edit.font().family(), QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(edit.font().bold(), bold);
        EXPECT_TRUE(edit.font().italic());
        // A cell of 32 pixels gives a line height of at most 32. More than 28 shows the new size
        // took effect.
        EXPECT_LE(QFontMetrics(edit.font()).height(), 32);
        EXPECT_GT(QFontMetrics(edit.font()).height(), 28);
        return edit.grab().toImage();
    };
    // Counted in the middle of the box, away from its frame.
    auto ink = [&](const QImage &image, bool tealOnly) {
        int count = 0;
        for (int y = 6; y < image.height() - 6; ++y)
            for (int x = 6; x < image.width() - 6; ++x) {
                const QColor c = image.pixelColor(x, y);
                // Teal means each channel is within 24 of (0, 128, 128). Otherwise any pixel
                // darker than grey 160 counts, whatever its colour.
                if (tealOnly ? (std::abs(c.red() - teal.red()) < 24 && std::abs(c.green() - teal.green()) < 24 &&
                                std::abs(c.blue() - teal.blue()) < 24)
                             : qGray(c.rgb()) < 160)
                    ++count;
            }
        return count;
    };
    const QImage bold = grabbed(true);
    const QImage regular = grabbed(false);
    // Bold must ink more than a fifth more than regular, in integer arithmetic: 500 regular pixels
    // need more than 600 bold ones.
    EXPECT_GT(ink(bold, false), ink(regular, false) * 6 / 5) << "the bold word is drawn no heavier";
    EXPECT_GT(ink(bold, true), 100) << "the word is not drawn in the box's colour";
}
