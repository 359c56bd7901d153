#pragma once

// The pieces of one blended transition's mask at a progress: whole-pixel rectangles of the
// frame, each with the mask picture it is filled with, and the value the mask shader takes.
#include <string>
#include <vector>

struct MaskRect
{
    int left = 0, top = 0, right = 0, bottom = 0;
    const wchar_t* texture = nullptr; // data path of the picture
};

struct TransitionMask
{
    std::vector<MaskRect> rects;
    float value = 0;
    bool dissolve = false; // drawn by the dissolve shader
};

inline constexpr const wchar_t* kMaskWhite = L"data\\default\\default_white.dds";
inline constexpr const wchar_t* kMaskBlack = L"data\\default\\default_black.dds";

// kind as in a viewpoint's transition channel (2..12); W x H the frame; p in 0..1.
TransitionMask MakeTransitionMask(int kind, float W, float H, float p);
