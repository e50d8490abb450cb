#include "widgets/bevel_panel.h"
#include "widgets/speed_button.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// As 8-bit channels, as the pixels hold them.
QColor paletteColour(const QWidget &w, QPalette::ColorRole role)
{
    return QColor::fromRgb(w.palette().color(role).rgb());
}

// The colours along a column and a row of `image` through (x, y).
std::vector<QColor> column(const QImage &image, int x)
{
    std::vector<QColor> colours;
    for (int y = 0; y < image.height(); ++y)
        colours.push_back(image.pixelColor(x, y));
    return colours;
}

int countOf(const QImage &image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

} // namespace

// A flat button shows nothing but the window behind it until the pointer is
// over it: then a raised bevel, lowered while it is held; a focus mark
// inside its edge while it has the focus.
TEST(SpeedButton, HoverBevelAndFocusMark)
{
    QWidget window;
    window.resize(100, 80);
    QPalette green = window.palette();
    green.setColor(QPalette::Window, QColor(192, 220, 192));
    window.setPalette(green);
    window.setAutoFillBackground(true);
    auto *button = new SpeedButton(&window);
    button->setGeometry(10, 10, 45, 36);
    auto *other = new QPushButton(&window);
    other->setGeometry(60, 10, 30, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    other->setFocus();
    const QColor light = paletteColour(*button, QPalette::Light);
    const QColor dark = paletteColour(*button, QPalette::Dark);
    const QColor face(192, 220, 192);

    const QImage idle = button->grab().toImage();
    EXPECT_EQ(countOf(idle, face), 45 * 36) << "an idle flat button draws something";

    QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QApplication::sendEvent(button, &enter);
    ASSERT_TRUE(button->hovered());
    const QImage hovered = button->grab().toImage();
    EXPECT_EQ(hovered.pixelColor(0, 10), light);
    EXPECT_EQ(hovered.pixelColor(20, 0), light);
    EXPECT_EQ(hovered.pixelColor(44, 10), dark);
    EXPECT_EQ(hovered.pixelColor(20, 35), dark);
    EXPECT_EQ(hovered.pixelColor(20, 18), face);

    button->setDown(true);
    const QImage down = button->grab().toImage();
    EXPECT_EQ(down.pixelColor(0, 10), dark);
    EXPECT_EQ(down.pixelColor(44, 10), light);
    button->setDown(false);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_FALSE(button->hovered());
    EXPECT_EQ(countOf(button->grab().toImage(), face), 45 * 36);

    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    const QImage focused = button->grab().toImage();
    const std::vector<QColor> left = column(focused, 3);
    const int marked = static_cast<int>(std::count_if(left.begin(), left.end(), [&](QColor c) { return c != face; }));
    EXPECT_GT(marked, 8) << "no focus mark";
    EXPECT_EQ(focused.pixelColor(0, 10), face) << "the focus mark is not the bevel";
    EXPECT_EQ(focused.pixelColor(20, 18), face);
}

// A panel's bevels: the outer ring at its edge, then the border in the
// panel's colour, then the inner ring; raised is light above and left, dark
// below and right; lowered the other way round.
TEST(BevelPanel, OuterAndInnerRings)
{
    struct Case {
        BevelKind outer, inner;
        int border;
        bool single;
    };
    const Case cases[] = {
        {BevelKind::Lowered, BevelKind::Raised, 0, false},
        {BevelKind::Lowered, BevelKind::Raised, 1, true},
        {BevelKind::Raised, BevelKind::Lowered, 2, true},
        {BevelKind::Raised, BevelKind::None, 0, false},
    };
    for (const Case &c : cases) {
        BevelPanel panel;
        QPalette white = panel.palette();
        white.setColor(QPalette::Window, Qt::white);
        panel.setPalette(white);
        panel.resize(40, 30);
        panel.setBevelOuter(c.outer);
        panel.setBevelInner(c.inner);
        panel.setBorderWidth(c.border);
        panel.setSingleBorder(c.single);
        const QImage image = panel.grab().toImage();
        const QColor light = paletteColour(panel, QPalette::Light);
        const QColor dark = paletteColour(panel, QPalette::Dark);
        auto topOf = [&](BevelKind k) { return k == BevelKind::Raised ? light : dark; };
        auto bottomOf = [&](BevelKind k) { return k == BevelKind::Raised ? dark : light; };
        int at = c.single ? 2 : 0;
        if (c.single) {
            EXPECT_EQ(image.pixelColor(10, 0), dark);
            EXPECT_EQ(image.pixelColor(10, 29), light);
        }
        // Outer ring: top row and left column, bottom row and right column.
        EXPECT_EQ(image.pixelColor(10, at), topOf(c.outer)) << int(c.outer);
        EXPECT_EQ(image.pixelColor(at, 10), topOf(c.outer));
        EXPECT_EQ(image.pixelColor(10, 29 - at), bottomOf(c.outer));
        EXPECT_EQ(image.pixelColor(39 - at, 10), bottomOf(c.outer));
        at += 1;
        for (int b = 0; b < c.border; ++b, ++at) {
            EXPECT_EQ(image.pixelColor(10, at), QColor(Qt::white));
            EXPECT_EQ(image.pixelColor(39 - at, 10), QColor(Qt::white));
        }
        if (c.inner != BevelKind::None) {
            EXPECT_EQ(image.pixelColor(10, at), topOf(c.inner));
            EXPECT_EQ(image.pixelColor(at, 10), topOf(c.inner));
            EXPECT_EQ(image.pixelColor(10, 29 - at), bottomOf(c.inner));
            EXPECT_EQ(image.pixelColor(39 - at, 10), bottomOf(c.inner));
            at += 1;
        }
        EXPECT_EQ(panel.inside(), QRect(at, at, 40 - 2 * at, 30 - 2 * at));
        EXPECT_EQ(image.pixelColor(20, 15), QColor(Qt::white));
    }
}
