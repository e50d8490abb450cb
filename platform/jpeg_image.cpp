#include "platform/jpeg_image.h"

#include "core/input_error.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// libjpeg reports a fatal error through error_exit, which must not return.
// Ours keeps the library's text and jumps back to the decoder, which frees
// what the library holds and reports the text; the library's own handler
// would print it and end the program.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void errorExit(j_common_ptr info)
{
    auto *errors = reinterpret_cast<ErrorManager *>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings that mean picture data is missing or damaged end the decoding
// like an error, so that a truncated file is reported instead of being shown
// with a grey remainder. Other warnings (an unknown JFIF revision, stray
// bytes between markers) are harmless and pass silently.
void emitMessage(j_common_ptr info, int level)
{
    if (level >= 0)
        return; // trace messages
    switch (info->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
        errorExit(info);
    default:
        ++info->err->num_warnings;
    }
}

void outputMessage(j_common_ptr) {}

// Everything the decoding touches lives here, outside the function that calls
// setjmp: a jump back from the library skips no object that needs destroying.
struct Decoding {
    jpeg_decompress_struct info;
    ErrorManager errors;
    const unsigned char *data = nullptr;
    unsigned long size = 0;
    QImage image;
    std::string problem; // set when the decoder refuses the picture itself
};

bool adobeInverted(const jpeg_decompress_struct &info)
{
    return info.saw_Adobe_marker;
}

// The decoder writes colour pictures in the toolkit's own 32-bit layout
// (0xffRRGGBB words, the pad byte filled as opaque alpha) where it can, so
// the picture needs no second pass and no second copy.
#ifdef JCS_ALPHA_EXTENSIONS
constexpr J_COLOR_SPACE kToolkitRgb32 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
#else
constexpr J_COLOR_SPACE kToolkitRgb32 = JCS_RGB;
#endif

void convertCmykRow(const unsigned char *cmyk, QRgb *out, int width, bool inverted)
{
    for (int x = 0; x < width; ++x, cmyk += 4) {
        int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

// Runs libjpeg over d.data. False when the library reported an error (its
// text is in d.errors.message) or the picture was refused (d.problem).
bool decode(Decoding &d)
{
    d.info.err = jpeg_std_error(&d.errors.pub);
    d.errors.pub.error_exit = errorExit;
    d.errors.pub.emit_message = emitMessage;
    d.errors.pub.output_message = outputMessage;
    d.errors.message[0] = '\0';
    if (setjmp(d.errors.jump)) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, d.data, d.size);
    jpeg_read_header(&d.info, TRUE);

    const long long pixels = static_cast<long long>(d.info.image_width) * d.info.image_height;
    if (pixels > kMaxJpegPixels) {
        d.problem = "the picture is too large (" + std::to_string(d.info.image_width) + " x " +
                    std::to_string(d.info.image_height) + " pixels)";
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    d.info.out_color_space = cmyk ? JCS_CMYK : kToolkitRgb32;
    jpeg_start_decompress(&d.info);

    const int width = static_cast<int>(d.info.output_width);
    const int height = static_cast<int>(d.info.output_height);
    d.image = QImage(width, height, cmyk || kToolkitRgb32 != JCS_RGB ? QImage::Format_RGB32 : QImage::Format_RGB888);
    if (d.image.isNull()) {
        d.problem = "there is not enough memory for the picture";
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    // A CMYK row is read into the image's own row (4 bytes a pixel, as RGB32)
    // and converted where it stands.
    const bool inverted = adobeInverted(d.info);
    while (d.info.output_scanline < d.info.output_height) {
        const int y = static_cast<int>(d.info.output_scanline);
        JSAMPROW row = d.image.scanLine(y);
        if (jpeg_read_scanlines(&d.info, &row, 1) != 1) {
            d.problem = "the picture data ends early";
            jpeg_destroy_decompress(&d.info);
            return false;
        }
        if (cmyk)
            convertCmykRow(row, reinterpret_cast<QRgb *>(row), width, inverted);
    }
    jpeg_finish_decompress(&d.info);
    jpeg_destroy_decompress(&d.info);
    return true;
}

} // namespace

QImage DecodeJpeg(const QByteArray &bytes, const std::string &displayName)
{
    if (bytes.isEmpty())
        throw InputError(displayName, 0, "the file is empty, expected a JPEG picture");
    Decoding d;
    d.data = reinterpret_cast<const unsigned char *>(bytes.constData());
    d.size = static_cast<unsigned long>(bytes.size());
    if (!decode(d)) {
        if (!d.problem.empty())
            throw InputError(displayName, 0, d.problem);
        throw InputError(displayName, 0, std::string("not a readable JPEG picture: ") + d.errors.message);
    }
    return d.image.format() == QImage::Format_RGB32 ? d.image : d.image.convertToFormat(QImage::Format_RGB32);
}
