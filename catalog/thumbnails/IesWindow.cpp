#include "catalog/thumbnails/IesWindow.h"

#include "catalog/thumbnails/PreviewMgr.h"
#include "core/TextCompare.h"
#include "document/PathUtils.h"

int IesWindow::SetPath(const std::wstring& name)
{
    const std::wstring relative = MakeRelativePath(name);
    if (EqualNoCase(relative, path))
        return 0;
    PreviewWindow::SetPath(relative);
    thumbnail.reset();
    if (!relative.empty())
        thumbnail = GetIesPreview(relative);
    if (HasWindow())
        Invalidate();
    return 1;
}
