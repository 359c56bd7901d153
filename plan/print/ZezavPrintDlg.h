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

    int outputMode = 0; // 0 one sheet, 1 fit to N x M

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;
};
