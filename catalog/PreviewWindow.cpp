#include "catalog/PreviewWindow.h"

#include "catalog/thumbnails/PreviewMgr.h"
#include "core/Log.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "platform/draw/DrawContext.h"
#include "platform/window/WindowMessages.h"
#include "plan/print/ProductInfo.h"
#include "render/ImagePixels.h"
#include "ui/ToolTip.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>

namespace {
constexpr uint32_t kFileNotFoundText = 6553; // "(File not found)"
constexpr uint32_t kClickToChangeText = 1808; // "(Click to change)"
} // namespace

PreviewWindow::PreviewWindow() = default;

PreviewWindow::~PreviewWindow()
{
    DestroyWindow();
    thumbnail.reset();
}

bool PreviewWindow::CreateToolTip(Wnd* parent, const Rect& rect, int id, bool isPassive)
{
    passive = isPassive;
    Rect square = rect;
    const int w = rect.Width(), h = rect.Height();
    if (w > h) {
        square.left += (w - h) / 2;
        square.right = square.left + h;
    } else if (h > w) {
        square.top += (h - w) / 2;
        square.bottom = square.top + w;
    }
    if (!CreateChild(parent, square, id, kWndVisible))
        return false;
    SetFont(UiFont());
    if (!passive) {
        m_tip = std::make_unique<SmallToolTip>();
        if (!m_tip->Create(this)) {
            Log("Error creating tooltip.");
            m_tip.reset();
        }
    }
    OnCreated();
    return true;
}

bool PreviewWindow::CreateFromPlaceholder(Wnd* dialog, int id, bool isPassive)
{
    Wnd* placeholder = dialog ? dialog->GetDlgItem(id) : nullptr;
    if (!placeholder)
        return false;
    const Rect screen = placeholder->GetWindowRect();
    const Point topLeft = dialog->ScreenToClient({screen.left, screen.top});
    const Point bottomRight = dialog->ScreenToClient({screen.right, screen.bottom});
    placeholder->ShowWindow(false);
    placeholder->EnableWindow(false);
    const bool made = CreateToolTip(dialog, {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, id, isPassive);
    OnCreated();
    return made;
}

int PreviewWindow::SetPath(const std::wstring& newPath)
{
    if (EqualNoCase(newPath, path))
        return 0;
    path = newPath;
    if (!passive) {
        std::wstring text;
        const std::wstring description = GetProductDescription(path);
        if (!description.empty()) {
            text = description + L" ";
            if (GetFileName(StripPathOptions(path)).empty())
                text.clear();
            else if (!SuperFileMgr::Get().Exists(StripPathOptions(path)))
                text += StringTable::Text(kFileNotFoundText) + L" ";
        }
        tooltipText = text + StringTable::Text(kClickToChangeText);
        if (m_tip && hover)
            m_tip->Show(tooltipText, ClientToScreen({0, GetClientRect().bottom + 2}));
    }
    if (HasWindow())
        Invalidate();
    return 1;
}

int PreviewWindow::SetPathWith(const std::wstring& newPath, Request request)
{
    if (EqualNoCase(newPath, path))
        return 0;
    PreviewWindow::SetPath(newPath);
    thumbnail.reset();
    if (!newPath.empty())
        thumbnail = request(newPath);
    if (HasWindow())
        Invalidate();
    WatchPending();
    return 1;
}

void PreviewWindow::WatchPending()
{
    if (!m_watching && thumbnail && thumbnail->IsPending() && HasWindow()) {
        m_watching = true;
        SetTimer(kMakeTimerId, kMakeTimerMs);
    }
}

void PreviewWindow::OnTimer(int id)
{
    if (id != kMakeTimerId)
        return;
    PreviewMgr::Get().MakePending(PreviewMgr::kSliceMs);
    if (!thumbnail || !thumbnail->IsPending()) {
        KillTimer(kMakeTimerId);
        m_watching = false;
        Invalidate();
    }
}

void PreviewWindow::StopTracking()
{
    if (tracking) {
        tracking = false;
        ReleaseCapture();
    }
}

DrawBitmap PreviewWindow::ShownPicture()
{
    if (thumbnail && !path.empty()) {
        const DrawBitmap& picture = thumbnail->GetBitmap();
        if (!picture.IsNull())
            // Wide thumbnails (sky styles, high-detail plants) show their first cell.
            return picture.Width() > kCellSide ? picture.Copy({0, 0, kCellSide, std::min(kCellSide, picture.Height())})
                                               : picture;
    }
    return previewBitmap;
}

void PreviewWindow::DrawItem(DrawContext& dc)
{
    WatchPending();
    const Rect client = GetClientRect();
    dc.FillRect(client, UiColors().BackColor);
    if (IsWindowEnabled()) {
        const DrawBitmap picture = ShownPicture();
        if (!picture.IsNull()) {
            // A thumbnail fills the window; a picture of other proportions keeps its aspect.
            const bool square = picture.Width() == picture.Height();
            const float aspect = float(picture.Width()) / float(std::max(picture.Height(), 1));
            const Rect dest = square ? client : FitAspect(aspect, client);
            const DrawBitmap shown = picture.Scaled(std::max(dest.Width(), 1), std::max(dest.Height(), 1));
            // Over the ground: what the thumbnail leaves clear (a symbol's) shows the window's colour.
            dc.AlphaBlend(dest.left, dest.top, shown, {0, 0, shown.Width(), shown.Height()});
        }
    }
    if (hover && !passive)
        dc.FrameRect(client, Color(kHoverColor), kHoverFrame);
    dc.FrameRect(client, UiColors().DivLineColor, 1);
}

void PreviewWindow::OnLButtonDown(unsigned, Point)
{
    if (passive)
        return;
    StopTracking();
    SetFocus();
    if (Wnd* parent = GetParent()) {
        const Rect client = GetClientRect();
        const Point at = parent->ScreenToClient(ClientToScreen(client.CenterPoint()));
        parent->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(at.x, at.y));
    }
}

void PreviewWindow::OnRButtonDown(unsigned, Point point)
{
    if (passive)
        return;
    // The parent opens a menu or a dialog: the hover capture must not keep the mouse from it.
    StopTracking();
    SetFocus();
    if (Wnd* parent = GetParent()) {
        const Point at = parent->ScreenToClient(ClientToScreen(point));
        parent->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MakeLParam(at.x, at.y));
    }
}

void PreviewWindow::OnMouseMove(unsigned, Point point)
{
    if (passive)
        return;
    const bool inside = GetClientRect().Contains(point);
    if (!tracking) {
        if (!inside)
            return;
        SetCapture();
        tracking = hover = true;
        if (m_tip && !tooltipText.empty())
            m_tip->Show(tooltipText, ClientToScreen({0, GetClientRect().bottom + 2}));
        Invalidate();
        return;
    }
    if (inside) {
        if (!hover) {
            hover = true;
            Invalidate();
        }
        return;
    }
    hover = false;
    tracking = false;
    if (m_tip)
        m_tip->Hide();
    ReleaseCapture();
    Invalidate();
}

void PreviewWindow::OnCaptureChanged(Wnd* newCapture)
{
    if (newCapture != this && hover) {
        hover = tracking = false;
        if (m_tip)
            m_tip->Hide();
        Invalidate();
    }
}

void PreviewWindow::OnDestroy()
{
    if (m_watching)
        KillTimer(kMakeTimerId);
    m_watching = false;
    thumbnail.reset();
    if (m_tip)
        m_tip->DestroyWindow();
}
