#include "catalog/thumbnails/SymbolWindow.h"

#include "catalog/thumbnails/PreviewMgr.h"
#include "core/TextCompare.h"

int SymbolWindow::SetPath(const std::wstring& newPath)
{
    if (EqualNoCase(newPath, path))
        return 0;
    PreviewWindow::SetPath(newPath);
    thumbnail.reset();
    if (!newPath.empty())
        thumbnail = GetSymbolPreview(newPath);
    if (HasWindow())
        Invalidate();
    return 1;
}
