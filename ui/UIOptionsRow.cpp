/*
 * Adds the picture options button to a resource row. SetText gives the path to the thumbnail,
 * tells the parent, and then lets OfferOptions show or hide the button by the path's kind. A
 * negative plainKind skips that last step.
 */
#include "ui/UIOptionsRow.h"

#include "catalog/PreviewWindow.h"
#include "ui/TextureOptionsButton.h"

UIOptionsRow::UIOptionsRow(UIControl* parentControl, int propertyId, const std::wstring& caption,
                           const std::wstring& extra1, const std::wstring& extra2, int number, int style, int kind,
                           std::unique_ptr<PreviewWindow> preview, const wchar_t* failureText)
    : UIResourceRow(parentControl, propertyId, caption, extra1, extra2, number, std::move(preview), failureText),
      options(std::make_unique<TextureOptionsButton>(extra1, extra2, number, style)), plainKind(kind)
{
    // The button needs the row window as its parent, which the base constructor has made by now.
    options->Create(this, {0, 0, 0, 0});
}

UIOptionsRow::~UIOptionsRow()
{
    options.reset();
}

Wnd* UIOptionsRow::Options()
{
    return options.get();
}

void UIOptionsRow::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    const bool changed = ShowPath(text);
    // The parent hears of the value even when the path is unchanged; only the repaint depends on a
    // change.
    if (notify && parent)
        parent->OnControl(id, Path(), isFinal);
    if (changed)
        Invalidate();
    // OfferOptions could enable the button, so a disabled row skips it and Enable catches up
    // later.
    if (plainKind >= 0 && IsWindowEnabled())
        OfferOptions(*options, plainKind);
}

void UIOptionsRow::Enable(bool enable)
{
    if (enable == IsEnabled())
        return;
    EnableParts(enable, true);
    options->Enable(enable);
    // The button comes back only where the path has something to adjust.
    if (enable && plainKind >= 0)
        OfferOptions(*options, plainKind);
}

void UIOptionsRow::OnThumbnailClick()
{
    if (IsWindowEnabled())
        options->OnEdit();
}

void UIOptionsRow::OnRightClick(Point point)
{
    if (IsWindowEnabled() && options->IsEnabled())
        options->ShowMenu(ClientToScreen(point));
}
