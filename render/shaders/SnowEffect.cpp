/*
 * Simulates one repeating block of flakes and turns it into camera-facing quads. InitFlakes gives
 * each flake a random height, drift and size, Step moves them, and BuildVertices takes, for each
 * cell around the camera, the flake at the wrapped grid index, then works out its size and fade in
 * view space. The camera only decides which cells are drawn, so moving the view does not drag the
 * flakes along.
 */
#include "render/shaders/SnowEffect.h"

#include "core/Mat4.h"
#include "core/Random.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>

namespace {

// 0..n-1 for any whole number, negative ones too.
int Wrap(int v, int n)
{
    // A C++ remainder takes the sign of the dividend: for Wrap(-21, 50) it is -21, and the result
    // is 29.
    const int m = v % n;
    return m < 0 ? m + n : m;
}

} // namespace

void SnowEffect::InitFlakes()
{
    flakes.assign(kFlakes, Flake{});
    for (Flake& f : flakes) {
        f.y = RandomUnit() * kBlock - kHalfBlock;
        f.vx = RandomUnit() * 20 - 10;
        f.vy = RandomUnit() * 10 - 30;
        f.vz = RandomUnit() * 20 - 10;
        f.size = RandomUnit() * 4 + 2;
    }
}

bool SnowEffect::Step()
{
    Step(TheRenderHost().FrameStep(), DesignSettings().Snowfall);
    return true;
}

void SnowEffect::Step(float dt, int snowfall)
{
    const float k = dt * SpeedFactor(snowfall);
    for (Flake& f : flakes) {
        f.x += f.vx * k;
        f.y += f.vy * k;
        f.z += f.vz * k;
        // Flakes only ever sink, so the lower edge alone is tested.
        if (f.y < -kHalfBlock) {
            f.y += kBlock;
            f.x = 0;
            f.z = 0;
        }
    }
}

void SnowEffect::CountStats(EffectStats& stats) const
{
    ++stats.effects;
    stats.particles += kFlakes;
}

const std::vector<SnowflakeVertex>& SnowEffect::BuildVertices(const RenderContext& context, int snowfall)
{
    // Flakes not yet made (the snow map makes them) draw nothing rather than drawing from the
    // program's generator in the middle of a frame.
    if (flakes.size() != size_t(kFlakes)) {
        vertices.assign(size_t(kFlakes) * 4, SnowflakeVertex{});
        return vertices;
    }
    vertices.resize(size_t(kFlakes) * 4);
    const Vec3 eye = context.eye;
    const float s = SizeFactor(snowfall);
    const float q = s * 0.03f;
    const float t = std::tan(context.fov / 2);
    const float fx = std::fmod(eye.x, kBlock), fz = std::fmod(eye.z, kBlock);
    const float bx = eye.x - fx, bz = eye.z - fz;
    // With eye.x at 1300, fx is 100, bx 1200 and l 4, so the columns run from cell -21 at 696 to
    // cell 28 at 1872, about 600 either way.
    const int l = int(std::floor(fx / kCell));
    const int r0 = int(std::floor(fz / kCell)) - kGrid / 2;
    static constexpr float kCorner[4][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    static constexpr float kUv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    SnowflakeVertex* out = vertices.data();
    for (int r = r0; r < r0 + kGrid; ++r) {
        for (int i = -kGrid / 2; i < kGrid / 2; ++i) {
            const Flake& f = flakes[size_t(Wrap(r, kGrid) * kGrid + Wrap(l + i, kGrid))];
            Vec3 p{float(l + i) * kCell + f.x + bx, f.y, float(r) * kCell + f.z + bz};
            // The flake's height in the copy of the block nearest the camera.
            p.y += kBlock * std::round((eye.y - p.y) / kBlock);
            // Taken from the height within the block, not in the world, so a flake is faint where
            // it wraps.
            float e = Fade(f.y);
            Mat4TransformPoints(context.view, &p, 1);
            // Limits near flakes: with a 90-degree fov, snowfall 1 and depth 100, no quad is wider
            // than 3. The floor of 1 keeps the size positive behind the camera.
            const float size = std::min(s * f.size, std::max(p.z, 1.0f) * t * q);
            e *= std::clamp((kFarthest - p.z) / 12, 0.0f, 1.0f);
            for (int c = 0; c < 4; ++c)
                *out++ = {p.x + size * kCorner[c][0], p.y + size * kCorner[c][1], p.z, e, kUv[c][0], kUv[c][1]};
        }
    }
    return vertices;
}
