#include "context/edition.h"
#include "context/shared_state.h"
#include "core/input_error.h"
#include "scene/palette_picture.h"
#include "core/picture_stretch.h"
#include "scene/scene_picture.h"
#include "support/bmp4_writer.h"
#include "support/peak_memory.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QTemporaryDir>

#include <fstream>

#include <sys/stat.h>

namespace {

const std::array<std::uint32_t, 16> kColours = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
    0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff,
};

// Colour index of pixel (x, y) of the test scene: stripes and steps that make
// any shift, flip or mis-scaled row show.
int patternIndex(int x, int y) { return (x / 37 + (y / 9) * 3 + ((x * y) % 7 == 0 ? 5 : 0)) % 16; }

Bmp4Picture testScene(int width = 640, int height = 200)
{
    Bmp4Picture picture(width, height);
    picture.colours = kColours;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.at(x, y) = static_cast<std::uint8_t>(patternIndex(x, y));
    return picture;
}

QRgb colourOf(int index) { return 0xff000000u | kColours[index]; }

// Index of the first differing pixel, or an empty text.
std::string firstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
    return {};
}

QImage blankTarget(int width = 618, int height = 315, QRgb fill = 0xff123456u)
{
    QImage target(width, height, QImage::Format_RGB32);
    target.fill(fill);
    return target;
}

class ScenePictureTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::filesystem::path path(const std::string &name) const
    {
        return std::filesystem::path(dir.path().toStdString()) / name;
    }
    void writeBytes(const std::string &name, const std::string &bytes) const
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    QTemporaryDir dir;
};

void put32(std::string &bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(at + i) = char((value >> (8 * i)) & 0xff);
}

} // namespace

TEST(PictureStretch, TakesThePixelUnderEachTargetPixelsCentre)
{
    QImage picture(4, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, qRgb(10 * x, 100 * y, 7));

    struct Case {
        QRect source;
        QSize target;
        std::vector<std::pair<QPoint, QPoint>> expected;  // target pixel -> source pixel, (-1,-1): black
    };
    const Case cases[] = {
        // Doubling repeats each pixel.
        {QRect(0, 0, 4, 2), {8, 4}, {{{0, 0}, {0, 0}}, {{1, 1}, {0, 0}}, {{2, 0}, {1, 0}}, {{7, 3}, {3, 1}}}},
        // Halving takes the second of each pair.
        {QRect(0, 0, 4, 2), {2, 1}, {{{0, 0}, {1, 1}}, {{1, 0}, {3, 1}}}},
        // A source window.
        {QRect(1, 1, 2, 1), {2, 1}, {{{0, 0}, {1, 1}}, {{1, 0}, {2, 1}}}},
        // Outside the picture draws black.
        {QRect(2, -1, 4, 2), {4, 2}, {{{0, 0}, {-1, -1}}, {{0, 1}, {2, 0}}, {{1, 1}, {3, 0}}, {{2, 1}, {-1, -1}}}},
    };
    for (const Case &c : cases) {
        QImage target(c.target, QImage::Format_RGB32);
        target.fill(Qt::white);
        StretchPicture(picture, c.source, target);
        for (const auto &[at, from] : c.expected) {
            const QRgb want = from.x() < 0 ? qRgb(0, 0, 0) : picture.pixel(from);
            EXPECT_EQ(target.pixel(at), want) << "target " << at.x() << "," << at.y();
        }
    }

    QImage target(3, 3, QImage::Format_RGB32);
    target.fill(Qt::white);
    StretchPicture(picture, QRect(0, 0, 4, 0), target);
    EXPECT_EQ(target.pixel(1, 1), qRgb(0, 0, 0));
}

