/*
 * Shows a navigation wheel over a perspective view, lights the part under the mouse and keeps a
 * part lit during a drag. Update places the wheel, runs the hit test, fades the opacity toward its
 * target and feeds the tooltip; Draw then queues sprites from the rectangle, state and opacity
 * that Update left. The shared state is 0 for no part, 1 to 4 for a hovered part and 5 to 8 for a
 * dragged one. SetView must name a perspective view before the wheel becomes active.
 */
#include "ui/NavWheel.h"

#include "objects/DesignHost.h"
#include "platform/window/WindowClock.h"
#include "platform/window/Wnd.h"
#include "render/DrawQueue.h"
#include "render/DrawSprite.h"
#include "render/Texture.h"
#include "settings/Settings.h"
#include "ui/ToolTip.h"
#include "ui/UiHost.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kWheelIdleAlpha = 0.25f;
constexpr float kWheelHoverAlpha = 0.9f;
constexpr float kWheelDragAlpha = 1.0f;
constexpr float kWheelFadePerSecond = 3.0f;

// Centre, upper left, upper right, lower.
struct Part
{
    // Value of the part's pixels in the mask picture. The four values lie 32 apart and HitTest
    // accepts a distance below 16, so the ranges cannot overlap: 32 takes 17 to 47, 64 takes 49 to
    // 79, and 48 belongs to no part.
    int mask;
    // The values state takes while the part is hovered and while it is dragged.
    int hover;
    int drag;
    // What HitTest answers for the part and BeginDrag takes to find it again.
    int mode;
    int dx, dy; // icon centre offset, 96-DPI pixels
    // Degrees by which the one highlight picture is turned to cover the part. The centre's value
    // is not read, as it has no highlight.
    float rotation;
    int command;
    int iconIndex; // in the tool-palette icon strip
    const char* icon; // the name the sprite draws it by
};
constexpr Part kWheelParts[4] = {
    {128, 1, 5, 1, 0, 0, -1, 1703, 12, "icon:12"},
    {32, 2, 6, 3, -30, -20, 240, 1702, 2, "icon:2"},
    {64, 4, 8, 4, 30, -20, 120, 1712, 10, "icon:10"},
    {96, 3, 7, 5, 0, 38, 0, 1716, 143, "icon:143"},
};

int NavWheelPos() { return DesignSettings().NavWheelPos; }

// A window without a background that only gives a tooltip its place.
class WheelTooltipWindow : public Wnd
{
public:
    WheelTooltipWindow() { SetBackgroundColor(kNoBackground); }
};

// Puts the opacity in the top byte, rounded and clamped: 0.25 gives 63.75, so 64 or 0x40, and
// white becomes 0x40FFFFFF.
uint32_t WheelArgb(Color rgb, float a)
{
    const uint32_t alpha = uint32_t(std::clamp(std::lround(a * 255.0f), 0L, 255L));
    return (alpha << 24) | (rgb & 0xFFFFFF);
}

} // namespace

int NavWheel::WheelSize() { return ScalePx(116); }
int NavWheel::IconHalfSize() { return ScalePx(14); }

NavWheel::NavWheel()
{
    DesignHost& design = TheDesignHost();
    m_ring.Reset(design.LoadTexture(L"data\\ui\\navwheel0.dds", 0));
    m_highlight.Reset(design.LoadTexture(L"data\\ui\\navwheel1.dds", 0));
    // HitTest reads this picture's pixels on the CPU, and it is never drawn.
    m_mask.Reset(design.LoadTexture(L"data\\ui\\navwheel_mask.dds", kTexCpuOnly));
    // The icons are pictures of the icon strip, not files: the sprites find them by their names.
    for (const Part& part : kWheelParts)
        if (Texture* icon = TheUiHost().IconTexture(part.iconIndex))
            DrawQueue::SetPicture(part.icon, icon);
}

NavWheel::~NavWheel() { DestroyTooltips(); }

void NavWheel::SetView(Wnd* view, bool perspective)
{
    // The tooltip and its anchors are children of the old view and cannot serve another.
    if (view != m_view)
        DestroyTooltips();
    m_view = view;
    m_perspective = perspective;
}

// A position setting of 0 switches the wheel off.
bool NavWheel::Active() const { return m_perspective && NavWheelPos() != 0; }

Wnd* NavWheel::TooltipAnchor(int part) const
{
    return part >= 0 && part < 4 ? m_anchors[size_t(part)].get() : nullptr;
}

void NavWheel::DestroyTooltips()
{
    // The tooltip goes first, since it was handed plain pointers to the anchors.
    m_tooltip.reset();
    for (auto& anchor : m_anchors)
        anchor.reset();
}

