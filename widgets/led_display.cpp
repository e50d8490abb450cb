/*
 * Keeps the LED display's properties and paints it. Each setter stores its value and schedules a
 * repaint; those that touch the LED colour, the background or the contrast also recompute unlit_
 * by blending the LED colour toward the background. paintEvent fills the background, takes cell
 * places and glyphs from the layout functions, and copies a digit image for each shown cell from
 * images_, made for the look digitLook gathers. It then draws the decimal mark through paintMark
 * and finishes with the bevel and the frame.
 */
#include "widgets/led_display.h"

#include "widgets/canvas_shapes.h"
#include "widgets/led_colors.h"
#include "widgets/led_display_layout.h"

#include <QPainter>

#include <algorithm>

TLEDDisplay::TLEDDisplay(QWidget *parent) : GraphicControl(parent)
{
    // paintEvent covers the whole rectangle, starting with the background fill, so Qt need not
    // clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // With the defaults, lime blended toward black by 6 ninths gives (0, 85, 0).
    unlit_ = blendColor(led_, background_, contrast_);
    // The outline colour is taken once from the black ground the display
    // starts with; a later background leaves it as it is.
    shape_ = blendColor(background_, Qt::black, 3);
    resize(kDefaultWidth, kDefaultHeight);
}

TLEDDisplay::~TLEDDisplay() = default;

void TLEDDisplay::setBevelStyle(BevelKind style)
{
    if (style == bevelStyle_)
        return;
    bevelStyle_ = style;
    update();
}

void TLEDDisplay::setBorderStyle(LedBorder style)
{
    if (style == borderStyle_)
        return;
    borderStyle_ = style;
    update();
}

void TLEDDisplay::setColorBackGround(const QColor &colour)
{
    if (colour == background_)
        return;
    background_ = colour;
    unlit_ = blendColor(led_, background_, contrast_);
    update();
}

void TLEDDisplay::setColorLED(const QColor &colour)
{
    if (colour == led_)
        return;
    led_ = colour;
    unlit_ = blendColor(led_, background_, contrast_);
    update();
}

void TLEDDisplay::setDecSeparator(TDecSeparator separator)
{
    if (separator == decSeparator_)
        return;
    decSeparator_ = separator;
    update();
}

void TLEDDisplay::setDigitHeight(int pixels)
{
    if (pixels == digitHeight_)
        return;
    digitHeight_ = pixels;
    update();
}

void TLEDDisplay::setDigitWidth(int pixels)
{
    if (pixels == digitWidth_)
        return;
    digitWidth_ = pixels;
    update();
}

void TLEDDisplay::setDigitLineWidth(int pixels)
{
    if (pixels == lineWidth_)
        return;
    lineWidth_ = pixels;
    update();
}

void TLEDDisplay::setDrawDigitShapes(bool draw)
{
    if (draw == drawShapes_)
        return;
    drawShapes_ = draw;
    update();
}

void TLEDDisplay::setFractionDigits(int digits)
{
    // e.g. with 6 digits, 9 becomes 5 and -2 becomes 0; with no digits the limit of -1 still ends
    // at 0.
    digits = std::max(0, std::min(digits, numDigits_ - 1));
    if (digits == fractionDigits_)
        return;
    fractionDigits_ = digits;
    update();
}

void TLEDDisplay::setLeadingZeros(bool leadingZeros)
{
    if (leadingZeros == leadingZeros_)
        return;
    leadingZeros_ = leadingZeros;
    update();
}

void TLEDDisplay::setLEDContrast(int contrast)
{
    if (!isContrast(contrast) || contrast == contrast_)
        return;
    contrast_ = contrast;
    unlit_ = blendColor(led_, background_, contrast_);
    update();
}

void TLEDDisplay::setNumDigits(int count)
{
    if (count == numDigits_)
        return;
    numDigits_ = count;
    update();
}

void TLEDDisplay::setSegmentStyle(SegmentShape style)
{
    if (style == segmentStyle_)
        return;
    segmentStyle_ = style;
    update();
}

void TLEDDisplay::setValue(long double value)
{
    // A NaN never compares equal, so setting NaN always repaints and raises OnChange.
    if (value == value_)
        return;
    value_ = value;
    update();
    notifyChange();
}

DigitLook TLEDDisplay::digitLook() const
{
    DigitLook look;
    look.width = digitWidth_;
    look.height = digitHeight_;
    look.lineWidth = lineWidth_;
    look.drawShapes = drawShapes_;
    look.shape = segmentStyle_;
    look.background = background_;
    look.lit = led_;
    look.unlit = unlit_;
    look.shapeColor = shape_;
    return look;
}

const QImage &TLEDDisplay::digitImage(int glyph)
{
    // The look is gathered from the present state on each call, so no setter has to tell images_
    // of a change.
    return images_.image(digitLook(), glyph);
}

void TLEDDisplay::notifyChange()
{
    emit OnChange();
}

void TLEDDisplay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), background_);

    const LedCellPlaces places = ledCellPlaces(width(), height(), numDigits_, digitWidth_, digitHeight_);
    // With less than one pixel per digit, only the background, bevel and frame are painted.
    if (places.cellWidth > 0) {
        // e.g. 12.5 with 1 fraction digit in 6 cells gives glyphs 0 0 0 1 2 5 and markAfter 5, so
        // the mark is drawn at the left edge of the sixth cell.
        const LedCells cells = ledCells(value_, fractionDigits_, numDigits_, leadingZeros_);
        const DigitLook look = digitLook();
        for (int cell = 0; cell < cells.glyphs.size(); ++cell) {
            const int glyph = cells.glyphs[cell];
            if (glyph != kBlankCell)
                painter.drawImage(QPoint(places.left(cell), places.top), images_.image(look, glyph));
            // markAfter 0 never equals cell + 1, so no mark is drawn.
            if (cell + 1 == cells.markAfter)
                paintMark(painter, places.left(cell + 1), places.top, places.cellWidth);
        }
    }

    QRect frame = rect();
    if (bevelStyle_ != BevelKind::None) {
        paintBevel(painter, frame, bevelStyle_, palette().color(QPalette::Light), palette().color(QPalette::Dark));
        // The bevel takes the outer pixel ring, so the frame goes one pixel inside it.
        frame.adjust(1, 1, -1, -1);
    }
    if (borderStyle_ == bsSingle)
        drawBoxOutline(painter,
                       EndBox{frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()},
                       palette().color(QPalette::Shadow));
}

void TLEDDisplay::paintMark(QPainter &painter, int nextLeft, int digitTop, int cellWidth)
{
    DecimalMarkPlace place;
    place.nextLeft = nextLeft;
    place.digitTop = digitTop;
    place.controlHeight = height();
    place.digitWidth = digitWidth_;
    place.digitHeight = digitHeight_;
    place.lineWidth = lineWidth_;
    place.cellWidth = cellWidth;
    const DecimalMarkParts parts = decimalMark(decSeparator_, place);
    // Without shapes the outline melts into the background, and only the fill in the LED colour
    // shows.
    const QColor outline = drawShapes_ ? shape_ : background_;
    // Each part that decimalMark gives for this separator is drawn filled in the LED colour.
    if (parts.upperDot)
        drawOutlinedEllipse(painter, *parts.upperDot, outline, led_);
    if (parts.tail)
        drawOutlinedPolygon(painter, *parts.tail, outline, led_);
    if (parts.dot)
        drawOutlinedEllipse(painter, *parts.dot, outline, led_);
    if (parts.bar)
        drawOutlinedBox(painter, *parts.bar, outline, led_);
}
