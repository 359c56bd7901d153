#pragma once

// "Print" of the photo program: the printer-side page settings only (orientation, one sheet or
// N x M sheets, quality, black and white, crop marks) before the platform's print dialog. The
// scale, drawing size, lot and grid keep their values and the design is not marked modified.
#include "plan/print/PrintPageDlg.h"

class ZezavPrintDlg : public PrintPageDlg
{
public:
    enum : int
    {
        kDialogId = 4387,
    };

    ZezavPrintDlg();
    ~ZezavPrintDlg() override;

    void UpdateLayout() override;
    // The page controls' handlers and the paper line are the shared ones of both print dialogs.
    using PrintPageDlg::OnKillFocusSheetsHigh;
    using PrintPageDlg::OnKillFocusSheetsWide;
    using PrintPageDlg::OnMonochrome;
    using PrintPageDlg::OnOrientation;
    using PrintPageDlg::OnPrinter;
    using PrintPageDlg::UpdatePaperText;

    int outputMode = 0; // 0 one sheet, 1 fit to N x M

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;
    // Cancel takes back the orientation and black and white written at each click.
    using PrintPageDlg::OnCancel;
};
