#pragma once

// The installation that the end-to-end tests of the program build: a Spanish
// installation with one scene of three words (region 2's recording lasts three
// seconds), a cover picture and a cover recording of ten seconds.

#include "support/bmp4_writer.h"
#include "support/test_context.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

inline constexpr std::uint32_t kPictureColours[4] = {0x203060, 0x604020, 0x206040, 0x502050};

// The installation's cover: four blocks of colour.
inline QImage coverPicture()
{
    QImage image(324, 204, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 162, 102, QColor(230, 60, 40));
    painter.fillRect(162, 0, 162, 102, QColor(40, 170, 70));
    painter.fillRect(0, 102, 162, 102, QColor(40, 70, 200));
    painter.fillRect(162, 102, 162, 102, QColor(240, 210, 40));
    return image;
}

inline void writeWave(const std::filesystem::path &file, std::size_t frames)
{
    std::vector<short> samples(frames);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<short>(6000 * std::sin(i * 0.1));
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE *f = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    sf_writef_short(f, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(f);
}

// A Spanish installation with one scene of three words, a cover picture and a
// cover recording of ten seconds.
inline void writeInstallation(TempInstall &dir)
{
    dir.writeLines("SceneTi", {"0", "2 topics", " Living Room", " Kitchen", "cover.jpg", "cover.wav", "2", "a.txt",
                               "b.txt", "English - Spanish", "Spanish - English", "Span", "", "", "0", "1", "3",
                               "Vocarama", "x", "10", "Dictionary", "x", "10", "Quit", "x", "10"});
    for (const char *name : {"living2.bmp", "kitchen2.BMP"}) {
        QImage symbol(32, 32, QImage::Format_RGB32);
        symbol.fill(QColor(255, 255, 255)); // the corner colour is the transparent one
        for (int y = 8; y < 24; ++y)
            for (int x = 8; x < 24; ++x)
                symbol.setPixelColor(x, y, QColor(255, 0, 0));
        std::filesystem::create_directories(dir.path() / "vxsymbol");
        symbol.save(QString::fromStdString((dir.path() / "vxsymbol" / name).string()), "BMP");
    }
    dir.writeLines("alphs/Unit01/pic01", {"3 3", "1 0 2 0 3 0", "100 150 320 120 500 80", "sofa", "lamp", "table",
                                          "sof\xE1", "l\xE1mpara", "mesa", "4000", "70000", "74000"});
    Bmp4Picture picture(640, 200);
    for (int i = 0; i < 4; ++i)
        picture.colours[i] = kPictureColours[i];
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x)
            picture.at(x, y) = static_cast<std::uint8_t>((x / 160) % 4);
    WriteBmp4(dir.path() / "Span/Unit01/pictures/scene01.bmp", picture);

    // Region 2's recording lasts three seconds.
    writeWave(dir.path() / "Span/Unit01/sounds/chap01.wav", 74000);

    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(95);
    ASSERT_TRUE(writer.write(coverPicture()));
    dir.write("cover.jpg", jpeg.toStdString());
    writeWave(dir.path() / "cover.wav", 22050 * 10);
}

