// Shrinking an image by whole-pixel boxes, exactly as poppler's Splash
// renderer scales a picture down, so that a picture drawn by either looks
// the same to the last bit.
#pragma once

#include <functional>

namespace dw {

// Shrinks `width` x `height` pixels of `components` bytes each (rows packed)
// to `outWidth` x `outHeight`, no larger. Each output pixel is the mean of a
// box of `width / outWidth` source columns or one more, by `height /
// outHeight` rows or one more, the larger boxes spread evenly. Hands each
// output row to `onRow` in order, in a buffer it may change.
void shrinkByBoxes(const unsigned char* pixels, int width, int height, int components, int outWidth,
                   int outHeight, const std::function<void(int y, unsigned char* row)>& onRow);

}  // namespace dw
