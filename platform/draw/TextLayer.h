#pragma once

// Texts painted into a picture of premultiplied RGBA bytes, which the renderer lays over its
// target. A text is a list of style runs laid out at font size 1 without wrapping; a transform
// takes its layout units to pixels.
#include "platform/draw/TextInk.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TextLayoutRun
{
    std::wstring text; // may hold line feeds
    TextInkStyle style;
    bool underline = false;
    bool strikeOut = false;
    float colour[4] = {0, 0, 0, 1}; // straight alpha
};

struct TextLayout
{
    std::vector<TextLayoutRun> runs;
    float lineSpacing = 1.0f;
    int alignment = 0; // 0 lines start at x 0, 1 centred on it, 2 end at it
};

class TextLayer
{
public:
    TextLayer(int width, int height);
    ~TextLayer();
    TextLayer(const TextLayer&) = delete;
    TextLayer& operator=(const TextLayer&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Clears the rectangle (right and bottom exclusive) to transparent.
    void Clear(int left, int top, int right, int bottom);
    // transform: m11, m12, m21, m22, dx, dy from layout units to pixels (row vectors); colour
    // overrides every run's colour when given.
    void Draw(const TextLayout& layout, const float transform[6], const float* colour = nullptr);
    // Rows of Width() x 4 bytes, premultiplied RGBA, top row first.
    const uint8_t* Bits() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_width = 0;
    int m_height = 0;
};
