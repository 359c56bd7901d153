#pragma once

#include <string>

enum class XlsVerdict
{
    Fits,
    Damaged,
    TooLarge
};

// FreeXL reads an XLS workbook believing the counts, lengths and chains it declares. This walks
// the file as FreeXL will, on the same bytes, bounded by the file's size, so that a damaged one
// is refused before FreeXL makes room for, loses or counts what it declares.
class XlsScan
{
public:
    // Fits where FreeXL reads the file (or refuses it) in bounded memory and time.
    static XlsVerdict Check(const std::string& path);
};
