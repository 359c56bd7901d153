/*
 * Sets up an options row for symbols by handing the base its thumbnail, button style and file
 * kind. Values from the options button go through SetText, which shows and reports them.
 */
#include "ui/UISymbol.h"

#include "catalog/thumbnails/SymbolWindow.h"

namespace {
constexpr int kSymbolFileKind = 12;
constexpr int kSymbolButtonStyle = 5;

std::unique_ptr<PreviewWindow> SymbolThumbnail() { return std::make_unique<SymbolWindow>(); }
} // namespace

UISymbol::UISymbol(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
                   const std::wstring& extra1, const std::wstring& extra2, int number)
    : UIOptionsRow(parentControl, propertyId, caption, extra1, extra2, number, kSymbolButtonStyle, kSymbolFileKind,
                   SymbolThumbnail(), L"Error creating cad symbol group window")
{
    // Only fills the row; with notify false, nothing is reported during construction.
    SetText(value, true, false);
}

void UISymbol::OnSetValue(const std::wstring& text, bool isFinal)
{
    (void)isFinal;
    SetText(text, true, true);
}
