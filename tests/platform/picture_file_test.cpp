/*
 * Checks DecodeJpeg and LoadPictureFile against pictures made in memory, one CMYK fixture, and
 * damaged or unsuitable files. errorOf turns a decode into the text of its InputError, so whole
 * messages can be compared; any other exception passes through and fails the test. The JPEG tests
 * compare colours near each block's middle within a tolerance, since JPEG shifts them. The file
 * tests check that the extension picks the reader and that files which are not regular, or lack a
 * usable extension, are refused.
 */
#include "platform/jpeg_image.h"
#include "platform/picture_file.h"

#include "core/input_error.h"
#include "support/temp_install.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <random>

namespace {

// Four blocks of colour, 64 x 40.
QImage blocks()
{
    // Each quadrant is 32 x 20 in one colour, so points such as (10, 10) and (50, 30) lie well
    // inside a block, away from the edges JPEG blurs.
    QImage image(64, 40, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 32, 20, QColor(200, 30, 30));
    painter.fillRect(32, 0, 32, 20, QColor(30, 180, 40));
    painter.fillRect(0, 20, 32, 20, QColor(20, 40, 190));
    painter.fillRect(32, 20, 32, 20, QColor(240, 240, 240));
    return image;
}

QByteArray jpegOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // At quality 95 the tests expect each block's colour back within 12 per channel.
    writer.setQuality(95);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

bool near(QColor a, QColor b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

std::string errorOf(const QByteArray &bytes)
{
    try {
        DecodeJpeg(bytes, "cover.jpg");
    } catch (const InputError &e) {
        return e.what();
    }
    // Reached only when decoding returns normally.
    return "no error";
}

} // namespace

TEST(JpegImage, DecodesColourAndGreyPictures)
{
    const QImage colour = DecodeJpeg(jpegOf(blocks()), "cover.jpg");
    ASSERT_EQ(colour.size(), QSize(64, 40));
    EXPECT_TRUE(near(colour.pixelColor(10, 10), QColor(200, 30, 30)));
    EXPECT_TRUE(near(colour.pixelColor(50, 10), QColor(30, 180, 40)));
    EXPECT_TRUE(near(colour.pixelColor(10, 30), QColor(20, 40, 190)));
    EXPECT_TRUE(near(colour.pixelColor(50, 30), QColor(240, 240, 240)));

    const QImage grey = DecodeJpeg(jpegOf(blocks().convertToFormat(QImage::Format_Grayscale8)), "grey.jpg");
    ASSERT_EQ(grey.size(), QSize(64, 40));
    const QColor g = grey.pixelColor(50, 30);
    // A grey source must decode with equal red, green and blue.
    EXPECT_TRUE(g.red() == g.green() && g.green() == g.blue());
    EXPECT_TRUE(near(g, QColor(240, 240, 240)));

    // Both come as opaque 32-bit pictures, every word's top byte 0xff.
    for (const QImage *image : {&colour, &grey}) {
        EXPECT_EQ(image->format(), QImage::Format_RGB32);
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                ASSERT_EQ(qAlpha(reinterpret_cast<const QRgb *>(image->constScanLine(y))[x]), 255) << x << "," << y;
    }
}

TEST(JpegImage, DecodesAdobeCmykPictures)
{
    QFile file(QStringLiteral(VOCARAMA_FIXTURES "/pictures/cmyk_red.jpg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QImage image = DecodeJpeg(file.readAll(), "cmyk_red.jpg");
    ASSERT_EQ(image.size(), QSize(16, 16));
    // The fixture's red is checked with a wider tolerance of 24, and the colour's name is printed
    // on failure.
    EXPECT_TRUE(near(image.pixelColor(8, 8), QColor(0xe0, 0x20, 0x20), 24)) << image.pixelColor(8, 8).name().toStdString();
}

TEST(JpegImage, DamagedPicturesAreReportedNotShown)
{
    const QByteArray good = jpegOf(blocks());
    QByteArray huge = good;
    // The frame header's height and width (after FF C0, length and precision).
    const qsizetype sof = huge.indexOf(QByteArray("\xFF\xC0", 2));
    // The file opens with FF D8, so a frame header found at all must lie beyond offset 0.
    ASSERT_GT(sof, 0);
    // 0x9C40 is 156 * 256 + 64 = 40000.
    huge[sof + 5] = char(0x9C); // 40000
    huge[sof + 6] = char(0x40);
    huge[sof + 7] = char(0x9C);
    huge[sof + 8] = char(0x40);

    // The empty file and the oversized frame have messages of their own; the others carry the
    // decoder's text after a common prefix.
    const struct {
        const char *what;
        QByteArray bytes;
        const char *message;
    } cases[] = {
        {"cut off half-way", good.left(good.size() / 2), "cover.jpg: not a readable JPEG picture: Premature end of JPEG file"},
        {"only the start marker", good.left(2), "cover.jpg: not a readable JPEG picture: Premature end of JPEG file"},
        {"not a JPEG picture", QByteArray("BM hello"), "cover.jpg: not a readable JPEG picture: Not a JPEG file: starts with 0x42 0x4d"},
        {"empty", QByteArray(), "cover.jpg: the file is empty, expected a JPEG picture"},
        {"40000 x 40000 pixels", huge, "cover.jpg: the picture is too large (40000 x 40000 pixels)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(errorOf(c.bytes), c.message) << c.what;
}

TEST(JpegImage, NoDamageCrashesTheDecoder)
{
    // Every cut and many scrambled bytes: each either decodes or is reported.
    const QByteArray good = jpegOf(blocks());
    // A fixed seed scrambles the same bytes on every run.
    std::mt19937 random(7);
    int reported = 0;
    for (qsizetype cut = 0; cut < good.size(); cut += 7) {
        // Cuts run from 0 up to but not including the full size, so every cut is short and must be
        // reported.
        reported += errorOf(good.left(cut)) != "no error";
        QByteArray scrambled = good;
        for (int i = 0; i < 4; ++i)
            scrambled[random() % scrambled.size()] = char(random());
        // The result is ignored: a scrambled file need only decode or throw InputError.
        errorOf(scrambled);
    }
    // The count of cuts is the size divided by 7, rounded up. A 700-byte file gives cuts 0 to 693,
    // 100 in all, and (700 + 6) / 7 is 100.
    EXPECT_EQ(reported, (good.size() + 6) / 7);
}

TEST(PictureFile, TheExtensionChoosesTheReader)
{
    TempInstall dir;
    const QImage image = blocks();
    ASSERT_TRUE(image.save(QString::fromStdString((dir.path() / "cover.BMP").string()), "BMP"));
    dir.write("cover.JPEG", jpegOf(image).toStdString());
    // Bitmap bytes under a .jpg name go to the JPEG reader, so the extension, not the content,
    // picks the reader.
    dir.write("photo.jpg", "BM this is no picture");
    dir.write("cover.png", "whatever");
    dir.write("noise.bmp", "BM this is no picture");
    // A named pipe where the cover belongs is refused at once: reading it
    // would wait for a writer that never comes.
    ASSERT_EQ(mkfifo((dir.path() / "pipe.jpg").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder.jpg");

    // Upper-case .BMP and .JPEG are read, so extensions match without regard to case.
    const QImage bitmap = LoadPictureFile(dir.path() / "cover.BMP", "cover.BMP");
    EXPECT_EQ(bitmap.size(), QSize(64, 40));
    EXPECT_EQ(bitmap.pixelColor(10, 10), QColor(200, 30, 30));
    EXPECT_EQ(LoadPictureFile(dir.path() / "cover.JPEG", "cover.JPEG").size(), QSize(64, 40));

    // cover.png and cover fail on their extension, though one holds text and the other does not
    // exist, so the extension is checked before the file is opened.
    const struct {
        const char *file;
        const char *message;
    } bad[] = {
        {"photo.jpg", "photo.jpg: not a readable JPEG picture: Not a JPEG file: starts with 0x42 0x4d"},
        {"noise.bmp", "noise.bmp: not a readable bitmap picture"},
        {"cover.png", "cover.png: expected a picture file ending in .bmp, .jpg or .jpeg, found \".png\""},
        {"missing.jpg", "missing.jpg: cannot open the file: No such file or directory"},
        {"pipe.jpg", "pipe.jpg: cannot read the file: it is a named pipe, not a regular file"},
        {"folder.jpg", "folder.jpg: cannot read the file: it is a directory"},
        {"cover", "cover: expected a picture file ending in .bmp, .jpg or .jpeg, found no extension"},
    };
    for (const auto &b : bad) {
        try {
            // Each name must throw InputError with exactly its message. A normal return is a
            // failure, and any other exception fails the test.
            LoadPictureFile(dir.path() / b.file, b.file);
            ADD_FAILURE() << "no error for " << b.file;
        } catch (const InputError &e) {
            EXPECT_STREQ(e.what(), b.message);
        }
    }
}
