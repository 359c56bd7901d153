/*
 * Records where two pictures differ and can replay the second one's pixels onto a picture of the
 * same layout. Build scans row by row and packs the runs into one integer array; Apply walks that
 * array and copies each run back.
 */
#include "retoucher/PixelDiff.h"

#include "retoucher/Image.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace retoucher {

namespace {

// Equal pixels that end a run.
constexpr int kRunGap = 8;

} // namespace

PixelDiff::PixelDiff() = default;
PixelDiff::~PixelDiff() = default;

void PixelDiff::Clear()
{
    m_data.reset();
    m_count = 0;
}

void PixelDiff::Build(const Image* first, const Image* second)
{
    Clear();
    m_width = m_height = m_stride = 0;
    if (!first || !second || first->IsEmpty() || second->IsEmpty())
        return;
    m_width = first->Width();
    m_height = first->Height();
    m_stride = first->Stride();
    // The stride must agree as well, since a run's start is an index into the pixel buffer, not a
    // column and row.
    if (second->Width() != m_width || second->Height() != m_height || second->Stride() != m_stride)
        return;
    std::vector<int32_t> runs;
    try {
        for (int y = 0; y < m_height; ++y) {
            const uint32_t* a = first->Row(y);
            const uint32_t* b = second->Row(y);
            int x = 0;
            while (x < m_width) {
                if (a[x] == b[x]) {
                    ++x;
                    continue;
                }
                // Example: only column 3 differs. The eighth equal pixel is met at e = 11, e goes
                // back by 7 to 4, and the run is the one pixel at 3.
                const int k = x;
                int e = k + 1, equal = 0;
                // e ends at the first of kRunGap equal pixels in a row; fewer equal pixels at the
                // row's end stay in the run.
                for (; e < m_width; ++e) {
                    equal = a[e] == b[e] ? equal + 1 : 0;
                    if (equal == kRunGap) {
                        e -= kRunGap - 1;
                        break;
                    }
                }
                runs.push_back(e - k);
                runs.push_back(int32_t(int64_t(y) * m_stride + k));
                runs.insert(runs.end(), b + k, b + e);
                x = e;
            }
        }
        // Two equal pictures leave just this end mark, a count of 1, which IsEmpty takes as no
        // run.
        runs.push_back(-1);
        m_data.reset(new int32_t[runs.size()]);
    } catch (const std::bad_alloc&) {
        // The sizes stay set here, but without data Apply does nothing.
        Clear();
        return;
    }
    std::copy(runs.begin(), runs.end(), m_data.get());
    m_count = int64_t(runs.size());
}

void PixelDiff::Apply(Image* picture) const
{
    if (!picture || !m_data || picture->Width() != m_width || picture->Height() != m_height ||
        picture->Stride() != m_stride)
        return;
    uint32_t* pixels = picture->GetPixels();
    // The last row counts only its width, so no run may reach into padding after the final pixel.
    const int64_t total = int64_t(m_stride) * (m_height - 1) + m_width;
    int64_t at = 0;
    while (at < m_count && m_data[at] >= 0) {
        // Length, start and pixels are checked against both buffers before the copy; a run that
        // does not fit ends the replay, with earlier runs already written.
        const int64_t n = m_data[at], start = at + 1 < m_count ? m_data[at + 1] : -1;
        if (at + 2 + n > m_count || start < 0 || start + n > total)
            return;
        std::memcpy(pixels + start, &m_data[at + 2], size_t(n) * 4);
        at += 2 + n;
    }
}

} // namespace retoucher
