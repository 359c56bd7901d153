#pragma once

// Small picture files whose headers state far more pixels than their bytes carry, as a damaged
// download or a deliberately made file does: a few hundred bytes claiming 16384 x 16384.
#include <cstdint>
#include <string>

namespace hostile {

inline void Put32Be(std::string& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char(v >> shift));
}
inline void Put16Le(std::string& out, uint32_t v)
{
    out.push_back(char(v));
    out.push_back(char(v >> 8));
}
inline void Put32Le(std::string& out, uint32_t v)
{
    Put16Le(out, v & 0xFFFF);
    Put16Le(out, v >> 16);
}

inline uint32_t Crc32(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

inline void PngChunk(std::string& out, const char* kind, const std::string& body)
{
    Put32Be(out, uint32_t(body.size()));
    const std::string typed = std::string(kind, 4) + body;
    out += typed;
    Put32Be(out, Crc32(typed));
}

// RGBA, 8 bits, with a stored (uncompressed) deflate block of a few hundred zero bytes.
inline std::string Png(uint32_t width, uint32_t height)
{
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    Put32Be(ihdr, width);
    Put32Be(ihdr, height);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    PngChunk(out, "IHDR", ihdr);
    const uint16_t stored = 500;
    std::string idat("\x78\x01\x01", 3);
    idat.push_back(char(stored & 0xFF));
    idat.push_back(char(stored >> 8));
    idat.push_back(char(~stored & 0xFF));
    idat.push_back(char((~stored >> 8) & 0xFF));
    idat += std::string(stored, '\0');
    PngChunk(out, "IDAT", idat);
    PngChunk(out, "IEND", "");
    return out;
}

// Baseline, three components at full resolution, with a scan of a few hundred bytes.
inline std::string Jpeg(uint32_t width, uint32_t height)
{
    std::string out("\xFF\xD8", 2);
    // One quantisation table of ones.
    out += std::string("\xFF\xDB\x00\x43\x00", 5) + std::string(64, '\x01');
    out += std::string("\xFF\xC0\x00\x11\x08", 5);
    out.push_back(char(height >> 8));
    out.push_back(char(height));
    out.push_back(char(width >> 8));
    out.push_back(char(width));
    out += std::string("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10);
    // DC and AC tables with one 1-bit code each (category 0, end of block).
    out += std::string("\xFF\xC4\x00\x14\x00\x01", 6) + std::string(15, '\0') + std::string(1, '\0');
    out += std::string("\xFF\xC4\x00\x14\x10\x01", 6) + std::string(15, '\0') + std::string(1, '\0');
    out += std::string("\xFF\xDA\x00\x0C\x03\x01\x00\x02\x00\x03\x00\x00\x3F\x00", 14);
    out += std::string(400, '\0');
    out += std::string("\xFF\xD9", 2);
    return out;
}

// Uncompressed, 32 bits a pixel, header only: 87 bytes.
inline std::string Bmp(uint32_t width, uint32_t height)
{
    std::string out("BM", 2);
    Put32Le(out, 87);
    Put32Le(out, 0);
    Put32Le(out, 54);
    Put32Le(out, 40);
    Put32Le(out, width);
    Put32Le(out, height);
    Put16Le(out, 1);
    Put16Le(out, 32);
    for (int i = 0; i < 6; ++i)
        Put32Le(out, 0);
    out += std::string(87 - out.size(), '\0');
    return out;
}

// A logical screen of the size with one 1 x 1 frame.
inline std::string Gif(uint32_t width, uint32_t height)
{
    std::string out("GIF89a", 6);
    Put16Le(out, width);
    Put16Le(out, height);
    out += std::string("\x80\x00\x00", 3);
    out += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
    out += std::string("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
    out += std::string("\x02\x02\x44\x01\x00\x3B", 6);
    return out;
}

} // namespace hostile
