#pragma once

// The sun's lens flare of a perspective view: a glow at the sun and ghost images along the line
// from the sun through the view's centre, additive screen sprites whose strength follows how
// much of the sun an occlusion query saw and how far the sun stands from the centre.
#include <cstdint>
#include <memory>

class Texture;
struct RenderContext;
namespace gpu {
class Query;
}

class LensFlare
{
public:
    struct Element
    {
        int column, row;  // quarter of the 2 x 2 atlas
        float position;   // along the flare line: 0 at the sun, 1 at the view centre
        float size;       // half-size in viewport widths
        float intensity;
        int kind;         // 0 glow (upright), 1 ring (turned along the line), 2 ghost (upright)
    };
    static constexpr int kElementCount = 8;
    static const Element kElements[kElementCount];

    LensFlare();
    virtual ~LensFlare();
    LensFlare(const LensFlare&) = delete;
    LensFlare& operator=(const LensFlare&) = delete;

    // Polls and issues the sun query and queues the flare's sprites into the current context.
    void Draw();

    // The fraction of a query's expected pixels that passed; 0 when nothing was expected.
    static float Visibility(uint64_t samples, int32_t expected);
    // The pixel count of the full test square (half-side q at distance d) in the context.
    static int32_t ExpectedPixels(const RenderContext& context, float d, float q);

    gpu::Query* query = nullptr;
    bool pending = false;
    float visibility = 0;
    int32_t expected = 0;
    std::unique_ptr<Texture> texture;
};
