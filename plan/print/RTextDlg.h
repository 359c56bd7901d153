#pragma once

// "Edit text": the modal dialog in which the user types and formats a rich text (plan texts,
// 3D texts, labels and the panels' rich-text rows): a rich edit with a font list, bold, italic,
// underline and strikethrough toggles, a colour swatch and three alignment toggles. It takes the
// text in its text form (RText::ToString) and hands it back in the same form after OK.
#include "platform/window/Dialog.h"
#include "platform/window/RichEditWnd.h"
#include "ui/Button.h"
#include "ui/ColorWindow.h"
#include "ui/FontComboBox.h"
#include "ui/Toggle.h"

#include <cstdint>
#include <string>

class RTextDlg : public Dialog
{
public:
    static constexpr int kEditId = 3065, kFontId = 4446, kColorId = 3094;
    static constexpr int kBoldId = 4, kItalicId = 5, kUnderlineId = 10140, kStrikeId = 10139;
    static constexpr int kLeftId = 6, kCenterId = 9760, kRightId = 10141;

    // The opener's text form; showAlignment shows the alignment toggles (and keeps the text's
    // alignment), allowEmpty lets an empty text be confirmed.
    RTextDlg(std::wstring text, bool showAlignment, bool allowEmpty);
    ~RTextDlg() override;

    // The dialog modal over the owner with the text form; false when cancelled, else the edited
    // text form in richText.
    static bool Run(Wnd* owner, std::wstring& richText, bool showAlignment, bool allowEmpty);

    // The toggles, swatch, font list and OK follow the selection's format and the text.
    void UpdateControls();
    // Flips the effect (bold 1, italic 2, underline 4, strikethrough 8) on the selection.
    void ToggleEffect(uint32_t effect);
    void OnFontChange();
    void OnColor();
    void SetAlignment(int alignment);
    void Layout();

    RichEditWnd& Edit() { return richEdit; }
    FontComboBox& FontList() { return fontCombo; }
    ColorWindow& Swatch() { return colorSwatch; }
    Toggle& EffectToggle(uint32_t effect);
    Toggle& AlignmentToggle(int alignment);
    Button& OkButton() { return okButton; }

    // Its low 24 bits are the colour the colour chooser opens with.
    uint32_t defaultColor = 0xFF000000u;
    // In: the text form to edit; out after OK: the edited text form.
    std::wstring text;
    bool showAlignment = true;
    bool allowEmpty = false;
    // The text's flag stored after its alignment; not shown, handed back unchanged.
    bool keptFlag = false;
    // The digits typed with Alt held (at most 4).
    int32_t altCount = 0;
    wchar_t altDigits[5] = {};

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnSize(int cx, int cy) override;
    void OnGetMinMaxInfo();
    bool OnCommand(int id, int code) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    bool PreTranslateMessage(WndMessage& message) override;
    Color BackgroundColor() const override;

private:
    void FillEdit();
    // Alt with number-pad digits types a character by its code; true when the message is used.
    bool HandleAltCode(const WndMessage& message);
    bool m_altHeld = false;
    RichEditWnd richEdit;
    FontComboBox fontCombo;
    ColorWindow colorSwatch;
    Toggle boldToggle{true, false}, italicToggle{true, false}, underlineToggle{true, false}, strikeToggle{true, false};
    Toggle leftToggle{true, false}, centerToggle{true, false}, rightToggle{true, false};
    Button okButton, cancelButton;
};
