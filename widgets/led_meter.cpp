/*
 * Keeps the LED bar meter's settings and its colour set, times its fall and paints it. Colour
 * setters call back into the meter, which recomputes the three unlit colours from the section
 * colours and the contrast when a section colour changed, then schedules a repaint. A new Position
 * goes to MeterReading with the clock's time, the peak hold and whether falls are on; a falling
 * move starts fallTimer_, whose ticks step the reading down. paintEvent hands the reading and
 * settings to meterLeds and draws each LED it returns, lit or unlit, in its section's colour.
 */
#include "widgets/led_meter.h"

#include "widgets/canvas_shapes.h"
#include "widgets/led_colors.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>

#include <algorithm>

TLEDMeterColors::TLEDMeterColors(TLEDMeter *meter) : QObject(meter), meter_(meter) {}

QColor TLEDMeterColors::section(int section) const
{
    switch (section) {
    case 1:
        return section1_;
    case 2:
        return section2_;
    // Every other number, in or out of range, gets section 3's colour.
    default:
        return section3_;
    }
}

void TLEDMeterColors::setBorder(const QColor &colour)
{
    border_ = colour;
    // The border plays no part in the unlit colours, so false asks only for a repaint.
    if (meter_)
        meter_->colorsChanged(false);
}

void TLEDMeterColors::setSection1(const QColor &colour)
{
    section1_ = colour;
    if (meter_)
        meter_->colorsChanged(true);
}

void TLEDMeterColors::setSection2(const QColor &colour)
{
    section2_ = colour;
    if (meter_)
        meter_->colorsChanged(true);
}

void TLEDMeterColors::setSection3(const QColor &colour)
{
    section3_ = colour;
    if (meter_)
        meter_->colorsChanged(true);
}

void TLEDMeterColors::assign(const TLEDMeterColors &other)
{
    if (&other == this)
        return;
    // Each setter calls back into the meter, so the three section colours recompute the unlit
    // colours three times.
    setBorder(other.border_);
    setSection1(other.section1_);
    setSection2(other.section2_);
    setSection3(other.section3_);
}

