// Price list files are shared between users and price list lines arrive inside designs: any
// bytes must read without harm, and a list that reads must write and read back the same.
#include "core/Log.h"
#include "document/DynMemStream.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/fuzz/FuzzHome.h"
#include "plan/print/MatList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
std::vector<uint8_t> Written(const MatList& list)
{
    DynMemStream stream;
    stream.growOnSeek = true;
    if (!list.WritePriceList(stream))
        std::abort();
    return stream.Bytes();
}

void CheckWritesBack(const MatList& list)
{
    const std::vector<uint8_t> first = Written(list);
    MemStream stream;
    stream.Attach(first.data(), first.size(), TextEncoding::Raw);
    MatList again;
    again.ReadPriceList(stream);
    if (Written(again) != first)
        std::abort();
    // What the material list does with a price list: rows take their prices, totals follow.
    MatList built;
    built.AddItem(again, 6110, 6111, L"", 12.0f, 0, 0);
    built.Sort();
    built.ComputeTotals();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    const std::filesystem::path file = FuzzHome() / "input.lst";
    WriteFuzzFile(file, data, size);

    MatList fromFile;
    if (fromFile.LoadPriceListFile(FromNativePath(file.string())))
        CheckWritesBack(fromFile);

    // The lines after "[PriceList]" in a design document.
    MemStream stream;
    stream.Attach(data, size, TextEncoding::Raw);
    MatList fromDesign;
    fromDesign.ReadPriceList(stream);
    CheckWritesBack(fromDesign);
    return 0;
}
