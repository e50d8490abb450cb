#pragma once

#include <QLockFile>
#include <QString>

#include <memory>
#include <stdexcept>

struct OutputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An installation directory written all at once: the build goes into a
// temporary directory beside it, and only a complete build takes its place,
// in one step (the two directories are exchanged), so that a build stopped
// at any moment leaves the previous installation as it was. An existing
// directory is replaced only when it holds a previous build of the same
// project (its marker file says so) or nothing at all.
class OutputDirectory {
public:
    static constexpr const char *kMarkerFile = ".vocarama-studio";

    // Takes the lock beside `target` (another build of it waits or fails),
    // checks that `target` may be replaced, removes what stopped builds left
    // beside it and makes a fresh temporary directory. Throws OutputError.
    OutputDirectory(const QString &target, const QString &projectId);
    ~OutputDirectory();

    // Where the build writes.
    const QString &workDir() const { return work_; }
    // Marks the build, syncs every file and directory, puts it in place of
    // the target and removes the previous installation.
    void commit();

    // The project a directory was built from, or empty when it holds no
    // build of the studio.
    static QString builtFrom(const QString &dir);

private:
    QString target_;
    QString projectId_;
    QString work_;
    std::unique_ptr<QLockFile> lock_;
    bool committed_ = false;
};
