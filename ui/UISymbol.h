#pragma once

// A plan symbol row: the symbol's thumbnail and the picture options button, which only a
// picture symbol needs (a symbol file has no picture to adjust).
#include "ui/UIResourceRow.h"

#include <memory>

class TextureOptionsButton;

class UISymbol : public UIResourceRow
{
public:
    UISymbol(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
             const std::wstring& extra1, const std::wstring& extra2, int number);
    ~UISymbol() override;

    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    void Enable(bool enable) override;

    // The catalog's symbol thumbnail; installed by the program (a plain thumbnail without it).
    static inline std::unique_ptr<PreviewWindow> (*makeThumbnail)() = nullptr;

    std::unique_ptr<TextureOptionsButton> options;

protected:
    Wnd* Options() override;
    void OnThumbnailClick() override;
    void OnRightClick(Point point) override;
    void OnSetValue(const std::wstring& text, bool isFinal) override;
};
