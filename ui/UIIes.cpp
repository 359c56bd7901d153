/*
 * Sets up an options row around an IesWindow thumbnail and hands it the first value.
 */
#include "ui/UIIes.h"

#include "catalog/thumbnails/IesWindow.h"
#include "core/Caption.h"

namespace {
constexpr int kIesFileKind = 15;
constexpr int kProfileButtonStyle = 7;
} // namespace

UIIes::UIIes(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
             const std::wstring& extra1, const std::wstring& extra2, int number)
    : UIOptionsRow(parentControl, propertyId, caption, extra1, extra2, number, kProfileButtonStyle, kIesFileKind,
                   std::make_unique<IesWindow>(), L"Error creating cad symbol group window")
{
    SplitString(extra1.c_str(), allowedKinds, L',');
    // Passes notify as true even for this first value, and only after allowedKinds has been
    // filled.
    SetText(value, true, true);
}
