#include "catalog/browser/BitmapAnim.h"

#include "core/Log.h"
#include "core/ProgramClock.h"
#include "platform/draw/DcRenderTarget.h"
#include "platform/draw/DrawContext.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// The program clock in seconds; it never goes back, so no elapsed time is ever negative.
float NowSeconds()
{
    return float(double(ProgramMilliseconds()) / 1000.0);
}

// The slide at a position counted on from the first and around.
const BitmapAnim::Slide& SlideAt(const std::vector<BitmapAnim::Slide>& slides, int index)
{
    const int count = int(slides.size());
    return slides[size_t(((index % count) + count) % count)];
}

// The tile's pixels of the strip; empty for a tile the strip does not hold (a strip narrower
// than its slides count on), which is then left out rather than stretched from a sliver.
Rect TileOf(const DrawBitmap& strip, int tile)
{
    const int side = BitmapAnim::kTileSide;
    if (tile < 0 || (int64_t(tile) + 1) * side > strip.Width() || strip.Height() < side)
        return {};
    return {tile * side, 0, tile * side + side, side};
}

} // namespace

BitmapAnim::BitmapAnim(DrawBitmap picture) : strip(std::move(picture))
{
}

BitmapAnim::~BitmapAnim() = default;

void BitmapAnim::AddFrame(const std::wstring& caption, int tile, float duration, float fadeStart)
{
    // A slide that would end before its fade begins simply lasts until then, without a fade.
    slides.push_back({caption, tile, std::max(duration, fadeStart), fadeStart});
}

float BitmapAnim::Restart()
{
    current = 0;
    slideStart = NowSeconds();
    return slideStart;
}

void BitmapAnim::Update()
{
    const float now = NowSeconds();
    if (slides.empty())
        return;
    if (now - slideStart >= SlideAt(slides, current).duration) {
        slideStart = now;
        current = ((current % int(slides.size())) + 1) % int(slides.size());
    }
}

float BitmapAnim::GetFadeFraction() const
{
    if (slides.empty())
        return 0;
    const float elapsed = NowSeconds() - slideStart;
    const Slide& slide = SlideAt(slides, current);
    const float fadeTime = slide.duration - slide.fadeStart;
    if (elapsed > slide.fadeStart && fadeTime > 1e-5f)
        return std::clamp((elapsed - slide.fadeStart) / fadeTime, 0.0f, 1.0f);
    return 0;
}

std::wstring BitmapAnim::ShownCaption() const
{
    if (slides.empty())
        return {};
    return SlideAt(slides, GetFadeFraction() < 0.5f ? current : current + 1).caption;
}

void BitmapAnim::Paint(DrawContext& dc, const Rect& bind, const Rect& dest)
{
    // A preview whose picture is not there (yet) is nothing to draw, and nothing to report.
    if (strip.IsNull())
        return;
    Update();
    if (slides.empty())
        return;
    const Slide& shown = SlideAt(slides, current);
    const Slide& next = SlideAt(slides, current + 1);
    const float fade = GetFadeFraction();

    const DrawBitmap& target = dc.Target();
    const Rect whole{0, 0, target.Width(), target.Height()};
    if (target.IsNull() || bind.IsEmpty() || !(bind.Intersect(whole) == bind)) {
        Log("Error: BindDC returned %XH", unsigned(DcRenderTarget::kInvalidArg));
        return;
    }
    const Rect into = dest.Offset(bind.left, bind.top);
    if (into.IsEmpty())
        return;
    bool drawn = true;
    auto drawTile = [&](int tile, float opacity) {
        const Rect part = TileOf(strip, tile);
        if (!part.IsEmpty())
            drawn = dc.BlendScaled(into, strip, part, opacity, bind) && drawn;
    };
    drawTile(shown.tile, 1.0f);
    // One slide fades into itself: nothing to blend.
    if (fade > 0 && next.tile != shown.tile)
        drawTile(next.tile, fade);
    if (!drawn)
        Log("Error: EndDrawDc2d returned %XH", unsigned(DcRenderTarget::kInvalidArg));
}

std::unique_ptr<BitmapAnim> MakePreviewSlideShow(const DrawBitmap& strip, bool timesOfDay)
{
    const int side = BitmapAnim::kTileSide;
    const int width = strip.IsNull() ? side : strip.Width();
    const int height = strip.IsNull() ? side : strip.Height();
    if (height <= 0 || width / height < 2)
        return nullptr;
    static const wchar_t* const kSeasons[] = {L"Summer", L"Fall", L"Winter", L"Spring"};
    static const wchar_t* const kTimesOfDay[] = {L"Daytime", L"Sunrise/sunset", L"Evening"};
    auto show = std::make_unique<BitmapAnim>(strip);
    if (timesOfDay) {
        for (int tile = 0; tile < 3; ++tile)
            show->AddFrame(kTimesOfDay[tile], tile, 2.0f, 1.0f);
    } else {
        for (int tile = 0; tile < 4; ++tile)
            show->AddFrame(kSeasons[tile], tile, 2.0f, 1.0f);
    }
    show->Start();
    return show;
}
