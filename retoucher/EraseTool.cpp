/*
 * Makes the eraser a brush of the key colour: the stamp has softness 0, and its size comes from
 * the current settings at each call, defaults included.
 */
#include "retoucher/EraseTool.h"

#include "retoucher/OptionsDlg.h"

#include "retoucher/EditorSettings.h"
#include "retoucher/Image.h"

namespace retoucher {

namespace {
int EraseSize()
{
    return EditorSettings::CurrentOrDefaults().eraseSize;
}
} // namespace

std::unique_ptr<Image> EraseTool::MakeStamp() const
{
    return BuildBrushStamp(EraseSize(), 0, kKeyColor, 100, 8);
}

int EraseTool::BrushSize() const { return EraseSize(); }

OptionsDlg* EraseTool::CreateOptionsDialog()
{
    return MakePanel<EraseOptionsDlg>();
}

} // namespace retoucher
