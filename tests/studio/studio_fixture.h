#pragma once

// Projects for the studio's tests, made in a temporary directory: photos
// drawn here, recordings written with libsndfile in several formats (a tone
// between known stretches of silence), and the project file.

#include "authoring/project.h"
#include "authoring/project_file.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <vector>

namespace studio_test {

// A recording: `leadMs` of silence, a tone of `toneMs`, `tailMs` of silence.
struct Tone {
    int rate = 22050;
    int channels = 1;
    int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    int leadMs = 300, toneMs = 400, tailMs = 300;
    double amplitude = 0.3;
    double frequency = 440;
};

inline void writeTone(const QString &file, const Tone &t)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    SF_INFO info{};
    info.samplerate = t.rate;
    info.channels = t.channels;
    info.format = t.format;
    SNDFILE *f = sf_open(QFile::encodeName(file).constData(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << file.toStdString() << ": " << sf_strerror(nullptr);
    const long lead = long(t.rate) * t.leadMs / 1000, tone = long(t.rate) * t.toneMs / 1000,
               tail = long(t.rate) * t.tailMs / 1000;
    std::vector<float> frames(std::size_t(lead + tone + tail) * std::size_t(t.channels), 0.0f);
    for (long i = 0; i < tone; ++i)
        for (int c = 0; c < t.channels; ++c)
            frames[std::size_t((lead + i) * t.channels + c)] =
                float(t.amplitude * std::sin(2 * M_PI * t.frequency * double(i) / t.rate));
    sf_writef_float(f, frames.data(), sf_count_t(lead + tone + tail));
    sf_close(f);
}

// A photo of `size` with coloured bands and shapes.
inline void writePhoto(const QString &file, QSize size)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QImage photo(size, QImage::Format_RGB32);
    QPainter p(&photo);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(120, 170, 230));
    sky.setColorAt(1, QColor(240, 220, 180));
    p.fillRect(photo.rect(), sky);
    p.setBrush(QColor(200, 60, 40));
    p.drawEllipse(QRect(size.width() / 5, size.height() / 3, size.width() / 6, size.height() / 5));
    p.setBrush(QColor(40, 140, 60));
    p.drawRect(QRect(size.width() * 3 / 5, size.height() / 2, size.width() / 5, size.height() / 4));
    p.end();
    ASSERT_TRUE(photo.save(file)) << file.toStdString();
}

// A JPEG photo stored as `stored` pixels whose orientation tag (1 to 8)
// tells how to turn it for showing, as cameras write them: an Exif segment
// with the one tag, right behind the start of the image.
inline void writeTurnedPhoto(const QString &file, QSize stored, int orientation)
{
    const QString plain = file + QStringLiteral(".plain.jpg");
    writePhoto(plain, stored);
    QFile in(plain);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray jpeg = in.readAll();
    in.close();
    QFile::remove(plain);
    const char tiff[] = {'M', 'M', 0, 42, 0, 0, 0, 8,                          // big-endian, first directory at 8
                         0, 1,                                                  // one entry:
                         0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, char(orientation), 0, 0, // Orientation, SHORT, 1
                         0, 0, 0, 0};                                           // no next directory
    QByteArray segment("\xFF\xE1", 2);
    const int length = 2 + 6 + int(sizeof tiff);
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    segment += QByteArray("Exif\0\0", 6);
    segment += QByteArray(tiff, sizeof tiff);
    jpeg.insert(2, segment);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(jpeg);
}

struct Word {
    const char *en, *es, *ru, *ko;
};

// The three topics of the round trip: three markers each.
inline const std::vector<std::vector<Word>> &topicWords()
{
    static const std::vector<std::vector<Word>> words = {
        {{"chair", "la silla", "стул", "의자"}, {"table", "la mesa", "стол", "식탁"}, {"cup", "la taza", "чашка", "컵"}},
        {{"tree", "el árbol", "дерево", "나무"}, {"flower", "la flor", "цветок", "꽃"}, {"bench", "el banco", "скамейка", "벤치"}},
        {{"board", "la pizarra", "доска", "칠판"}, {"pencil", "el lápiz", "карандаш", "연필"}, {"book", "el libro", "книга", "책"}},
    };
    return words;
}