void NavWheel::RebuildTooltips()
{
    DestroyTooltips();
    if (!m_view || !m_view->HasWindow())
        return;
    m_tooltip = std::make_unique<ToolTip>(m_view);
    const float cx = (wheel.left + wheel.right) / 2, cy = (wheel.top + wheel.bottom) / 2;
    const int half = IconHalfSize();
    for (size_t i = 0; i < 4; ++i) {
        // The size of the offset is scaled and its sign put back afterwards, so -30 and 30 land
        // equally far from the centre. Draw places the icons by the same sum, which keeps the
        // anchors over them.
        const int x = int(std::lround(cx)) + ScalePx(std::abs(kWheelParts[i].dx)) * (kWheelParts[i].dx < 0 ? -1 : 1);
        const int y = int(std::lround(cy)) + ScalePx(std::abs(kWheelParts[i].dy)) * (kWheelParts[i].dy < 0 ? -1 : 1);
        std::unique_ptr<Wnd> anchor = std::make_unique<WheelTooltipWindow>();
        // The anchors stand over the wheel's own parts: the view, not they, must hear the mouse
        // there, or no part would light or answer a press.
        const Rect place{x - half, y - half, x + half, y + half};
        if (anchor->CreateChild(m_view, place, 0, kWndVisible | kWndMouseThrough)) {
            anchor->SetWindowText(L"TooltipWindow");
            m_tooltip->AddToolByCommand(kWheelParts[i].command, anchor.get(), false);
        }
        m_anchors[i] = std::move(anchor);
    }
}

void NavWheel::Update(Point point, bool mayHitTest)
{
    if (!shown)
        return;
    if (!Active()) {
        targetAlpha = kWheelIdleAlpha;
        return;
    }
    const Rect client = m_view ? m_view->GetClientRect() : Rect{};
    const float s = float(WheelSize());
    float x = 0, y = 0;
    // Positions are the wheel's top left corner. In a client area of 800 by 600 with a size of
    // 116, setting 1 gives left 342 and top 0, and setting 8 gives left 684 and top 484.
    const float centreX = float(client.left + client.right) / 2 - s / 2;
    const float middleY = float(client.top + client.bottom) / 2 - s / 2;
    switch (NavWheelPos()) {
    case 1: x = centreX, y = 0; break;
    case 2: x = centreX, y = float(client.bottom) - s; break;
    case 3: x = 0, y = middleY; break;
    case 4: x = float(client.right) - s, y = middleY; break;
    case 6: x = float(client.right) - s, y = 0; break;
    case 7: x = 0, y = float(client.bottom) - s; break;
    case 8: x = float(client.right) - s, y = float(client.bottom) - s; break;
    default: x = 0, y = 0; break; // 5 and any other value: top left
    }
    const WheelRect next{x, y, x + s, y + s};
    // Rebuilding destroys and creates windows, so it happens only when the wheel has really moved
    // or changed size.
    if (std::fabs(next.left - wheel.left) >= 1e-5f || std::fabs(next.top - wheel.top) >= 1e-5f ||
        std::fabs(next.right - wheel.right) >= 1e-5f || std::fabs(next.bottom - wheel.bottom) >= 1e-5f) {
        wheel = next;
        RebuildTooltips();
    }
    // States above 4 are drags: the dragged part stays lit wherever the mouse goes.
    if (mayHitTest && state <= 4)
        HitTest(point);
    const uint64_t now = ProgramClockMs();
    // The first call has no earlier time to measure from and only records one. After that, 100 ms
    // move the opacity by 0.3, so the way from 0.25 to 0.9 takes about 217 ms; min and max stop it
    // at the target.
    if (std::fabs(alpha - targetAlpha) >= 1e-5f && m_updated) {
        const float step = kWheelFadePerSecond * float(now - m_lastUpdate) / 1000.0f;
        alpha = alpha < targetAlpha ? std::min(alpha + step, targetAlpha) : std::max(alpha - step, targetAlpha);
    }
    m_lastUpdate = now;
    m_updated = true;
    // The anchors let the mouse through and hear no movement themselves, so the tooltip is given a
    // move made from the current cursor position in view coordinates.
    if (m_tooltip && m_view && m_view->HasWindow()) {
        WndMessage move;
        move.kind = WndMessage::Kind::MouseMove;
        move.target = m_view;
        move.point = m_view->ScreenToClient(Wnd::GetCursorPos());
        m_tooltip->RelayEvent(move);
    }
}

void NavWheel::SetHoverState(int hover)
{
    if (!Active() || hover == state)
        return;
    state = hover;
    if (hover == 0) {
        // A saved position exists here only if HitTest was called during a drag. Leaving the parts
        // then puts the cursor back as EndDrag does, while hovering a part forgets the position.
        if (m_cursorSaved)
            Wnd::SetCursorPos(m_savedCursor);
        m_cursorSaved = false;
        targetAlpha = kWheelIdleAlpha;
    } else {
        m_cursorSaved = false;
        targetAlpha = kWheelHoverAlpha;
    }
}

