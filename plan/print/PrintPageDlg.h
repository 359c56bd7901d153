#pragma once

// What the two print dialogs share: the printer-side page settings (orientation, one sheet or N x
// M sheets, quality, black and white, crop marks), their controls and handlers, the preview of
// the sheets and the printer's paper. The orientation and black and white are written at each
// click and taken back by Cancel. Where the dialogs differ (the output modes, the drawing shown,
// what the printer set-up writes back), each says so through its own members.
#include "plan/print/OrientationIcon.h"
#include "plan/print/PrintLayout.h"
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ComboBox.h"
#include "ui/Groupbox.h"
#include "ui/NotifyEdit.h"
#include "ui/RadioButton.h"
#include "ui/Static.h"

class Settings;

class PrintPageDlg : public BaseDialog
{
public:
    enum : int
    {
        kOrientationGroup = 3184,
        kPortraitRadio = 4366,
        kLandscapeRadio = 4367,
        kOrientationIcon = 4368,
        kOptionsGroup = 3183,
        kMonochromeCheck = 3144,
        kCropMarksCheck = 3146,
        kOutputGroup = 3190,
        kOneSheetRadio = 4360,
        kFitRadio = 4361,
        kSheetsWideEdit = 4362,
        kSheetsHighEdit = 3085,
        kQualityList = 4369,
        kPreviewPlace = 4365,
        kPaperText = 3079,
        kSheetCountText = 3080,
        kPrinterButton = 900,
        kPortraitIcon = 5202,
        kLandscapeIcon = 5203,
    };

    // Where a dialog lays out the shared controls.
    struct Layout
    {
        Rect orientationGroup, portrait, landscape, icon;
        Rect fit, sheetsWide, by, sheetsHigh, sheetsLabel, qualityLabel, qualityList;
        Rect preview, paperLabel, paperText, countLabel, countText;
        Rect ok, cancel, help, printer;
        const wchar_t* printerText;
    };

    PrintPageDlg(int width, int height, const std::wstring& title);
    ~PrintPageDlg() override;

    void OnKillFocusSheetsWide();
    void OnKillFocusSheetsHigh();
    void OnOrientation();
    void OnMonochrome();
    void OnPrinter();
    virtual void UpdateLayout() = 0;
    void UpdatePaperText();
    int OrientationIconId() const { return orientationIndex == 0 ? kPortraitIcon : kLandscapeIcon; }

    int sheetsWide = 1;
    int sheetsHigh = 1;
    int orientationIndex = 0;
    int openingOrientation = 1; // the printer's, for Cancel
    bool monochrome = false;
    bool cropMarks = true;
    int quality = 2;
    PrintLayout preview;
    ComboBox qualityList;
    OrientationIcon icon;

protected:
    // The shared settings as the design and the printer hold them.
    void LoadPageSettings();
    // The orientation group; the fit row, sheet count and quality of the output group; the
    // preview, the paper and count lines and the buttons.
    void CreateOrientationControls(const Layout& layout);
    void CreateFitControls(const Layout& layout);
    void CreatePreviewAndButtons(const Layout& layout);
    // The exchange of the shared controls after the output mode's, ending in UpdateLayout.
    void ExchangePageSettings(DataExchange& dx);
    void EnableSheetEdits(bool enable);
    // The preview fitted or at scale, on one sheet or on the N x M the dialog holds; then the
    // count of sheets and the orientation's icon.
    void ShowSheets(bool fit, bool oneSheet);
    void ShowSheetCount();
    // An output-mode radio button: its click, then the exchange that takes the mode.
    bool OnOutputRadio(int id, int code);
    // OK's own validation; true when the dialog ended accepted.
    bool Accepted();
    void StorePageSettings(Settings& s) const;

    bool OnCommand(int id, int code) override;
    void OnCancel() override;

    // The printer set-up writes its orientation back into the design's Portrait setting too.
    bool m_printerWritesPortrait = false;
    bool m_openingMonochrome = false;
    Groupbox m_orientationGroup, m_optionsGroup, m_outputGroup;
    Static m_byLabel, m_sheetsLabel, m_qualityLabel, m_placeholder, m_paperLabel, m_paperText, m_countLabel,
        m_countText;
    RadioButton m_portrait, m_landscape, m_oneSheet, m_fit;
    Checkbox m_monochrome, m_cropMarks;
    NotifyEdit m_sheetsWide, m_sheetsHigh;
    Button m_ok, m_cancel, m_help, m_printer;

private:
    void ClampSheets(int& sheets);
};
