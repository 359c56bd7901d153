#pragma once

// The runs of pixels in which two pictures of one size differ, with the second picture's
// pixels: applied to the first picture it gives the second. Run data: [length n][start index]
// [n pixels] ..., ended by -1; start = row × stride + column.
#include <cstdint>
#include <memory>

namespace retoucher {

class Image;

class PixelDiff
{
public:
    PixelDiff();
    ~PixelDiff();
    PixelDiff(const PixelDiff&) = delete;
    PixelDiff& operator=(const PixelDiff&) = delete;

    // No data when a picture is missing or their sizes differ.
    void Build(const Image* first, const Image* second);
    // Writes the runs into a picture of the recorded size; anything else is left alone.
    void Apply(Image* picture) const;
    // No run (also when never built).
    bool IsEmpty() const { return m_count < 2; }
    void Clear();

    const int32_t* Data() const { return m_data.get(); }
    int64_t Count() const { return m_count; }

private:
    std::unique_ptr<int32_t[]> m_data;
    int64_t m_count = 0;
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
};

} // namespace retoucher
