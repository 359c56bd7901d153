// Underlay documents come from users' files and from designs: a damaged PDF must open as
// nothing or draw into its picture without reading outside its bytes or ending the program. As
// in the program, a PDF is opened only after a child read it and drew its page in time; the
// child's deadline lies well inside the fuzzer's limit for one input.
#include "platform/draw/DrawBitmap.h"
#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfTrial.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!PdfMayBeOpened(TryPdfInChild(data, size, 0, 2000, size_t(512) << 20)))
        return 0;
    PdfDocument pdf;
    if (!pdf.LoadData(std::vector<uint8_t>(data, data + size)))
        return 0;
    float width = 0, height = 0;
    (void)pdf.PageSize(0, width, height);
    DrawBitmap picture(64, 48);
    const float part[4] = {0.1f, 0.2f, 0.9f, 0.7f};
    (void)pdf.RenderPart(0, part, picture);
    (void)pdf.RenderPart(pdf.PageCount(), part, picture);
    return 0;
}
