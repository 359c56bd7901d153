#include "render/TextureWindow.h"

#include "catalog/thumbnails/PreviewMgr.h"
#include "core/TextCompare.h"
#include "document/PathUtils.h"

int TextureWindow::SetPath(const std::wstring& reference)
{
    std::wstring relative = MakeRelativePath(reference);
    relative = relative.substr(0, relative.find(L'?'));
    if (EqualNoCase(relative, path))
        return 0;
    PreviewWindow::SetPath(relative);
    thumbnail.reset();
    if (!relative.empty())
        thumbnail = GetPicturePreview(relative);
    if (HasWindow())
        Invalidate();
    return 1;
}
