#include "platform/font_sizes.h"
#include "support/test_fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

// The largest pixel size whose cell fits `pixels`, found the slow way: every
// size from `pixels` down, as a font engine measures it.
int cellSizeByEverySize(const QString &family, int pixels, bool bold)
{
    if (pixels <= 1)
        return std::max(1, pixels);
    QFont font(family);
    font.setBold(bold);
    for (int size = pixels; size > 2; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= pixels)
            return size;
    }
    return 2;
}

int widthSizeByEverySize(QFont font, const QString &sample, int width, int smallest)
{
    for (int size = font.pixelSize(); size > smallest; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(sample) <= width)
            return size;
    }
    return smallest;
}

} // namespace

// First in this program: it needs a face that is not registered yet.
TEST(FontSizes, CellHeightsAreWorkedOutAgainWhenFontsChange)
{
    const QString family = QStringLiteral("VocaBoxLeading");
    if (QFontDatabase::families().contains(family))
        GTEST_SKIP() << "the face is registered already";
    // Before: some other face stands in for the family.
    const QFont standIn = fontByCellHeight(family, 36);
    EXPECT_EQ(standIn.pixelSize(), cellSizeByEverySize(family, 36, false));

    ASSERT_GE(QFontDatabase::addApplicationFont(QStringLiteral(VOCARAMA_TEST_FONTS "/box-leading.ttf")), 0);
    // The face's cell is one and a half times its size.
    EXPECT_EQ(fontByCellHeight(family, 36).pixelSize(), 24);
    EXPECT_EQ(QFontMetrics(fontByCellHeight(family, 36)).height(), 36);
}

TEST(FontSizes, CellHeightIsTheLargestSizeWhoseCellFits)
{
    ASSERT_EQ(testfonts::registerTestFonts(), QString());
    const char *families[] = {"VocaBoxUnicode", "VocaBoxLeading", "DejaVu Sans", "Times New Roman", "System"};
    for (const char *name : families) {
        const QString family = QString::fromLatin1(name);
        for (bool bold : {false, true})
            for (int pixels : {0, 1, 2, 3, 5, 13, 18, 24, 40, 48, 72}) {
                const QFont font = fontByCellHeight(family, pixels, bold);
                EXPECT_EQ(font.pixelSize(), cellSizeByEverySize(family, pixels, bold))
                    << name << (bold ? " bold " : " ") << pixels;
                EXPECT_EQ(font.bold(), bold);
                EXPECT_EQ(font.family(), family);
                // Asked again, the same answer.
                EXPECT_EQ(fontByCellHeight(family, pixels, bold), font);
            }
    }
}

TEST(FontSizes, NarrowedToTheLargestSizeAtWhichTheSampleFits)
{
    ASSERT_EQ(testfonts::registerTestFonts(), QString());
    const QString sample = QStringLiteral(" 48");
    for (const char *name : {"VocaBoxUnicode", "DejaVu Sans", "System"})
        for (int from : {8, 10, 24, 40})
            for (int width : {5, 26, 60, 400}) {
                QFont font(QString::fromLatin1(name));
                font.setBold(true);
                font.setPixelSize(from);
                EXPECT_EQ(narrowedToWidth(font, sample, width, 10).pixelSize(),
                          from <= 10 ? from : widthSizeByEverySize(font, sample, width, 10))
                    << name << " from " << from << " into " << width;
            }
}
