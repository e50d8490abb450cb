#include "widgets/led_colors.h"
#include "widgets/led_meter.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A colour of the control's palette as it lands on its pixels.
QColor paletteColour(const QWidget &widget, QPalette::ColorRole role)
{
    return QColor(widget.palette().color(role).rgb());
}

const QColor kLime(0, 255, 0);
const QColor kRed(255, 0, 0);

// The quiz's score column as its window lays it out.
void makeScoreColumn(TLEDMeter &meter)
{
    meter.resize(45, 233);
    meter.setBevelStyle(BevelKind::Lowered);
    meter.Colors()->setBorder(paletteColour(meter, QPalette::Button));
    meter.Colors()->setSection1(QColor(128, 0, 0));
    meter.Colors()->setSection2(QColor(255, 255, 0));
    meter.Colors()->setSection3(kLime);
    meter.setDirection(mdUp);
    meter.setFallbackDelay(0);
    meter.setPeakHoldTime(0);
    meter.setLEDContrast(5);
    meter.setMin(0);
    meter.setMax(100);
    meter.setNumDigits(10);
    meter.setSingleLED(false);
    meter.setSection2Value(0);
    meter.setSection3Value(0);
}

// The middle of LED i of the score column, counted from the bottom.
QPoint scoreLedCentre(int i)
{
    return QPoint(22, 232 - 23 * (i + 1) + 11);
}

QImage picture(TLEDMeter &meter)
{
    return meter.grab().toImage();
}

// Which LEDs show `lit`, as a pattern of '*' and '.' from the first LED on.
QString litLeds(const QImage &image, int count, QPoint (*centre)(int), const QColor &lit)
{
    QString pattern;
    for (int i = 0; i < count; ++i)
        pattern += image.pixelColor(centre(i)) == lit ? QChar('*') : QChar('.');
    return pattern;
}

// The middle of LED i of a 102 x 10 bar of ten LEDs growing to the right.
QPoint barLedCentre(int i)
{
    return QPoint(6 + 10 * i, 5);
}

void makeBar(TLEDMeter &meter)
{
    meter.resize(102, 10);
    meter.setNumDigits(10);
    meter.setLEDContrast(5);
}

} // namespace

TEST(TLEDMeterTest, StartsWithItsDefaults)
{
    TLEDMeter meter;
    EXPECT_EQ(meter.size(), QSize(143, 16));
    EXPECT_EQ(meter.BevelStyle(), BevelKind::Lowered);
    EXPECT_EQ(meter.Colors()->Border(), QColor(Qt::black));
    EXPECT_EQ(meter.Colors()->Section1(), kLime);
    EXPECT_EQ(meter.Colors()->Section2(), QColor(255, 255, 0));
    EXPECT_EQ(meter.Colors()->Section3(), kRed);
    EXPECT_EQ(meter.Direction(), mdRight);
    EXPECT_EQ(meter.FallbackDelay(), 0);
    EXPECT_EQ(meter.LEDContrast(), 0);
    EXPECT_EQ(meter.Max(), 100);
    EXPECT_EQ(meter.Min(), 0);
    EXPECT_EQ(meter.NumDigits(), 20);
    EXPECT_EQ(meter.PeakHoldTime(), 0);
    EXPECT_EQ(meter.Position(), 0);
    EXPECT_FALSE(meter.SingleLED());
    EXPECT_EQ(meter.Section2Value(), 75);
    EXPECT_EQ(meter.Section3Value(), 90);
    EXPECT_FALSE(meter.fallbackTimer()->isActive());
    // Unlit LEDs are black until a section colour or the contrast is set.
    for (int section = 1; section <= 3; ++section)
        EXPECT_EQ(meter.unlitColor(section), QColor(Qt::black)) << section;
    meter.Colors()->setSection2(QColor(255, 255, 0)); // the same colour still works them out
    EXPECT_EQ(meter.unlitColor(1), kLime);            // contrast 0: as bright as lit
    EXPECT_EQ(meter.property("Position").toInt(), 0);
}

TEST(TLEDMeterTest, ScoreColumnLightsTenthsRoundedToEven)
{
    TLEDMeter meter;
    makeScoreColumn(meter);
    const struct {
        int position;
        const char *lit; // from the bottom
    } cases[] = {
        {5, ".........."},  {6, "*........."},  {15, "**........"}, {25, "**........"},
        {35, "****......"}, {95, "**********"}, {0, ".........."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.position);
        meter.setPosition(c.position);
        const QImage image = picture(meter);
        EXPECT_EQ(litLeds(image, 10, scoreLedCentre, kLime), c.lit);
        // Every other LED shows lime at half its lightness.
        for (int i = 0; i < 10; ++i)
            if (c.lit[i] == '.')
                EXPECT_EQ(image.pixelColor(scoreLedCentre(i)), QColor(0, 128, 0)) << i;
    }
}

