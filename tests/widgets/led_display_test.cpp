/*
 * Drives TLEDDisplay through its setters and checks what it paints by grabbing it into an RGB32
 * image. Whole digit cells are compared with the widget's own digit images, and colours are
 * counted over column ranges. In the 81 by 41 score display, three 20 by 30 digits get cells 27
 * wide, each digit 3 in and 5 down. In the 168 by 36 default, four digits get cells 42 wide
 * starting at 11, 53, 95 and 137, each 3 down. Other tests cover the limits on contrast and
 * fraction digits, the change signal and the reuse of digit images.
 */
#include "widgets/led_display.h"

#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A colour of the control's palette as it lands on its pixels.
QColor paletteColour(const QWidget &widget, QPalette::ColorRole role)
{
    // Going through rgb() drops alpha, so the colour compares equal to a pixel read from an RGB32
    // grab.
    return QColor(widget.palette().color(role).rgb());
}

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kMoneyGreen(192, 220, 192);

// The quiz's score display as its window lays it out.
void makeScoreDisplay(TLEDDisplay &display)
{
    display.resize(81, 41);
    display.setBevelStyle(BevelKind::Lowered);
    display.setBorderStyle(bsSingle);
    display.setColorBackGround(kBlack);
    display.setColorLED(kMoneyGreen);
    display.setDecSeparator(dsComma);
    display.setDrawDigitShapes(true);
    display.setLEDContrast(6);
    display.setNumDigits(3);
    display.setSegmentStyle(ssBeveled);
}

