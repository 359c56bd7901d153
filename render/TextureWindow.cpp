#include "render/TextureWindow.h"

#include "catalog/thumbnails/PreviewMgr.h"
#include "document/PathUtils.h"

int TextureWindow::SetPath(const std::wstring& reference)
{
    const std::wstring relative = MakeRelativePath(reference);
    return SetPathWith(relative.substr(0, relative.find(L'?')), GetPicturePreview);
}
