#pragma once

// The round navigation control over a corner or edge of the perspective view: the centre pans,
// the upper-left sector orbits, the upper-right one zooms and the lower one changes the view
// height. The tool framework drives it every frame and on presses; the renderer draws it as
// screen sprites. It fades between a faint idle look (0.25), a hover look (0.9) and a drag
// look (1.0) at 3 alpha units per second.
#include "core/ResourceRef.h"
#include "platform/draw/DrawTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class Texture;

struct WheelRect
{
    float left = 0, top = 0, right = 0, bottom = 0;
};
class ToolTip;
class Wnd;

class NavWheel
{
public:
    NavWheel();
    ~NavWheel();
    NavWheel(const NavWheel&) = delete;
    NavWheel& operator=(const NavWheel&) = delete;

    // The view window the wheel stands on, and whether it shows the perspective camera.
    void SetView(Wnd* view, bool perspective);

    void Update(Point point, bool mayHitTest);
    // The same per-frame step as the tools name it: the hover follows the cursor.
    void UpdateHover(Point point, bool mayHitTest) { Update(point, mayHitTest); }
    // The navigation mode of the part under the point (1 pan, 3 orbit, 4 zoom, 5 view height),
    // 0 for none; sets the hover state.
    int HitTest(Point point);
    void BeginDrag(int mode);
    // The navigation ended: the cursor goes back to where the drag started.
    void EndDrag();
    void Draw();
    void DestroyTooltips();

    // The wheel's side, d(116), and an icon's half side, d(14).
    static int WheelSize();
    static int IconHalfSize();

    bool shown = true;
    // 0 none, 1..4 hovering a part, 5..8 dragging one.
    int state = 0;
    float alpha = 0.25f;
    float targetAlpha = 0.25f;
    WheelRect wheel;
    Wnd* TooltipAnchor(int part) const;

private:
    bool Active() const;
    void SetHoverState(int hover);
    void RebuildTooltips();
    Wnd* m_view = nullptr;
    bool m_perspective = false;
    // Held, so that the purge at New and Open cannot free what the sprites draw and the hit
    // test reads while the wheel lives.
    ResourceRef m_ring;
    ResourceRef m_highlight;
    ResourceRef m_mask;
    uint64_t m_lastUpdate = 0;
    bool m_updated = false;
    Point m_savedCursor{0, 0};
    bool m_cursorSaved = false;
    std::unique_ptr<ToolTip> m_tooltip;
    std::array<std::unique_ptr<Wnd>, 4> m_anchors;
};
