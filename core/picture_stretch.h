#pragma once

class QImage;
class QRect;

// Copies the `source` rectangle of `picture` onto the whole of `target`,
// stretched or squeezed to the target's size without keeping the aspect
// ratio. Each target pixel takes the source pixel under its centre, with no
// smoothing, as a plain stretch blit does. Source pixels outside the picture,
// and the whole target when the rectangle is empty, draw black. A target that
// is not 32-bit RGB is converted to it first; a null target stays null. Only
// the part of the picture under the rectangle is converted to 32-bit colour.
void StretchPicture(const QImage &picture, const QRect &source, QImage &target);
