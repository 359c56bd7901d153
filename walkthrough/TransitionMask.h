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

// Each takes the frame W x H and a progress p in 0..1 (clamped); a frame of no size, or one
// past 65536 pixels, has no pieces.
TransitionMask FadeMask(float W, float H, float p);
TransitionMask DissolveMask(float W, float H, float p);
TransitionMask HorizontalWipeMask(float W, float H, float p);
TransitionMask VerticalWipeMask(float W, float H, float p);
TransitionMask HorizontalBlindsMask(float W, float H, float p);
TransitionMask VerticalBlindsMask(float W, float H, float p);
TransitionMask SquaresMask(float W, float H, float p);
// Circles, diamonds, flowers and stars: a grid of growing shapes of the picture.
TransitionMask ShapeMask(float W, float H, float p, const wchar_t* texture);

// The mask of a viewpoint's transition kind (2..12); kinds without a mask of their own fade.
TransitionMask MakeTransitionMask(int kind, float W, float H, float p);

