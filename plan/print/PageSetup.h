#pragma once

// "Page Setup": how the plan is laid onto printer paper and how large the design's ground is.
// The print scale, the drawing size (the virtual sheet carrying the whole plan, in paper inches)
// and the lot size are tied: a new scale keeps the lot, a new drawing size moves the lot, a new
// lot moves the drawing size. The dialog works on the portrait form of the sizes and swaps them
// wherever it shows or stores them as laid on a landscape page. OK stores the page settings and
// sizes the terrain to the lot.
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

struct SizeEntry;

class PageSetup : public BaseDialog
{
public:
    enum : int
    {
        kDialogId = 4361,
        kDrawingGroup = 4363,
        kPrintScaleList = 3099,
        kDrawingSizeList = 3098,
        kLotSizeList = 3100,
        kOrientationGroup = 3184,
        kPortraitRadio = 4366,
        kLandscapeRadio = 4367,
        kOrientationIcon = 4368,
        kOptionsGroup = 3183,
        kMonochromeCheck = 3144,
        kGridCheck = 3145,
        kCropMarksCheck = 3146,
        kOutputGroup = 3190,
        kUseScaleRadio = 4359,
        kOneSheetRadio = 4360,
        kFitRadio = 4361,
        kSheetsWideEdit = 4362,
        kSheetsHighEdit = 3085,
        kQualityList = 4369,
        kPreviewPlace = 4365,
        kPaperText = 3079,
        kSheetCountText = 3080,
        kPrinterButton = 900,
        kHelpTopic = 761,
        kCustomScaleString = 7045,
        kCustomSizeString = 7046,
        kPortraitIcon = 5202,
        kLandscapeIcon = 5203,
        kLotChanged = 9, // the terrain's lot changed (Scene::Notify)
    };
    static constexpr float kMinLot = 120, kMaxLot = 36000;

    explicit PageSetup(Wnd* parent);
    ~PageSetup() override;

    // The list handlers and the others the controls run.
    void OnPrintScaleChange();
    void OnDrawingSizeChange();
    void OnLotSizeChange();
    void OnKillFocusSheetsWide();
    void OnKillFocusSheetsHigh();
    void OnOrientation();
    void OnMonochrome();
    void OnPrinter();

    void FillPrintScaleList();
    void SelectPrintScale();
    void SelectDrawingSize();
    void UpdateLayout();
    void UpdatePaperText();
    void ComputeLotSize();

    // The texts the dialog writes.
    std::wstring CustomScaleText() const;
    std::wstring CustomDrawingText() const;
    std::wstring LotText() const;
    int OrientationIconId() const { return orientationIndex == 0 ? kPortraitIcon : kLandscapeIcon; }

    float paperLength = 1;
    float designLength = 120;
    float drawing[2] = {25, 25}; // portrait form
    float lot[2] = {3000, 3000}; // portrait form
    int outputMode = 1;
    int sheetsWide = 1;
    int sheetsHigh = 1;
    int orientationIndex = 0;
    int openingOrientation = 1; // the printer's, for Cancel
    bool monochrome = false;
    bool grid = false;
    bool cropMarks = true;
    int quality = 2;
    PrintLayout preview;
    ComboBox printScaleList, drawingSizeList, lotSizeList, qualityList;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code) override;

private:
    bool PortraitSetting() const;
    const std::vector<SizeEntry>& ScaleTable() const;
    const std::vector<SizeEntry>& LotTable() const;
    // The drawing follows the lot at the scale (no clamp).
    void DrawingFromLot();
    void ClampSheets(int& sheets);

    Groupbox m_drawingGroup, m_orientationGroup, m_optionsGroup, m_outputGroup;
    OrientationIcon m_icon;
    bool m_openingMonochrome = false;
    Static m_note, m_scaleLabel, m_drawingLabel, m_lotLabel, m_byLabel, m_sheetsLabel, m_qualityLabel,
        m_placeholder, m_paperLabel, m_paperText, m_countLabel, m_countText;
    RadioButton m_portrait, m_landscape, m_useScale, m_oneSheet, m_fit;
    Checkbox m_monochrome, m_grid, m_cropMarks;
    NotifyEdit m_sheetsWide, m_sheetsHigh;
    Button m_ok, m_cancel, m_help, m_printer;
};

// The default printer's paper as the print dialogs name it: empty without a printer, the name of
// the listed paper within 0.1 in of its page, else its width and height.
std::wstring PrinterPaperText();
// The orientation buttons and the printer set-up write the page's orientation at once: the
// Portrait setting and the default printer's orientation (index 0 portrait, 1 landscape).
void WritePageOrientation(int orientationIndex);

// Integer data exchange of an edit: loading writes "%d"; saving refuses text that is not a whole
// number with the platform's message and keeps the value.
void ExchangeInteger(DataExchange& dx, int id, int& value);
