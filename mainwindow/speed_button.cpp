#include "mainwindow/speed_button.h"

#include <QApplication>
#include <QBitmap>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>

#include <vector>

namespace {

// The bevels drawn so far, for as long as the application runs.
class BevelCache : public QObject {
public:
    static BevelCache &instance()
    {
        static QPointer<BevelCache> cache;
        if (!cache)
            cache = new BevelCache(qApp);
        return *cache;
    }

    // The style's bevel for `option` (its rect at the origin), drawn when no
    // button has shown this look yet.
    QPixmap bevel(const QStyleOptionButton &option, const QWidget *widget, qreal ratio)
    {
        const QStyle *style = widget->style();
        for (const Entry &e : entries_)
            if (e.size == option.rect.size() && e.state == option.state && e.ratio == ratio && e.style == style &&
                e.direction == option.direction && e.palette == option.palette)
                return e.picture;
        QPixmap picture(option.rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        style->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, widget);
        painter.end();
        // A handful of looks at most (up, down, pointed at, disabled); keep
        // the store from growing without end all the same.
        if (entries_.size() >= kMaxEntries)
            entries_.erase(entries_.begin());
        entries_.push_back({option.rect.size(), option.state, ratio, style, option.direction, option.palette, picture});
        return picture;
    }

private:
    using QObject::QObject;
    static constexpr std::size_t kMaxEntries = 32;
    struct Entry {
        QSize size;
        QStyle::State state;
        qreal ratio;
        const QStyle *style;
        Qt::LayoutDirection direction;
        QPalette palette;
        QPixmap picture;
    };
    std::vector<Entry> entries_;
};

} // namespace

SpeedButton::SpeedButton(QWidget *parent) : QAbstractButton(parent)
{
    // Tab and the arrow keys reach the buttons; a mouse press leaves the
    // focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void SpeedButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            emit arrowPressed(event->key());
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QAbstractButton::keyPressEvent(event);
}

void SpeedButton::setMargin(int margin)
{
    margin_ = margin;
    update();
}

void SpeedButton::setSpacing(int spacing)
{
    spacing_ = spacing;
    update();
}

void SpeedButton::setGlyph(const QPixmap &glyph)
{
    glyph_ = glyph;
    // Made see-through when first drawn: the main window is drawn after the
    // greeting.
    shownGlyph_ = QPixmap();
    update();
}

const QPixmap &SpeedButton::shownGlyph()
{
    if (shownGlyph_.isNull() && !glyph_.isNull()) {
        // The colour of the bottom-left pixel is see-through, made so in one
        // copy of the picture with an alpha channel.
        QImage image = glyph_.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QRgb transparent = image.pixel(0, image.height() - 1);
        for (int y = 0; y < image.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (row[x] == transparent)
                    row[x] = 0;
        }
        shownGlyph_ = QPixmap::fromImage(std::move(image));
    }
    return shownGlyph_;
}

QSize SpeedButton::sizeHint() const
{
    return {232, 40};
}

void SpeedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    // The focus frame is drawn over the bevel, so focused and unfocused
    // buttons share their bevels.
    option.state &= ~QStyle::State_HasFocus;
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    option.features = QStyleOptionButton::None;
    option.rect.moveTopLeft(QPoint(0, 0));
    painter.drawPixmap(0, 0, BevelCache::instance().bevel(option, this, devicePixelRatioF()));

    const QRect area = rect();
    const int shift = isDown() ? 1 : 0;
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    const QPixmap &glyph = shownGlyph();
    const int glyphWidth = glyph.isNull() ? 0 : glyph.width();
    const int gap = (glyphWidth > 0 && !text().isEmpty()) ? std::max(spacing_, 0) : 0;

    int glyphLeft;
    int textLeft;
    if (margin_ < 0) {
        const int total = glyphWidth + gap + textWidth;
        glyphLeft = (area.width() - total) / 2;
        textLeft = glyphLeft + glyphWidth + gap;
    } else {
        glyphLeft = margin_;
        textLeft = glyphLeft + glyphWidth + gap;
    }
    if (!glyph.isNull())
        painter.drawPixmap(glyphLeft + shift, (area.height() - glyph.height()) / 2 + shift, glyph);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(QRect(textLeft + shift, shift, area.width() - textLeft, area.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        // Once the keyboard moves the focus, a dotted frame inside the bevel, dark on the light face.
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area.adjusted(3 + shift, 3 + shift, -4 + shift, -4 + shift));
    }
}
