// Image arrays: rectangles of the graphics memory saved and put back.
#pragma once

#include "platform/adapter.h"
#include "platform/display.h"

namespace dova {

// Bytes one row of an image of `columns` pixels takes (4 pixels a byte, padded).
constexpr int image_row_bytes(int columns) {
    return (columns + 3) / 4;
}

// The rectangle (x1, y1)-(x2, y2), corners inclusive in any order; code 5 when
// a corner lies off the screen.
ImageArray save_image(const GraphicsMemory& memory, int x1, int y1, int x2, int y2);

// Puts image with its top-left pixel at (x, y). Code 5 when the image does not
// lie wholly on the screen or the array is shorter than its header says.
void put_image(GraphicsMemory& memory, int x, int y, const ImageArray& image, PutMode mode);

}  // namespace dova
