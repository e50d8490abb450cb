#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>

// The scene window the markers are laid out for: its size, and where the
// picture surface (618 x 315, showing the picture's top 150 rows) sits in it.
inline constexpr int kWindowWidth = 622;
inline constexpr int kWindowHeight = 443;
inline constexpr int kImageLeft = 2;
inline constexpr int kImageTop = 2;
inline constexpr int kImageWidth = 618;
inline constexpr int kImageHeight = 315;
inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 200;
inline constexpr int kShownRows = 150;
inline constexpr int kLabelHeight = 24;

// Where the program puts the marker of picture position (x, y), in window
// pixels: left = round(622 / 640 * x), top = round((200 - y) * 0.9 * (443 /
// 200)), in extended precision, halves to even.
QPoint MarkerLabelPosition(int x, int y);

// The width of marker r's badge: one digit fits 24 pixels, two need 32.
int MarkerBadgeWidth(int region);

// The marker of region `region` whose badge is centred on `displayCentre`
// (a point of the picture surface, display pixels): its position in picture
// units (X, Y), the badge kept inside the surface.
QPoint MarkerPosition(QPointF displayCentre, int region);
// The badge of a marker at picture position (x, y) as the program places
// it, in display pixels of the picture surface.
QRect MarkerBadge(QPoint position, int region);

struct CropMapping;

// A marker's point on the photo moved by the smallest step the learner
// sees: its badge one place on in direction (dx, dy) (each -1, 0 or 1; dy
// positive downwards). Positions a rounding leaves on the same screen pixel
// are stepped over. The point itself when the badge is at the surface's edge.
QPointF NudgedPoint(const CropMapping &mapping, QPointF point, int region, int dx, int dy);

// A photo's crop mapped onto the picture surface: photo pixels to display
// pixels and back.
struct CropMapping {
    QRectF crop; // in photo pixels; the shape of the picture surface

    QPointF toDisplay(QPointF photo) const;
    QPointF toPhoto(QPointF display) const;
    // The part of the photo the whole picture shows: the crop and the band
    // below it that fills the picture's hidden rows (a third of its height).
    QRectF pictureSource() const;
};