TEST(PictureStretch, IndexedPicturesDrawAsTheirRgbConversion)
{
    // Values 0..5 with a table of four colours: 4 and 5 lie beyond it.
    QImage indexed(6, 3, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(200, 0, 0), qRgb(0, 200, 0), qRgba(0, 0, 200, 40), qRgb(9, 9, 9)});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            indexed.setPixel(x, y, (x + y) % 6);
    QImage noTable = indexed;
    noTable.setColorTable({});

    for (const QImage &picture : {indexed, noTable}) {
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
        // Inside, and overlapping the picture on every side.
        for (const QRect source : {QRect(0, 0, 6, 3), QRect(-2, 0, 6, 3), QRect(3, -1, 6, 5), QRect(-3, 1, 12, 1)}) {
            QImage fromIndexed(13, 7, QImage::Format_RGB32);
            QImage fromRgb(13, 7, QImage::Format_RGB32);
            StretchPicture(picture, source, fromIndexed);
            StretchPicture(rgb, source, fromRgb);
            EXPECT_EQ(fromIndexed, fromRgb) << source.x() << "," << source.y() << " " << source.width() << "x"
                                            << source.height();
        }
    }
}

TEST_F(ScenePictureTest, PalettePathDrawsTheTopBandInTheFilesColours)
{
    WriteBmp4(path("scene.bmp"), testScene());
    QImage target = blankTarget(640, 150);
    LoadScenePicture(path("scene.bmp"), "scene.bmp", target);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(target.pixel(x, y), colourOf(patternIndex(x, y))) << x << "," << y;
}

// The two ways of drawing a 16-colour 640 x 200 picture must not differ, in
// whatever layout the file is written.
TEST_F(ScenePictureTest, PaletteAndToolkitPathsDrawTheSamePicture)
{
    struct Case {
        const char *name;
        Bmp4Layout layout;
    };
    Bmp4Layout zeroSize;
    zeroSize.zeroImageSize = true;
    Bmp4Layout topDown;
    topDown.topDown = true;
    const Case cases[] = {{"plain", {}}, {"image size 0", zeroSize}, {"top-down rows", topDown}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteBmp4(path("scene.bmp"), testScene(), c.layout);
        QImage palette = blankTarget();
        QImage toolkit = blankTarget(618, 315, 0xff654321u);
        LoadScenePicture(path("scene.bmp"), "scene.bmp", palette);
        DrawToolkitPicture(path("scene.bmp"), "scene.bmp", false, toolkit);
        EXPECT_EQ(firstDifference(palette, toolkit), "");
        // And the picture is really there: the band's corners.
        EXPECT_EQ(palette.pixel(0, 0), colourOf(patternIndex(0, 0)));
        EXPECT_EQ(palette.pixel(617, 314), colourOf(patternIndex(639, 149)));
    }
}

// The pixels are taken from byte 118 on, right behind the 16 colours, even
// when the file header says they start later: the bytes between are read as
// the picture's bottom row, and every row moves up by one.
TEST_F(ScenePictureTest, PalettePathReadsPixelsRightBehindTheColourTable)
{
    Bmp4Layout layout;
    layout.gapBytes = 320;  // one row of 640 pixels
    layout.gapFill = 0x99;
    WriteBmp4(path("scene.bmp"), testScene(), layout);

    const QImage picture = ReadPalettePicture(path("scene.bmp"), "scene.bmp");
    EXPECT_EQ(picture.pixel(0, 199), colourOf(9));
    EXPECT_EQ(picture.pixel(639, 199), colourOf(9));
    QImage target = blankTarget(640, 150);
    LoadScenePicture(path("scene.bmp"), "scene.bmp", target);
    for (int y : {0, 75, 149})
        for (int x : {0, 300, 639})
            EXPECT_EQ(target.pixel(x, y), colourOf(patternIndex(x, y + 1))) << x << "," << y;
}

