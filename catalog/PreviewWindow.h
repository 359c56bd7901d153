#pragma once

// The thumbnail window of one chosen item (a texture, model, style, symbol or light profile): a
// square showing the item's thumbnail from the thumbnail manager, framed in the theme's colours,
// with a pale yellow frame while the mouse is over it and a tooltip naming the product. A left
// click reaches the parent as a left button press at the window's centre, a right click as a
// right button press at the point, both in the parent's coordinates. A passive window has no
// tooltip, no hover frame and no mouse handling. Kinds differ only in how SetPath asks for the
// thumbnail.
#include "platform/draw/DrawBitmap.h"
#include "platform/window/Wnd.h"

#include <memory>
#include <string>

class PreviewBitmap;
class SmallToolTip;

class PreviewWindow : public Wnd
{
public:
    static constexpr uint32_t kHoverColor = 0x96FFFF; // COLORREF: red 255, green 255, blue 150
    static constexpr int kHoverFrame = 3;
    static constexpr int kCellSide = 200;
    // While the thumbnail's make is queued, its timer works on the queue and shows the
    // thumbnail once it is made.
    static constexpr int kMakeTimerId = 7341, kMakeTimerMs = 40;

    PreviewWindow();
    ~PreviewWindow() override;

    // Made as the largest square centred in the rectangle; false when the window cannot be made
    // (a tooltip that cannot be made is logged and left out).
    bool CreateToolTip(Wnd* parent, const Rect& rect, int id, bool passive);
    bool Create(Wnd* parent, const Rect& rect, int id) { return CreateToolTip(parent, rect, id, false); }
    // Over the dialog's placeholder control of that id, which is hidden and disabled.
    bool CreateFromPlaceholder(Wnd* dialog, int id, bool passive);
    // Keeps the path and builds the tooltip; 0 when it equals the current one (letters folded),
    // else 1.
    virtual int SetPath(const std::wstring& path);
    const std::wstring& GetPath() const { return path; }
    // The picture drawn: the first 200 x 200 cell of the thumbnail, else a picture of the kind's
    // own making; null when there is none.
    DrawBitmap ShownPicture();

    std::unique_ptr<PreviewBitmap> thumbnail;
    std::wstring path;
    std::wstring tooltipText;
    // A picture a kind makes itself (style pictures without a thumbnail).
    DrawBitmap previewBitmap;
    bool hover = false;
    bool passive = false;
    bool tracking = false;

protected:
    using Request = std::unique_ptr<PreviewBitmap> (*)(const std::wstring& path);
    // A kind's SetPath: the path (the base's SetPath) and a new handle of the kind's request.
    int SetPathWith(const std::wstring& path, Request request);
    // Called once the window exists; empty here.
    virtual void OnCreated() {}
    void DrawItem(DrawContext& dc) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnRButtonDown(unsigned flags, Point point) override;
    void OnMouseMove(unsigned flags, Point point) override;
    void OnCaptureChanged(Wnd* newCapture) override;
    void OnDestroy() override;
    void OnTimer(int id) override;

private:
    void StopTracking();
    // Starts the make timer when the thumbnail is still to come.
    void WatchPending();
    bool m_watching = false;
    std::unique_ptr<SmallToolTip> m_tip;

protected:
    // Held once by the family's base; this class answers to the same name.
    using Wnd::PreTranslateMessage;
};
