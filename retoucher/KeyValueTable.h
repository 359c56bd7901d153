#pragma once

// key = value lines in file order, read through the file system (loose or packed); the
// interface theme's colours are read with it.
#include "document/KeyValueFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace retoucher {

class KeyValueTable
{
public:
    using Pair = KeyValueFile::Entry;

    // Appends the file's pairs: blank lines and "//" comments skipped, key and value trimmed.
    // False when the file cannot be opened or a line has no "=" (the pairs before it stay).
    bool Read(const std::wstring& path);
    // The first pair of the key in any letter case.
    const Pair* Find(const std::wstring& key) const;
    // The value as a decimal integer; false (value the default) when the key is missing or its
    // value is no number.
    bool GetInt(const std::wstring& key, int32_t& value, int32_t defaultValue) const;
    // "r, g, b" as a COLORREF (0x00BBGGRR), channels limited to 0..255; the default when the
    // key is missing or the value is not three numbers.
    uint32_t GetColor(const std::wstring& key, uint32_t defaultColor) const;

    const std::vector<Pair>& Pairs() const { return m_file.Entries(); }

private:
    KeyValueFile m_file;
};

} // namespace retoucher
