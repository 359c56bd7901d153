// Any bytes handed over as an XLSX workbook load or fail cleanly, and never keep more cells
// than the limit.
#include "platform/sheet/SheetBook.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SheetBook book;
    if (book.LoadXlsx(data, size)) {
        size_t cells = 0;
        for (const auto& [row, columns] : book.Rows())
            cells += columns.size();
        if (cells > SheetBook::kMaxCells || book.ColumnEnd() > SheetBook::kMaxColumns)
            std::abort();
    }
    return 0;
}
