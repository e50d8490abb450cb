/*
 * Shows the photo scaled into the widget with a crop frame over it, and turns mouse drags and keys
 * into new crops. Crops are held in photo pixels and mapped to widget pixels through photoRect and
 * scale. fitCrop and the corner arithmetic keep crops at the scene's shape inside the photo. A
 * drag emits cropChanging on each move and cropEdited once on release; keys emit cropEdited with
 * nudge set. setCrop is ignored while a drag is under way.
 */
#include "studiowindow/crop_view.h"

#include "authoring/scene_geometry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// The scene's width over its height; crops keep this ratio.
constexpr double kShape = double(kImageWidth) / kImageHeight;
constexpr double kHandle = 7;       // widget pixels round a corner that take it
constexpr double kSmallestWidth = 32; // photo pixels

} // namespace

CropView::CropView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cropView"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(320, 220);
    setMouseTracking(true);
    setAccessibleName(tr("Crop frame"));
    describe();
}

void CropView::setPhoto(const QImage &view, QSize photoSize)
{
    view_ = view;
    // Without a view the photo size is cleared, which turns off dragging, keys and the size
    // description.
    photoSize_ = view.isNull() ? QSize() : photoSize;
    describe();
    update();
}

void CropView::setCrop(const QRectF &crop)
{
    if (drag_ != Drag::None)
        return; // the person's drag goes on
    crop_ = crop;
    describe();
    update();
}

QRectF CropView::fitCrop(const QRectF &wanted, QSizeF photo)
{
    if (photo.isEmpty())
        return wanted;
    // The widest crop that fits both ways: for a 1200×600 photo and a 4:3 scene, min(1200, 800) =
    // 800.
    const double largest = std::min(photo.width(), photo.height() * kShape);
    // The lower bound is capped at largest so that clamp never gets a minimum above its maximum
    // when the photo is very small.
    const double width = std::clamp(wanted.width(), std::min(kSmallestWidth, largest), largest);
    const double height = width / kShape;
    // The centre stays where asked when possible; at an edge the frame is slid back inside.
    const double x = std::clamp(wanted.center().x() - width / 2, 0.0, photo.width() - width);
    const double y = std::clamp(wanted.center().y() - height / 2, 0.0, photo.height() - height);
    return QRectF(x, y, width, height);
}

QRectF CropView::photoRect() const
{
    if (photoSize_.isEmpty())
        return {};
    // The widget is shrunk by a handle's reach on each side so that handles on the photo's edge
    // stay inside it. The photo keeps its aspect ratio, so one scale serves both axes.
    const QSizeF fitted = QSizeF(photoSize_).scaled(QSizeF(size()) - QSizeF(2 * kHandle, 2 * kHandle), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

double CropView::scale() const
{
    return photoSize_.isEmpty() ? 1.0 : photoRect().width() / photoSize_.width();
}

QRectF CropView::frameRect() const
{
    const QRectF shown = photoRect();
    const double s = scale();
    return QRectF(shown.x() + crop_.x() * s, shown.y() + crop_.y() * s, crop_.width() * s, crop_.height() * s);
}

CropView::Drag CropView::dragAt(QPointF p) const
{
    if (photoSize_.isEmpty() || crop_.isEmpty())
        return Drag::None;
    const QRectF f = frameRect();
    // Corners are tested before the inside and in this order, so on a tiny frame the top-left
    // corner wins.
    auto near = [&](QPointF corner) { return std::abs(p.x() - corner.x()) <= kHandle && std::abs(p.y() - corner.y()) <= kHandle; };
    if (near(f.topLeft()))
        return Drag::TopLeft;
    if (near(f.topRight()))
        return Drag::TopRight;
    if (near(f.bottomLeft()))
        return Drag::BottomLeft;
    if (near(f.bottomRight()))
        return Drag::BottomRight;
    return f.contains(p) ? Drag::Move : Drag::None;
}

void CropView::describe()
{
    if (photoSize_.isEmpty()) {
        setAccessibleDescription(tr("No photo yet"));
        return;
    }
    setAccessibleDescription(tr("Photo %1 × %2; the scene shows %3 × %4 from %5, %6")
                                 .arg(photoSize_.width())
                                 .arg(photoSize_.height())
                                 .arg(std::lround(crop_.width()))
                                 .arg(std::lround(crop_.height()))
                                 .arg(std::lround(crop_.x()))
                                 .arg(std::lround(crop_.y())));
}

void CropView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (view_.isNull()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, tr("No photo yet"));
        return;
    }
    const QRectF shown = photoRect();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(shown, view_);
    if (crop_.isEmpty())
        return;
    const QRectF f = frameRect();
    // What the scene leaves out is dimmed.
    QPainterPath outside;
    // With the default odd-even fill, only the photo rectangle minus the frame is filled.
    outside.addRect(shown);
    outside.addRect(f);
    p.fillPath(outside, QColor(0, 0, 0, 130));
    p.setRenderHint(QPainter::Antialiasing);
    // A wide black line under a thin light one keeps the frame visible on both light and dark
    // photos; yellow dashes mark focus.
    p.setPen(QPen(Qt::black, 3));
    p.drawRect(f);
    p.setPen(QPen(hasFocus() ? QColor(255, 210, 0) : QColor(Qt::white), 1.5, hasFocus() ? Qt::DashLine : Qt::SolidLine));
    p.drawRect(f);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    for (const QPointF c : {f.topLeft(), f.topRight(), f.bottomLeft(), f.bottomRight()})
        p.drawRect(QRectF(c - QPointF(4, 4), QSizeF(8, 8)));
}

