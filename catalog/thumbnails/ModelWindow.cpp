#include "catalog/thumbnails/ModelWindow.h"

#include "catalog/thumbnails/PreviewMgr.h"
#include "core/TextCompare.h"

namespace {
constexpr int kCellSide = 200;
} // namespace

ModelWindow::ModelWindow() = default;

ModelWindow::~ModelWindow() = default;

int ModelWindow::SetResource(const std::wstring& path)
{
    if (EqualNoCase(path, resourceName))
        return 0;
    thumbnail.reset();
    previewBitmap = DrawBitmap();
    if (!path.empty()) {
        thumbnail = GetModelPreview(path);
        const DrawBitmap& picture = thumbnail->GetBitmap();
        // A high-detail plant's thumbnail holds a cell per season: the window shows the first.
        previewBitmap = picture.Width() > kCellSide ? picture.Copy({0, 0, kCellSide, kCellSide}) : picture;
    }
    return PreviewWindow::SetResource(path);
}
