#pragma once

// The separable blur of the blur shader done on the processor, for a software rasteriser: there
// every tap of the program is a gathered texel read with its own colour decoding, while here
// each texel is decoded once and the taps are whole rows added with their weight, over bands of
// rows in parallel. The result is the program's: the same Gaussian weights, the same clamping at
// the picture's edges, and each step stored in the 8-bit targets (sRGB encoded or not) between
// the steps, as the program's steps are.
#include <cstdint>
#include <vector>

// One picture of 8-bit RGBA texels, rows top-down without padding.
struct BlurPicture
{
    int width = 0, height = 0;
    bool srgb = false;
    std::vector<uint8_t> texels;
};

// The weights of the shader's taps -half..half, divided by their total as the shader divides
// its weighted sum.
std::vector<float> BlurTapWeights(int taps);

// Repeat count rounds of a vertical step from the picture into B and a horizontal step from B
// back into the picture; B keeps the last vertical step. Each step reads its texels in their
// picture's encoding and writes them in the encoding of the picture it writes: B's, and
// srgbResult for the picture from the first horizontal step on.
void BlurRows(BlurPicture& picture, BlurPicture& b, bool srgbResult, int taps, int repeatCount);
