#include "platform/pdf/PdfTrial.h"

#include "platform/draw/DrawBitmap.h"
#include "platform/pdf/PdfDocument.h"

#include <vector>

bool PdfPageReadsAndDraws(const PdfDocument& document, int page)
{
    float w = 0, h = 0;
    if (!document.PageSize(page, w, h))
        return false;
    // Small, so that the toolkit converts the picture on the calling thread: a forked child has
    // none of the parent's worker threads to hand a larger one to.
    DrawBitmap picture(200, 200);
    const float whole[4] = {0, 0, 1, 1};
    return !picture.IsNull() && document.RenderPart(page, whole, picture);
}

ChildResult TryPdfInChild(const uint8_t* bytes, size_t size, int page, int timeoutMs,
                          size_t memoryBytes)
{
    if (!bytes || size == 0)
        return ChildResult::Failed;
    return RunInChildProcess(
        [bytes, size, page] {
            PdfDocument trial;
            return trial.LoadData(std::vector<uint8_t>(bytes, bytes + size)) &&
                   PdfPageReadsAndDraws(trial, page);
        },
        timeoutMs, memoryBytes);
}
