#pragma once

#include <QByteArray>
#include <QImage>

#include <string>

// JPEG (JFIF) pictures, decoded with libjpeg. The input is not trusted: a
// file that is truncated, damaged or not a JPEG picture at all gives an
// InputError naming it and saying what is wrong; nothing is printed and the
// program goes on.
//
// Pictures of more than kMaxJpegPixels pixels are refused before anything is
// allocated for them.
inline constexpr long long kMaxJpegPixels = 40LL * 1000 * 1000;

// Decodes `bytes`; `displayName` is how errors name the picture.
QImage DecodeJpeg(const QByteArray &bytes, const std::string &displayName);
