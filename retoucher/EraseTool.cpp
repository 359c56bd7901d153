#include "retoucher/EraseTool.h"

#include "retoucher/EditorSettings.h"
#include "retoucher/Image.h"

namespace retoucher {

namespace {
int EraseSize()
{
    return EditorSettings::Current() ? EditorSettings::Current()->eraseSize : EditorSettings().eraseSize;
}
} // namespace

std::unique_ptr<Image> EraseTool::MakeStamp() const
{
    return BuildBrushStamp(EraseSize(), 0, kKeyColor, 100, 8);
}

int EraseTool::BrushSize() const { return EraseSize(); }

} // namespace retoucher
