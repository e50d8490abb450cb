// Writes a project for timing vocarama-studio's build: TOPICS topics of
// WORDS words each, learning Russian, every topic with its own photo (a
// 2000 x 1200 JPEG) and every word with its own recording (a WAV file at
// 44.1 kHz in stereo, 0.6 to 1.2 s of a voice-like tone between silences),
// or with --synthesize every word spoken by espeak-ng.
//
//   make_studio_project DIR TOPICS WORDS [--synthesize]

#include "authoring/project_file.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Topic names in English; topic t takes entry t % 20, so beyond 20 topics the names repeat while
// keys and photos stay numbered.
const char *kNames[] = {"Living Room", "Kitchen", "Classroom", "Supermarket", "Garden", "Clothes", "Animals",
                        "Transport", "Restaurant", "Family", "Face and Body", "City Centre", "Seasons",
                        "Professions", "Places", "Rooms", "Shopping", "Department Store", "World", "Communication"};

// Writes one stereo 16-bit WAV at 44.1 kHz through libsndfile: silence, then a tone of three
// partials under a half-sine swell, then silence; `index` varies the length and loudness so the
// recordings differ.
void writeRecording(const QString &file, int index)
{
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE *f = sf_open(QFile::encodeName(file).constData(), SFM_WRITE, &info);
    // Lengths are in frames: the lead runs 150 to 330 ms, the body 600 to 1200 ms and the tail 300
    // ms; index 20 gives 14553, 41895 and 13230.
    const long lead = 44100 * (150 + index % 7 * 30) / 1000, body = 44100 * (600 + index % 13 * 50) / 1000,
               tail = 44100 * 300 / 1000;
    // Left and right samples are interleaved and zeroed, so the lead and the tail stay silent.
    std::vector<short> frames(std::size_t(lead + body + tail) * 2, 0);
    for (long i = 0; i < body; ++i) {
        const double t = double(i) / 44100, envelope = std::sin(M_PI * i / body);
        const double v = envelope * (0.25 * std::sin(2 * M_PI * 180 * t) + 0.1 * std::sin(2 * M_PI * 720 * t) +
                                     0.05 * std::sin(2 * M_PI * 2300 * t));
        // The gain runs from 0.3 to 0.9 with index % 5, and the partials sum to at most 0.4, so
        // the peak stays near 11796, well inside a short; both channels get the same value.
        frames[std::size_t(lead + i) * 2] = frames[std::size_t(lead + i) * 2 + 1] = short(v * 32767 * (0.3 + index % 5 * 0.15));
    }
    // Counts frames, not samples, so each stereo pair is written together.
    sf_writef_short(f, frames.data(), lead + body + tail);
    sf_close(f);
}

} // namespace

int main(int argc, char **argv)
{
    // Forced offscreen so that painting the photos needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_studio_project DIR TOPICS WORDS [--synthesize]\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // atoi gives 0 for text that is not a number, which writes a project with no topics or no
    // words.
    const int topics = std::atoi(argv[2]), words = std::atoi(argv[3]);
    // Only the fourth argument is checked for the flag.
    const bool synthesize = argc > 4 && QByteArray(argv[4]) == "--synthesize";
    QDir().mkpath(dir + QStringLiteral("/photos"));
    QDir().mkpath(dir + QStringLiteral("/sounds"));
    Project project;
    project.id = QStringLiteral("bench");
    project.edition.learn = QStringLiteral("ru");
    project.edition.from = {QStringLiteral("en")};
    project.edition.title = QStringLiteral("Bench");
    project.coverSound = SoundSource::synthesize({}, QStringLiteral("Привет"));
    static const QString letters = QString::fromUtf8("абвгдежзиклмнопрстуфхцчшщыэюя");
    for (int t = 0; t < topics; ++t) {
        ProjectTopic topic;
        topic.name[QStringLiteral("en")] = QString::fromLatin1(kNames[t % 20]);
        topic.key = QStringLiteral("T%1").arg(t + 1);
        topic.photo = QStringLiteral("photos/%1.jpg").arg(t + 1);
        QImage photo(2000, 1200, QImage::Format_RGB32);
        QPainter p(&photo);
        QLinearGradient g(0, 0, 2000, 1200);
        // The hue steps 17 degrees per topic, so each photo gets its own gradient and ellipse
        // colours.
        g.setColorAt(0, QColor::fromHsv(t * 17 % 360, 120, 230));
        g.setColorAt(1, QColor::fromHsv((t * 17 + 140) % 360, 200, 90));
        p.fillRect(photo.rect(), g);
        for (int k = 0; k < 40; ++k) {
            p.setBrush(QColor::fromHsv((t * 31 + k * 47) % 360, 180, 200));
            p.drawEllipse(QPointF((k * 397) % 2000, (k * 211) % 1200), 60 + k % 5 * 20, 40 + k % 3 * 25);
        }
        p.end();
        photo.save(dir + QLatin1Char('/') + topic.photo, "JPEG", 90);
        for (int w = 0; w < words; ++w) {
            ProjectMarker m;
            // Markers sit five to a row, 400 apart from x 150, with rows 200 apart from y 300.
            m.point = QPointF(150 + (w % 5) * 400, 300 + (w / 5) * 200);
            m.words[QStringLiteral("en")] = QStringLiteral("word %1-%2").arg(t + 1).arg(w + 1);
            QString ru;
            for (int i = 0; i < 6; ++i)
                ru += letters[(t * 7 + w * 3 + i * 5) % letters.size()];
            m.words[QStringLiteral("ru")] = ru;
            if (synthesize) {
                m.sound = SoundSource::synthesize();
            } else {
                m.sound = SoundSource::fromFile(QStringLiteral("sounds/%1-%2.wav").arg(t + 1).arg(w + 1));
                // t * words + w gives every word of the project its own number, which drives
                // writeRecording's variation.
                writeRecording(dir + QLatin1Char('/') + m.sound.file, t * words + w);
            }
            topic.markers << m;
        }
        project.topics << topic;
    }
    QFile file(dir + QStringLiteral("/project.json"));
    file.open(QIODevice::WriteOnly);
    file.write(ProjectJson(project));
    return 0;
}
