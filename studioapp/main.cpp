// vocarama-studio: makes a Vocarama installation from a teacher's project.
//
//   vocarama-studio [PROJECT]                       the window (PROJECT: a project file)
//   vocarama-studio new --language CODE DIRECTORY   a starter project
//   vocarama-studio check PROJECT                   every fault, one a line
//   vocarama-studio build [--quiet] PROJECT OUTDIR  the installation (OUTDIR: a folder,
//                                                   or an archive's name: .zip, .tar.gz, .tgz)
//
// Exit codes: 0 done, 1 the project has faults or the build failed, 2 the
// command line is wrong.

#include "authoring/project_check.h"
#include "authoring/project_file.h"
#include "studio/installation_archive.h"
#include "studio/installation_builder.h"
#include "studio/output_directory.h"
#include "studio/sound_decoder.h"
#include "studio/speech.h"
#include "studio/starter_project.h"
#include "studiowindow/studio_window.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QStandardPaths>

#include <cstdio>

#include <unistd.h>

namespace {

void out(const QString &text)
{
    // Each line is flushed at once, so progress lines reach a pipe or terminal as each step ends
    // rather than when the buffer fills.
    std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

void err(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// The font scripts: installed beside the program's data, or in the source
// tree of a build.
QString toolsDir()
{
    // The installed copy is used only when make_script_fonts.py is found there; otherwise the
    // build-time path is used.
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/" VOCARAMA_STUDIO_DATA_FROM_PROGRAM);
    if (QFileInfo::exists(installed + QStringLiteral("/make_script_fonts.py")))
        return installed;
    return QStringLiteral(VOCARAMA_TOOLS_DIR);
}

int usage(const QString &problem)
{
    err(QStringLiteral("vocarama-studio: %1").arg(problem));
    err(QStringLiteral("usage: vocarama-studio [PROJECT]\n"
                       "       vocarama-studio new --language CODE DIRECTORY\n"
                       "       vocarama-studio check PROJECT\n"
                       "       vocarama-studio build [--quiet] PROJECT OUTDIR|ARCHIVE"));
    // Exit code 2 marks a wrong command line, apart from 1 for project faults or a failed build.
    return 2;
}

QStringList check(const Project &project)
{
    // CheckProject gets SoundProblem as its way to probe a path. SoundProblem only opens the file
    // and reads its header, so checking decodes no sound.
    return CheckProject(project, [](const QString &path) { return SoundProblem(path); });
}

// Qt's offscreen platform warns that it has no runtime directory, which a
// command-line program does not need: that warning is dropped, the rest
// goes to the error output as usual.
void messages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, text).toLocal8Bit().constData());
}

QString cacheDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/vocarama-studio");
}

// Without a command, or with only a project file, the studio opens its
// window; the commands and options stay on the command line.
bool wantsWindow(int argc, char **argv)
{
    // No arguments opens the window, and so does exactly one argument that is neither an option
    // nor a command name, e.g. "vocarama-studio lesson.json". "vocarama-studio check" alone and
    // every longer command line go to the parser, where a missing argument prints the usage text.
    if (argc == 1)
        return true;
    if (argc != 2)
        return false;
    const QByteArray arg(argv[1]);
    return !arg.startsWith('-') && arg != "new" && arg != "check" && arg != "build";
}

