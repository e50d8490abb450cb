#include "platform/input_hold.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A window with two buttons, and a ground that notes the pointer's moves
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
        setFocusPolicy(Qt::StrongFocus);
    }
    QPushButton *a;
    QPushButton *b;
    std::vector<std::string> seen;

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
