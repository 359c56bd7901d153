/*
 * Packs and unpacks single memory blocks with zlib. Packing reports every case without gain as an
 * empty vector, and unpacking accepts only a stream that yields exactly the size the caller
 * expects.
 */
#include "document/BlockCompression.h"

#include <algorithm>
#include <new>
#include <zlib.h>

std::vector<uint8_t> CompressIfSmaller(const uint8_t* block, size_t size)
{
    if (!block || size == 0)
        return {};
    // The work buffer of the stored format's writers, never below zlib's own bound.
    const size_t capacity = std::max({size + (size / 31744) * 5 + 133, size * 110 / 100 + 128,
                                      static_cast<size_t>(compressBound(size))});
    std::vector<uint8_t> packed(capacity);
    uLongf length = capacity;
    // An equal length is no gain either, so a result that is not empty is strictly shorter than
    // the block.
    if (compress2(packed.data(), &length, block, size, Z_DEFAULT_COMPRESSION) != Z_OK ||
        length == 0 || length >= size)
        return {};
    packed.resize(length);
    packed.shrink_to_fit();
    return packed;
}

bool InflateExact(const uint8_t* data, size_t size, size_t expectedSize, std::vector<uint8_t>& out)
{
    out.clear();
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(std::min<size_t>(size, UINT32_MAX));
    int result = Z_OK;
    // With 100 bytes of input and 1,000,000 expected, the buffer starts at 65,536 and doubles
    // until it is capped at 1,000,000. It starts empty only when nothing is expected, so doubling
    // does make it grow.
    try {
        // Grow with the output rather than trusting the stated size up front.
        out.resize(std::min<size_t>(expectedSize, std::max<size_t>(size * 4, 1 << 16)));
        size_t produced = 0;
        while (result == Z_OK) {
            if (produced == out.size()) {
                if (out.size() == expectedSize) {
                    // Full: the stream must end here without another byte.
                    uint8_t extra;
                    // The data may be complete while the stream's end is still unread. One spare
                    // byte lets inflate reach it; if that byte gets filled, the stream is too
                    // long.
                    z.next_out = &extra;
                    z.avail_out = 1;
                    result = inflate(&z, Z_FINISH);
                    if (z.avail_out == 0)
                        result = Z_DATA_ERROR;
                    break;
                }
                out.resize(std::min(expectedSize, out.size() * 2));
            }
            z.next_out = out.data() + produced;
            z.avail_out = static_cast<uInt>(std::min<size_t>(out.size() - produced, UINT32_MAX));
            const uInt before = z.avail_out;
            // Input that breaks off leaves inflate without progress, and its error code ends the
            // loop.
            result = inflate(&z, Z_NO_FLUSH);
            produced += before - z.avail_out;
        }
        out.resize(produced);
    } catch (const std::bad_alloc&) {
        result = Z_MEM_ERROR;
    }
    // Reached after a failed allocation too, since the exception is caught above; otherwise zlib's
    // state would leak.
    inflateEnd(&z);
    if (result != Z_STREAM_END || out.size() != expectedSize) {
        out.clear();
        return false;
    }
    return true;
}
