#include "studiowindow/build_job.h"

#include "studio/installation_builder.h"
#include "studio/output_directory.h"
#include "studio/speech.h"
#include "studiodocument/atomic_file.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

BuildJob::BuildJob(Project project, StudioPaths paths, QString target, Output output, QObject *parent)
    : QObject(parent), project_(std::move(project)), paths_(std::move(paths)), target_(std::move(target)), output_(output)
{
}

BuildJob::~BuildJob()
{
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
    const QString id = project_.id.isEmpty() ? QDir(project_.baseDir).absoluteFilePath(project_.fileName) : project_.id;
    OutputDirectory output(directory, id);
    Speech speech(paths_.cacheDir + QStringLiteral("/speech"));
    BuildOptions options;
    options.toolsDir = paths_.toolsDir;
    options.workDir = output.workDir() + QStringLiteral("/.fonts-work");
    options.speech = &speech;
    options.cancelled = [this] { return cancelled_.load(); };
    static const QRegularExpression step(QStringLiteral("^\\[(\\d+)/(\\d+)\\] (.*)$"));
    options.progress = [this](const QString &line) {
        const QRegularExpressionMatch m = step.match(line);
        if (!m.hasMatch())
            return;
        const int done = m.captured(1).toInt(), total = m.captured(2).toInt();
        const QString what = m.captured(3);
        QMetaObject::invokeMethod(this, [this, done, total, what] { emit progress(done, total, what); }, Qt::QueuedConnection);
    };
    BuildInstallation(project_, options, output.workDir());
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
            const QFileInfo archive(target_);
            QString name = archive.fileName();
            name.remove(QRegularExpression(QStringLiteral("(\\.tar\\.gz|\\.tgz)$")));
            if (name.isEmpty())
                name = QStringLiteral("vocarama");
            QTemporaryDir work(archive.absolutePath() + QStringLiteral("/.vocarama-export-XXXXXX"));
            if (!work.isValid())
                throw BuildError(QStringLiteral("%1: cannot make a folder beside it: %2").arg(target_, work.errorString()).toStdString());
            buildInto(work.filePath(name));
            const QString packed = work.filePath(QStringLiteral("packed.tar.gz"));
            QProcess tar;
            tar.start(QStringLiteral("tar"), {QStringLiteral("-czf"), packed, QStringLiteral("-C"), work.path(),
                                              QStringLiteral("--exclude=") + name + QStringLiteral("/") + OutputDirectory::kMarkerFile, name});
            if (!tar.waitForFinished(-1) || tar.exitStatus() != QProcess::NormalExit || tar.exitCode() != 0)
                throw BuildError(QStringLiteral("%1: tar could not pack the installation: %2")
                                     .arg(target_, QString::fromLocal8Bit(tar.readAllStandardError()).trimmed())
                                     .toStdString());
            QFile file(packed);
            if (!file.open(QIODevice::ReadOnly))
                throw BuildError(QStringLiteral("%1: cannot read the packed installation").arg(packed).toStdString());
            WriteFileAtomically(target_, file.readAll());
        }
    } catch (const BuildCancelled &) {
        cancelled = true;
    } catch (const std::exception &e) {
        error = QString::fromStdString(e.what());
    }
    QMetaObject::invokeMethod(this, [this, error, cancelled] { emit finished(error, cancelled); }, Qt::QueuedConnection);
}
