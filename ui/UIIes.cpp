#include "ui/UIIes.h"

#include "catalog/thumbnails/IesWindow.h"
#include "core/Caption.h"
#include "ui/TextureOptionsButton.h"

namespace {
constexpr int kIesFileKind = 15;
constexpr int kProfileButtonStyle = 7;
} // namespace

UIIes::UIIes(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
             const std::wstring& extra1, const std::wstring& extra2, int number)
    : UIResourceRow(parentControl, propertyId, caption, extra1, extra2, number, std::make_unique<IesWindow>(),
                    L"Error creating cad symbol group window"),
      options(std::make_unique<TextureOptionsButton>(extra1, extra2, number, kProfileButtonStyle))
{
    SplitString(extra1.c_str(), allowedKinds, L',');
    options->Create(this, {0, 0, 0, 0});
    SetText(value, true, true);
}

UIIes::~UIIes()
{
    options.reset();
}

Wnd* UIIes::Options()
{
    return options.get();
}

void UIIes::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    const bool changed = ShowPath(text);
    if (notify && parent)
        parent->OnControl(id, Path(), isFinal);
    if (changed)
        Invalidate();
    if (IsEnabled())
        OfferOptions(*options, kIesFileKind);
}

void UIIes::Enable(bool enable)
{
    if (enable == IsEnabled())
        return;
    EnableParts(enable, true);
    options->Enable(enable);
    if (enable)
        SetText(Path(), true, false);
}

void UIIes::OnThumbnailClick()
{
    if (IsEnabled())
        options->OnEdit();
}

void UIIes::OnRightClick(Point point)
{
    if (IsEnabled() && options->IsEnabled())
        options->ShowMenu(ClientToScreen(point));
}
