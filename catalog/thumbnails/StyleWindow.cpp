#include "catalog/thumbnails/StyleWindow.h"

#include "catalog/thumbnails/PreviewMgr.h"
#include "catalog/thumbnails/ThumbnailRenderers.h"
#include "core/TextCompare.h"
#include "document/PathUtils.h"
#include "platform/window/WindowMessages.h"

#include <algorithm>

int StyleWindow::SetPath(const std::wstring& newPath)
{
    if (EqualNoCase(newPath, path))
        return 0;
    PreviewWindow::SetPath(newPath);
    thumbnail.reset();
    previewBitmap = DrawBitmap();
    DrawBitmap picture;
    // A sky style is a picture: until its hours are rendered, the picture itself stands for its
    // thumbnail; other styles show theirs.
    if (!newPath.empty() && picture.Load(NativePath(ResolvePath(newPath)).string())) {
        const Rect r = HasWindow() ? GetClientRect() : Rect{0, 0, 96, 96};
        previewBitmap = picture.Scaled(std::max(1, r.Width()), std::max(1, r.Height()));
    } else if (!newPath.empty()) {
        thumbnail = GetStylePreview(newPath);
    }
    if (HasWindow())
        Invalidate();
    return 1;
}

void StyleWindow::ChooseStyle(const std::wstring& chosen)
{
    SetStyle(chosen);
    if (Wnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MakeWParam(unsigned(GetDlgCtrlID()), 0), 0);
}
