#pragma once

#include "widgets/bevel.h"
#include "widgets/decimal_mark.h"
#include "widgets/digit_images.h"
#include "widgets/graphic_control.h"
#include "widgets/seven_segment.h"

#include <QColor>

// Whether an LED display draws a one-pixel frame inside its bevel.
enum LedBorder { bsNone, bsSingle };

// A painted row of seven-segment digits showing a number: lit segments in
// ColorLED, unlit ones dimmed toward the background by LEDContrast ninths,
// with an optional decimal mark after the integer digits, optional leading
// zeros, a bevel and a frame. The digits are drawn from images prepared for
// the current look, so painting copies them. Every setter does nothing when
// the value is already in force; OnChange follows every change of Value.
class TLEDDisplay : public GraphicControl {
    Q_OBJECT
    Q_PROPERTY(BevelKind BevelStyle READ BevelStyle WRITE setBevelStyle)
    Q_PROPERTY(LedBorder BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(QColor ColorBackGround READ ColorBackGround WRITE setColorBackGround)
    Q_PROPERTY(QColor ColorLED READ ColorLED WRITE setColorLED)
    Q_PROPERTY(TDecSeparator DecSeparator READ DecSeparator WRITE setDecSeparator)
    Q_PROPERTY(int DigitHeight READ DigitHeight WRITE setDigitHeight)
    Q_PROPERTY(int DigitWidth READ DigitWidth WRITE setDigitWidth)
    Q_PROPERTY(int DigitLineWidth READ DigitLineWidth WRITE setDigitLineWidth)
    Q_PROPERTY(bool DrawDigitShapes READ DrawDigitShapes WRITE setDrawDigitShapes)
    Q_PROPERTY(int FractionDigits READ FractionDigits WRITE setFractionDigits)
    Q_PROPERTY(bool LeadingZeros READ LeadingZeros WRITE setLeadingZeros)
    Q_PROPERTY(int LEDContrast READ LEDContrast WRITE setLEDContrast)
    Q_PROPERTY(int NumDigits READ NumDigits WRITE setNumDigits)
    Q_PROPERTY(SegmentShape SegmentStyle READ SegmentStyle WRITE setSegmentStyle)
    Q_PROPERTY(double Value READ doubleValue WRITE setDoubleValue NOTIFY OnChange)
public:
    static constexpr int kDefaultWidth = 168;
    static constexpr int kDefaultHeight = 36;

    explicit TLEDDisplay(QWidget *parent = nullptr);
    ~TLEDDisplay() override;

    BevelKind BevelStyle() const { return bevelStyle_; }
    LedBorder BorderStyle() const { return borderStyle_; }
    QColor ColorBackGround() const { return background_; }
    QColor ColorLED() const { return led_; }
    TDecSeparator DecSeparator() const { return decSeparator_; }
    int DigitHeight() const { return digitHeight_; }
    int DigitWidth() const { return digitWidth_; }
    int DigitLineWidth() const { return lineWidth_; }
    bool DrawDigitShapes() const { return drawShapes_; }
    int FractionDigits() const { return fractionDigits_; }
    bool LeadingZeros() const { return leadingZeros_; }
    int LEDContrast() const { return contrast_; }
    int NumDigits() const { return numDigits_; }
    SegmentShape SegmentStyle() const { return segmentStyle_; }
    long double Value() const { return value_; }

    void setBevelStyle(BevelKind style);
    void setBorderStyle(LedBorder style);
    void setColorBackGround(const QColor &colour);
    void setColorLED(const QColor &colour);
    void setDecSeparator(TDecSeparator separator);
    void setDigitHeight(int pixels);
    void setDigitWidth(int pixels);
    void setDigitLineWidth(int pixels);
    void setDrawDigitShapes(bool draw);
    // Held to at most NumDigits - 1, and to at least 0.
    void setFractionDigits(int digits);
    void setLeadingZeros(bool leadingZeros);
    // 0..9; other values are ignored.
    void setLEDContrast(int contrast);
    void setNumDigits(int count);
    void setSegmentStyle(SegmentShape style);
    void setValue(long double value);

    // The colour of unlit segments.
    QColor unlitColor() const { return unlit_; }
    // The outline colour of the digit cells and bevelled segments.
    QColor shapeColor() const { return shape_; }
    // The look the digit images are made for, and the images themselves.
    DigitLook digitLook() const;
    const QImage &digitImage(int glyph);
    int digitImageBuilds() const { return images_.builds(); }

    QSize sizeHint() const override { return {kDefaultWidth, kDefaultHeight}; }

signals:
    void OnChange();

protected:
    void paintEvent(QPaintEvent *event) override;
    // Raises OnChange.
    virtual void notifyChange();

private:
    double doubleValue() const { return static_cast<double>(value_); }
    void setDoubleValue(double value) { setValue(static_cast<long double>(value)); }
    void paintMark(QPainter &painter, int nextLeft, int digitTop, int cellWidth);

    BevelKind bevelStyle_ = BevelKind::Lowered;
    LedBorder borderStyle_ = bsSingle;
    QColor background_ = Qt::black;
    QColor led_ = QColor(0, 255, 0); // lime
    TDecSeparator decSeparator_ = dsComma;
    int digitHeight_ = 30;
    int digitWidth_ = 20;
    int lineWidth_ = 3;
    bool drawShapes_ = true;
    int fractionDigits_ = 0;
    bool leadingZeros_ = true;
    int contrast_ = 6;
    int numDigits_ = 6;
    SegmentShape segmentStyle_ = ssBeveled;
    long double value_ = 0;
    QColor unlit_;
    QColor shape_;
    DigitImages images_;
};
