#pragma once

// "Line Style": one plan line style's type, width, corner kind and colour, with Copy and Paste of
// the whole style through the clipboard. Fields a multi-selection marks as mixed stay mixed
// unless the user sets them.
#include "core/LineStyle.h"
#include "ui/BaseDialog.h"
#include "ui/BitmapComboBox.h"
#include "ui/Button.h"
#include "ui/ColorWindow.h"
#include "ui/ComboBox.h"
#include "ui/Static.h"

class LineStyleDlg : public BaseDialog
{
public:
    static constexpr int kTypeId = 3415, kWidthId = 3330, kCornerId = 3101, kColorId = 3094;
    static constexpr int kCopyId = 7247, kPasteId = 7248;
    static constexpr int kHelpTopic = 638;

    // A copy of the style; allowNone offers "No Line" (type 0).
    LineStyleDlg(const LineStyle& style, bool allowNone);
    ~LineStyleDlg() override;

    // The dialog modal over the owner; false when cancelled, else the chosen style.
    static bool Run(Wnd* owner, LineStyle& style, bool allowNone);

    void OnTypeChosen();
    void OnWidthChosen();
    void OnCornerChosen();
    void OnColor();
    void CopyStyle();
    void PasteStyle();
    // The swatch, width and corner follow the type; Paste follows the clipboard.
    void UpdateControls();
    // The width's preset, or the last entry showing a custom width; nothing for a mixed width.
    void SelectWidth();

    BitmapComboBox& TypeList() { return m_type; }
    BitmapComboBox& WidthList() { return m_width; }
    ComboBox& CornerList() { return m_corner; }
    ColorWindow& Swatch() { return m_color; }
    Button& PasteButton() { return m_paste; }

    LineStyle style;
    bool allowNone = false;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int code) override;

private:
    void FillWidths();
    void FillTypes();
    void FillCorners();
    void ShowStyle();
    Static m_typeLabel, m_widthLabel, m_cornerLabel, m_colorLabel;
    BitmapComboBox m_type, m_width;
    ComboBox m_corner;
    ColorWindow m_color;
    Button m_ok, m_cancel, m_help, m_copy, m_paste;
};
