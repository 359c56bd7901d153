/*
 * Fills a record with a resource bitmap's pixels, scaled to the UI.
 */
#include "ui/BitmapPixels.h"

#include "core/CoreHost.h"
#include "platform/draw/DrawBitmap.h"
#include "ui/UiMetrics.h"

#include <cmath>
#include <cstring>

void LoadScaledBitmapPixels(BitmapPixels& record, int id)
{
    // Reset first, so a failed load or scaling leaves only the id set and no pixels from an
    // earlier use.
    record = BitmapPixels{};
    record.id = id;
    DrawBitmap picture = TheCoreHost().ResourceBitmap(id);
    if (picture.IsNull())
        return;
    const float scale = UiScale();
    if (scale != 1.0f) {
        // Rounded to nearest: 15 at a scale of 1.5 gives 23.
        const int width = static_cast<int>(std::lround(picture.Width() * scale));
        const int height = static_cast<int>(std::lround(picture.Height() * scale));
        picture = picture.Scaled(width, height);
        if (picture.IsNull())
            return;
    }
    record.width = picture.Width();
    record.height = picture.Height();
    // Rows follow each other without padding: at width 20, pixel (3, 2) is element 43.
    record.pixels.resize(size_t(record.width) * size_t(record.height));
    for (int y = 0; y < record.height; ++y)
        for (int x = 0; x < record.width; ++x)
            record.pixels[size_t(y) * size_t(record.width) + size_t(x)] = picture.Pixel(x, y);
}
