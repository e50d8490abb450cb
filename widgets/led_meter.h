#pragma once

#include "widgets/bevel.h"
#include "widgets/graphic_control.h"
#include "widgets/led_meter_layout.h"
#include "widgets/meter_reading.h"

#include <QColor>
#include <QObject>

#include <array>
#include <functional>

class QTimer;
class TLEDMeter;

// The colours of an LED bar meter: the outline of every LED and the lit
// colour of each of its three sections. The set belongs to its meter and
// tells it of every change: a new border repaints it; a new section colour
// also makes it work out its unlit colours again.
class TLEDMeterColors : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor Border READ Border WRITE setBorder)
    Q_PROPERTY(QColor Section1 READ Section1 WRITE setSection1)
    Q_PROPERTY(QColor Section2 READ Section2 WRITE setSection2)
    Q_PROPERTY(QColor Section3 READ Section3 WRITE setSection3)
public:
    explicit TLEDMeterColors(TLEDMeter *meter);

    QColor Border() const { return border_; }
    QColor Section1() const { return section1_; }
    QColor Section2() const { return section2_; }
    QColor Section3() const { return section3_; }
    // Section 1..3.
    QColor section(int section) const;

    void setBorder(const QColor &colour);
    void setSection1(const QColor &colour);
    void setSection2(const QColor &colour);
    void setSection3(const QColor &colour);
    // Takes the four colours of `other`, each through its setter.
    void assign(const TLEDMeterColors &other);

private:
    TLEDMeter *meter_;
    QColor border_ = Qt::black;
    QColor section1_ = QColor(0, 255, 0);   // lime
    QColor section2_ = QColor(255, 255, 0); // yellow
    QColor section3_ = QColor(255, 0, 0);   // red
};

// A painted bar of rectangular LEDs that shows an integer between Min and
// Max: the first LEDs up to the value are lit, in the colour of the section
// each LED belongs to (sections 2 and 3 begin at Section2Value and
// Section3Value); unlit LEDs show their section's colour darkened by
// LEDContrast. Optionally only the topmost lit LED shows (SingleLED), the bar
// falls back one unit every FallbackDelay milliseconds after a drop, and the
// highest recent value keeps an LED lit for PeakHoldTime tenths of a second.
// Every setter does nothing when the value is already in force; OnChange
// follows every change of Position.
class TLEDMeter : public GraphicControl {
    Q_OBJECT
    Q_PROPERTY(BevelKind BevelStyle READ BevelStyle WRITE setBevelStyle)
    Q_PROPERTY(TLEDMeterColors *Colors READ Colors)
    Q_PROPERTY(TMeterDirection Direction READ Direction WRITE setDirection)
    Q_PROPERTY(int FallbackDelay READ FallbackDelay WRITE setFallbackDelay)
    Q_PROPERTY(int LEDContrast READ LEDContrast WRITE setLEDContrast)
    Q_PROPERTY(int Max READ Max WRITE setMax)
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(int NumDigits READ NumDigits WRITE setNumDigits)
    Q_PROPERTY(int PeakHoldTime READ PeakHoldTime WRITE setPeakHoldTime)
    Q_PROPERTY(int Position READ Position WRITE setPosition NOTIFY OnChange)
    Q_PROPERTY(bool SingleLED READ SingleLED WRITE setSingleLED)
    Q_PROPERTY(int Section2Value READ Section2Value WRITE setSection2Value)
    Q_PROPERTY(int Section3Value READ Section3Value WRITE setSection3Value)
public:
    static constexpr int kDefaultWidth = 143;
    static constexpr int kDefaultHeight = 16;

    explicit TLEDMeter(QWidget *parent = nullptr);
    ~TLEDMeter() override;

    BevelKind BevelStyle() const { return bevelStyle_; }
    TLEDMeterColors *Colors() const { return colors_; }
    TMeterDirection Direction() const { return direction_; }
    int FallbackDelay() const { return fallbackDelay_; }
    int LEDContrast() const { return contrast_; }
    int Max() const { return reading_.max(); }
    int Min() const { return reading_.min(); }
    int NumDigits() const { return numDigits_; }
    int PeakHoldTime() const { return peakHoldTime_; }
    int Position() const { return reading_.position(); }
    bool SingleLED() const { return singleLed_; }
    int Section2Value() const { return reading_.section2Value(); }
    int Section3Value() const { return reading_.section3Value(); }

    void setBevelStyle(BevelKind style);
    // Copies the four colours.
    void setColors(const TLEDMeterColors &colors);
    void setDirection(TMeterDirection direction);
    // Milliseconds per unit of fall after a drop, 0..255 (values beyond are
    // held to the ends); 0 shows a drop at once and ends a fall under way.
    void setFallbackDelay(int milliseconds);
    // 0..9; other values are ignored.
    void setLEDContrast(int contrast);
    void setMax(int value);
    void setMin(int value);
    void setNumDigits(int count);
    // Tenths of a second, 0..255 (values beyond are held to the ends); 0
    // shows no peak LED.
    void setPeakHoldTime(int tenths);
    void setPosition(int value);
    void setSingleLED(bool single);
    void setSection2Value(int value);
    void setSection3Value(int value);

    // The value the bar shows: Position, or above it while falling back.
    int shownValue() const { return reading_.shown(); }
    int peakValue() const { return reading_.peak(); }
    // The colour of an unlit LED of section 1..3; black until a section
    // colour or the contrast has been set.
    QColor unlitColor(int section) const;
    const QTimer *fallbackTimer() const { return fallTimer_; }
    // The clock that times the peak hold, in milliseconds; by default a
    // steady clock of the process.
    void setClock(std::function<qint64()> clock);

    QSize sizeHint() const override { return {kDefaultWidth, kDefaultHeight}; }

signals:
    void OnChange();

protected:
    void paintEvent(QPaintEvent *event) override;
    // Raises OnChange.
    virtual void notifyChange();

private:
    friend class TLEDMeterColors;
    void colorsChanged(bool sections);
    void computeUnlitColors();
    void fallStep();

    BevelKind bevelStyle_ = BevelKind::Lowered;
    TLEDMeterColors *colors_;
    TMeterDirection direction_ = mdRight;
    int fallbackDelay_ = 0;
    int contrast_ = 0;
    int numDigits_ = 20;
    int peakHoldTime_ = 0;
    bool singleLed_ = false;
    MeterReading reading_;
    std::array<QColor, 3> unlit_{QColor(Qt::black), QColor(Qt::black), QColor(Qt::black)};
    QTimer *fallTimer_;
    std::function<qint64()> clock_;
};
