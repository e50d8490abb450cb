#include "platform/input_hold.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A marker as the scene has them: it notes the pointer's moves over it, and
// its press can wait (as a press that plays a word does).
class Marker : public QWidget {
public:
    Marker(QWidget *parent, std::vector<std::string> &seen) : QWidget(parent), seen_(seen) { setMouseTracking(true); }
    std::function<void()> onPress;

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        if (onPress)
            onPress();
    }
    void mouseReleaseEvent(QMouseEvent *) override { seen_.push_back("marker release"); }
    void mouseMoveEvent(QMouseEvent *) override { seen_.push_back("marker move"); }

private:
    std::vector<std::string> &seen_;
};

// A window with two buttons and a marker, and a ground that notes the pointer's moves
// and the keys.
class Window : public QWidget {
public:
    Window()
    {
        resize(300, 100);
        setMouseTracking(true);
        a = new QPushButton(QStringLiteral("A"), this);
        a->setGeometry(10, 10, 80, 30);
        b = new QPushButton(QStringLiteral("B"), this);
        b->setGeometry(110, 10, 80, 30);
        QObject::connect(a, &QPushButton::clicked, [this] { seen.push_back("click A"); });
        QObject::connect(b, &QPushButton::clicked, [this] { seen.push_back("click B"); });
        marker = new Marker(this, seen);
        marker->setGeometry(10, 50, 80, 30);
        setFocusPolicy(Qt::StrongFocus);
    }
    QPushButton *a;
    QPushButton *b;
    std::vector<std::string> seen;
    Marker *marker;

protected:
    void mouseMoveEvent(QMouseEvent *event) override
    {
        seen.push_back("move " + std::to_string(event->position().toPoint().x()));
    }
    void keyPressEvent(QKeyEvent *event) override { seen.push_back("key " + event->text().toStdString()); }
};

// The buttons' middles, in the window.
const QPoint kA(50, 25);
const QPoint kB(150, 25);

// The window shown; input goes to it as the window system's does, through
// its QWindow.
struct Shown {
    Window widget;
    QWindow *window() { return widget.windowHandle(); }
    Shown()
    {
        widget.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
        widget.activateWindow();
        widget.setFocus();
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST(InputHold, MovesGoThroughPressesAndKeysWaitAndComeInTheirOrder)
{
    Shown s;
    Window &w = s.widget;
    {
        InputHold hold;
        EXPECT_TRUE(InputHold::active());
        QTest::mouseMove(s.window(), QPoint(250, 70));
        QTest::mouseClick(s.window(), Qt::LeftButton, {}, kB);
        QTest::keyClick(s.window(), Qt::Key_X);
        QTest::mouseClick(s.window(), Qt::LeftButton, {}, kA);
        QTest::mouseMove(s.window(), QPoint(260, 80));
        QCoreApplication::processEvents();
        // The moves only, at once.
        EXPECT_EQ(w.seen, (std::vector<std::string>{"move 250", "move 260"}));
    }
    EXPECT_FALSE(InputHold::active());
    // Nothing more until the event loop turns: the held input comes from it.
    EXPECT_EQ(w.seen.size(), 2u);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.seen, (std::vector<std::string>{"move 250", "move 260", "click B", "key x", "click A"}));
}

TEST(InputHold, InputHeldWhileHeldInputIsDeliveredComesAfterTheRest)
{
    Shown s;
    Window &w = s.widget;
    // The first click delivered holds again (as a press that plays a word
    // does), and meanwhile a key comes.
    bool nested = false;
    QObject::connect(w.b, &QPushButton::clicked, [&] {
        if (nested)
            return;
        nested = true;
        InputHold again;
        QTest::keyClick(s.window(), Qt::Key_Y);
        QCoreApplication::processEvents();
    });
    {
        InputHold hold;
        QTest::mouseClick(s.window(), Qt::LeftButton, {}, kB);
        QTest::keyClick(s.window(), Qt::Key_X);
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.seen, (std::vector<std::string>{"click B", "key x", "key y"}));
}

// A press that waits (plays a word) before its release: the release is held,
// and the moves meanwhile reach what is under the pointer, not the button
// the press went down on.
TEST(InputHold, MovesDuringAPressGoWhereThePointerIs)
{
    Shown s;
    Window &w = s.widget;
    std::vector<std::string> during;
    const QPoint marker(50, 65);
    w.marker->onPress = [&] {
        InputHold hold;
        QTest::mouseRelease(s.window(), Qt::LeftButton, {}, marker);
        QTest::mouseMove(s.window(), QPoint(250, 70));
        QCoreApplication::processEvents();
        during = w.seen;
    };
    QTest::mousePress(s.window(), Qt::LeftButton, {}, marker);
    // The last move, off the marker, reached the window's ground.
    ASSERT_FALSE(during.empty());
    EXPECT_EQ(during.back(), "move 250");
    QCoreApplication::processEvents();
    EXPECT_EQ(w.seen.back(), "marker release");
}

TEST(InputHold, HoldsNest)
{
    auto outer = std::make_unique<InputHold>();
    {
        InputHold inner;
        EXPECT_TRUE(InputHold::active());
    }
    EXPECT_TRUE(InputHold::active());
    outer.reset();
    EXPECT_FALSE(InputHold::active());
}

// The program's own close() reaches the window as the window system's close
// does; it takes effect at once, so that a window closed and shown again
// during a hold (a topic chosen while a word plays) stays shown.
TEST(InputHold, AWindowClosedAndShownAgainDuringAHoldStaysShown)
{
    Shown s;
    {
        InputHold hold;
        EXPECT_TRUE(s.widget.close());
        EXPECT_FALSE(s.widget.isVisible());
        s.widget.show();
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.widget.isVisible());
}
