/*
 * Checks that MountedDrives turns a mounts table in the /proc/mounts layout into drive letters
 * from C upward, in mount point order, and labels each drive from a directory of label links or,
 * when no link names its device, from the file system on the device itself. The second test hands
 * such a table to the context, so the data disc is found by its label and its letter resolves
 * below its mount point.
 */
#include "context/config_reader.h"
#include "platform/mounted_drives.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

TEST(MountedDrives, LettersInMountPointOrderWithLabelsFromTheLabelLinks)
{
    TempInstall dir;
    dir.write("dev/disc0", "");
    dir.write("dev/data1", "");
    std::filesystem::create_directories(dir.path() / "by-label");
    std::filesystem::create_symlink(dir.path() / "dev/disc0", dir.path() / "by-label/LEXIDOM");
    // The link's name escapes the space as \x20, and the label is expected decoded, as My Data.
    std::filesystem::create_symlink(dir.path() / "dev/data1", dir.path() / "by-label/My\\x20Data");
    const std::string dev = (dir.path() / "dev").string();
    dir.write("mounts", "proc /proc proc rw 0 0\n"
                        "/dev/root-of-test / ext4 rw 0 0\n" +
                            dev + "/disc0 /media/cd\\040rom iso9660 ro 0 0\n" +
                            "tmpfs /run tmpfs rw 0 0\n"
                            "/dev/nonexistent /home ext4 rw 0 0\n"
                            "/dev/also-missing /media/cd\\040rom ext4 rw 0 0\n" +
                            dev + "/data1 /data udf ro 0 0\n");
    MountedDrives drives(dir.path() / "mounts", dir.path() / "by-label");
    // The mount points sort as /, /data, /home and /media/cd rom, giving C to F. Proc and the
    // tmpfs on /run get no letter. /home keeps one though its device does not exist. The mount
    // point listed twice gets a single letter, labelled from disc0's link.
    EXPECT_EQ(drives.driveList(), (std::vector<std::string>{"C: []", "D: [My Data]", "E: []", "F: [LEXIDOM]"}));
    // The \040 in the mounts line is an octal escape for a space, decoded in the root.
    EXPECT_EQ(drives.rootOf('F'), std::filesystem::path("/media/cd rom"));
    EXPECT_EQ(drives.volumeLabel('F'), std::optional<std::string>("LEXIDOM"));
    EXPECT_EQ(drives.volumeLabel('C'), std::nullopt);
    EXPECT_EQ(drives.rootOf('G'), std::nullopt);
}

namespace {

// The first sectors of an ISO 9660 disc image whose volume is named `label`.
std::string discImage(const std::string &label)
{
    // Twenty sectors of 2048 bytes: the primary volume descriptor in sector 16, the set terminator
    // in sector 17, and zeros everywhere else.
    std::string image(2048 * 20, '\0');
    // Writes a 16-bit value in both byte orders, little-endian then big-endian, as ISO 9660 stores
    // it: 1 becomes 01 00 00 01.
    auto both16 = [&](std::size_t at, unsigned v) {
        image[at] = char(v & 0xFF), image[at + 1] = char(v >> 8), image[at + 2] = char(v >> 8), image[at + 3] = char(v & 0xFF);
    };
    const std::size_t pvd = 16 * 2048;
    image[pvd] = 1;
    image.replace(pvd + 1, 5, "CD001");
    image[pvd + 6] = 1;
    image.replace(pvd + 8, 32, std::string(32, ' '));
    // The volume name, padded with spaces or cut to 32 bytes.
    image.replace(pvd + 40, 32, (label + std::string(32, ' ')).substr(0, 32));
    const unsigned sectors = 20;
    // The volume size in sectors, both-endian over bytes 80 to 87: byte i of the value goes to 80
    // + i and to 87 - i, so 20 gives 14 00 00 00 00 00 00 14.
    for (int i = 0; i < 4; ++i) {
        image[pvd + 80 + i] = char((sectors >> (8 * i)) & 0xFF);
        image[pvd + 87 - i] = char((sectors >> (8 * i)) & 0xFF);
    }
    both16(pvd + 120, 1);
    both16(pvd + 124, 1);
    image[pvd + 128] = char(2048 & 0xFF), image[pvd + 129] = char(2048 >> 8);
    image[pvd + 130] = char(2048 >> 8), image[pvd + 131] = char(2048 & 0xFF);
    image[pvd + 881] = 1;
    const std::size_t end = 17 * 2048;
    image[end] = char(255);
    image.replace(end + 1, 5, "CD001");
    image[end + 6] = 1;
    return image;
}

} // namespace

TEST(MountedDrives, ReadsTheLabelFromTheFileSystemWhenNoLinkNamesIt)
{
    TempInstall dir;
    dir.write("lexidom.iso", discImage("LEXIDOM"));
    dir.write("mounts", (dir.path() / "lexidom.iso").string() + " /media/disc iso9660 ro 0 0\n");
    // The label directory does not exist, so the label can come only from the image named as the
    // mount's device.
    MountedDrives drives(dir.path() / "mounts", dir.path() / "no-label-links");
    EXPECT_EQ(drives.driveList(), std::vector<std::string>{"C: [LEXIDOM]"});

    // So the data disc is found wherever it is mounted.
    auto ctx = contextIn(dir);
    ctx->setDrives(std::make_unique<MountedDrives>(dir.path() / "mounts", dir.path() / "no-label-links"));
    FindDataDisc(ctx->drives(), ctx->basic);
    EXPECT_TRUE(ctx->basic.DiscFound);
    EXPECT_EQ(ctx->basic.DiscDrive.str(), "C");
    EXPECT_EQ(ctx->resolve("C:\\pc\\RUSSIAN"), std::filesystem::path("/media/disc/pc/RUSSIAN"));
}
