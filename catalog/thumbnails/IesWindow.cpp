#include "catalog/thumbnails/IesWindow.h"

#include "core/TextCompare.h"
#include "document/PathUtils.h"
#include "render/ImagePixels.h"

int IesWindow::SetResource(const std::wstring& name)
{
    const std::wstring relative = MakeRelativePath(name);
    if (EqualNoCase(relative, resourceName))
        return 0;
    previewBitmap = relative.empty() ? DrawBitmap() : GetTexturePreview(relative);
    return PreviewWindow::SetResource(relative);
}
