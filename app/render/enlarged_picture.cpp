/*
 * Enlarges a picture by repeating pixels, optionally stretching its rows to the monitor's 4:3
 * height.
 */
#include "app/render/enlarged_picture.h"

#include <algorithm>

namespace dova {

RgbImage enlarged_picture(RgbImage picture, int scale, bool aspect) {
    // Scales outside 1 to 8 are clamped, not refused.
    scale = std::clamp(scale, 1, max_picture_scale);
    if (scale == 1 && !aspect) return picture;  // each pixel its own
    const int width_px = picture.width_px * scale;
    // With aspect, 200 rows become 200 * 240 / 200 = 240 before scaling, so scale 2 gives 480
    // rows.
    const int rows_px = aspect ? picture.height_px * monitor_height_px / screen_height_px : picture.height_px;
    const int height_px = rows_px * scale;
    RgbImage enlarged(width_px, height_px);
    for (int y = 0; y < height_px; ++y) {
        // The source row under the centre of row y.
        const long source_y = (2L * y + 1) * picture.height_px / (2L * height_px);
        for (int x = 0; x < width_px; ++x)
            enlarged.set(x, y, picture.at(x / scale, static_cast<int>(source_y)));
    }
    return enlarged;
}

}  // namespace dova
