#pragma once

#include <QString>
#include <QVector>

#include <stdexcept>
#include <utility>

struct SpeechError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Spoken words from espeak-ng (mono, 16 bit, 22050 Hz). Recordings are kept
// in a cache directory under a hash of voice, speed and text, so that words
// shared by several editions are spoken once.
class Speech {
public:
    explicit Speech(QString cacheDir);

    // Speaks every (voice, text) pair that is not cached yet, two at a time.
    void prepare(const QVector<std::pair<QString, QString>> &requests);

    // The recording of `text` in `voice` (a wave file of the cache), spoken
    // now when it is not cached yet. Throws SpeechError when espeak-ng fails.
    QString recording(const QString &voice, const QString &text);

    // espeak-ng's version line, part of what decides whether the demo is
    // up to date.
    static QString version();

private:
    QString cacheFile(const QString &voice, const QString &text) const;
    // Speaks into the cache (several words at once may be spoken).
    void speak(const QString &voice, const QString &text) const;

    QString cacheDir_;
};