QImage picture(TLEDDisplay &display)
{
    return display.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage cell(const QImage &image, int left, int top, const TLEDDisplay &display)
{
    return image.copy(left, top, display.DigitWidth(), display.DigitHeight());
}

QImage digit(TLEDDisplay &display, int glyph)
{
    // Using the display's own glyph image means cell comparisons test placement, not segment
    // drawing.
    return display.digitImage(glyph).convertToFormat(QImage::Format_RGB32);
}

// Pixels of `colour` in the columns [left, right) of the image.
int countIn(const QImage &image, int left, int right, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = left; x < right; ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

} // namespace

TEST(TLEDDisplayTest, StartsWithItsDefaults)
{
    TLEDDisplay display;
    EXPECT_EQ(display.size(), QSize(168, 36));
    EXPECT_EQ(display.BevelStyle(), BevelKind::Lowered);
    EXPECT_EQ(display.BorderStyle(), bsSingle);
    EXPECT_EQ(display.ColorBackGround(), kBlack);
    EXPECT_EQ(display.ColorLED(), QColor(0, 255, 0));
    EXPECT_EQ(display.DecSeparator(), dsComma);
    EXPECT_EQ(display.DigitHeight(), 30);
    EXPECT_EQ(display.DigitWidth(), 20);
    EXPECT_EQ(display.DigitLineWidth(), 3);
    EXPECT_TRUE(display.DrawDigitShapes());
    EXPECT_EQ(display.FractionDigits(), 0);
    EXPECT_TRUE(display.LeadingZeros());
    EXPECT_EQ(display.LEDContrast(), 6);
    EXPECT_EQ(display.NumDigits(), 6);
    EXPECT_EQ(display.SegmentStyle(), ssBeveled);
    EXPECT_EQ(display.Value(), 0);
    EXPECT_EQ(display.unlitColor(), QColor(0, 85, 0)); // lime six ninths of the way to black
    EXPECT_EQ(display.shapeColor(), kBlack);
    // Value is also readable through the Qt property system, as a double.
    EXPECT_EQ(display.property("Value").toDouble(), 0.0);
}

TEST(TLEDDisplayTest, ScoreDisplayShowsThreeDigits)
{
    TLEDDisplay display;
    makeScoreDisplay(display);
    display.setValue(75);
    const QImage image = picture(display);
    // 075 in cells 27 wide, each digit 3 pixels into its cell and 5 down.
    EXPECT_EQ(cell(image, 3, 5, display), digit(display, 0));
    EXPECT_EQ(cell(image, 30, 5, display), digit(display, 7));
    EXPECT_EQ(cell(image, 57, 5, display), digit(display, 5));
    EXPECT_EQ(image.pixelColor(3 + 9, 5 + 1), kMoneyGreen); // the top bar of the 0
    // Column 26 lies in the gap from 23 to 29, after the first digit ends and before the second
    // begins.
    EXPECT_EQ(image.pixelColor(26, 20), kBlack);            // between two digits
    // No mark without fraction digits.
    EXPECT_EQ(countIn(image, 23, 30, kMoneyGreen) + countIn(image, 50, 57, kMoneyGreen), 0);
    // A lowered bevel, and one pixel in a frame.
    EXPECT_EQ(image.pixelColor(0, 0), paletteColour(display, QPalette::Dark));
    // The outer ring is the bevel: dark at top-left and light at bottom-right. The next ring is
    // the single border in the shadow colour, and the background starts at (2, 2).
    EXPECT_EQ(image.pixelColor(80, 40), paletteColour(display, QPalette::Light));
    EXPECT_EQ(image.pixelColor(1, 1), paletteColour(display, QPalette::Shadow));
    EXPECT_EQ(image.pixelColor(79, 39), paletteColour(display, QPalette::Shadow));
    EXPECT_EQ(image.pixelColor(2, 2), kBlack);
}

TEST(TLEDDisplayTest, RedOnBlackDimsToRed85)
{
    TLEDDisplay display;
    makeScoreDisplay(display);
    display.setColorLED(kRed);
    EXPECT_EQ(display.unlitColor(), QColor(85, 0, 0));
    const QImage image = picture(display);                         // 000
    // Six ninths of the way from 255 to black leaves 255 * 3 / 9 = 85.
    EXPECT_EQ(image.pixelColor(3 + 10, 5 + 15), QColor(85, 0, 0)); // the unlit middle bar of the first 0
    EXPECT_EQ(image.pixelColor(3 + 9, 5 + 1), kRed);
}

TEST(TLEDDisplayTest, ContrastDimsTowardTheBackground)
{
    TLEDDisplay display;
    makeScoreDisplay(display);
    const QPoint unlitBar(3 + 10, 5 + 15);
    display.setLEDContrast(9);
    // At contrast 9 the unlit colour reaches the background, so unlit segments vanish into it.
    EXPECT_EQ(picture(display).pixelColor(unlitBar), kBlack);
    display.setLEDContrast(10);
    display.setLEDContrast(-1);
    // After -1 the contrast is still 9, so -1 leaves it unchanged, and 10 does not take it above
    // 9.
    EXPECT_EQ(display.LEDContrast(), 9);
    display.setColorBackGround(QColor(0, 0, 90));
    // With a blue background the unlit bar turns that blue, so dimming heads toward the background
    // rather than toward black.
    EXPECT_EQ(picture(display).pixelColor(unlitBar), QColor(0, 0, 90));
    display.setLEDContrast(0);
    EXPECT_EQ(picture(display).pixelColor(unlitBar), kMoneyGreen);
    display.setLEDContrast(3);
    EXPECT_EQ(display.unlitColor(), QColor(128, 147, 158)); // 192-64, 220-73.3, 192-34
    EXPECT_EQ(display.shapeColor(), kBlack);                // the outline colour stays as made
}

TEST(TLEDDisplayTest, MarkStandsBetweenIntegerAndFraction)
{
    TLEDDisplay display;
    display.setNumDigits(4);
    display.setFractionDigits(1);
    display.setValue(12.5L);
    const QImage image = picture(display);
    // Cells 42 wide: digits at 11, 53, 95 and 137, 3 down.
    const int lefts[] = {11, 53, 95, 137};
    // Four digits with one fraction digit and leading zeros show 012 and then 5.
    const int digits[] = {0, 1, 2, 5};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cell(image, lefts[i], 3, display), digit(display, digits[i])) << i;
    const QColor lime(0, 255, 0);
    // The mark sits in the gap from 115 to 136 after the third digit, and the other gaps and
    // margins hold no lime.
    EXPECT_GT(countIn(image, 115, 137, lime), 0); // between the 2 and the 5
    EXPECT_EQ(countIn(image, 0, 11, lime), 0);
    EXPECT_EQ(countIn(image, 31, 53, lime), 0);
    EXPECT_EQ(countIn(image, 73, 95, lime), 0);
    EXPECT_EQ(countIn(image, 157, 168, lime), 0);
    // A comma sits low: its dot on the digits' bottom rows.
    EXPECT_EQ(image.pixelColor(133, 28), lime);
    // The top 20 rows of that gap hold no lime, so the whole comma lies lower down.
    EXPECT_EQ(countIn(image.copy(0, 0, 168, 20), 115, 137, lime), 0);
}

