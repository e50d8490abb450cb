// A marker's point on a photo and its place in the scene window: from the
// photo to the coordinates file and, through the program's own placement,
// back onto the photo.

#include "authoring/scene_geometry.h"
#include "scene/marker_placement.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The badge centre the program shows for picture position `p`, on the photo.
QPointF shownOnPhoto(const CropMapping &mapping, QPoint p, int region)
{
    const MarkerPlace place = PlaceMarker(p.x(), p.y(), kWindowWidth, kWindowHeight);
    const QPointF display(place.left - kImageLeft + MarkerBadgeWidth(region) / 2.0,
                          place.top - kImageTop + kLabelHeight / 2.0);
    return mapping.toPhoto(display);
}

} // namespace

// Every point of a crop (away from the edges, where the badge is held inside
// the surface) comes back within one display pixel, for crops of several
// sizes and places.
TEST(SceneGeometry, PhotoPointsComeBackWithinOneDisplayPixel)
{
    const QRectF crops[] = {{0, 0, 618, 315}, {100, 40, 1236, 630}, {37.5, 212.25, 3090, 1575}, {5, 5, 309, 157.5}};
    for (const QRectF &crop : crops) {
        const CropMapping mapping{crop};
        const double pixel = crop.width() / kImageWidth; // photo pixels per display pixel
        for (double fx = 0.05; fx < 0.95; fx += 0.0137) {
            for (double fy = 0.06; fy < 0.94; fy += 0.0191) {
                const QPointF point(crop.x() + fx * crop.width(), crop.y() + fy * crop.height());
                for (int region : {3, 12}) {
                    const QPoint p = MarkerPosition(mapping.toDisplay(point), region);
                    const QPointF back = shownOnPhoto(mapping, p, region);
                    ASSERT_LE(std::abs(back.x() - point.x()), pixel * 1.0 + 1e-9)
                        << "crop " << crop.x() << "," << crop.width() << " point " << point.x() << "," << point.y();
                    ASSERT_LE(std::abs(back.y() - point.y()), pixel * 1.0 + 1e-9)
                        << "crop " << crop.x() << "," << crop.width() << " point " << point.x() << "," << point.y();
                }
            }
        }
    }
}

// The other way: every position of the shown band, placed by the program and
// taken back through the photo, is placed on the same screen pixel, or on
// its neighbour where the program's rounding of 622/640 leaves no whole
// pixel between two positions.
TEST(SceneGeometry, ProgramPositionsSurviveTheWayThroughThePhoto)
{
    const CropMapping mapping{QRectF(250, 80, 1854, 945)};
    int checked = 0, exact = 0;
    for (int x = 2; x <= 610; ++x) {
        for (int y = 63; y <= 199; ++y) {
            const QPoint p(x, y);
            const QPoint again = MarkerPosition(mapping.toDisplay(shownOnPhoto(mapping, p, 1)), 1);
            const MarkerPlace a = PlaceMarker(p.x(), p.y(), kWindowWidth, kWindowHeight);
            const MarkerPlace b = PlaceMarker(again.x(), again.y(), kWindowWidth, kWindowHeight);
            ASSERT_LE(std::abs(a.left - b.left), 1) << x << "," << y;
            ASSERT_EQ(a.top, b.top) << x << "," << y;
            exact += a == b;
            ++checked;
        }
    }
    EXPECT_GT(checked, 80000);
    EXPECT_GT(exact, checked * 95 / 100);
}

// A point near an edge keeps its badge whole inside the picture surface.
TEST(SceneGeometry, BadgesAtTheEdgesStayInsideTheSurface)
{
    const CropMapping mapping{QRectF(0, 0, 618, 315)};
    for (const QPointF corner : {QPointF(0, 0), QPointF(618, 0), QPointF(0, 315), QPointF(618, 315)}) {
        for (int region : {1, 48}) {
            const QRect badge = MarkerBadge(MarkerPosition(mapping.toDisplay(corner), region), region);
            EXPECT_GE(badge.left(), 0);
            EXPECT_GE(badge.top(), 0);
            EXPECT_LE(badge.right(), kImageWidth) << corner.x() << "," << corner.y();
            EXPECT_LE(badge.bottom(), kImageHeight) << corner.x() << "," << corner.y();
        }
    }
}

// The arrow keys move a marker's badge by the smallest step the learner
// sees, in the direction asked and no other, for every starting place of the
// surface; only at its edge does the badge stay.
TEST(SceneGeometry, ANudgeMovesTheBadgeOneVisibleStep)
{
    struct Direction {
        int dx, dy;
    };
    const Direction directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const CropMapping mapping{QRectF(137, 55, 2472, 1260)};
    int moves = 0, stays = 0;
    for (double x = 0; x <= kImageWidth; x += 9.7) {
        for (double y = 0; y <= kImageHeight; y += 6.1) {
            const QPointF point = mapping.toPhoto(QPointF(x, y));
            for (int region : {4, 17}) {
                const QRect before = MarkerBadge(MarkerPosition(mapping.toDisplay(point), region), region);
                for (const Direction d : directions) {
                    const QPointF moved = NudgedPoint(mapping, point, region, d.dx, d.dy);
                    const QRect after = MarkerBadge(MarkerPosition(mapping.toDisplay(moved), region), region);
                    const QPoint step = after.topLeft() - before.topLeft();
                    if (step.isNull()) {
                        // Only a badge at the edge it is pushed against stays.
                        const bool atEdge = (d.dx > 0 && before.right() + 1 >= kImageWidth - 2) ||
                                            (d.dx < 0 && before.left() <= 1) ||
                                            (d.dy > 0 && before.bottom() + 1 >= kImageHeight - 3) ||
                                            (d.dy < 0 && before.top() <= 2);
                        ASSERT_TRUE(atEdge) << x << "," << y << " region " << region << " direction " << d.dx << "," << d.dy;
                        ++stays;
                        continue;
                    }
                    ++moves;
                    ASSERT_EQ(step.x() == 0, d.dx == 0) << x << "," << y;
                    ASSERT_EQ(step.y() == 0, d.dy == 0) << x << "," << y;
                    ASSERT_GT(step.x() * d.dx + step.y() * d.dy, 0) << x << "," << y;
                    // One place on: a pixel or two across, at most three down (a picture row).
                    ASSERT_LE(std::abs(step.x()), 2) << x << "," << y;
                    ASSERT_LE(std::abs(step.y()), 3) << x << "," << y;
                }
            }
        }
    }
    EXPECT_GT(moves, stays * 10);
}
