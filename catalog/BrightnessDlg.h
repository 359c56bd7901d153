#pragma once

// "Color and Brightness": how a picture texture is shown, its brightness, contrast, saturation
// and hue (-100 .. 100) and a tint, with a live preview of the picture, Copy and Paste of the
// five values, and, when the caller asks, every change reported at once.
#include "platform/draw/DrawBitmap.h"
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/ColorWindow.h"
#include "ui/NotifyEdit.h"
#include "ui/Slider.h"
#include "ui/Static.h"

#include <array>
#include <cstdint>
#include <string>

class BrightnessDlg : public BaseDialog
{
public:
    using ChangeCallback = void (*)(Wnd* data, const std::wstring& textureSpec);
    static constexpr int kResetId = 902, kCopyId = 7247, kPasteId = 7248, kTintId = 4396, kPreviewId = 3218;
    static constexpr int kHelpTopic = 634;
    // Brightness, contrast, saturation and hue: their sliders and edits.
    static constexpr std::array<int, 4> kSliderIds = {10408, 4391, 4393, 4395};
    static constexpr std::array<int, 4> kEditIds = {10410, 4392, 4394, 4397};

    // The texture reference's picture and values; the callback, when given, is told the texture
    // reference of every change with the data.
    BrightnessDlg(Wnd* parent, const std::wstring& textureSpec, ChangeCallback change, Wnd* callbackData);
    ~BrightnessDlg() override;

    // The dialog modal over the owner; false when it ended otherwise than with OK, else the
    // texture reference of its values in result.
    static bool Run(Wnd* owner, const std::wstring& textureSpec, ChangeCallback change, std::wstring& result);

    // Kind 2: the picture path and the five values.
    std::wstring GetTextureSpec() const;
    void OnReset();
    void OnCopy();
    // The values of a block on the clipboard; false when it holds none of 20 bytes.
    bool OnPaste() override;
    void OnTintClicked();
    void Refresh();
    void Apply();

    Slider& ValueSlider(int value) { return m_sliders[size_t(value)]; }
    NotifyEdit& ValueEdit(int value) { return m_edits[size_t(value)]; }
    Button& PasteButton() { return m_paste; }
    const DrawBitmap& PreviewPicture() const { return m_preview; }
    const DrawBitmap& SourcePicture() const { return m_source; }

    // Brightness, contrast, saturation, hue; the tint (red in the low byte, alpha high).
    std::array<int, 4> values{};
    uint32_t tint = 0;
    uint32_t defaultTint = 0;
    std::wstring path;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int code) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    void OnPaint(DrawContext& dc) override;

private:
    void OnEditLeft(int value);
    void ShowValues();
    // The values of the last apply; -1 at first, so that the first refresh applies.
    std::array<int, 4> m_applied{-1, -1, -1, -1};
    uint32_t m_appliedTint = uint32_t(-1);
    ChangeCallback m_change = nullptr;
    Wnd* m_callbackData = nullptr;
    Rect m_previewRect;
    DrawBitmap m_source, m_preview;
    std::array<Static, 5> m_labels;
    std::array<Slider, 4> m_sliders;
    std::array<NotifyEdit, 4> m_edits;
    ColorWindow m_tint;
    Button m_ok, m_cancel, m_help, m_reset, m_copy, m_paste;

public:
    // Held once by the family's base; this class answers to the same names.
    using BaseDialog::ShowHelp;
};