TEST(TLEDDisplayTest, LeadingZerosCanBeBlank)
{
    TLEDDisplay display;
    makeScoreDisplay(display);
    display.setLeadingZeros(false);
    display.setValue(7);
    QImage image = picture(display);
    // The block from (3, 5), 47 by 30, spans two digit areas and the gap between them. It being
    // all black shows that blank cells paint not even dim unlit segments.
    EXPECT_EQ(countIn(image.copy(3, 5, 47, 30), 0, 47, kBlack), 47 * 30); // two empty cells
    EXPECT_EQ(cell(image, 57, 5, display), digit(display, 7));
    display.setValue(0);
    image = picture(display);
    EXPECT_EQ(countIn(image.copy(3, 5, 74, 30), 0, 74, kBlack), 74 * 30);
}

TEST(TLEDDisplayTest, NumbersThatDoNotFitShowMinusSigns)
{
    TLEDDisplay display;
    makeScoreDisplay(display);
    display.setValue(1234);
    const QImage image = picture(display);
    // 1234 needs four cells, so each of the three shows the minus glyph.
    for (const int left : {3, 30, 57})
        EXPECT_EQ(cell(image, left, 5, display), digit(display, kMinusGlyph)) << left;
}

TEST(TLEDDisplayTest, FractionDigitsStayBelowTheDigitCount)
{
    TLEDDisplay display;
    display.setFractionDigits(6);
    // Fraction digits are held to one below the digit count (6 digits allow 5) and to 0 from
    // below.
    EXPECT_EQ(display.FractionDigits(), 5);
    display.setFractionDigits(-2);
    EXPECT_EQ(display.FractionDigits(), 0);
    display.setNumDigits(3);
    display.setFractionDigits(4);
    // The limit uses the digit count at the time of the call: 3 digits allow 2.
    EXPECT_EQ(display.FractionDigits(), 2);
}

TEST(TLEDDisplayTest, ValueChangesAreReported)
{
    TLEDDisplay display;
    QSignalSpy changes(&display, &TLEDDisplay::OnChange);
    display.setValue(75);
    display.setValue(75);
    // Setting the same value again emits nothing.
    EXPECT_EQ(changes.count(), 1);
    display.setValue(75.5L);
    EXPECT_EQ(changes.count(), 2);
    display.setColorLED(kRed);
    display.setNumDigits(3);
    // Colour and digit-count changes do not signal.
    EXPECT_EQ(changes.count(), 2);
}

TEST(TLEDDisplayTest, DigitsAreCopiedFromImagesBuiltOncePerLook)
{
    TLEDDisplay display;
    makeScoreDisplay(display);
    display.setValue(75);
    picture(display);
    const int builds = display.digitImageBuilds();
    EXPECT_GE(builds, 1);
    picture(display);
    display.setValue(80);
    picture(display);
    // Repainting and a new value reuse the built images.
    EXPECT_EQ(display.digitImageBuilds(), builds);
    display.setColorLED(kRed);
    const QImage image = picture(display);
    // A new LED colour rebuilds once, and the 8 of 080 then shows red in its top bar.
    EXPECT_EQ(display.digitImageBuilds(), builds + 1);
    EXPECT_EQ(image.pixelColor(30 + 9, 5 + 1), kRed); // the 8 in the new colour
    display.setSegmentStyle(ssRectangular);
    picture(display);
    EXPECT_EQ(display.digitImageBuilds(), builds + 2);
}

TEST(TLEDDisplayTest, DisplaysWithoutRoomPaintTheirFrame)
{
    TLEDDisplay display;
    // 0 and -1 give no cells, and 1000 cells in 168 pixels give cells without a pixel. The bevel
    // and the background are still painted.
    for (const int count : {0, -1, 1000}) {
        display.setNumDigits(count);
        const QImage image = picture(display);
        EXPECT_EQ(image.pixelColor(0, 0), paletteColour(display, QPalette::Dark)) << count;
        // (84, 18) is the centre of the 168 by 36 default.
        EXPECT_EQ(image.pixelColor(84, 18), kBlack) << count;
    }
}