int runWindow(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vocarama-studio"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vocarama Studio"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vocarama.Studio"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.vocarama.Vocarama")));
    // Phones take photos of 50 megapixels and more.
    QImageReader::setAllocationLimit(1024);
    StudioPaths paths;
    paths.toolsDir = toolsDir();
    paths.vocaramaProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/vocarama");
    paths.cacheDir = cacheDir();
    StudioWindow window(paths);
    window.show();
    // A lone argument is passed on as the project to open; with none, the window starts with an
    // empty path.
    window.start(argc == 2 ? QString::fromLocal8Bit(argv[1]) : QString());
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (wantsWindow(argc, argv))
        return runWindow(argc, argv);
    // The handler is installed before QGuiApplication exists, so warnings raised while the
    // platform starts already go through it.
    qInstallMessageHandler(messages);
    // Commands need no display, so the offscreen platform is chosen unless the user set one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QGuiApplication, not a core one, because drawing text with QFont and QPainter needs the
    // GUI module.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vocarama-studio"));
    QImageReader::setAllocationLimit(1024);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Makes a Vocarama installation from a project of photos, words and recordings.\n"
                                                    "Without a command (or with a project file alone) it opens its window."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("new, check or build"));
    QCommandLineOption language(QStringLiteral("language"), QStringLiteral("new: the language learned (es, ru, ko, ja, zh, en, fr, de, ...)."),
                                QStringLiteral("CODE"));
    QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("build: print nothing but errors."));
    QCommandLineOption progress(QStringLiteral("progress"),
                                QStringLiteral("build: a line per step even when the output is not a terminal."));
    QCommandLineOption quantizer(QStringLiteral("quantizer"),
                                 QStringLiteral("build: imagequant (the default) or own, the generator's median cut."),
                                 QStringLiteral("NAME"), QStringLiteral("imagequant"));
    parser.addOptions({language, quiet, progress, quantizer});
    // process() handles --help itself and exits, and it also exits on an option it does not know.
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        return usage(QStringLiteral("expected a command: new, check or build"));
    const QString command = args.first();

    try {
        if (command == QLatin1String("new")) {
            if (args.size() != 2 || !parser.isSet(language))
                return usage(QStringLiteral("new takes --language CODE and a directory"));
            // Throws when project.json exists or the language is unknown; the catch at the end
            // turns that into exit code 1.
            WriteStarterProject(args[1], parser.value(language));
            out(QStringLiteral("Wrote %1").arg(QDir(args[1]).filePath(QStringLiteral("project.json"))));
            return 0;
        }
        if (command == QLatin1String("check")) {
            if (args.size() != 2)
                return usage(QStringLiteral("check takes the project file"));
            // A project that cannot be loaded throws and ends in exit 1. Faults found by check
            // print one a line on the error output and also give 1.
            const Project project = LoadProject(args[1]);
            const QStringList problems = check(project);
            for (const QString &p : problems)
                err(p);
            if (!problems.isEmpty())
                return 1;
            out(QStringLiteral("%1: no faults").arg(project.fileName));
            return 0;
        }
        if (command == QLatin1String("build")) {
            if (args.size() != 3 || args[1].isEmpty() || args[2].isEmpty())
                return usage(QStringLiteral("build takes the project file and the installation directory"));
            // The quantizer name is checked before the project is loaded, so a misspelt name costs
            // no work and exits 2.
            if (parser.value(quantizer) != QLatin1String("imagequant") && parser.value(quantizer) != QLatin1String("own"))
                return usage(QStringLiteral("--quantizer is imagequant or own"));
            QElapsedTimer clock;
            clock.start();
            Project project = LoadProject(args[1]);
            const QStringList problems = check(project);
            for (const QString &p : problems)
                err(p);
            if (!problems.isEmpty()) {
                err(QStringLiteral("Nothing was built: %1 fault%2.").arg(problems.size()).arg(problems.size() == 1 ? "" : "s"));
                return 1;
            }
            // Without an id, the project file's absolute path is used, which stays the same from
            // one build of that file to the next.
            const QString id = project.id.isEmpty() ? QFileInfo(args[1]).absoluteFilePath() : project.id;
            const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                                  QStringLiteral("/vocarama-studio");
            Speech speech(cache + QStringLiteral("/speech"));
            BuildSummary summary;
            // A line per step is for a person watching; a log or a pipe gets
            // the summary alone.
            const bool watched = !parser.isSet(quiet) && (parser.isSet(progress) || isatty(STDOUT_FILENO));
            // Builds into `directory`. BuildInstallation writes into the OutputDirectory's work
            // folder, and commit() is called only after it has returned and the font work folder
            // is gone. A build that throws therefore never reaches commit().
            auto buildInto = [&](const QString &directory) {
                OutputDirectory output(directory, id);
                BuildOptions options;
                options.toolsDir = toolsDir();
                // Font tools work inside the output's work folder, and that folder is removed
                // before commit so it does not stay in the installation.
                options.workDir = output.workDir() + QStringLiteral("/.fonts-work");
                options.speech = &speech;
                options.quantize = parser.value(quantizer) == QLatin1String("own") ? OwnQuantizer(true) : ImageQuantQuantizer();
                // Progress lines go through out(), which flushes each one.
                if (watched)
                    options.progress = out;
                summary = BuildInstallation(project, options, output.workDir());
                QDir(options.workDir).removeRecursively();
                output.commit();
            };
            // An archive's name (.zip, .tar.gz, .tgz) asks for the archive a
            // learner unpacks; any other, for the installation's folder. An
            // archive replaces an earlier one alone, as a folder does.
            const bool archive = ArchiveFormatOf(args[2]).has_value();
            // An existing file under an archive's name is refused unless IsInstallationArchive
            // accepts it. This check runs before any building starts.
            if (archive && QFileInfo::exists(args[2]) && !IsInstallationArchive(args[2])) {
                err(QStringLiteral("%1: holds something other than an installation's archive, which a build does not "
                                   "replace; choose another name")
                        .arg(args[2]));
                return 1;
            }
            // For an archive, BuildArchive hands the lambda a directory to build into. "Packing"
            // is announced after the build into that directory returns.
            if (archive)
                BuildArchive(
                    args[2],
                    [&](const QString &directory) {
                        buildInto(directory);
                        if (watched)
                            out(QStringLiteral("Packing %1").arg(QFileInfo(args[2]).fileName()));
                    },
                    {QString::fromLatin1(OutputDirectory::kMarkerFile)});
            else
                buildInto(args[2]);
            // The summary prints unless --quiet is given, even when the output is not a terminal.
            // Elapsed milliseconds become seconds with one decimal, so 12345 ms prints as 12.3 s.
            if (!parser.isSet(quiet))
                out(QStringLiteral("Built %1: %2 scene%3, %4 markers, %5 recordings (%6 synthesised) in %7 s.")
                        .arg(QDir::cleanPath(QFileInfo(args[2]).absoluteFilePath()))
                        .arg(summary.scenes)
                        .arg(summary.scenes == 1 ? "" : "s")
                        .arg(summary.markers)
                        .arg(summary.recordings)
                        .arg(summary.synthesized)
                        .arg(clock.elapsed() / 1000.0, 0, 'f', 1));
            return 0;
        }
        return usage(QStringLiteral("unknown command \"%1\"").arg(command));
    } catch (const std::exception &e) {
        // Any std::exception from loading, writing or building ends here: its message goes to the
        // error output and the exit code is 1.
        err(QString::fromStdString(e.what()));
        return 1;
    }
}
