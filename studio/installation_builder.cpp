/*
 * Turns a project into an installation. BuildInstallation plans the edition and has an
 * InstallationWriter list the scenes and their spoken words. It then makes the scene pictures and
 * the prepared recordings on several threads with parallelFor, joins each scene's recordings, and
 * adds symbols, cover and fonts. The writer then puts all of that media in the directory. Progress
 * counts one step per scene picture, one per recording, one for the fonts when any are made and
 * one for the writing, and each step first asks whether the build is cancelled. Failures leave as
 * BuildError naming the project's file, and for recordings also the place.
 */
#include "studio/installation_builder.h"

#include "authoring/edition_plan.h"
#include "authoring/palette_quantizer.h"
#include "authoring/project_check.h"
#include "authoring/project_file.h"
#include "authoring/recording_joiner.h"
#include "authoring/scene_geometry.h"
#include "studio/font_maker.h"
#include "studio/imagequant_quantizer.h"
#include "studio/sound_decoder.h"
#include "studio/speech.h"

#include <QDir>
#include <QImageReader>
#include <QThread>

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace {

// Runs work(0..count-1) on `jobs` threads; the first exception is thrown
// again once all have stopped.
void parallelFor(int count, int jobs, const std::function<void(int)> &work)
{
    // Each worker claims the next index from this counter, so no index is handed out twice however
    // the threads interleave.
    std::atomic<int> next{0};
    std::exception_ptr error;
    std::mutex errorLock;
    auto worker = [&] {
        // The increment is atomic: with count 3 and two threads, one may take 0 and 2 and the
        // other 1; once next passes count, every worker leaves.
        for (int i = next++; i < count; i = next++) {
            {
                // After the first failure the other workers take no new index, though what they
                // are already running finishes.
                std::lock_guard lock(errorLock);
                if (error)
                    return;
            }
            try {
                work(i);
            } catch (...) {
                std::lock_guard lock(errorLock);
                // Only the first exception is kept; later ones are dropped.
                if (!error)
                    error = std::current_exception();
                return;
            }
        }
    };
    std::vector<std::thread> helpers;
    // The calling thread is itself one of the workers, so jobs of 1 or less runs everything on the
    // caller and starts no thread.
    for (int j = 1; j < jobs; ++j)
        helpers.emplace_back(worker);
    worker();
    for (std::thread &t : helpers)
        t.join();
    // Rethrown only after every helper is joined, so no work outlives the locals its lambda refers
    // to.
    if (error)
        std::rethrow_exception(error);
}

// A picture given in options.images stands in for the file of that name. Others are read from the
// project with the file's orientation applied (setAutoTransform). A picture that cannot be read
// becomes a BuildError with Qt's reason.
QImage readPicture(const Project &project, const BuildOptions &options, const QString &name)
{
    if (options.images.contains(name))
        return options.images.value(name);
    QImageReader reader(project.path(name));
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        throw BuildError(QStringLiteral("%1: \"%2\" cannot be read as a picture: %3")
                             .arg(project.fileName, name, reader.errorString())
                             .toStdString());
    return image;
}

} // namespace

// Loudness is measured on the samples already resampled to kRecordingRate, and CutToWord uses that
// gain. An empty clip becomes a SoundError, so the caller can name the recording.
QVector<qint16> PrepareRecording(const QString &file)
{
    DecodedSound sound = DecodeSound(file);
    std::vector<float> samples = Resample(sound.samples, sound.rate, kRecordingRate);
    const float gain = LoudnessGain(samples, kRecordingRate);
    QVector<qint16> clip = CutToWord(samples, gain);
    if (clip.isEmpty())
        throw SoundError("nothing in it is audible");
    return clip;
}

Quantizer ImageQuantQuantizer()
{
    return [](const QImage &picture, const QVector<QRgb> &fixed) { return QuantizeWithImageQuant(picture, fixed, 1.0f); };
}