TEST(TLEDMeterTest, ScoreColumnLedsAreOutlinedAndFramed)
{
    TLEDMeter meter;
    makeScoreColumn(meter);
    const QColor face = paletteColour(meter, QPalette::Button);
    const QImage image = picture(meter);
    // The lowest LED: 43 columns from x = 1 and 23 rows above the bottom frame.
    EXPECT_EQ(image.pixelColor(1, 220), face);
    EXPECT_EQ(image.pixelColor(43, 220), face);
    EXPECT_EQ(image.pixelColor(22, 209), face);
    EXPECT_EQ(image.pixelColor(22, 231), face);
    EXPECT_EQ(image.pixelColor(2, 210), QColor(0, 128, 0));
    EXPECT_EQ(image.pixelColor(42, 230), QColor(0, 128, 0));
    // The next LED shares no row with it.
    EXPECT_EQ(image.pixelColor(22, 208), face);
    EXPECT_EQ(image.pixelColor(22, 207), QColor(0, 128, 0));
    // A lowered frame: shadow above and left, highlight below and right.
    EXPECT_EQ(image.pixelColor(0, 0), paletteColour(meter, QPalette::Dark));
    EXPECT_EQ(image.pixelColor(0, 100), paletteColour(meter, QPalette::Dark));
    EXPECT_EQ(image.pixelColor(44, 232), paletteColour(meter, QPalette::Light));
    EXPECT_EQ(image.pixelColor(44, 100), paletteColour(meter, QPalette::Light));
}

TEST(TLEDMeterTest, ScoreColumnInRedDimsToRed128)
{
    TLEDMeter meter;
    makeScoreColumn(meter);
    // The colour of a low score, set as all three sections.
    meter.Colors()->setSection1(kRed);
    meter.Colors()->setSection2(kRed);
    meter.Colors()->setSection3(kRed);
    meter.setPosition(25);
    EXPECT_EQ(meter.unlitColor(3), QColor(128, 0, 0));
    const QImage image = picture(meter);
    EXPECT_EQ(litLeds(image, 10, scoreLedCentre, kRed), "**........");
    EXPECT_EQ(image.pixelColor(scoreLedCentre(2)), QColor(128, 0, 0));
}

TEST(TLEDMeterTest, PositionChangesAreReported)
{
    TLEDMeter meter;
    QSignalSpy changes(&meter, &TLEDMeter::OnChange);
    meter.setPosition(50);
    EXPECT_EQ(changes.count(), 1);
    meter.setPosition(50);
    EXPECT_EQ(changes.count(), 1);
    meter.setPosition(150); // held to Max
    EXPECT_EQ(meter.Position(), 100);
    EXPECT_EQ(changes.count(), 2);
    meter.setPosition(150);
    meter.setPosition(100);
    EXPECT_EQ(changes.count(), 2);
    // Other properties are no position change.
    meter.setMax(60);
    meter.setNumDigits(8);
    meter.setLEDContrast(3);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(meter.Position(), 100);
}

TEST(TLEDMeterTest, ContrastOutsideItsRangeIsIgnored)
{
    TLEDMeter meter;
    meter.setLEDContrast(5);
    meter.setLEDContrast(10);
    meter.setLEDContrast(-1);
    EXPECT_EQ(meter.LEDContrast(), 5);
    EXPECT_EQ(meter.unlitColor(3), QColor(128, 0, 0));
    meter.setLEDContrast(9);
    EXPECT_EQ(meter.unlitColor(3), QColor(26, 0, 0));
}

TEST(TLEDMeterTest, ColourSetsCopyAndRecompute)
{
    TLEDMeter meter;
    meter.setLEDContrast(5);
    TLEDMeterColors colours(nullptr);
    colours.setBorder(QColor(10, 20, 30));
    colours.setSection1(QColor(0, 0, 255));
    colours.setSection2(QColor(255, 0, 255));
    colours.setSection3(QColor(255, 255, 255));
    meter.setColors(colours);
    EXPECT_EQ(meter.Colors()->Border(), QColor(10, 20, 30));
    EXPECT_EQ(meter.Colors()->Section1(), QColor(0, 0, 255));
    EXPECT_EQ(meter.unlitColor(1), QColor(0, 0, 128));
    EXPECT_EQ(meter.unlitColor(2), QColor(128, 0, 128));
    EXPECT_EQ(meter.unlitColor(3), QColor(128, 128, 128));
    EXPECT_NE(meter.Colors(), &colours); // the meter keeps its own set

    makeBar(meter);
    const QImage image = picture(meter);
    EXPECT_EQ(image.pixelColor(1, 5), QColor(10, 20, 30)); // the first LED's outline
    EXPECT_EQ(image.pixelColor(barLedCentre(0)), QColor(0, 0, 128));
}