// The tone of topic t, marker k: a different length, rate, channel count
// and format for each, so that every segment is told apart.
inline Tone toneOf(int t, int k)
{
    static const int formats[] = {SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_FLAC | SF_FORMAT_PCM_16,
                                  SF_FORMAT_WAV | SF_FORMAT_FLOAT, SF_FORMAT_OGG | SF_FORMAT_VORBIS,
                                  SF_FORMAT_WAV | SF_FORMAT_PCM_24};
    static const int rates[] = {22050, 44100, 48000, 16000, 32000};
    Tone tone;
    const int i = t * 3 + k;
    tone.format = formats[i % 5];
    tone.rate = rates[(i + 1) % 5];
    tone.channels = 1 + i % 2;
    tone.leadMs = 100 + 70 * i;
    tone.toneMs = 300 + 50 * i;
    tone.tailMs = 200 + 30 * (i % 4);
    tone.amplitude = 0.05 + 0.04 * i;
    return tone;
}

inline const char *extensionOf(int format)
{
    switch (format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_FLAC:
        return "flac";
    case SF_FORMAT_OGG:
        return "ogg";
    default:
        return "wav";
    }
}

// A project of three topics (Kitchen, Garden, Classroom) learning `learn`
// ("es", "ru" or "ko") from English, written into `dir` with its photos and
// recordings; the first topic's markers also have an English recording.
inline Project threeTopicProject(const QString &dir, const QString &learn)
{
    Project project;
    project.id = QStringLiteral("round-trip-") + learn;
    project.baseDir = dir;
    project.edition.learn = learn;
    project.edition.from = {QStringLiteral("en")};
    project.edition.title = QStringLiteral("Round trip");
    const char *names[] = {"Kitchen", "Garden", "Classroom"};
    const QSize photos[] = {{1600, 1000}, {1024, 768}, {3000, 1400}};
    const QRectF crops[] = {{100, 150, 1236, 630}, {0, 100, 1024, 1024 * 315.0 / 618}, {411.5, 20.25, 2472, 1260}};
    for (int t = 0; t < 3; ++t) {
        ProjectTopic topic;
        topic.name[QStringLiteral("en")] = QString::fromLatin1(names[t]);
        topic.photo = QStringLiteral("photos/topic%1.%2").arg(t + 1).arg(t == 1 ? "jpg" : "png");
        writePhoto(project.path(topic.photo), photos[t]);
        topic.crop = crops[t];
        for (int k = 0; k < 3; ++k) {
            const Word &w = topicWords()[t][k];
            ProjectMarker m;
            m.point = topic.crop.topLeft() + QPointF(topic.crop.width() * (0.2 + 0.3 * k), topic.crop.height() * (0.25 + 0.2 * k));
            m.words = {{"en", QString::fromUtf8(w.en)}, {"es", QString::fromUtf8(w.es)}, {"ru", QString::fromUtf8(w.ru)},
                       {"ko", QString::fromUtf8(w.ko)}};
            const Tone tone = toneOf(t, k);
            m.sound = SoundSource::fromFile(QStringLiteral("sounds/%1-%2.%3").arg(t + 1).arg(k + 1).arg(extensionOf(tone.format)));
            writeTone(project.path(m.sound.file), tone);
            if (t == 0) {
                Tone english = tone;
                english.toneMs = 250;
                english.frequency = 660;
                m.englishSound = SoundSource::fromFile(QStringLiteral("sounds/en-%1.wav").arg(k + 1));
                writeTone(project.path(m.englishSound.file), english);
            }
            topic.markers << m;
        }
        project.topics << topic;
    }
    project.coverSound = SoundSource::fromFile(QStringLiteral("sounds/cover.wav"));
    writeTone(project.path(project.coverSound.file), Tone{});
    return project;
}

// Writes the project file of `project` into its directory.
inline QString saveProject(const Project &project)
{
    const QString file = QDir(project.baseDir).filePath(QStringLiteral("project.json"));
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(ProjectJson(project));
    return file;
}

} // namespace studio_test