void CropView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    drag_ = dragAt(event->position());
    pressed_ = event->position();
    cropAtPress_ = crop_;
}

void CropView::mouseMoveEvent(QMouseEvent *event)
{
    if (drag_ == Drag::None) {
        switch (dragAt(event->position())) {
        case Drag::TopLeft:
        case Drag::BottomRight:
            setCursor(Qt::SizeFDiagCursor);
            break;
        case Drag::TopRight:
        case Drag::BottomLeft:
            setCursor(Qt::SizeBDiagCursor);
            break;
        case Drag::Move:
            setCursor(Qt::SizeAllCursor);
            break;
        case Drag::None:
            unsetCursor();
        }
        return;
    }
    const double s = scale();
    // The pointer's travel since the press, in photo pixels, is applied to the crop as it was at
    // the press, so each move is computed afresh from cropAtPress_.
    const QPointF delta = (event->position() - pressed_) / s;
    const QRectF from = cropAtPress_;
    const QSizeF photo(photoSize_);
    QRectF to;
    if (drag_ == Drag::Move) {
        to = fitCrop(from.translated(delta), photo);
    } else {
        // The opposite corner stays; the frame follows the pointer as far as
        // the scene's shape and the photo's edges let it.
        const bool left = drag_ == Drag::TopLeft || drag_ == Drag::BottomLeft;
        const bool top = drag_ == Drag::TopLeft || drag_ == Drag::TopRight;
        const QPointF anchor(left ? from.right() : from.left(), top ? from.bottom() : from.top());
        const QPointF pointer = QPointF(left ? from.left() : from.right(), top ? from.top() : from.bottom()) + delta;
        // The larger pull wins: the horizontal pull as is, or the vertical pull turned into a
        // width through kShape.
        double width = std::max(std::abs(pointer.x() - anchor.x()), std::abs(pointer.y() - anchor.y()) * kShape);
        // Width room from the anchor to the photo's edge; a left corner with its anchor at x 100
        // can grow to at most 100 wide.
        const double room = std::min(left ? anchor.x() : photo.width() - anchor.x(),
                                     (top ? anchor.y() : photo.height() - anchor.y()) * kShape);
        width = std::clamp(width, std::min(kSmallestWidth, room), room);
        const double height = width / kShape;
        to = QRectF(left ? anchor.x() - width : anchor.x(), top ? anchor.y() - height : anchor.y(), width, height);
    }
    crop_ = to;
    describe();
    update();
    emit cropChanging(crop_);
}

void CropView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || drag_ == Drag::None)
        return;
    drag_ = Drag::None;
    // A click that left the frame where it was emits nothing.
    if (crop_ != cropAtPress_)
        emit cropEdited(crop_, false);
}

void CropView::keyPressEvent(QKeyEvent *event)
{
    if (photoSize_.isEmpty() || crop_.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A step is a pixel of the frame as drawn (Shift: ten).
    const double step = (event->modifiers() & Qt::ShiftModifier ? 10 : 1) / scale();
    QRectF to = crop_;
    switch (event->key()) {
    case Qt::Key_Left:
        to.translate(-step, 0);
        break;
    case Qt::Key_Right:
        to.translate(step, 0);
        break;
    case Qt::Key_Up:
        to.translate(0, -step);
        break;
    case Qt::Key_Down:
        to.translate(0, step);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        // Height 0 is only a placeholder, because fitCrop derives the height from the width; width
        // 400 with step 2 becomes 404 about the same centre.
        to = QRectF(QPointF(), QSizeF(crop_.width() + 2 * step, 0));
        to.moveCenter(crop_.center());
        break;
    case Qt::Key_Minus:
        to = QRectF(QPointF(), QSizeF(crop_.width() - 2 * step, 0));
        to.moveCenter(crop_.center());
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    to = fitCrop(to, QSizeF(photoSize_));
    // At an edge or a size limit the key changes nothing, so no edit is sent.
    if (to == crop_)
        return;
    crop_ = to;
    describe();
    update();
    emit cropEdited(crop_, true);
}

void CropView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Repaints so that the frame's pen follows focus.
    update();
}

void CropView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}
