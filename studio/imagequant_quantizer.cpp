/*
 * Reduces a picture to at most 16 colours: an RGBA copy is handed to libimagequant along with the
 * fixed colours, a palette is computed, and each pixel is remapped to a one-byte index. Every
 * library object sits in a unique_ptr with its own destroy function, so each throw frees what was
 * made.
 */
#include "studio/imagequant_quantizer.h"

#include <libimagequant.h>

#include <memory>
#include <stdexcept>

IndexedPicture QuantizeWithImageQuant(const QImage &source, const QVector<QRgb> &fixed, float dither)
{
    // Declared before image, so it is destroyed after it; the library reads these pixels in place.
    const QImage rgba = source.convertToFormat(QImage::Format_RGBA8888);
    std::unique_ptr<liq_attr, void (*)(liq_attr *)> attr(liq_attr_create(), liq_attr_destroy);
    liq_set_max_colors(attr.get(), 16);
    liq_set_speed(attr.get(), 3); // as good as the slowest on photos (bench/quantizer_comparison), faster
    std::unique_ptr<liq_image, void (*)(liq_image *)> image(
        liq_image_create_rgba(attr.get(), rgba.constBits(), rgba.width(), rgba.height(), 0), liq_image_destroy);
    if (!image)
        throw std::runtime_error("libimagequant cannot take the picture");
    for (QRgb c : fixed)
        liq_image_add_fixed_color(image.get(), liq_color{uchar(qRed(c)), uchar(qGreen(c)), uchar(qBlue(c)), 255});
    liq_result *raw = nullptr;
    if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK)
        throw std::runtime_error("libimagequant cannot reduce the picture to 16 colours");
    std::unique_ptr<liq_result, void (*)(liq_result *)> result(raw, liq_result_destroy);
    liq_set_dithering_level(result.get(), dither);
    IndexedPicture picture;
    picture.width = rgba.width();
    picture.height = rgba.height();
    // One index per pixel, row after row: a 320×200 picture gives 64000.
    picture.indices.resize(qsizetype(picture.width) * picture.height);
    if (liq_write_remapped_image(result.get(), image.get(), picture.indices.data(), std::size_t(picture.indices.size())) != LIQ_OK)
        throw std::runtime_error("libimagequant cannot map the picture");
    const liq_palette *palette = liq_get_palette(result.get());
    // The palette may hold fewer than 16 entries.
    for (unsigned i = 0; i < palette->count; ++i)
        picture.palette << qRgb(palette->entries[i].r, palette->entries[i].g, palette->entries[i].b);
    return picture;
}
