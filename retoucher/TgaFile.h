#pragma once

// The picture editor's own TGA reader and writer: true-colour pictures of 24 or 32 bits,
// uncompressed or run-length encoded. Alpha becomes the key colour on reading (below 50 is
// transparent) and the key colour becomes alpha 0 on writing.
#include "document/FileStream.h"
#include "retoucher/Image.h"

#include <cstdint>
#include <string>

namespace retoucher {

class TgaFile : public FileStream
{
public:
    // Refuses (false) other image types, colour maps, other depths, empty sides, packets that
    // cross a row's end, short files, and sizes the file's bytes cannot hold or that pass
    // Image::kMaxPixels, the last two before anything is allocated. On failure the picture may
    // be half filled; the caller discards it.
    bool Read(const std::wstring& path, Image& picture);
    // 32-bit, bottom row first, its 8 alpha bits declared in the descriptor; transparent pixels
    // carry the colour bled into them from up to 4 pixels away, with alpha 0. Refuses pictures wider or taller than 65535 (the header's
    // fields are 16 bits). The file is replaced only when complete.
    bool Write(const std::wstring& path, const Image& picture);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int BitsPerPixel() const { return m_bitsPerPixel; }
    // After Read: some pixel's alpha lay between 0 and 255, a level the picture does not keep.
    bool HadAlphaLevels() const { return m_alphaLevels; }
    // After a failed Read or Write: why, and the system's error number where it gave one.
    FileProblem Problem() const { return m_problem; }
    int ProblemErrno() const { return m_problemErrno; }

private:
    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 0;
    bool m_alphaLevels = false;
    FileProblem m_problem = FileProblem::None;
    int m_problemErrno = 0;
};

// One pass of colour dilation: every key pixel becomes the average of its non-key neighbours
// (fourth byte 255), or stays magenta when it has none. stride in pixels.
void BleedKeyPixels(uint32_t* pixels, int width, int height, int stride);

} // namespace retoucher
