#pragma once

// A looping slide show over the tiles of one preview picture: a strip of 200 x 200 tiles side by
// side (the seasons of a high-detail plant, the times of day of a sky style), each slide showing
// one tile for its time and cross-fading into the next slide's tile. The show keeps no timer of
// its own: every paint advances it by the program clock, so its owner only has to repaint now
// and then.
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawTypes.h"

#include <memory>
#include <string>
#include <vector>

class DrawContext;

class BitmapAnim
{
public:
    struct Slide
    {
        // What the owner labels the picture with; the show does not draw it.
        std::wstring caption;
        // Tile n covers the strip's pixels x 200 n .. 200 n + 200, y 0 .. 200.
        int tile = 0;
        // Seconds the slide lasts, never less than the fade start.
        float duration = 0;
        // Seconds into the slide at which the cross-fade into the next slide begins.
        float fadeStart = 0;
    };

    static constexpr int kTileSide = 200;

    // Over the item's preview picture; a null picture shows nothing.
    explicit BitmapAnim(DrawBitmap strip);
    virtual ~BitmapAnim();

    void AddFrame(const std::wstring& caption, int tile, float duration, float fadeStart);
    // Back to the first slide, starting now; answers now in program seconds.
    float Restart();
    // The same, as the information panel starts a new show.
    void Start() { Restart(); }
    // Moves on to the next slide once the current one has run its duration.
    void Update();
    // 0..1: how far the current slide's cross-fade into the next one has come.
    float GetFadeFraction() const;
    // Advances the show, then draws the current slide's tile into dest (relative to bind, the
    // part of the context drawn into) with the next slide's tile over it at the fade fraction.
    void Paint(DrawContext& dc, const Rect& bind, const Rect& dest);

    // The caption the picture is labelled with: the current slide's until its cross-fade is half
    // done, the next slide's from then on (the tile the eye mostly sees). Empty without slides.
    std::wstring ShownCaption() const;

    DrawBitmap strip;
    std::vector<Slide> slides;
    // Taken modulo the slide count where it is used.
    int current = 0;
    // Program seconds at which the current slide started.
    float slideStart = 0;
};

// The show of an item's preview in the library's information panel: the four seasons of a
// high-detail plant, or with timesOfDay the three times of day of a sky style, 2 seconds a slide
// with the fade from its first second on, already started. Null unless the strip is at least
// twice as wide as high (a picture-less preview counts as one 200 x 200 tile).
std::unique_ptr<BitmapAnim> MakePreviewSlideShow(const DrawBitmap& strip, bool timesOfDay);
