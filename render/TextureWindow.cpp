#include "render/TextureWindow.h"

#include "core/TextCompare.h"
#include "document/PathUtils.h"
#include "render/ImagePixels.h"

int TextureWindow::SetResource(const std::wstring& reference)
{
    std::wstring relative = MakeRelativePath(reference);
    if (EqualNoCase(relative, resourceName))
        return 0;
    relative = relative.substr(0, relative.find(L'?'));
    previewBitmap = relative.empty() ? DrawBitmap() : GetTexturePreview(relative);
    return PreviewWindow::SetResource(relative);
}
