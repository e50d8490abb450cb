#include "widgets/toolkit_picture.h"

#include <QImage>
#include <QWidget>

#include <algorithm>

#include <gtest/gtest.h>

TEST(ToolkitPicture, TheToolkitsOwnFileAtTheAskedSizeOrElseTheStylesPicture)
{
    QWidget widget;
    const struct {
        QStyle::StandardPixmap kind;
        const char *file;
    } pictures[] = {{QStyle::SP_ArrowForward, "right"},
                    {QStyle::SP_DialogApplyButton, "standardbutton-apply"},
                    {QStyle::SP_BrowserReload, "refresh"}};
    for (const auto &p : pictures) {
        SCOPED_TRACE(p.file);
        const QPixmap pixmap = toolkitPixmap(&widget, p.kind, p.file, 16);
        ASSERT_FALSE(pixmap.isNull());
        // At most the asked size, and as large as that in one direction.
        EXPECT_EQ(std::max(pixmap.width(), pixmap.height()), 16);
        EXPECT_LE(std::min(pixmap.width(), pixmap.height()), 16);
        // Something is drawn: not one flat colour.
        const QImage image = pixmap.toImage();
        bool varied = false;
        for (int y = 0; y < image.height() && !varied; ++y)
            for (int x = 0; x < image.width() && !varied; ++x)
                varied = image.pixel(x, y) != image.pixel(0, 0);
        EXPECT_TRUE(varied);
    }
    // A picture the toolkit does not carry as a file: the style's.
    const QIcon fallback = toolkitIcon(&widget, QStyle::SP_ArrowForward, "no-such-picture", 16);
    EXPECT_EQ(fallback.pixmap(16, 16).toImage(), widget.style()->standardIcon(QStyle::SP_ArrowForward).pixmap(16, 16).toImage());
}
