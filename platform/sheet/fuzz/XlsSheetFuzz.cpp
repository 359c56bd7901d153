// Any file handed over as an XLS workbook loads or fails cleanly.
#include "platform/sheet/SheetBook.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Load takes a path, so the bytes go through one file, rewritten on each call; the process id
    // keeps parallel runs apart.
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("sodwick-xls-fuzz-" + std::to_string(getpid()) + ".xls");
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    const bool written = std::fwrite(data, 1, size, f) == size;
    // fclose writes out what is still buffered, so it too must succeed before loading.
    if (std::fclose(f) == 0 && written) {
        SheetBook book;
        (void)book.Load(path.string(), false);
    }
    std::filesystem::remove(path);
    return 0;
}
