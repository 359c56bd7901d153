#pragma once

// "Page Setup": how the plan is laid onto printer paper and how large the design's ground is.
// The print scale, the drawing size (the virtual sheet carrying the whole plan, in paper inches)
// and the lot size are tied: a new scale keeps the lot, a new drawing size moves the lot, a new
// lot moves the drawing size. The dialog works on the portrait form of the sizes and swaps them
// wherever it shows or stores them as laid on a landscape page. OK stores the page settings and
// sizes the terrain to the lot.
#include "plan/print/PrintPageDlg.h"

struct SizeEntry;

class PageSetup : public PrintPageDlg
{
public:
    enum : int
    {
        kDialogId = 4361,
        kDrawingGroup = 4363,
        kPrintScaleList = 3099,
        kDrawingSizeList = 3098,
        kLotSizeList = 3100,
        kGridCheck = 3145,
        kUseScaleRadio = 4359,
        kHelpTopic = 761,
        kCustomScaleString = 7045,
        kCustomSizeString = 7046,
        kLotChanged = 9, // the terrain's lot changed (Scene::Notify)
    };
    static constexpr float kMinLot = 120, kMaxLot = 36000;

    explicit PageSetup(Wnd* parent);
    ~PageSetup() override;

    // The list handlers and the others the controls run.
    void OnPrintScaleChange();
    void OnDrawingSizeChange();
    void OnLotSizeChange();

    void FillPrintScaleList();
    void SelectPrintScale();
    void SelectDrawingSize();
    void UpdateLayout() override;
    void ComputeLotSize();

    // The texts the dialog writes.
    std::wstring CustomScaleText() const;
    std::wstring CustomDrawingText() const;
    std::wstring LotText() const;

    float paperLength = 1;
    float designLength = 120;
    float drawing[2] = {25, 25}; // portrait form
    float lot[2] = {3000, 3000}; // portrait form
    int outputMode = 1; // 0 at the print scale, 1 one sheet, 2 fit to N x M
    bool grid = false;
    ComboBox printScaleList, drawingSizeList, lotSizeList;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;
    bool OnCommand(int id, int code) override;

private:
    bool PortraitSetting() const;
    const std::vector<SizeEntry>& ScaleTable() const;
    const std::vector<SizeEntry>& LotTable() const;
    // The drawing follows the lot at the scale (no clamp).
    void DrawingFromLot();

    Groupbox m_drawingGroup;
    Static m_note, m_scaleLabel, m_drawingLabel, m_lotLabel;
    RadioButton m_useScale;
    Checkbox m_grid;

public:
    // Held once by the family's base; this class answers to the same names.
    using PrintPageDlg::OnKillFocusSheetsHigh;
    using PrintPageDlg::OnKillFocusSheetsWide;
    using PrintPageDlg::OnMonochrome;
    using PrintPageDlg::OnOrientation;
    using PrintPageDlg::OnPrinter;
    using PrintPageDlg::UpdatePaperText;

protected:
    // Held once by the family's base; this class answers to the same name.
    using PrintPageDlg::OnCancel;
};

// The default printer's paper as the print dialogs name it: empty without a printer, the name of
// the listed paper within 0.1 in of its page, else its width and height.
std::wstring PrinterPaperText();
// The orientation buttons and the printer set-up write the page's orientation at once: the
// Portrait setting and the default printer's orientation (index 0 portrait, 1 landscape).
void WritePageOrientation(int orientationIndex);
