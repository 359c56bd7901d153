#pragma once

// The resource rows with a picture options button (textures, symbols, light profiles): the
// button right of the thumbnail, enabled with the row, its menu on a right click.
#include "ui/UIResourceRow.h"

#include <memory>

class TextureOptionsButton;

class UIOptionsRow : public UIResourceRow
{
public:
    ~UIOptionsRow() override;

    // A path of the plain kind (nothing to adjust) hides the button.
    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    void Enable(bool enable) override;

    std::unique_ptr<TextureOptionsButton> options;

protected:
    // plainKind: the file kind that needs no button, -1 for none (the button always stays).
    UIOptionsRow(UIControl* parentControl, int propertyId, const std::wstring& caption, const std::wstring& extra1,
                 const std::wstring& extra2, int number, int style, int plainKind,
                 std::unique_ptr<PreviewWindow> preview, const wchar_t* failureText);
    Wnd* Options() override;
    // Runs the button's "Change..." while the row is enabled (also while the button is hidden).
    void OnThumbnailClick() override;
    void OnRightClick(Point point) override;

    int plainKind = -1;
};
