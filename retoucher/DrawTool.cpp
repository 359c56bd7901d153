/*
 * Supplies the base class's strokes with stamp, size and transparency rule from the current
 * settings, which are looked up at each call, so a changed option counts from the next call on.
 */
#include "retoucher/DrawTool.h"

#include "retoucher/OptionsDlg.h"

#include "retoucher/EditorSettings.h"
#include "retoucher/Image.h"

namespace retoucher {


std::unique_ptr<Image> DrawTool::MakeStamp() const
{
    return BuildBrushStamp(EditorSettings::CurrentOrDefaults().drawSize, EditorSettings::CurrentOrDefaults().drawSoftness, EditorSettings::CurrentOrDefaults().drawColor, 100, 8);
}

int DrawTool::BrushSize() const { return EditorSettings::CurrentOrDefaults().drawSize; }
bool DrawTool::PreserveTransparency() const { return EditorSettings::CurrentOrDefaults().drawPreserveTransparency != 0; }

OptionsDlg* DrawTool::CreateOptionsDialog()
{
    return MakePanel<DrawOptionsDlg>();
}

} // namespace retoucher
