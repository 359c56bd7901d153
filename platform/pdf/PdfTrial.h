#pragma once

// A PDF from outside is read, and a page of it drawn small, in a child process before the program
// opens it: a crafted document can keep the PDF library reading for good, take all the memory or
// end the process, and the trial is where that happens instead.
#include "platform/tasks/ChildProcess.h"

#include <cstddef>
#include <cstdint>

class PdfDocument;

// The page's size read and the whole page drawn into a small picture; false when either fails.
bool PdfPageReadsAndDraws(const PdfDocument& document, int page);

// The bytes read as a PDF and the page read and drawn (PdfPageReadsAndDraws) in a child that is
// ended after timeoutMs or when it takes more than memoryBytes.
ChildResult TryPdfInChild(const uint8_t* bytes, size_t size, int page, int timeoutMs,
                          size_t memoryBytes);

// Whether the program may open the PDF after its trial: the child answered in time, whether it
// could read the PDF or not. A child that could not be started proved nothing, so the PDF is not
// opened then either.
inline bool PdfMayBeOpened(ChildResult trial)
{
    return trial == ChildResult::Done || trial == ChildResult::Failed;
}
