#pragma once

#include <QImage>

#include <filesystem>
#include <string>

// Loads a picture file the way its extension says (case ignored): ".bmp" as a
// Windows bitmap, ".jpg" and ".jpeg" as a JPEG picture. Any other extension,
// a missing or unreadable file and a damaged picture give an InputError
// naming `displayName`.
QImage LoadPictureFile(const std::filesystem::path &file, const std::string &displayName);
