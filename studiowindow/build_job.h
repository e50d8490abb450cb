#pragma once

#include "authoring/project.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

// Where the studio finds what a build needs.
struct StudioPaths {
    QString toolsDir;        // the font scripts
    QString vocaramaProgram; // the program Try it starts
    QString cacheDir;        // spoken words and the installations of Try it
};

// A build of a project off the window thread: into an installation directory
// (replaced in one step, as `vocarama-studio build` does), or into an
// archive of one, a .zip or a .tar.gz as the target's name says (written
// beside and renamed into place). It tells its
// progress and can be cancelled; `finished` comes once, on the window
// thread.
class BuildJob : public QObject {
    Q_OBJECT
public:
    enum class Output { Directory, Archive };

    BuildJob(Project project, StudioPaths paths, QString target, Output output, QObject *parent = nullptr);
    ~BuildJob() override;

    void start();
    void cancel();
    const QString &target() const { return target_; }

signals:
    void progress(int done, int total, const QString &what);
    // `error` empty when the installation (or archive) is in place;
    // `cancelled` when it stopped because it was asked to.
    void finished(const QString &error, bool cancelled);

private:
    void run();
    void buildInto(const QString &directory);

    Project project_;
    StudioPaths paths_;
    QString target_;
    Output output_;
    std::atomic<bool> cancelled_{false};
    std::thread thread_;
};
