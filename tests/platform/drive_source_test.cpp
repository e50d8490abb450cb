/*
 * Checks that MountedDrives turns a mounts table and a directory of label links into drive
 * letters, from C upward in mount-point order. The proc and tmpfs lines give no drive, escaped
 * spaces are decoded, and a drive has a label only where a link leads to its device.
 */
#include "platform/drive_source.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

TEST(MountedDrives, LettersInMountPointOrderWithLabelsFromTheLabelLinks)
{
    TempInstall dir;
    dir.write("dev/disc0", "");
    dir.write("dev/data1", "");
    std::filesystem::create_directories(dir.path() / "by-label");
    std::filesystem::create_symlink(dir.path() / "dev/disc0", dir.path() / "by-label/LEXIDOM");
    std::filesystem::create_symlink(dir.path() / "dev/data1", dir.path() / "by-label/My\\x20Data");
    const std::string dev = (dir.path() / "dev").string();
    // The two lines for /media/cd\040rom give the single drive F, and /home's device has no label
    // link, so E gets an empty label.
    dir.write("mounts", "proc /proc proc rw 0 0\n"
                        "/dev/root-of-test / ext4 rw 0 0\n" +
                            dev + "/disc0 /media/cd\\040rom iso9660 ro 0 0\n" +
                            "tmpfs /run tmpfs rw 0 0\n"
                            "/dev/nonexistent /home ext4 rw 0 0\n"
                            "/dev/also-missing /media/cd\\040rom ext4 rw 0 0\n" +
                            dev + "/data1 /data udf ro 0 0\n");
    MountedDrives drives(dir.path() / "mounts", dir.path() / "by-label");
    EXPECT_EQ(drives.driveList(), (std::vector<std::string>{"C: []", "D: [My Data]", "E: []", "F: [LEXIDOM]"}));
    EXPECT_EQ(drives.rootOf('F'), std::filesystem::path("/media/cd rom"));
    EXPECT_EQ(drives.volumeLabel('F'), std::optional<std::string>("LEXIDOM"));
    EXPECT_EQ(drives.volumeLabel('C'), std::nullopt);
    // G lies past the last drive, so it has no root.
    EXPECT_EQ(drives.rootOf('G'), std::nullopt);
}