// A file the palette path cannot draw safely is refused with a message naming
// it, and the picture shown before stays.
TEST_F(ScenePictureTest, PalettePathRefusesBadFilesAndKeepsThePicture)
{
    const std::string good = EncodeBmp4(testScene());
    auto with32 = [](std::string bytes, std::size_t at, std::uint32_t value) {
        put32(bytes, at, value);
        return bytes;
    };
    struct Case {
        const char *name;
        std::string bytes;  // empty: no file at all
        const char *message;
    };
    const Case cases[] = {
        {"missing file", "", "cannot open the picture"},
        {"shorter than the headers", good.substr(0, 100), "expected 118 bytes of headers and colour table, found 100"},
        {"pixels cut short", good.substr(0, good.size() - 1), "expected 64000 bytes of pixels from byte 118, found 63999"},
        {"other header", with32(good, 14, 124), "expected a 40-byte information header at byte 14, found one of 124 bytes"},
        {"width 0", with32(good, 18, 0), "expected a picture width from 1 to 4096 at byte 18, found 0"},
        {"absurd width", with32(good, 18, 0x7fffffff), "found 2147483647"},
        {"height 0", with32(good, 22, 0), "expected a picture height from 1 to 4096 at byte 22, found 0"},
        {"absurd height", with32(good, 22, 0x80000000u), "found -2147483648"},
        {"256 colours", with32(good, 28, 8), "expected 4 bits per pixel (16 colours) at byte 28, found 8"},
        {"compressed", with32(good, 30, 2), "expected uncompressed pixels (compression 0) at byte 30, found compression 2"},
        {"image size too small", with32(good, 34, 1000),
         "expected an image size of at least 64000 bytes for 640 x 200 pixels at byte 34, found 1000"},
        {"more rows than bytes", with32(with32(good, 22, 400), 34, 0), "expected 128000 bytes of pixels from byte 118, found 64000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path("scene.bmp"));
        if (!c.bytes.empty())
            writeBytes("scene.bmp", c.bytes);
        QImage target = blankTarget();
        const QImage before = target.copy();
        try {
            LoadScenePicture(path("scene.bmp"), "KOREAN\\Unit03\\pictures\\scene12.bmp", target);
            ADD_FAILURE() << "no error raised";
        } catch (const InputError &e) {
            EXPECT_EQ(e.file(), "KOREAN\\Unit03\\pictures\\scene12.bmp");
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(firstDifference(target, before), "");
    }
}

TEST_F(ScenePictureTest, ToolkitPathDrawsTheWholeWidthAndThreeQuartersOfTheHeight)
{
    // 100 x 81 pixels: three quarters of 81 rows are 60 (rounded down).
    WriteBmp4(path("unit06.bmp"), testScene(100, 81));
    QImage target = blankTarget(100, 60);
    DrawToolkitPicture(path("unit06.bmp"), "unit06.bmp", true, target);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(target.pixel(x, y), colourOf(patternIndex(x, y))) << x << "," << y;

    // The band of a picture smaller than 640 x 150 is black where the picture
    // ends.
    target = blankTarget(640, 150);
    DrawToolkitPicture(path("unit06.bmp"), "unit06.bmp", false, target);
    EXPECT_EQ(target.pixel(99, 80), colourOf(patternIndex(99, 80)));
    EXPECT_EQ(target.pixel(100, 0), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(0, 81), qRgb(0, 0, 0));
}

TEST_F(ScenePictureTest, ToolkitPathRefusesUnreadableFilesAndKeepsThePicture)
{
    writeBytes("junk.bmp", "BM not really a picture");
    const struct {
        const char *name, *message;
    } cases[] = {{"missing.bmp", "cannot open the picture: No such file or directory"},
                 {"junk.bmp", "cannot read the picture"}};
    for (const auto &[name, message] : cases) {
        SCOPED_TRACE(name);
        QImage target = blankTarget();
        const QImage before = target.copy();
        try {
            DrawToolkitPicture(path(name), name, false, target);
            ADD_FAILURE() << "no error raised";
        } catch (const InputError &e) {
            EXPECT_EQ(e.file(), name);
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
        EXPECT_EQ(firstDifference(target, before), "");
    }
}

TEST(ScenePicturePath, ChoosesByLanguageUnitAndColourDepth)
{
    struct Case {
        const char *langKey;
        const char *unitDir;
        int depth;
        ScenePicturePath expected;
    };
    const Case cases[] = {
        {"ENG", "UNIT06", 24, ScenePicturePath::WholePicture},
        {"English", "UNIT06", 8, ScenePicturePath::WholePicture},
        {"ENGLISH", "UNIT06", 24, ScenePicturePath::ToolkitBand},  // the multi-language key is another key
        {"English", "Unit06", 8, ScenePicturePath::PaletteBand},   // the topic buttons' spelling
        {"English", "Unit06", 16, ScenePicturePath::ToolkitBand},
        {"ENG", "UNIT06 ", 24, ScenePicturePath::ToolkitBand},
        {"RUSSIAN", "UNIT06", 15, ScenePicturePath::PaletteBand},
        {"RUSSIAN", "Unit02", 16, ScenePicturePath::ToolkitBand},
        {"KOREAN", "Unit03", 4, ScenePicturePath::PaletteBand},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.langKey << " " << c.unitDir << " " << c.depth);
        Vx1Basic basic;
        basic.LangKey = c.langKey;
        EXPECT_EQ(ChooseScenePicturePath(Edition::of(basic.LangKey, basic.SecondLang), c.unitDir, c.depth), c.expected);
    }
}

TEST_F(ScenePictureTest, DrawsTheOpenScenesPictureByTheChosenPath)
{
    Bmp4Picture scene = testScene();
    WriteBmp4(path("korean/unit03/pictures/scene12.bmp"), scene);
    const std::string name = "KOREAN\\Unit03\\pictures\\scene12.bmp";

    // Both 16-colour paths give the same picture.
    QImage results[2];
    const ScenePicturePath paths[2] = {ScenePicturePath::PaletteBand, ScenePicturePath::ToolkitBand};
    for (int i = 0; i < 2; ++i) {
        results[i] = blankTarget();
        DrawScenePicture(path("korean/unit03/pictures/scene12.bmp"), name, paths[i], results[i]);
        EXPECT_EQ(results[i].pixel(0, 0), colourOf(patternIndex(0, 0)));
    }
    EXPECT_EQ(firstDifference(results[0], results[1]), "");

    for (ScenePicturePath p : paths) {
        QImage target = blankTarget();
        const QImage before = target;
        try {
            DrawScenePicture(path("korean/unit03/pictures/scene13.bmp"), "KOREAN\\Unit03\\pictures\\scene13.bmp", p,
                             target);
            ADD_FAILURE() << "no error";
        } catch (const InputError &e) {
            EXPECT_EQ(e.file(), "KOREAN\\Unit03\\pictures\\scene13.bmp");
        }
        EXPECT_EQ(firstDifference(target, before), "");
    }
}

namespace {

// A 16-colour file of width x height whose pixels are all colour 0 but for
// the rows given, filled with `index`; written with a hole where the pixels
// are 0, so that even a large one is made at once.
void writeLargeBmp4(const std::filesystem::path &file, int width, int height, std::vector<int> rows, int index)
{
    Bmp4Picture one(1, 1);
    one.colours = kColours;
    std::string head = EncodeBmp4(one).substr(0, 118);
    const std::uint64_t stride = (std::uint64_t(width) + 7) / 8 * 4;
    put32(head, 18, std::uint32_t(width));
    put32(head, 22, std::uint32_t(height));
    put32(head, 34, 0);
    {
        std::ofstream out(file, std::ios::binary);
        out << head;
    }
    std::filesystem::resize_file(file, 118 + stride * std::uint64_t(height));
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    for (int y : rows) {
        out.seekp(std::streamoff(118 + stride * std::uint64_t(height - 1 - y)));
        const std::string pixels(stride, char(index * 0x11));
        out.write(pixels.data(), std::streamsize(pixels.size()));
    }
}

// An 8-bit run-length coded picture of width x height in about a kilobyte:
// its pixel data is the end-of-picture mark alone.
std::string rle8Picture(int width, int height)
{
    std::string bytes(14 + 40 + 4 * 256 + 2, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(bytes, 2, std::uint32_t(bytes.size()));
    put32(bytes, 10, 14 + 40 + 4 * 256);
    put32(bytes, 14, 40);
    put32(bytes, 18, std::uint32_t(width));
    put32(bytes, 22, std::uint32_t(height));
    bytes[26] = 1;  // planes
    bytes[28] = 8;  // bits per pixel
    bytes[30] = 1;  // run-length coded, 8 bits
    put32(bytes, 34, 2);
    put32(bytes, 46, 256);
    bytes[bytes.size() - 1] = 1;  // 0 1: the end of the picture
    return bytes;
}

} // namespace

// The palette path refuses a picture far beyond a scene's size from its
// header, without reading its pixels.
TEST_F(ScenePictureTest, PalettePathRefusesAHugePictureWithinASmallBudget)
{
    writeLargeBmp4(path("scene.bmp"), 16384, 16384, {}, 0); // 128 MiB of pixels
    QImage target = blankTarget();
    const QImage before = target.copy();
    PeakMemory peak;
    try {
        LoadScenePicture(path("scene.bmp"), "KOREAN\\Unit03\\pictures\\scene12.bmp", target);
        ADD_FAILURE() << "no error raised";
    } catch (const InputError &e) {
        EXPECT_STREQ(e.what(), "KOREAN\\Unit03\\pictures\\scene12.bmp: expected a picture width from 1 to 4096 at byte "
                               "18, found 16384");
    }
    // Budget: 4 MiB, nothing of the pixels.
    if (peak.available())
        EXPECT_LT(peak.growthMiB(), 4.0);
    EXPECT_EQ(firstDifference(target, before), "");
}

// The largest picture the palette path takes is drawn from its band alone:
// neither the whole picture nor a 32-bit copy of it is ever made.
TEST_F(ScenePictureTest, PalettePathDrawsTheLargestPictureFromItsBandWithinASmallBudget)
{
    const int side = kMaxPaletteSide;
    // The band's top and bottom rows are colour 9, the rest of the picture 0.
    writeLargeBmp4(path("scene.bmp"), side, side, {side - 200, side - 51}, 9); // 8 MiB of pixels
    QImage target = blankTarget(640, 150);
    PeakMemory peak;
    LoadScenePicture(path("scene.bmp"), "scene.bmp", target);
    // Budget: 4 MiB, half the pixels' size; the picture in 32-bit colour would take 64 MiB.
    if (peak.available())
        EXPECT_LT(peak.growthMiB(), 4.0);
    for (int x : {0, 320, 639}) {
        EXPECT_EQ(target.pixel(x, 0), colourOf(9)) << x;
        EXPECT_EQ(target.pixel(x, 75), colourOf(0)) << x;
        EXPECT_EQ(target.pixel(x, 149), colourOf(9)) << x;
    }
}

// The toolkit path takes the size from the header before decoding: a
// kilobyte of run-length code that would unpack to a picture of hundreds of
// megabytes is refused with what is wrong, and the picture shown stays.
TEST_F(ScenePictureTest, ToolkitPathRefusesAHugePictureBeforeDecodingIt)
{
    for (int side : {5700, 11000}) {
        SCOPED_TRACE(side);
        writeBytes("scene.bmp", rle8Picture(side, side));
        QImage target = blankTarget();
        const QImage before = target.copy();
        PeakMemory peak;
        try {
            DrawToolkitPicture(path("scene.bmp"), "ENG\\Unit01\\pictures\\scene01.bmp", false, target);
            ADD_FAILURE() << "no error raised";
        } catch (const InputError &e) {
            const std::string size = std::to_string(side);
            EXPECT_EQ(std::string(e.what()), "ENG\\Unit01\\pictures\\scene01.bmp: cannot read the picture: it is " +
                                                 size + " x " + size +
                                                 " pixels, more than the 4096 x 4096 a scene picture may have");
        }
        // Budget: 8 MiB; the 5700 x 5700 picture alone would take 124 MiB.
        if (peak.available())
            EXPECT_LT(peak.growthMiB(), 8.0);
        EXPECT_EQ(firstDifference(target, before), "");
    }
}

// A named pipe named as the picture is refused on both paths, without
// waiting for a writer.
TEST_F(ScenePictureTest, BothPathsRefuseWhatIsNotARegularFile)
{
    ASSERT_EQ(mkfifo(path("scene.bmp").c_str(), 0600), 0);
    for (ScenePicturePath p : {ScenePicturePath::PaletteBand, ScenePicturePath::ToolkitBand}) {
        QImage target = blankTarget();
        try {
            DrawScenePicture(path("scene.bmp"), "scene.bmp", p, target);
            ADD_FAILURE() << "no error raised";
        } catch (const InputError &e) {
            EXPECT_STREQ(e.what(), "scene.bmp: cannot read the picture: it is a named pipe, not a regular file");
        }
    }
}
