#include "widgets/picture_button.h"

#include <QApplication>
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
            if (e.size == option.rect.size() && e.state == option.state && e.features == option.features &&
                e.ratio == ratio && e.style == style && e.direction == option.direction && e.palette == option.palette)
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
        entries_.push_back({option.rect.size(), option.state, option.features, ratio, style, option.direction,
                            option.palette, picture});
        return picture;
    }

private:
    using QObject::QObject;
    static constexpr std::size_t kMaxEntries = 32;
    struct Entry {
        QSize size;
        QStyle::State state;
        QStyleOptionButton::ButtonFeatures features;
        qreal ratio;
        const QStyle *style;
        Qt::LayoutDirection direction;
        QPalette palette;
        QPixmap picture;
    };
    std::vector<Entry> entries_;
};

} // namespace

PictureButton::PictureButton(PictureSide side, const QString &caption, QWidget *parent)
    : QPushButton(caption, parent), side_(side), margin_(side == PictureSide::Left ? -1 : 0),
      spacing_(side == PictureSide::Left ? 4 : 0)
{
    if (side_ == PictureSide::Left)
        setFocusPolicy(Qt::TabFocus);
}

void PictureButton::keyPressEvent(QKeyEvent *event)
{
    if (side_ == PictureSide::Left) {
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
    }
    QPushButton::keyPressEvent(event);
}

void PictureButton::setMargin(int margin)
{
    margin_ = margin;
    update();
}

void PictureButton::setSpacing(int spacing)
{
    spacing_ = spacing;
    update();
}

void PictureButton::setGlyph(const QPixmap &glyph)
{
    glyph_ = glyph;
    // Made see-through when first drawn: the main window is drawn after the
    // greeting.
    shownGlyph_ = QPixmap();
    update();
}

const QPixmap &PictureButton::shownGlyph()
{
    if (side_ == PictureSide::Right)
        return glyph_;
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

QRect PictureButton::glyphRect() const
{
    const QSize size = glyph_.isNull() ? QSize(0, 0) : glyph_.deviceIndependentSize().toSize();
    const int top = (height() - size.height()) / 2;
    if (side_ == PictureSide::Right)
        return {width() - margin_ - size.width(), top, size.width(), size.height()};
    int left = margin_;
    if (margin_ < 0) {
        const int gap = (size.width() > 0 && !text().isEmpty()) ? std::max(spacing_, 0) : 0;
        left = (width() - (size.width() + gap + fontMetrics().horizontalAdvance(text()))) / 2;
    }
    return {left, top, size.width(), size.height()};
}

QRect PictureButton::captionRect() const
{
    const QRect glyph = glyphRect();
    if (side_ == PictureSide::Right) {
        const int right = glyph.left() - (glyph_.isNull() ? 0 : spacing_);
        return {0, 0, std::max(0, right), height()};
    }
    const int gap = (glyph.width() > 0 && !text().isEmpty()) ? std::max(spacing_, 0) : 0;
    const int left = glyph.left() + glyph.width() + gap;
    return {left, 0, width() - left, height()};
}

QSize PictureButton::sizeHint() const
{
    if (side_ == PictureSide::Left)
        return {232, 40};
    return QPushButton::sizeHint();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    if (side_ == PictureSide::Left) {
        // The focus frame is drawn over the bevel, so focused and unfocused
        // buttons share their bevels.
        option.state &= ~QStyle::State_HasFocus;
        option.features = QStyleOptionButton::None;
        option.rect.moveTopLeft(QPoint(0, 0));
        painter.drawPixmap(0, 0, BevelCache::instance().bevel(option, this, devicePixelRatioF()));
    } else {
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    }

    const int shift = isDown() ? 1 : 0;
    if (const QPixmap &glyph = shownGlyph(); !glyph.isNull())
        painter.drawPixmap(glyphRect().topLeft() + QPoint(shift, shift), glyph);
    paintCaption(painter, shift);
    paintFocus(painter, shift);
}

void PictureButton::paintCaption(QPainter &painter, int shift)
{
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    if (side_ == PictureSide::Left) {
        painter.drawText(captionRect().translated(shift, shift), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         text());
        return;
    }
    // The caption ends against the picture. Where the faces of this system
    // draw it wider than the room left of the picture, its leading blanks
    // give way first and then its size, so that it is never cut off.
    const QRect room = captionRect().adjusted(2, 0, 0, 0);
    QString caption = text();
    QFont face = font();
    if (QFontMetrics(face).horizontalAdvance(caption) > room.width()) {
        while (caption.startsWith(QLatin1Char(' ')))
            caption.remove(0, 1);
        while (QFontMetrics(face).horizontalAdvance(caption) > room.width() && face.pixelSize() > 8)
            face.setPixelSize(face.pixelSize() - 1);
    }
    painter.setFont(face);
    painter.drawText(room.translated(shift, shift), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, caption);
}

void PictureButton::paintFocus(QPainter &painter, int shift)
{
    if (!hasFocus())
        return;
    if (side_ == PictureSide::Right) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        return;
    }
    if (window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        // Once the keyboard moves the focus, a dotted frame inside the bevel,
        // dark on the light face.
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(3 + shift, 3 + shift, -4 + shift, -4 + shift));
    }
}