int NavWheel::HitTest(Point point)
{
    if (!m_perspective)
        return 0;
    if (!shown) {
        // Hiding the wheel during a drag or hover ends that state at the next hit test.
        if (NavWheelPos() != 0 && state != 0)
            EndDrag();
        return 0;
    }
    if (NavWheelPos() == 0)
        return 0;
    const float px = float(point.x), py = float(point.y);
    if (px < wheel.left || px > wheel.right || py < wheel.top || py > wheel.bottom) {
        SetHoverState(0);
        return 0;
    }
    const float u = (px - wheel.left) / (wheel.right - wheel.left);
    const float v = (py - wheel.top) / (wheel.bottom - wheel.top);
    // Written as a negation so that it also catches a wheel of zero size, where 0 / 0 gives a NaN
    // that fails every comparison.
    if (!(u > 0 && u < 1 && v > 0 && v < 1)) {
        SetHoverState(0);
        return 0;
    }
    // A mask that did not load names no part.
    size_t pitch = 0;
    Texture* mask = static_cast<Texture*>(m_mask.Get());
    const uint8_t* pixels = mask ? mask->Pixels(&pitch) : nullptr;
    // Far from every mask value, so without pixels the loop below finds no part.
    int value = -1000;
    if (pixels && mask->width > 0 && mask->height > 0) {
        // u is below 1, but the product may still round up to the width, hence the limit. Pixels
        // are four bytes and the first is read: at u = 0.5 in a mask 256 wide, column 128 starts
        // at byte 512 of its row.
        const uint32_t column = std::min(uint32_t(float(mask->width) * u), mask->width - 1);
        const uint32_t row = std::min(uint32_t(float(mask->height) * v), mask->height - 1);
        value = pixels[size_t(row) * pitch + size_t(column) * 4];
    }
    for (int order : {0, 3, 2, 1}) {
        if (std::abs(value - kWheelParts[order].mask) < 16) {
            SetHoverState(kWheelParts[order].hover);
            return kWheelParts[order].mode;
        }
    }
    SetHoverState(0);
    return 0;
}

// Turns a mode into the drag state of its part: mode 3 gives state 6. A mode that no part has,
// such as 2, ends whatever state the wheel is in.
void NavWheel::BeginDrag(int mode)
{
    if (!Active())
        return;
    int next = 0;
    for (const Part& part : kWheelParts)
        if (part.mode == mode)
            next = part.drag;
    if (next == 0) {
        if (state != 0)
            EndDrag();
        return;
    }
    // A repeated call for the same drag must not save the cursor again, or EndDrag would return it
    // to a point on the way instead of the start.
    if (state == next)
        return;
    m_savedCursor = Wnd::GetCursorPos();
    m_cursorSaved = true;
    state = next;
    targetAlpha = kWheelDragAlpha;
}

// Also clears a mere hover, in which case no position is saved and the cursor stays where it is.
// The next hit test may light a part again.
void NavWheel::EndDrag()
{
    if (state == 0)
        return;
    if (m_cursorSaved)
        Wnd::SetCursorPos(m_savedCursor);
    m_cursorSaved = false;
    state = 0;
    targetAlpha = kWheelIdleAlpha;
}

void NavWheel::Draw()
{
    if (!shown || !Active())
        return;
    const float cx = (wheel.left + wheel.right) / 2, cy = (wheel.top + wheel.bottom) / 2;
    const float s = float(WheelSize());
    const Color back = UiColors().BackColor;
    auto sprite = [](float x, float y, float half, const char* texture, uint32_t colour, float rotation) {
        QueueScreenSprite(texture, x, y, half, half, colour, rotation);
    };
    // The ring and the centre icon stand for the centre part and share one opacity: full when it
    // is hovered or dragged, half otherwise. With alpha at 0.9 that is 0.9 or 0.45.
    const float ringFactor = state == 1 || state == 5 ? 1.0f : 0.5f;
    const float ringAlpha = ringFactor * alpha;
    sprite(cx, cy, s / 2, "data\\ui\\navwheel0.dds", WheelArgb(state == 5 ? 0xFFFFFF : back, ringAlpha), 0);
    const float icon = float(IconHalfSize());
    sprite(cx, cy, icon, kWheelParts[0].icon, WheelArgb(0xFFFFFF, ringAlpha), 0);
    // The centre was drawn with the ring; the three outer parts share one highlight picture,
    // turned for each. A dragged part is tinted white, the others in the theme's background
    // colour.
    for (int i = 1; i < 4; ++i) {
        const Part& part = kWheelParts[i];
        const bool lit = state == part.hover || state == part.drag;
        const float a = (lit ? 1.0f : 0.5f) * alpha;
        const float radians = part.rotation * 3.14159265f / 180.0f;
        sprite(cx, cy, s / 2, "data\\ui\\navwheel1.dds", WheelArgb(state == part.drag ? 0xFFFFFF : back, a), radians);
        const float ix = cx + float(ScalePx(std::abs(part.dx))) * (part.dx < 0 ? -1.0f : 1.0f);
        const float iy = cy + float(ScalePx(std::abs(part.dy))) * (part.dy < 0 ? -1.0f : 1.0f);
        sprite(ix, iy, icon, part.icon, WheelArgb(0xFFFFFF, a), 0);
    }
}
