#pragma once

#include "authoring/installation_writer.h"
#include "authoring/picture_composer.h"
#include "authoring/project.h"

#include <QImage>
#include <QMap>
#include <QString>

#include <QByteArray>
#include <QHash>

#include <functional>
#include <mutex>
#include <stdexcept>

class Speech;

// A build that cannot go on: the message names the project's file and
// place (`project.json: topic "Kitchen", marker 7: ...`).
struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A build stopped because it was asked to (BuildOptions::cancelled).
struct BuildCancelled : BuildError {
    BuildCancelled() : BuildError("the build was cancelled") {}
};

// Scene pictures already made, shared by builds of projects with the same
// photos and markers (the demo's editions).
struct PictureCache {
    std::mutex lock;
    QHash<QByteArray, IndexedPicture> made;
};

struct BuildOptions {
    QString toolsDir;     // the font scripts
    QString workDir;      // where the fonts are made
    Speech *speech = nullptr;
    // Reduces the pictures to 16 colours; libimagequant with dithering
    // when unset.
    Quantizer quantize;
    // Pictures given by name instead of read from a file (the demo's
    // painted scenes).
    QMap<QString, QImage> images;
    InstallationWriter::Notes notes;
    // Fonts made beforehand (for several builds at once): the Cyrillic font
    // file and the directory of the script fonts; made by each build when
    // empty.
    QString cyrillicFont;
    QString scriptFontDir;
    PictureCache *pictures = nullptr;
    // Told one line per step: "[12/264] recording "chair"".
    std::function<void(const QString &)> progress;
    // Jobs at once (pictures, recordings); 0: as many as there are cores.
    int jobs = 0;
    // Asked between steps: true stops the build with BuildCancelled, leaving
    // the directory half written (OutputDirectory then keeps what was there).
    std::function<bool()> cancelled;
};

struct BuildSummary {
    int scenes = 0;
    int markers = 0;
    int recordings = 0;
    int synthesized = 0;
};

// Makes every picture, recording and font of `project` and writes the
// installation into `dir` (empty or missing). Throws BuildError, and
// BuildCancelled when `options.cancelled` says so.
BuildSummary BuildInstallation(const Project &project, const BuildOptions &options, const QString &dir);

// A recording of a word made ready for a scene: decoded, mixed to mono,
// resampled to the scenes' rate, its loudness evened and its silences cut.
QVector<qint16> PrepareRecording(const QString &file);

// The libimagequant quantizer with full dithering, the studio's choice for
// photos; and the generator's own median cut and k-means, without dither.
Quantizer ImageQuantQuantizer();
Quantizer OwnQuantizer(bool dither);
