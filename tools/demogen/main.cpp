// vocarama-demogen: writes the demo installations of Vocarama.
//
//   vocarama-demogen --out DIR [--force] [--preview DIR] [--pictures-only]
//
// DIR/<edition> becomes a complete installation directory for each edition
// ("Span", "RUSSIAN", "ENG", "ENGLISH", "KOREAN", "JAPANESE", "CHINESE",
// "EngChi"). DIR/.stamp holds a hash of this program, the font scripts and
// the speech synthesiser's version; when it matches, nothing is written
// again. Run with QT_QPA_PLATFORM=offscreen.

#include "authoring/picture_composer.h"
#include "demogen/content.h"
#include "demogen/demo_projects.h"
#include "demogen/scene_painter.h"
#include "demogen/script_content.h"
#include "authoring/edition_plan.h"
#include "studio/font_maker.h"
#include "studio/installation_builder.h"
#include "studio/speech.h"

#include <QCommandLineParser>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QSet>

#include <cstdio>
#include <exception>

namespace {

// Any unreadable file ends the run through the exception caught in main, so a missing font script
// stops the stamp from being computed rather than letting it hash less.
QByteArray fileBytes(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error((QStringLiteral("cannot read ") + name).toStdString());
    return file.readAll();
}

// The stamp is SHA-256 over the running executable, both font scripts and the synthesiser version,
// as hex with a trailing newline; a change to any of them changes the stamp and makes the next run
// rewrite everything. The exact bytes are compared with .stamp, so the newline is part of the
// match.
QByteArray stamp(const QString &toolsDir)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(fileBytes(QCoreApplication::applicationFilePath()));
    hash.addData(fileBytes(toolsDir + QStringLiteral("/make_cyrillic_font.py")));
    hash.addData(fileBytes(toolsDir + QStringLiteral("/make_script_fonts.py")));
    hash.addData(Speech::version().toUtf8());
    return hash.result().toHex() + '\n';
}

