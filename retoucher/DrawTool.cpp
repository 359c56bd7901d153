#include "retoucher/DrawTool.h"

#include "retoucher/EditorSettings.h"
#include "retoucher/Image.h"

namespace retoucher {

namespace {
const EditorSettings& Settings()
{
    static const EditorSettings defaults;
    return EditorSettings::Current() ? *EditorSettings::Current() : defaults;
}
} // namespace

std::unique_ptr<Image> DrawTool::MakeStamp() const
{
    return BuildBrushStamp(Settings().drawSize, Settings().drawSoftness, Settings().drawColor, 100, 8);
}

int DrawTool::BrushSize() const { return Settings().drawSize; }
bool DrawTool::PreserveTransparency() const { return Settings().drawPreserveTransparency != 0; }

} // namespace retoucher
