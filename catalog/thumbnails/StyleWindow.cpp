#include "catalog/thumbnails/StyleWindow.h"

#include "core/TextCompare.h"
#include "document/PathUtils.h"
#include "platform/window/WindowMessages.h"

#include <algorithm>

int StyleWindow::SetResource(const std::wstring& path)
{
    if (EqualNoCase(path, resourceName))
        return 0;
    previewBitmap = DrawBitmap();
    DrawBitmap picture;
    if (!path.empty() && picture.Load(NativePath(ResolvePath(path)).string())) {
        // Style pictures can be large; the thumbnail never needs more than the window.
        const Rect r = HasWindow() ? GetClientRect() : Rect{0, 0, 96, 96};
        previewBitmap = picture.Scaled(std::max(1, r.Width()), std::max(1, r.Height()));
    }
    return PreviewWindow::SetResource(path);
}

void StyleWindow::ChooseStyle(const std::wstring& path)
{
    SetStyle(path);
    if (Wnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MakeWParam(unsigned(GetDlgCtrlID()), 0), 0);
}
