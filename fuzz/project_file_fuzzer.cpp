// A teacher's project file as vocarama-studio reads it, hand-edited,
// half-written or any bytes at all: it is taken, or refused with one error
// that names the file; a project taken is written back as a file that reads
// as the same project, so that saving never changes what was authored.

#include "authoring/project_file.h"
#include "fuzz/fuzz_support.h"

#include <QByteArray>
#include <QString>

namespace {

const QString kFile = QStringLiteral("project.json");
const QString kBaseDir = QStringLiteral("/nonexistent/project");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    Project project;
    try {
        project = ParseProject(bytes, kFile, kBaseDir);
    } catch (const ProjectError &e) {
        FUZZ_CHECK(QString::fromUtf8(e.what()).startsWith(kFile), "an error that does not name the file");
        return 0;
    }
    const QByteArray written = ProjectJson(project);
    try {
        const Project again = ParseProject(written, kFile, kBaseDir);
        FUZZ_CHECK(ProjectJson(again) == written, "the written file reads as another project");
    } catch (const ProjectError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        FUZZ_CHECK(false, "the written file is refused");
    }
    return 0;
}
