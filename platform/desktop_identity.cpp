/*
 * Names the program's desktop entry and finds its icon from the icon theme, then the pictures
 * installed with the program, then a build tree's, taking the first non-null icon.
 */
#include "platform/desktop_identity.h"

#include <QGuiApplication>
#include <QString>

namespace fs = std::filesystem;

namespace {

// Only these sizes are looked for; pictures at other sizes are not added.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The icon's pictures below `dir`, each at dir/NxN/<sub>/<id>.png.
QIcon iconFiles(const fs::path &dir, const char *sub)
{
    QIcon icon;
    const std::string file = std::string(kDesktopEntryId) + ".png";
    for (int size : kIconSizes) {
        const fs::path png = dir / (std::to_string(size) + "x" + std::to_string(size)) / sub / file;
        std::error_code ec;
        // The error_code form makes a missing or unreadable path skip its size instead of
        // throwing.
        if (fs::is_regular_file(png, ec))
            icon.addFile(QString::fromStdString(png.string()), QSize(size, size));
    }
    return icon;
}

} // namespace

void NameDesktopEntry()
{
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopEntryId));
}

QIcon ProgramIcon(const fs::path &programDir, const fs::path &iconsFromProgram)
{
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(kDesktopEntryId));
    if (!icon.isNull())
        return icon;
    // The relative path's ".." steps are folded away before searching.
    icon = iconFiles((programDir / iconsFromProgram).lexically_normal(), "apps");
    if (!icon.isNull())
        return icon;
    return iconFiles(programDir / "data" / "icons", "");
}
