#pragma once

// "Print" of the photo program: the printer-side page settings only (orientation, one sheet or
// N x M sheets, quality, black and white, crop marks) before the platform's print dialog. The
// scale, drawing size, lot and grid keep their values and the design is not marked modified.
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

class ZezavPrintDlg : public BaseDialog
{
public:
    enum : int
    {
        kDialogId = 4387,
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

    ZezavPrintDlg();
    ~ZezavPrintDlg() override;

    void OnPrinter();
    void OnKillFocusSheetsWide();
    void OnKillFocusSheetsHigh();
    void OnOrientation();
    void OnMonochrome();
    void UpdateLayout();
    void UpdatePaperText();

    int outputMode = 0; // 0 one sheet, 1 fit to N x M
    int sheetsWide = 1;
    int sheetsHigh = 1;
    int orientationIndex = 0;
    int openingOrientation = 1;
    bool monochrome = false;
    bool cropMarks = true;
    int quality = 2;
    PrintLayout preview;
    ComboBox qualityList;
    OrientationIcon icon;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code) override;

private:
    void ClampSheets(int& sheets);

    bool m_openingMonochrome = false;
    Groupbox m_orientationGroup, m_optionsGroup, m_outputGroup;
    Static m_byLabel, m_sheetsLabel, m_qualityLabel, m_placeholder, m_paperLabel, m_paperText, m_countLabel,
        m_countText;
    RadioButton m_portrait, m_landscape, m_oneSheet, m_fit;
    Checkbox m_monochrome, m_cropMarks;
    NotifyEdit m_sheetsWide, m_sheetsHigh;
    Button m_ok, m_cancel, m_help, m_printer;
};
