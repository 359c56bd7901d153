// Underlay documents come from users' files and from designs: a damaged PDF must open as
// nothing or draw into its picture without reading outside its bytes or ending the program.
#include "platform/draw/DrawBitmap.h"
#include "platform/pdf/PdfDocument.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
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
