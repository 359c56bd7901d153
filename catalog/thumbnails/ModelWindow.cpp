#include "catalog/thumbnails/ModelWindow.h"

#include "catalog/thumbnails/PreviewMgr.h"
#include "core/TextCompare.h"

int ModelWindow::SetPath(const std::wstring& newPath)
{
    if (EqualNoCase(newPath, path))
        return 0;
    PreviewWindow::SetPath(newPath);
    thumbnail.reset();
    if (!newPath.empty())
        thumbnail = GetModelPreview(newPath);
    if (HasWindow())
        Invalidate();
    return 1;
}
