#include "ui/UISymbol.h"

#include "catalog/PreviewWindow.h"
#include "core/TextCompare.h"
#include "ui/TextureOptionsButton.h"

namespace {
constexpr int kSymbolFileKind = 12;
constexpr int kSymbolButtonStyle = 5;

std::unique_ptr<PreviewWindow> SymbolThumbnail()
{
    return UISymbol::makeThumbnail ? UISymbol::makeThumbnail() : nullptr;
}
} // namespace

UISymbol::UISymbol(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
                   const std::wstring& extra1, const std::wstring& extra2, int number)
    : UIResourceRow(parentControl, propertyId, caption, extra1, extra2, number, SymbolThumbnail(),
                    L"Error creating cad symbol group window"),
      options(std::make_unique<TextureOptionsButton>(extra1, extra2, number, kSymbolButtonStyle))
{
    options->Create(this, {0, 0, 0, 0});
    SetText(value, true, false);
}

UISymbol::~UISymbol()
{
    options.reset();
}

Wnd* UISymbol::Options()
{
    return options.get();
}

void UISymbol::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    const bool changed = ShowPath(text);
    if (notify && parent)
        parent->OnControl(id, Path(), isFinal);
    if (changed)
        Invalidate();
    if (IsWindowEnabled())
        OfferOptions(*options, kSymbolFileKind);
}

void UISymbol::Enable(bool enable)
{
    if (enable == IsEnabled())
        return;
    EnableParts(enable, true);
    options->Enable(enable);
    // The button comes back only where the symbol has a picture to adjust.
    if (enable)
        SetText(Path(), true, false);
}

void UISymbol::OnThumbnailClick()
{
    // Also while the button is hidden: a symbol file is changed the same way.
    if (IsWindowEnabled())
        options->OnEdit();
}

void UISymbol::OnRightClick(Point point)
{
    if (IsWindowEnabled())
        options->ShowMenu(ClientToScreen(point));
}

void UISymbol::OnSetValue(const std::wstring& text, bool isFinal)
{
    (void)isFinal;
    SetText(text, true, true);
}
