/*
 * Runs a build on its own std::thread. run() builds either straight into the target directory or
 * into a folder that BuildArchive hands over. It catches cancellation and errors and posts
 * finished back as a queued call. The build polls an atomic flag, and run checks that flag between
 * stages. Progress lines from the builder are parsed and reposted the same way.
 */
#include "studiowindow/build_job.h"

#include "studio/installation_archive.h"
#include "studio/installation_builder.h"
#include "studio/output_directory.h"
#include "studio/speech.h"

#include <QDir>
#include <QRegularExpression>

BuildJob::BuildJob(Project project, StudioPaths paths, QString target, Output output, QObject *parent)
    : QObject(parent), project_(std::move(project)), paths_(std::move(paths)), target_(std::move(target)), output_(output)
{
}

BuildJob::~BuildJob()
{
    // Cancels and then joins, so the thread never outlives the object whose members it uses.
    cancel();
    if (thread_.joinable())
        thread_.join();
}

void BuildJob::start()
{
    thread_ = std::thread([this] { run(); });
}

void BuildJob::cancel()
{
    cancelled_ = true;
}

void BuildJob::buildInto(const QString &directory)
{
    // A project without an id is named to OutputDirectory by the absolute path of its project
    // file.
    const QString id = project_.id.isEmpty() ? QDir(project_.baseDir).absoluteFilePath(project_.fileName) : project_.id;
    OutputDirectory output(directory, id);
    Speech speech(paths_.cacheDir + QStringLiteral("/speech"));
    BuildOptions options;
    options.toolsDir = paths_.toolsDir;
    options.workDir = output.workDir() + QStringLiteral("/.fonts-work");
    options.speech = &speech;
    options.cancelled = [this] { return cancelled_.load(); };
    // "[3/12] Making fonts" gives done 3, total 12 and what "Making fonts"; lines of any other
    // form are dropped.
    static const QRegularExpression step(QStringLiteral("^\\[(\\d+)/(\\d+)\\] (.*)$"));
    options.progress = [this](const QString &line) {
        const QRegularExpressionMatch m = step.match(line);
        if (!m.hasMatch())
            return;
        const int done = m.captured(1).toInt(), total = m.captured(2).toInt();
        const QString what = m.captured(3);
        // Called on the build thread; the queued call emits on the thread this object lives in.
        QMetaObject::invokeMethod(this, [this, done, total, what] { emit progress(done, total, what); }, Qt::QueuedConnection);
    };
    BuildInstallation(project_, options, output.workDir());
    // The font work folder is removed before the cancel check, so it goes on cancellation as well
    // as on success.
    QDir(options.workDir).removeRecursively();
    if (cancelled_)
        throw BuildCancelled();
    output.commit();
}

void BuildJob::run()
{
    QString error;
    bool cancelled = false;
    try {
        if (output_ == Output::Directory) {
            buildInto(target_);
        } else {
            // The archive holds one folder, named as the archive, which a
            // learner unpacks and opens with `vocarama FOLDER`.
            BuildArchive(
                target_,
                [this](const QString &folder) {
                    buildInto(folder);
                    if (cancelled_)
                        throw BuildCancelled();
                    QMetaObject::invokeMethod(
                        this, [this] { emit progress(0, 0, tr("Packing the archive…")); }, Qt::QueuedConnection);
                },
                {QString::fromLatin1(OutputDirectory::kMarkerFile)});
        }
    } catch (const BuildCancelled &) {
        cancelled = true;
    } catch (const std::exception &e) {
        error = QString::fromStdString(e.what());
    }
    QMetaObject::invokeMethod(this, [this, error, cancelled] { emit finished(error, cancelled); }, Qt::QueuedConnection);
}
