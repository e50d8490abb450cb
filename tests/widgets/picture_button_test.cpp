#include "widgets/picture_button.h"

#include <QImage>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Pixels of `shot` whose colour is mostly red.
int reddish(const QImage &shot)
{
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            count += c.red() > 150 && c.green() < 100 && c.blue() < 100;
        }
    return count;
}

} // namespace

TEST(PictureButton, ButtonsShareABevelOnlyWhenTheyLookAlike)
{
    QWidget window;
    window.resize(800, 200);
    PictureButton *buttons[4];
    for (int i = 0; i < 4; ++i) {
        buttons[i] = new PictureButton(PictureSide::Left, {}, &window);
        buttons[i]->setGeometry(10 + 240 * (i % 3), 10 + 50 * (i / 3), 232, 40);
        buttons[i]->setText(QStringLiteral(" Kitchen"));
    }
    QPalette red = buttons[2]->palette();
    red.setColor(QPalette::Button, QColor(200, 0, 0));
    buttons[2]->setPalette(red);
    buttons[3]->resize(180, 30);
    window.show();

    const QImage first = buttons[0]->grab().toImage();
    EXPECT_EQ(buttons[1]->grab().toImage(), first); // the same look
    const QImage redShot = buttons[2]->grab().toImage();
    EXPECT_EQ(reddish(first), 0);
    EXPECT_GT(reddish(redShot), 232 * 40 / 2); // its own colours, not the first button's bevel
    EXPECT_EQ(buttons[3]->grab().toImage().size(), QSize(180, 30));

    // Pressed, a button has a look of its own, and gets the first one back
    // when let go.
    buttons[0]->setDown(true);
    EXPECT_NE(buttons[0]->grab().toImage(), first);
    buttons[0]->setDown(false);
    EXPECT_EQ(buttons[0]->grab().toImage(), first);

    // A new caption is drawn over the shared bevel.
    buttons[1]->setText(QStringLiteral(" Garden"));
    EXPECT_NE(buttons[1]->grab().toImage(), first);
}

TEST(PictureButton, TheGlyphsBottomLeftColourIsSeeThrough)
{
    // A symbol on a magenta ground with a green square in the middle.
    QImage symbol(32, 32, QImage::Format_RGB32);
    symbol.fill(QColor(255, 0, 255));
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x)
            symbol.setPixelColor(x, y, Qt::green);
    PictureButton button(PictureSide::Left);
    button.setGeometry(0, 0, 232, 40);
    button.setMargin(16);
    button.setGlyph(QPixmap::fromImage(symbol));
    button.show();
    EXPECT_EQ(button.glyph().toImage().pixelColor(0, 31), QColor(255, 0, 255)); // the picture as given

    const QImage shot = button.grab().toImage();
    int magenta = 0;
    int green = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            magenta += c == QColor(255, 0, 255);
            green += c == QColor(Qt::green);
        }
    EXPECT_EQ(magenta, 0);
    EXPECT_EQ(green, 16 * 16);
}

TEST(PictureButton, PictureAndCaptionStandOnTheirSide)
{
    const QPixmap picture = [] {
        QPixmap p(20, 10);
        p.fill(Qt::blue);
        return p;
    }();
    struct Case {
        PictureSide side;
        int margin;
        int spacing;
        QRect glyph;      // expected
        int captionLeft;  // expected
        int captionRight; // expected (exclusive)
    };
    // A 200 x 40 button; the caption's width decides the centred case.
    PictureButton probe(PictureSide::Left, QStringLiteral("Kitchen"));
    const int textWidth = probe.fontMetrics().horizontalAdvance(QStringLiteral("Kitchen"));
    const int centredLeft = (200 - (20 + 4 + textWidth)) / 2;
    const Case cases[] = {
        {PictureSide::Left, 16, 4, {16, 15, 20, 10}, 40, 200},
        {PictureSide::Left, -1, 4, {centredLeft, 15, 20, 10}, centredLeft + 24, 200},
        {PictureSide::Right, 12, 3, {168, 15, 20, 10}, 0, 165},
    };
    for (const Case &c : cases) {
        PictureButton button(c.side, QStringLiteral("Kitchen"));
        button.resize(200, 40);
        button.setMargin(c.margin);
        button.setSpacing(c.spacing);
        button.setGlyph(picture);
        EXPECT_EQ(button.glyphRect(), c.glyph) << c.margin;
        EXPECT_EQ(button.captionRect().left(), c.captionLeft) << c.margin;
        EXPECT_EQ(button.captionRect().right() + 1, c.captionRight) << c.margin;
    }
}
