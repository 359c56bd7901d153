/*
 * Fills on the press alone: the picture is cloned, the fill reads the clone and writes the live
 * picture, and the pair becomes one command for the application.
 */
#include "retoucher/FillTool.h"

#include "retoucher/OptionsDlg.h"

#include "retoucher/App.h"
#include "retoucher/Cmd.h"
#include "retoucher/EditorSettings.h"
#include "retoucher/Image.h"
#include "retoucher/PixelOps.h"
#include "retoucher/Scene.h"
#include "retoucher/View.h"

namespace retoucher {

bool FillTool::OnLButtonDown(Point p)
{
    if (Tool::OnLButtonDown(p))
        return true;
    Scene* scene = Scene::Current();
    App* app = App::Get();
    if (!scene || !scene->picture || !app)
        return true;
    const View* view = View::Current();
    const Point pixel = view ? view->ScreenToImage(p) : p;
    const EditorSettings& settings = EditorSettings::CurrentOrDefaults();
    auto before = scene->picture->Clone();
    // A null mask stands for no selection and leaves the fill unrestricted.
    const Image* mask = scene->noSelection ? nullptr : scene->mask.get();
    FillContext context;
    // A negative tolerance would wrap to a huge unsigned one (-1 to 4294967295) and match
    // everything.
    const unsigned tolerance = unsigned(std::max(0, settings.fillTolerance));
    if (settings.fillContiguous)
        FloodFill(context, before.get(), scene->picture.get(), settings.fillColor, tolerance, pixel, mask, false);
    else
        FillSimilarAt(context, before.get(), scene->picture.get(), settings.fillColor, tolerance, pixel, mask, false);
    context.Release();
    auto command = std::make_unique<BitmapCmd>(before.get(), scene->picture.get(), 1025);
    // A fill that changed nothing adds no command; otherwise release() hands the pointer over.
    if (!command->IsEmpty())
        app->DoCommand(command.release());
    return true;
}

void FillTool::UpdateCursor()
{
    if (Navigating())
        Tool::UpdateCursor();
    else
        SetToolCursor(kCursorFill);
}

OptionsDlg* FillTool::CreateOptionsDialog()
{
    return MakePanel<FillOptionsDlg>();
}

} // namespace retoucher
