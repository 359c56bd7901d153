/*
 * Keeps a texture row and a model row in the same place and shows the one that fits the value's
 * file kind. ShowFor makes the choice and sets current, so it runs before current is used. Both
 * children have this row as their parent: their changes arrive in OnControl, which switches the
 * shown child if needed and passes the value up.
 */
#include "ui/UIModelPicture.h"

#include "document/PathUtils.h"
#include "ui/UIModel.h"
#include "ui/UITexture.h"
#include "ui/UiHost.h"

namespace {
constexpr int kPictureFileKind = 0;
constexpr int kPictureButtonStyle = 4;

bool IsPicture(const std::wstring& text)
{
    return GetFileKind(text) == kPictureFileKind;
}
} // namespace

UIModelPicture::UIModelPicture(UIControl* parentControl, int propertyId, const std::wstring& value,
                               const std::wstring& caption, const std::wstring& extra1, const std::wstring& extra2,
                               int number, int materialsId)
    : UIControl(propertyId, parentControl)
{
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    if (!CreateChild(parentWnd, {0, 0, 0, 0}, 0))
        TheUiHost().FatalError(L"Error creating texture group window");
    // Each child starts with the value only if it is of its kind; the other starts empty.
    const bool picture = IsPicture(value);
    texture = std::make_unique<UITexture>(this, propertyId, picture ? value : std::wstring(), caption, extra1, extra2,
                                          number, kPictureButtonStyle);
    model = std::make_unique<UIModel>(this, propertyId, picture ? std::wstring() : value, caption, extra1, extra2,
                                      number, materialsId);
    // Both start hidden. Since current is still null, the first ShowFor cannot return early and
    // brings one of them up.
    texture->hidden = model->hidden = true;
    texture->ShowWindow(false);
    model->ShowWindow(false);
    ShowFor(value);
    // This notifies: a model value travels through OnControl to the parent while this constructor
    // is still running.
    current->SetText(value, true, true);
}

UIModelPicture::~UIModelPicture()
{
    texture.reset();
    model.reset();
    DestroyWindow();
}

void UIModelPicture::ShowFor(const std::wstring& text)
{
    UIControl* chosen = IsPicture(text) ? static_cast<UIControl*>(texture.get()) : model.get();
    if (chosen == current)
        return;
    UIControl* other = chosen == texture.get() ? static_cast<UIControl*>(model.get()) : texture.get();
    current = chosen;
    // The chosen child was disabled when it last lost its place, so it takes the row's present
    // state again.
    chosen->Enable(IsWindowEnabled());
    // With keepHidden set, the children change places but neither becomes visible.
    chosen->hidden = keepHidden;
    chosen->GetWnd()->ShowWindow(!keepHidden);
    other->hidden = true;
    other->GetWnd()->ShowWindow(false);
    other->Enable(false);
}

void UIModelPicture::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    ShowFor(text);
    current->SetText(text, isFinal, notify);
}

void UIModelPicture::OnControl(int childId, const std::wstring& text, bool isFinal)
{
    (void)childId;
    ShowFor(text);
    if (parent)
        parent->OnControl(id, text, isFinal);
}

void UIModelPicture::Enable(bool enable)
{
    if (!texture || !model || enable == IsWindowEnabled())
        return;
    EnableWindow(enable);
    texture->Enable(enable);
    model->Enable(enable);
}

UiExtent UIModelPicture::Measure(int availableWidth)
{
    // The model row sets the height for both kinds, so a switch does not change the row's height.
    return model->Measure(availableWidth);
}

void UIModelPicture::OnSize(int cx, int cy)
{
    // A size message can arrive while the row window is being created, before the children exist.
    if (!texture || !model)
        return;
    texture->MoveWindow({0, 0, cx, cy});
    model->MoveWindow({0, 0, cx, cy});
}