namespace {

qint64 steadyMilliseconds()
{
    // The timer starts on the first call, once per process, so every meter shares one time base.
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

} // namespace

TLEDMeter::TLEDMeter(QWidget *parent)
    : GraphicControl(parent), colors_(new TLEDMeterColors(this)), fallTimer_(new QTimer(this)),
      clock_(steadyMilliseconds)
{
    resize(kDefaultWidth, kDefaultHeight);
    // The timer runs only during a fall: setPosition starts it and fallStep stops it.
    connect(fallTimer_, &QTimer::timeout, this, &TLEDMeter::fallStep);
}

TLEDMeter::~TLEDMeter() = default;

void TLEDMeter::setBevelStyle(BevelKind style)
{
    if (style == bevelStyle_)
        return;
    bevelStyle_ = style;
    update();
}

void TLEDMeter::setColors(const TLEDMeterColors &colors)
{
    if (&colors == colors_)
        return;
    colors_->assign(colors);
}

void TLEDMeter::setDirection(TMeterDirection direction)
{
    if (direction == direction_)
        return;
    direction_ = direction;
    update();
}

void TLEDMeter::setFallbackDelay(int milliseconds)
{
    // The value is clamped before the comparison, so 300 after 255 changes nothing.
    milliseconds = std::clamp(milliseconds, 0, 255);
    if (milliseconds == fallbackDelay_)
        return;
    fallbackDelay_ = milliseconds;
    if (fallbackDelay_ > 0) {
        // With a delay only the tick interval changes; a fall under way goes on at the new rate.
        fallTimer_->setInterval(fallbackDelay_);
        return;
    }
    // Without a delay there is no fall: a bar still up comes down at once
    // rather than stay above its position.
    fallTimer_->stop();
    if (reading_.shown() != reading_.position()) {
        reading_.stopFalling();
        update();
    }
}

void TLEDMeter::setLEDContrast(int contrast)
{
    if (!isContrast(contrast) || contrast == contrast_)
        return;
    contrast_ = contrast;
    computeUnlitColors();
    update();
}

void TLEDMeter::setMax(int value)
{
    if (reading_.setMax(value))
        update();
}

void TLEDMeter::setMin(int value)
{
    if (reading_.setMin(value))
        update();
}

void TLEDMeter::setNumDigits(int count)
{
    if (count == numDigits_)
        return;
    numDigits_ = count;
    update();
}

void TLEDMeter::setPeakHoldTime(int tenths)
{
    // Stored without a repaint; setPosition passes it to the reading with each new position.
    peakHoldTime_ = std::clamp(tenths, 0, 255);
}

void TLEDMeter::setPosition(int value)
{
    // Move::None means the reading changed nothing, so there is neither a paint nor an OnChange.
    const MeterReading::Move move = reading_.setPosition(value, clock_(), peakHoldTime_, fallbackDelay_ > 0);
    if (move == MeterReading::Move::None)
        return;
    // A fall already running keeps its timer, so a further drop joins it.
    if (move == MeterReading::Move::Falling && !fallTimer_->isActive())
        fallTimer_->start(fallbackDelay_);
    // repaint paints at once, so the new bar is on screen before handlers of OnChange run.
    repaint();
    notifyChange();
}

void TLEDMeter::setSingleLED(bool single)
{
    if (single == singleLed_)
        return;
    singleLed_ = single;
    update();
}

void TLEDMeter::setSection2Value(int value)
{
    if (reading_.setSection2Value(value))
        update();
}

void TLEDMeter::setSection3Value(int value)
{
    if (reading_.setSection3Value(value))
        update();
}

QColor TLEDMeter::unlitColor(int section) const
{
    // e.g. section 0 reads section 1's unlit colour, and section 7 reads section 3's.
    return unlit_[std::clamp(section, 1, 3) - 1];
}

void TLEDMeter::setClock(std::function<qint64()> clock)
{
    // An empty function brings back the default clock, so setPosition always has one to call.
    clock_ = clock ? std::move(clock) : std::function<qint64()>(steadyMilliseconds);
}

void TLEDMeter::notifyChange()
{
    emit OnChange();
}

void TLEDMeter::colorsChanged(bool sections)
{
    if (sections)
        computeUnlitColors();
    update();
}

void TLEDMeter::computeUnlitColors()
{
    for (int s = 1; s <= 3; ++s)
        unlit_[s - 1] = meterUnlitColor(colors_->section(s), contrast_);
}

void TLEDMeter::fallStep()
{
    // When the reading takes no further step, the timer stops until a later drop starts it again.
    if (reading_.fallStep())
        update();
    else
        fallTimer_->stop();
}

void TLEDMeter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    MeterFace face;
    face.width = width();
    face.height = height();
    face.bevel = bevelStyle_ != BevelKind::None;
    face.direction = direction_;
    face.numDigits = numDigits_;
    face.min = reading_.min();
    face.max = reading_.max();
    face.section2Value = reading_.section2Value();
    face.section3Value = reading_.section3Value();
    face.shown = reading_.shown();
    face.peak = reading_.peak();
    face.peakHold = peakHoldTime_ > 0;
    face.singleLed = singleLed_;
    const QColor border = colors_->Border();
    // Each LED's section indexes unlit_ directly, so meterLeds must give 1..3.
    for (const MeterLed &led : meterLeds(face))
        drawOutlinedBox(painter, led.box, border, led.lit ? colors_->section(led.section) : unlit_[led.section - 1]);
    // The bevel is painted last, so it lies over anything drawn in its ring.
    paintBevel(painter, rect(), bevelStyle_, palette().color(QPalette::Light), palette().color(QPalette::Dark));
}
