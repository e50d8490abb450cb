/*
 * Lists the mounted file systems by reading the kernel's mount table and giving each one a drive
 * letter. scan() first maps canonical device paths to labels from the by-label directory's links.
 * It then reads each mount line, keeps device-backed and disc file systems, fills in the label and
 * the removable flag, sorts the drives by mount point and hands out the letters C to Z. The list
 * is built on the first call to drives() and reused after that; driveList, volumeLabel and rootOf
 * all read it.
 */
#include "platform/mounted_drives.h"

#include "platform/label_probe.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <cstring>

namespace {

// Mount tables and label links escape blanks and other bytes as \ooo (octal)
// or \xHH (hex).
std::string unescape(const std::string &text)
{
    auto isOctal = [](char c) { return c >= '0' && c <= '7'; };
    auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Four bytes from the backslash must exist: \x41 gives A and \040 a blank, and i += 3
        // together with the loop's ++i skips all four. A backslash without a full escape is copied
        // as it is.
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && isHex(text[i + 2]) && isHex(text[i + 3])) {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16)));
            i += 3;
        } else if (text[i] == '\\' && i + 3 < text.size() && isOctal(text[i + 1]) && isOctal(text[i + 2]) &&
                   isOctal(text[i + 3])) {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 3), nullptr, 8)));
            i += 3;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

bool isRemovable(const std::string &device)
{
    // /dev/sdb1 -> /sys/block/sdb/removable
    const std::string prefix = "/dev/";
    if (device.rfind(prefix, 0) != 0)
        return false;
    std::string name = device.substr(prefix.size());
    std::error_code ec;
    // Drops trailing characters until a sysfs entry exists: sdb1 has no removable file, but sdb
    // does.
    for (std::string candidate = name; !candidate.empty(); candidate.pop_back()) {
        std::ifstream flag("/sys/block/" + candidate + "/removable");
        if (flag) {
            int value = 0;
            flag >> value;
            // Optical drives count as fixed: they show their label.
            return value == 1 && candidate.rfind("sr", 0) != 0;
        }
    }
    return false;
}

} // namespace

MountedDrives::MountedDrives(std::filesystem::path mountTable, std::filesystem::path byLabelDir)
    : mountTable_(std::move(mountTable)), byLabelDir_(std::move(byLabelDir))
{
}

void MountedDrives::scan()
{
    scanned_ = true;
    drives_.clear();

    // Labels by the device they name.
    std::map<std::string, std::string> labelOfDevice;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(byLabelDir_, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        std::error_code linkError;
        // The link's target, such as ../../sdb1, becomes /dev/sdb1, the same form that each mount
        // is looked up by below; a link that cannot be resolved is skipped.
        std::filesystem::path target = std::filesystem::canonical(it->path(), linkError);
        if (linkError)
            continue;
        labelOfDevice[target.string()] = unescape(it->path().filename().string());
    }

    std::ifstream table(mountTable_);
    std::string line;
    std::vector<Drive> found;
    std::set<std::string> seenMountPoints;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint, type;
        if (!(fields >> device >> mountPoint >> type))
            continue;
        // Drives are the file systems on devices; pseudo file systems are not.
        if (device.rfind("/dev/", 0) != 0 && type != "iso9660" && type != "udf")
            continue;
        Drive drive;
        drive.device = unescape(device);
        drive.mountPoint = unescape(mountPoint);
        // Only the first line for a mount point is kept.
        if (!seenMountPoints.insert(drive.mountPoint.string()).second)
            continue;
        std::error_code canonError;
        std::filesystem::path canonicalDevice = std::filesystem::canonical(drive.device, canonError);
        // When the device path cannot be resolved, its text is used as it stands; a device that
        // the by-label links do not name is probed with libblkid.
        auto label = labelOfDevice.find(canonError ? drive.device : canonicalDevice.string());
        if (label != labelOfDevice.end())
            drive.label = label->second;
        else
            drive.label = probedLabel(canonError ? drive.device : canonicalDevice.string());
        drive.removable = isRemovable(canonError ? drive.device : canonicalDevice.string());
        found.push_back(std::move(drive));
    }
    std::sort(found.begin(), found.end(),
              [](const Drive &a, const Drive &b) { return a.mountPoint.string() < b.mountPoint.string(); });
    // Letters run from C to Z, so at most 24 drives are listed; since the sort puts / first, /
    // gets C.
    char letter = 'C';
    for (Drive &drive : found) {
        if (letter > 'Z')
            break;
        drive.letter = letter++;
        drives_.push_back(std::move(drive));
    }
}

const std::vector<MountedDrives::Drive> &MountedDrives::drives()
{
    if (!scanned_)
        scan();
    return drives_;
}

std::vector<std::string> MountedDrives::driveList()
{
    std::vector<std::string> list;
    for (const Drive &drive : drives()) {
        std::string text{drive.letter, ':'};
        // A fixed drive reads like "C: [data]", and "C: []" when it has no label; a removable one
        // shows only its letter and colon.
        if (!drive.removable)
            text += " [" + drive.label + "]";
        list.push_back(std::move(text));
    }
    return list;
}

std::optional<std::string> MountedDrives::volumeLabel(char letter)
{
    for (const Drive &drive : drives())
        if (drive.letter == letter && !drive.label.empty())
            return drive.label;
    return std::nullopt;
}

std::optional<std::filesystem::path> MountedDrives::rootOf(char letter)
{
    for (const Drive &drive : drives())
        if (drive.letter == letter)
            return drive.mountPoint;
    return std::nullopt;
}
