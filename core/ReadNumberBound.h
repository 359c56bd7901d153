#pragma once

#include <cmath>

// The geometry a design file gives (an outline's points and data, a placement) is bounded here
// before any kernel sees it. The largest lot is 36000 inches on a side and "no value" is stored as
// 9999999, so nothing a design holds lies beyond ten million; a damaged or hostile file's 1e30 or
// sixty-digit number would otherwise overflow the kernels' sums and squares into infinities and
// NaNs, or stretch a bucket grid until every vertex shares one cell. (A record's own numbers are
// each reader's to bound: most take the key's default for one that is not finite, or keep it as
// stored and bound it where it is used.)
inline constexpr float kLargestReadNumber = 1e7f;

// A finite value clamped into +-kLargestReadNumber.
inline float BoundReadNumber(float value)
{
    return std::fmin(std::fmax(value, -kLargestReadNumber), kLargestReadNumber);
}

// A coordinate read from a design (an outline's point, a handle, a placement): the largest lot is
// 36000 inches on a side and the move tool keeps objects within 9000 of it, so a hundred thousand
// inches lies past any place a design holds. An outline of that size still builds in a moment,
// where one of ten million gives its fence or railing millions of posts.
inline constexpr float kLargestReadCoordinate = 1e5f;
// A scale or rotation element of a placement matrix read from a design: a symbol scaled from a
// unit of its drawing to the farthest coordinate is the most a design holds.
inline constexpr float kLargestReadScale = 1e5f;

// The largest point id a design's outline keeps (see the outline reader).
inline constexpr int kLargestReadPointId = 1 << 30;

inline float BoundReadCoordinate(float value)
{
    return std::fmin(std::fmax(value, -kLargestReadCoordinate), kLargestReadCoordinate);
}

// A placement matrix's sixteen elements, as stored (row vectors, the translation in 12 to 14): the
// translation bounded as a coordinate, every other element as a scale; an element that is not
// finite becomes the identity's.
inline void BoundReadPlacement(float (&m)[16])
{
    for (int i = 0; i < 16; ++i) {
        if (!std::isfinite(m[i]))
            m[i] = i % 5 == 0 ? 1.0f : 0.0f;
        else if (i >= 12 && i < 15)
            m[i] = BoundReadCoordinate(m[i]);
        else
            m[i] = std::fmin(std::fmax(m[i], -kLargestReadScale), kLargestReadScale);
    }
}
