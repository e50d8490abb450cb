#include "authoring/scene_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

long double roundHalfEven(long double v)
{
    return std::nearbyint(v); // the default rounding mode takes halves to even
}

} // namespace

QPoint MarkerLabelPosition(int x, int y)
{
    const long double left = (long double)kWindowWidth / 640.0L * x;
    const long double top = (long double)(200 - y) * 0.9L * ((long double)kWindowHeight / 200.0L);
    return {int(roundHalfEven(left)), int(roundHalfEven(top))};
}

int MarkerBadgeWidth(int region)
{
    return region < 10 ? 24 : 32;
}

QPoint MarkerPosition(QPointF displayCentre, int region)
{
    const int width = MarkerBadgeWidth(region);
    QPointF want = displayCentre - QPointF(width / 2.0, kLabelHeight / 2.0);
    want.setX(std::clamp(want.x(), 0.0, qreal(kImageWidth - width)));
    want.setY(std::clamp(want.y(), 0.0, qreal(kImageHeight - kLabelHeight)));
    // The nearest position, and of it and its neighbours the one the program
    // places closest to where the badge is wanted: the program rounds again,
    // and a picture unit of Y is about two window pixels.
    const QPointF window = want + QPointF(kImageLeft, kImageTop);
    const int x0 = int(std::lround(window.x() * 640.0 / kWindowWidth));
    const int y0 = int(std::lround(200.0 - window.y() / (0.9 * kWindowHeight / 200.0)));
    int bestX = x0, bestY = y0;
    for (int x : {x0 - 1, x0 + 1})
        if (std::abs(MarkerLabelPosition(x, y0).x() - window.x()) < std::abs(MarkerLabelPosition(bestX, y0).x() - window.x()))
            bestX = x;
    for (int y : {y0 - 1, y0 + 1})
        if (std::abs(MarkerLabelPosition(x0, y).y() - window.y()) < std::abs(MarkerLabelPosition(x0, bestY).y() - window.y()))
            bestY = y;
    return {bestX, bestY};
}

QRect MarkerBadge(QPoint position, int region)
{
    const QPoint label = MarkerLabelPosition(position.x(), position.y());
    return QRect(label.x() - kImageLeft, label.y() - kImageTop, MarkerBadgeWidth(region), kLabelHeight);
}

QPointF CropMapping::toDisplay(QPointF photo) const
{
    return {(photo.x() - crop.x()) * kImageWidth / crop.width(), (photo.y() - crop.y()) * kImageHeight / crop.height()};
}

QPointF CropMapping::toPhoto(QPointF display) const
{
    return {crop.x() + display.x() * crop.width() / kImageWidth, crop.y() + display.y() * crop.height() / kImageHeight};
}

QRectF CropMapping::pictureSource() const
{
    return QRectF(crop.x(), crop.y(), crop.width(), crop.height() * kPictureHeight / kShownRows);
}

QPointF NudgedPoint(const CropMapping &mapping, QPointF point, int region, int dx, int dy)
{
    const QPoint from = MarkerPosition(mapping.toDisplay(point), region);
    const QRect badge = MarkerBadge(from, region);
    // Picture Y runs upwards; a few steps always reach the next screen pixel.
    for (int k = 1; k <= 4; ++k) {
        const QPoint to = from + QPoint(dx * k, -dy * k);
        const QPointF candidate = mapping.toPhoto(QRectF(MarkerBadge(to, region)).center());
        const QRect shown = MarkerBadge(MarkerPosition(mapping.toDisplay(candidate), region), region);
        const QPoint step = shown.topLeft() - badge.topLeft();
        if ((dx == 0 || step.x() * dx > 0) && (dy == 0 || step.y() * dy > 0))
            return candidate;
    }
    return point;
}
