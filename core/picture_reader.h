#pragma once

#include <QImage>

#include <cstddef>
#include <filesystem>
#include <string>

// How large a picture of one use may be: its width and height at most
// `maxSide` pixels, its file at most `maxFileBytes`. `what` names the use in
// messages ("a topic symbol"); `undecodable`, when given, is what a file
// the decoder refuses is called instead of the decoder's own words.
struct PictureLimit {
    int maxSide = 0;
    std::size_t maxFileBytes = 0;
    std::string what;
    std::string undecodable;
};

// Reads a picture file of any format the toolkit reads, known by its
// contents. The file is opened as any data file is (only a regular file, and
// at most limit.maxFileBytes of it), and the picture's size is taken from its
// header and checked against the limit before anything is decoded: a small
// run-length coded file can stand for a picture of hundreds of megabytes.
// Every failure is an InputError naming `displayName` and the real cause:
//   vxsymbol\world2.BMP: cannot read the picture: it is a named pipe, not a regular file
//   vxsymbol\world2.BMP: cannot read the picture: the file is empty
//   vxsymbol\world2.BMP: cannot read the picture: it is 4096 x 4096 pixels, more than the 256 x 256 a topic symbol may
//   have vxsymbol\world2.BMP: cannot read the picture: Unsupported image format
QImage ReadPicture(const std::filesystem::path &file, const std::string &displayName, const PictureLimit &limit);

// Decodes a picture already read, as ReadPicture does (`format` as the
// toolkit names formats, or null to know it by its contents).
QImage DecodePicture(const QByteArray &bytes, const char *format, const std::string &displayName,
                     const PictureLimit &limit);
