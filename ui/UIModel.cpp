#include "ui/UIModel.h"

#include "catalog/PreviewWindow.h"
#include "ui/UiServices.h"

namespace {
constexpr int kModelCategory = 2;

std::unique_ptr<PreviewWindow> ModelThumbnail()
{
    return UIModel::makeThumbnail ? UIModel::makeThumbnail() : nullptr;
}
} // namespace

UIModel::UIModel(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
                 const std::wstring& extra1, const std::wstring& extra2, int number, int materials)
    : UIResourceRow(parentControl, propertyId, caption, extra1, extra2, number, ModelThumbnail(),
                    L"Error creating model group window"),
      materialsId(materials)
{
    if (makeOptionsButton) {
        options = makeOptionsButton(*this, materialsId);
        if (!options || !options->HasWindow())
            UiFatalError(L"Error creating ModelOptionsButton window");
    }
    SetText(value, true, false);
}

UIModel::~UIModel()
{
    options.reset();
}

void UIModel::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    ShowPath(text);
    if (GetWindowText() != Path())
        SetWindowText(Path());
    if (notify && parent)
        parent->OnControl(id, Path(), isFinal);
    Invalidate();
}

void UIModel::Enable(bool enable)
{
    if (enable == IsEnabled())
        return;
    EnableParts(enable, false);
    if (options)
        options->EnableWindow(enable);
}

void UIModel::BrowseModel()
{
    std::wstring chosen;
    if (Browse(kModelCategory, chosen))
        SetText(chosen, true, true);
}

void UIModel::OnRightClick(Point point)
{
    if (options && options->IsWindowEnabled() && showOptionsMenu)
        showOptionsMenu(*options, ClientToScreen(point));
}

bool UIModel::OnCommand(int commandId, int code)
{
    (void)code;
    if (commandId != kBrowseCommand)
        return false;
    BrowseModel();
    return true;
}
