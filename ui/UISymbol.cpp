#include "ui/UISymbol.h"

#include "catalog/PreviewWindow.h"

namespace {
constexpr int kSymbolFileKind = 12;
constexpr int kSymbolButtonStyle = 5;

// The catalog's symbol thumbnail (the thumbnail manager's) is not built yet: a plain thumbnail.
std::unique_ptr<PreviewWindow> SymbolThumbnail() { return nullptr; }
} // namespace

UISymbol::UISymbol(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
                   const std::wstring& extra1, const std::wstring& extra2, int number)
    : UIOptionsRow(parentControl, propertyId, caption, extra1, extra2, number, kSymbolButtonStyle, kSymbolFileKind,
                   SymbolThumbnail(), L"Error creating cad symbol group window")
{
    SetText(value, true, false);
}

void UISymbol::OnSetValue(const std::wstring& text, bool isFinal)
{
    (void)isFinal;
    SetText(text, true, true);
}
