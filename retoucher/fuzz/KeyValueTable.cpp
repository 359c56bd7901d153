// Reads arbitrary bytes as a key=value table, and asks it for numbers and colours.
#include "retoucher/KeyValueTable.h"
#include "retoucher/fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring path = WriteFuzzInput("data/ui/theme.txt", data, size);
    retoucher::KeyValueTable table;
    table.Read(path);
    for (const auto& pair : table.Pairs()) {
        int32_t value = 0;
        table.GetInt(pair.key, value, 0);
        table.GetColor(pair.key, 0);
    }
    return 0;
}
