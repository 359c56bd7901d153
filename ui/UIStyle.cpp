/*
 * Shows a style and lets the user replace it. Click and command both run BrowseStyle, which hands
 * the chosen path to SetText as a final, reported value.
 */
#include "ui/UIStyle.h"

#include "catalog/PreviewWindow.h"
#include "catalog/thumbnails/StyleWindow.h"

namespace {
constexpr int kStyleCategory = 8;
}

UIStyle::UIStyle(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
                 const std::wstring& extra1, const std::wstring& extra2, int number)
    : UIResourceRow(parentControl, propertyId, caption, extra1, extra2, number, std::make_unique<StyleWindow>(),
                    L"Error creating style group window")
{
    // The first value is shown without a report, so building the row does not look like an edit.
    SetText(value, true, false);
}

void UIStyle::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    const bool changed = ShowPath(text);
    // The parent gets Path() as it stands after ShowPath, not the text passed in.
    if (notify && parent)
        parent->OnControl(id, Path(), isFinal);
    if (changed)
        Invalidate();
}

void UIStyle::Enable(bool enable)
{
    thumbnail->EnableWindow(enable);
}

void UIStyle::BrowseStyle()
{
    std::wstring chosen;
    // When Browse returns false, the row and the parent are left untouched.
    if (Browse(kStyleCategory, chosen))
        SetText(chosen, true, true);
}

bool UIStyle::OnCommand(int commandId, int code)
{
    (void)code;
    if (commandId != kBrowseCommand)
        return false;
    BrowseStyle();
    return true;
}
