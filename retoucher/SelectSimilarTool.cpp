/*
 * Selects by colour on the press alone, with no drag: dragMode stays 0 and the release goes
 * straight to Tool. The press builds a new mask, lets a fill write the selection value into it,
 * and hands the old and the new mask to SelMaskCmd as one step.
 */
#include "retoucher/SelectSimilarTool.h"

#include "retoucher/App.h"
#include "retoucher/Cmd.h"
#include "retoucher/EditorSettings.h"
#include "retoucher/Image.h"
#include "retoucher/OptionsDlg.h"
#include "retoucher/PixelOps.h"
#include "retoucher/Scene.h"

#include <algorithm>

namespace retoucher {

bool SelectSimilarTool::OnLButtonDown(Point p)
{
    // Goes past SelectTool::OnLButtonDown, which would start a drag and could clear the old mask.
    if (Tool::OnLButtonDown(p))
        return true;
    Scene* scene = Scene::Current();
    App* app = App::Get();
    if (!scene || !scene->picture || !scene->mask || !app)
        return true;
    SetToolCursor(kCursorWait);
    UpdateCombineMode();
    std::unique_ptr<Image> newMask;
    if (combineMode == 2) {
        newMask = std::make_unique<Image>();
        if (!newMask->Create(scene->picture->Width(), scene->picture->Height()))
            return true;
        newMask->Fill(0);
    } else {
        // Add and subtract work on a copy of the mask, so pixels the fill does not reach keep
        // their state.
        newMask = scene->mask->Clone();
    }
    const uint32_t value = combineMode == 1 ? 0 : 0xFFFFFF;
    const EditorSettings& settings = EditorSettings::CurrentOrDefaults();
    // Clamped before the cast, since -1 would otherwise turn into a huge tolerance.
    const unsigned tolerance = unsigned(std::clamp(settings.similarTolerance, 0, 255));
    const Point pixel = PointerPixel(p);
    FillContext context;
    // The selection does not limit the search: no mask.
    if (settings.similarContiguous)
        FloodFill(context, scene->picture.get(), newMask.get(), value, tolerance, pixel, nullptr, false);
    else
        FillSimilarAt(context, scene->picture.get(), newMask.get(), value, tolerance, pixel, nullptr, false);
    context.Release();
    // A click that changes nothing leaves no step; otherwise release() hands the command over to
    // DoCommand.
    auto command = std::make_unique<SelMaskCmd>(scene->mask.get(), newMask.get(), 1049);
    if (!command->IsEmpty())
        app->DoCommand(command.release());
    UpdateCursor();
    return true;
}

OptionsDlg* SelectSimilarTool::CreateOptionsDialog()
{
    return MakePanel<SelectSimilarOptionsDlg>();
}

void SelectSimilarTool::UpdateCursor()
{
    if (Navigating())
        Tool::UpdateCursor();
    else
        SetToolCursor(CursorFor(combineMode));
}

int SelectSimilarTool::CursorFor(int mode) const
{
    // 3046 subtract, 3045 add, 3044 replace.
    return mode == 1 ? 26 : mode == 0 ? 25 : 24;
}

} // namespace retoucher