TEST(TLEDMeterTest, SingleLedLightsTheTopmostOnly)
{
    TLEDMeter meter;
    makeBar(meter);
    meter.setSingleLED(true);
    meter.setPosition(50);
    EXPECT_EQ(litLeds(picture(meter), 10, barLedCentre, kLime), "....*.....");
}

TEST(TLEDMeterTest, PeakStaysLitForItsHoldTime)
{
    TLEDMeter meter;
    makeBar(meter);
    meter.setSection3Value(100);
    meter.setSection2Value(100); // every LED lime
    qint64 now = 0;
    meter.setClock([&now] { return now; });
    meter.setPeakHoldTime(10);
    meter.setPosition(80);
    now = 500;
    meter.setPosition(20);
    EXPECT_EQ(meter.peakValue(), 80);
    EXPECT_EQ(litLeds(picture(meter), 10, barLedCentre, kLime), "**.....*..");
    now = 2000;
    meter.setPosition(30);
    EXPECT_EQ(litLeds(picture(meter), 10, barLedCentre, kLime), "***.......");

    // Without a hold time the peak is never shown.
    meter.setPeakHoldTime(0);
    meter.setPosition(90);
    meter.setPosition(40); // at the same moment: the peak is still held
    EXPECT_EQ(meter.peakValue(), 90);
    EXPECT_EQ(litLeds(picture(meter), 10, barLedCentre, kLime), "****......");
}

TEST(TLEDMeterTest, DropFallsBackOneUnitPerTick)
{
    TLEDMeter meter;
    makeBar(meter);
    meter.setFallbackDelay(50);
    meter.setPosition(80);
    EXPECT_FALSE(meter.fallbackTimer()->isActive()); // a rise shows at once
    QSignalSpy ticks(meter.fallbackTimer(), &QTimer::timeout);
    meter.setPosition(20);
    EXPECT_EQ(meter.Position(), 20);
    EXPECT_EQ(meter.shownValue(), 80);
    EXPECT_TRUE(meter.fallbackTimer()->isActive());
    EXPECT_EQ(meter.fallbackTimer()->interval(), 50);

    QDeadlineTimer deadline(30000);
    bool halfway = false;
    while (meter.fallbackTimer()->isActive() && !deadline.hasExpired()) {
        QTest::qWait(20);
        EXPECT_EQ(meter.shownValue(), std::max(20, 80 - static_cast<int>(ticks.count())));
        if (!halfway && meter.shownValue() <= 50) {
            halfway = true; // every lit LED is in the first section from here on
            EXPECT_EQ(litLeds(picture(meter), 10, barLedCentre, kLime).count('*'),
                      meterLedCount(10, 100, meter.shownValue()));
        }
    }
    EXPECT_FALSE(meter.fallbackTimer()->isActive());
    EXPECT_EQ(meter.shownValue(), 20);
    EXPECT_EQ(ticks.count(), 61); // sixty steps down and one that finds the bar at its position
    EXPECT_EQ(litLeds(picture(meter), 10, barLedCentre, kLime), "**........");
}

TEST(TLEDMeterTest, NoDelayEndsAFall)
{
    TLEDMeter meter;
    meter.setFallbackDelay(200);
    meter.setPosition(80);
    meter.setPosition(20);
    ASSERT_EQ(meter.shownValue(), 80);
    meter.setFallbackDelay(0);
    EXPECT_FALSE(meter.fallbackTimer()->isActive());
    EXPECT_EQ(meter.shownValue(), 20);
    meter.setPosition(70);
    meter.setPosition(10);
    EXPECT_EQ(meter.shownValue(), 10);
    meter.setFallbackDelay(1000); // bytes only
    EXPECT_EQ(meter.FallbackDelay(), 255);
}

TEST(TLEDMeterTest, EmptyScalesAndBarsPaintSafely)
{
    TLEDMeter meter;
    makeBar(meter);
    meter.setPosition(50);
    meter.setMin(100); // Min = Max
    EXPECT_EQ(litLeds(picture(meter), 10, barLedCentre, kLime), "..........");
    for (const int count : {0, -5, 1000000}) {
        meter.setNumDigits(count);
        const QImage image = picture(meter);
        EXPECT_EQ(image.pixelColor(0, 0), paletteColour(meter, QPalette::Dark)) << count; // the frame alone
    }
}

TEST(TLEDMeterTest, ReportsClicks)
{
    TLEDMeter meter;
    QSignalSpy clicks(&meter, &GraphicControl::OnClick);
    QSignalSpy doubleClicks(&meter, &GraphicControl::OnDblClick);
    QSignalSpy downs(&meter, &GraphicControl::OnMouseDown);
    QTest::mouseClick(&meter, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs.at(0).at(2).toInt(), 5);
    QTest::mouseDClick(&meter, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(doubleClicks.count(), 1);
}