// Flushed at once so that progress appears immediately even when stdout is a pipe.
void say(const QString &text)
{
    std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // The platform must be chosen before QGuiApplication is constructed; a QT_QPA_PLATFORM already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vocarama-demogen"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the demo installations of Vocarama."));
    parser.addHelpOption();
    QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Directory of the editions."), QStringLiteral("DIR"));
    QCommandLineOption toolsOption(QStringLiteral("tools"), QStringLiteral("Directory of the font script."),
                                   QStringLiteral("DIR"), QStringLiteral(VOCARAMA_TOOLS_DIR));
    QCommandLineOption forceOption(QStringLiteral("force"), QStringLiteral("Write even when up to date."));
    QCommandLineOption previewOption(QStringLiteral("preview"),
                                     QStringLiteral("Also write each scene as the scene window shows it, as PNG."),
                                     QStringLiteral("DIR"));
    QCommandLineOption picturesOnly(QStringLiteral("pictures-only"), QStringLiteral("Only paint the scenes (with --preview)."));
    parser.addOptions({outOption, toolsOption, forceOption, previewOption, picturesOnly});
    parser.process(app);

    // Every failure below, from loading the content to writing the stamp, ends as one line on
    // stderr and exit status 1.
    try {
        const Content content = Content::load(QStringLiteral(":/demo_content.txt"));
        const ScriptContent scripts = ScriptContent::load(QStringLiteral(":/demo_cjk.txt"), content);
        ScenePainter painter;

        // This mode paints each topic non-strictly, so layout problems are printed instead of
        // stopping, and writes only previews: no lock, stamp or installation.
        if (parser.isSet(picturesOnly)) {
            const QString preview = parser.value(previewOption);
            if (preview.isEmpty())
                throw std::runtime_error("--pictures-only needs --preview DIR");
            QDir().mkpath(preview);
            painter.setStrict(false);
            for (const Topic &topic : content.topics) {
                const PaintedScene scene = painter.paint(topic);
                QVector<QPoint> positions;
                for (const PaintedWord &w : scene.words)
                    positions << QPoint(w.x, w.y);
                // Files are named by the two-digit topic number and the key, e.g. topic 7 with key
                // "park" becomes "07-park.png".
                ScenePainter::preview(scene, ComposeScenePicture(scene.canvas, positions, OwnQuantizer(false))).save(QStringLiteral("%1/%2-%3.png").arg(preview).arg(topic.number, 2, 10, QLatin1Char('0')).arg(topic.key));
            }
            return 0;
        }

        if (!parser.isSet(outOption))
            throw std::runtime_error("--out DIR is required");
        const QString out = QFileInfo(parser.value(outOption)).absoluteFilePath();
        const QString toolsDir = parser.value(toolsOption);
        // Several runs at once (tests in parallel, bin/demo) take turns:
        // the first writes, the others then find the output up to date.
        QDir().mkpath(QFileInfo(out).absolutePath());
        // The lock sits beside the output directory, not inside it, because that directory is
        // removed and recreated below. A stale time of 0 means the lock is never taken over as
        // stale, so a long run is not mistaken for a dead one; a waiting run gives up after 15
        // minutes.
        QLockFile lock(out + QStringLiteral(".lock"));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(15 * 60 * 1000))
            throw std::runtime_error((QStringLiteral("cannot lock ") + out + QStringLiteral(".lock")).toStdString());
        const QByteArray want = stamp(toolsDir);
        const QString stampFile = out + QStringLiteral("/.stamp");
        // The stamp is compared only once the lock is held, so a run that waited sees what the
        // previous holder wrote.
        if (!parser.isSet(forceOption) && QFile::exists(stampFile) && fileBytes(stampFile) == want) {
            say(QStringLiteral("The demo installations in %1 are up to date.").arg(out));
            return 0;
        }

        // The old stamp goes with everything else; the demo-cache directory lies beside the
        // output, so its contents are kept between runs.
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        const QString work = QFileInfo(out).absolutePath() + QStringLiteral("/demo-cache");
        Speech speech(work + QStringLiteral("/speech"));
        const DemoProjects projects(content, scripts, painter);
        BuildOptions options;
        options.toolsDir = toolsDir;
        options.workDir = work;
        options.speech = &speech;
        options.images = projects.images();
        // The painted scenes are flat colours: the generator's own palette,
        // undithered, keeps their edges clean.
        options.quantize = OwnQuantizer(false);
        options.notes = {QStringLiteral("Vocarama demo"), QStringLiteral("generated")};
        PictureCache pictures;
        options.pictures = &pictures;

        // The fonts of every edition, made at once: an edition's fonts are
        // the same whichever other fonts are made with them.
        QVector<ScriptFontRequest> fonts;
        // Requests are deduplicated by file name alone, keeping the first request for each file,
        // so two editions asking for the same file get one font.
        QSet<QString> requested;
        for (const DemoEdition &edition : DemoEditions()) {
            const Project project = projects.project(edition);
            const InstallationWriter writer(project, EditionPlan::of(project.edition), options.notes);
            for (const ScriptFontRequest &f : writer.scriptFonts())
                if (!requested.contains(f.file)) {
                    requested.insert(f.file);
                    fonts << f;
                }
        }
        say(QStringLiteral("Making the fonts..."));
        options.cyrillicFont = work + QStringLiteral("/riraduri.ttf");
        // Both font sets are made before any installation is written, because BuildInstallation
        // receives their paths through options.
        MakeCyrillicFont(toolsDir, options.cyrillicFont);
        options.scriptFontDir = work + QStringLiteral("/script-fonts");
        MakeScriptFonts(fonts, toolsDir, options.scriptFontDir);

        for (const DemoEdition &edition : DemoEditions()) {
            say(QStringLiteral("Writing %1/%2").arg(out, edition.key));
            BuildInstallation(projects.project(edition), options, out + QLatin1Char('/') + edition.key);
        }
        // With a full run the previews use the scenes the projects already hold, looked up by
        // topic position, instead of painting again.
        if (parser.isSet(previewOption)) {
            const QString preview = parser.value(previewOption);
            QDir().mkpath(preview);
            for (int t = 0; t < content.topics.size(); ++t) {
                const Topic &topic = content.topics[t];
                const PaintedScene &scene = projects.scene(t);
                QVector<QPoint> positions;
                for (const PaintedWord &w : scene.words)
                    positions << QPoint(w.x, w.y);
                ScenePainter::preview(scene, ComposeScenePicture(scene.canvas, positions, OwnQuantizer(false)))
                    .save(QStringLiteral("%1/%2-%3.png").arg(preview).arg(topic.number, 2, 10, QLatin1Char('0')).arg(topic.key));
            }
        }

        // The stamp is written last, so a run that fails or is cut short leaves no stamp and the
        // next run writes everything again.
        QFile file(stampFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(want) != want.size())
            throw std::runtime_error((QStringLiteral("cannot write ") + stampFile).toStdString());
        say(QStringLiteral("Done."));
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "vocarama-demogen: %s\n", e.what());
        return 1;
    }
}
