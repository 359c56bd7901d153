/*
 * Shows a model's thumbnail and reports a newly chosen path to the parent. The browse command and
 * a click on the thumbnail both end in BrowseModel, which hands its result to SetText as a final,
 * notifying change.
 */
#include "ui/UIModel.h"

#include "catalog/ModelOptionsButton.h"
#include "catalog/thumbnails/ModelWindow.h"
#include "ui/UiHost.h"

namespace {
constexpr int kModelCategory = 2;

std::unique_ptr<PreviewWindow> ModelThumbnail() { return std::make_unique<ModelWindow>(); }
} // namespace

UIModel::UIModel(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
                 const std::wstring& extra1, const std::wstring& extra2, int number, int materials)
    : UIResourceRow(parentControl, propertyId, caption, extra1, extra2, number, ModelThumbnail(),
                    L"Error creating model group window"),
      materialsId(materials)
{
    options = std::make_unique<ModelOptionsButton>(*this, materialsId);
    if (!options->Create(this, {0, 0, 0, 0}))
        TheUiHost().FatalError(L"Error creating ModelOptionsButton window");
    // The parent supplied this value, so it is shown without a notification.
    SetText(value, true, false);
}

UIModel::~UIModel()
{
    // The button was built with a reference to this row, so it goes before the base destroys the
    // row window.
    options.reset();
}

void UIModel::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    ShowPath(text);
    // The window text mirrors the path the thumbnail holds, and is written only when it differs.
    if (GetWindowText() != Path())
        SetWindowText(Path());
    if (notify && parent)
        parent->OnControl(id, Path(), isFinal);
    Invalidate();
}

void UIModel::Enable(bool enable)
{
    // IsEnabled asks the thumbnail, not the row window. The label is left out of the switch below.
    if (enable == IsEnabled())
        return;
    EnableParts(enable, false);
    if (options)
        options->Enable(enable);
}

Wnd* UIModel::Options() { return options.get(); }

void UIModel::BrowseModel()
{
    std::wstring chosen;
    if (Browse(kModelCategory, chosen))
        SetText(chosen, true, true);
}

void UIModel::OnRightClick(Point point)
{
    if (options && options->IsEnabled())
        options->ShowMenu(ClientToScreen(point));
}

bool UIModel::OnCommand(int commandId, int code)
{
    (void)code;
    if (commandId != kBrowseCommand)
        return false;
    BrowseModel();
    return true;
}
