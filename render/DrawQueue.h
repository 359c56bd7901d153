#pragma once

#include "core/Vec3.h"

#include <cstdint>
#include <string>
#include <vector>

class Texture;

// Overlay and plan drawing of simple kinds (sprites, label text, screen bands, filled
// triangles, arrow heads, wide-line ribbons): each call hands its item to the shader that draws
// the kind in the current render and keeps it for the frame, so that what a view shows can also
// be checked headless. The program clears it before each frame is queued.
class DrawQueue
{
public:
    enum class Kind
    {
        ScreenSprite, // screen rectangle: points[0] = (left, top, 0), points[1] = (right, bottom,
                      // 0)
        WorldSprite,  // screen-aligned square of half size `size` pixels at points[0] (world)
        Text,         // text at points[0] (pixels, top left) of height `size`
        ScreenBand,   // textured band along points (pixels), `size` pixels wide
        Triangles,    // filled world triangles, three points each
        ArrowHead,    // filled world triangle: base left, tip, base right
        WideLine,     // world ribbon: one item per polyline, `size` world units wide
    };
    struct Item
    {
        Kind kind = Kind::ScreenSprite;
        std::vector<Vec3> points;
        uint32_t colour = 0xFFFFFFFF;
        float size = 0.0f;
        bool closed = false;
        int mode = 0; // sprite mode; text font index; wide-line shader (0 plan, 1 tile, 2 alpha)
        float value = 0.0f; // sprite value; plan sort value
        bool depthTest = false;
        std::vector<float> uv; // per point: across and along (bands and ribbons)
        std::string texture;   // data path of the picture, when one is used
        std::wstring text;
    };

    static void Add(Item item);
    static const std::vector<Item>& Items();
    static void Clear();

    // The picture that items naming it draw: the one the program made under that name, else
    // the one read from the data path (loaded on first use and held for the run).
    static Texture* Picture(const std::string& name);
    // A picture the program makes rather than reads (a tool icon from the icon strip), under a
    // name items give as their texture. The queue keeps a reference; null forgets the name.
    static void SetPicture(const std::string& name, Texture* texture);
    // Lets go of every picture held, before the texture manager that owns them goes.
    static void ReleasePictures();
};
