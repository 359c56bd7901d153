/*
 * Prints a byte count in binary units with one decimal: 1572864 bytes read "1.5 MB", while
 * 1048575, one short of a megabyte, stays a plain number.
 */
#include "core/FormatByteSize.h"

#include <cstdio>

std::string FormatByteSize(uint64_t bytes)
{
    char text[32];
    if (bytes >= 1024ull * 1024 * 1024)
        std::snprintf(text, sizeof text, "%.1f GB", double(bytes) / (1024.0 * 1024 * 1024));
    else if (bytes >= 1024ull * 1024)
        std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / (1024.0 * 1024));
    else
        std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(bytes));
    return text;
}