Quantizer OwnQuantizer(bool dither)
{
    return [dither](const QImage &picture, const QVector<QRgb> &fixed) { return QuantizeTo16(picture, fixed, dither); };
}

BuildSummary BuildInstallation(const Project &project, const BuildOptions &options, const QString &dir)
{
    EditionPlan plan;
    try {
        // An edition the plan refuses (invalid_argument) becomes a BuildError prefixed with the
        // project's file and "edition".
        plan = EditionPlan::of(project.edition);
    } catch (const std::invalid_argument &e) {
        throw BuildError(QStringLiteral("%1: edition: %2").arg(project.fileName, QString::fromStdString(e.what())).toStdString());
    }
    std::unique_ptr<InstallationWriter> writerPtr;
    try {
        // Made on the heap so that a failure in its constructor can be caught and named. After
        // that it is only read, through the const reference, including from the worker threads.
        writerPtr = std::make_unique<InstallationWriter>(project, plan, options.notes);
    } catch (const std::exception &e) {
        throw BuildError(QStringLiteral("%1: %2").arg(project.fileName, QString::fromStdString(e.what())).toStdString());
    }
    const InstallationWriter &writer = *writerPtr;
    const QVector<const ProjectTopic *> scenes = writer.scenes();
    // A jobs of 0 or less takes Qt's core count, never less than 1.
    const int jobs = options.jobs > 0 ? options.jobs : std::max(1, QThread::idealThreadCount());
    const Quantizer quantize = options.quantize ? options.quantize : ImageQuantQuantizer();

    // Every recording, scene by scene, then the cover's.
    struct Job {
        int scene = -1; // -1: the cover
        SpokenWord word;
    };
    QVector<Job> recordings;
    // firstRecording[s] is where scene s's words start in recordings; a scene without words starts
    // where the next does, so its range is empty.
    QVector<int> firstRecording;
    for (int s = 0; s < scenes.size(); ++s) {
        firstRecording << int(recordings.size());
        for (const SpokenWord &w : writer.spoken(s))
            recordings.push_back({s, w});
    }
    const bool coverSound = project.coverSound.isSet();
    // The cover's recording, when set, is the last job, which the joins below rely on.
    if (coverSound)
        recordings.push_back({-1, writer.coverSpoken()});
    // Fonts count as a step only when this build must make one: a Cyrillic font or script fonts
    // that the options do not already give.
    const bool fonts = (writer.needsCyrillicFont() && options.cyrillicFont.isEmpty()) ||
                       (!writer.scriptFonts().isEmpty() && options.scriptFontDir.isEmpty());
    // Three scenes with ten words in all, a cover sound and fonts to make give 3 + 11 + 1 + 1 = 16
    // steps.
    const int steps = int(scenes.size() + recordings.size()) + (fonts ? 1 : 0) + 1;
    std::atomic<int> step{0};
    std::mutex say;
    auto stopIfCancelled = [&] {
        if (options.cancelled && options.cancelled())
            throw BuildCancelled();
    };
    auto progress = [&](const QString &what) {
        stopIfCancelled();
        // The atomic gives each step its own number without the lock; the lock only keeps two
        // progress callbacks from running at once.
        const int n = ++step;
        if (options.progress) {
            std::lock_guard lock(say);
            options.progress(QStringLiteral("[%1/%2] %3").arg(n).arg(steps).arg(what));
        }
    };
    // The place named in a recording's error: the scene's caption, or "cover" for scene -1, with
    // the marker.
    auto place = [&](int scene, int marker) {
        ProjectPlace p;
        p.file = project.fileName;
        if (scene >= 0)
            p.topic = scenes[scene]->caption();
        else
            p.what = QStringLiteral("cover");
        p.marker = marker;
        return p;
    };

    InstallationMedia media;
    // Sized beforehand, so each picture thread writes only its own scene's entry and needs no lock
    // for it.
    media.scenes.resize(scenes.size());

    // Pictures.
    parallelFor(int(scenes.size()), jobs, [&](int s) {
        const ProjectTopic &topic = *scenes[s];
        progress(QStringLiteral("picture \"%1\"").arg(topic.caption()));
        const QImage photo = readPicture(project, options, topic.photo);
        // The markers' points are mapped from the photo into the displayed crop and numbered from
        // 1 in the topic's order.
        const CropMapping mapping{CropOf(topic, QSizeF(photo.size()))};
        SceneMedia &scene = media.scenes[s];
        for (int k = 0; k < topic.markers.size(); ++k)
            scene.positions << MarkerPosition(mapping.toDisplay(topic.markers[k].point), k + 1);
        // The cache key is the photo's name, the crop to 17 significant digits (enough to keep any
        // two doubles apart) and every marker position. The same photo cropped or marked
        // differently therefore gets its own picture.
        QByteArray key;
        if (options.pictures) {
            key = topic.photo.toUtf8();
            for (qreal v : {mapping.crop.x(), mapping.crop.y(), mapping.crop.width(), mapping.crop.height()})
                key += ' ' + QByteArray::number(v, 'g', 17);
            for (const QPoint &p : scene.positions)
                key += ' ' + QByteArray::number(p.x()) + ',' + QByteArray::number(p.y());
            std::lock_guard lock(options.pictures->lock);
            const auto found = options.pictures->made.constFind(key);
            if (found != options.pictures->made.constEnd()) {
                scene.picture = *found;
                return;
            }
        }
        // Composed outside the cache lock, so other threads can use the cache meanwhile.
        scene.picture = ComposeScenePicture(SceneCanvas(photo, mapping.pictureSource()), scene.positions, quantize);
        if (options.pictures) {
            std::lock_guard lock(options.pictures->lock);
            options.pictures->made.insert(key, scene.picture);
        }
    });

    // Recordings.
    QVector<QVector<qint16>> clips(recordings.size());
    // Atomic because several recording threads may synthesise at once; it ends up in the summary.
    std::atomic<int> synthesized{0};
    parallelFor(int(recordings.size()), jobs, [&](int i) {
        const Job &job = recordings[i];
        const SpokenWord &w = job.word;
        progress(job.scene < 0 ? QStringLiteral("cover recording") : QStringLiteral("recording \"%1\"").arg(w.word));
        QString file;
        // A file source is read from the project. Any other kind is spoken by the synthesiser,
        // with the word's own voice or, when that is empty, its language's voice.
        if (w.source.kind == SoundSource::Kind::File) {
            file = project.path(w.source.file);
        } else {
            // Without a synthesiser, a word that must be spoken stops the build, naming its place.
            if (!options.speech)
                throw BuildError(place(job.scene, w.marker).describe(QStringLiteral("no speech synthesiser to say \"%1\"").arg(w.text)).toStdString());
            try {
                file = options.speech->recording(w.source.voice.isEmpty() ? VoiceOf(w.language) : w.source.voice, w.text);
            } catch (const std::exception &e) {
                throw BuildError(place(job.scene, w.marker).describe(QString::fromStdString(e.what())).toStdString());
            }
            ++synthesized;
        }
        try {
            // Each job writes only clips[i], so the vector needs no lock.
            clips[i] = PrepareRecording(file);
        } catch (const SoundError &e) {
            const QString name = w.source.kind == SoundSource::Kind::File ? w.source.file : QStringLiteral("the synthesised \"%1\"").arg(w.text);
            throw BuildError(place(job.scene, w.marker)
                                 .describe(QStringLiteral("the recording %1 cannot be used: %2").arg(name, QString::fromStdString(e.what())))
                                 .toStdString());
        }
    });
    for (int s = 0; s < scenes.size(); ++s) {
        const int from = firstRecording[s];
        // A scene's range ends where the next begins; the last one ends before the cover's clip
        // when there is one. With firstRecording {0, 4}, six recordings and a cover sound, scene 0
        // joins clips 0..3 and scene 1 joins clips 4 to 6 - 1 = 5, which is clip 4 alone.
        const int to = s + 1 < scenes.size() ? firstRecording[s + 1] : int(recordings.size()) - (coverSound ? 1 : 0);
        const JoinedRecording joined = JoinRecordings(clips.mid(from, to - from));
        media.scenes[s].samples = joined.samples;
        media.scenes[s].ends = joined.ends;
    }
    // Without a cover recording the cover plays a moment of silence: the
    // program opens the file whatever it holds.
    media.coverSamples = coverSound ? JoinRecordings({clips.last()}, kPauseAfterCover).samples
                                    : QVector<qint16>(kSegmentOneStart + kPauseAfterCover, 0);

    // Symbols and cover picture.
    // A name with a symbol place needs its symbol (the main window reports
    // a missing one): without one of its own, the topic's photo stands for it.
    for (const ProjectTopic &t : project.topics) {
        // One entry per topic of the project, not only per scene, in the project's order. An empty
        // image stands where no symbol is wanted.
        if (!t.symbol.isEmpty()) {
            media.symbols << SymbolFromPicture(readPicture(project, options, t.symbol));
        } else if (!InstallationWriter::symbolFile(t.caption()).isEmpty()) {
            const QImage photo = readPicture(project, options, t.photo);
            // The photo is cut to the topic's crop before the symbol is made from it.
            media.symbols << SymbolFromPicture(photo.copy(CropOf(t, QSizeF(photo.size())).toAlignedRect()));
        } else {
            media.symbols << QImage();
        }
    }
    // Without a cover picture, the cover is drawn from the edition's title.
    if (!project.coverPicture.isEmpty())
        media.coverPicture = EncodeJpeg(CoverFromPicture(readPicture(project, options, project.coverPicture)));
    else
        media.coverPicture = EncodeJpeg(CoverFromPicture(TitleCover(project.edition.title)));

    // Fonts.
    media.cyrillicFont = options.cyrillicFont;
    media.scriptFontDir = options.scriptFontDir;
    // Fonts given in the options are used as they are; only what is missing is made in the work
    // directory with the tools.
    if (fonts) {
        progress(QStringLiteral("fonts"));
        try {
            if (writer.needsCyrillicFont() && media.cyrillicFont.isEmpty()) {
                media.cyrillicFont = options.workDir + QStringLiteral("/riraduri.ttf");
                MakeCyrillicFont(options.toolsDir, media.cyrillicFont);
            }
            if (!writer.scriptFonts().isEmpty() && media.scriptFontDir.isEmpty()) {
                media.scriptFontDir = options.workDir + QStringLiteral("/script-fonts");
                MakeScriptFonts(writer.scriptFonts(), options.toolsDir, media.scriptFontDir);
            }
        } catch (const FontError &e) {
            throw BuildError(QStringLiteral("%1: %2").arg(project.fileName, QString::fromStdString(e.what())).toStdString());
        }
    }

    // The writer runs only once every medium is made; a cancel asked for up to this point still
    // stops the build.
    progress(QStringLiteral("writing the installation"));
    stopIfCancelled();
    try {
        // Any std::exception from the writer comes out as a BuildError with the project's file.
        writer.write(media, dir);
    } catch (const std::exception &e) {
        throw BuildError(QStringLiteral("%1: %2").arg(project.fileName, QString::fromStdString(e.what())).toStdString());
    }

    BuildSummary summary;
    summary.scenes = int(scenes.size());
    // Markers are counted over the scenes only.
    for (const ProjectTopic *t : scenes)
        summary.markers += int(t->markers.size());
    summary.recordings = int(recordings.size());
    summary.synthesized = synthesized;
    return summary;
}
