#pragma once

// One picture file on one sheet: fitted to the printable area and centred.
#include "platform/print/PrinterDC.h"

#include <string>

// Where a picture of pw x ph lands on a printable area of horzRes x vertRes device pixels:
// fitted, centred, the size made even.
print::LogicalRect FitPrintedPicture(int pw, int ph, int horzRes, int vertRes);

class PrintBitmap
{
public:
    PrintBitmap(print::PrinterDC* dc, const std::wstring& path);
    virtual ~PrintBitmap();

    void Print(const std::wstring& jobName);

private:
    print::PrinterDC* m_dc;
    std::wstring m_path;
};
