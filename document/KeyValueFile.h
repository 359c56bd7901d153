#pragma once

// A flat list of key=value lines read in any order (themes, effect descriptions, presets).
// Read through the file system, so the file may lie loose or in a package; written as UTF-16.
#include <cstdint>
#include <string>
#include <vector>

class KeyValueFile
{
public:
    struct Entry
    {
        std::wstring key;
        std::wstring value;
    };

    // Appends the file's entries; false when the file is missing or a line has no "=" (the
    // entries before it stay). Lines starting with "//" and empty lines are skipped.
    bool Read(const std::wstring& path);
    // UTF-16 with byte-order mark, one "key=value" line per entry ending in CR LF. The file is
    // replaced only when complete; false, with the old file as it was, when any step fails.
    bool Write(const std::wstring& path) const;
    // The first entry of the key in any letter case.
    const Entry* Find(const std::wstring& key) const;

    void Add(const std::wstring& key, const std::wstring& text);
    void AddFloat(const std::wstring& key, float number);
    void AddInt(const std::wstring& key, int32_t number);
    void AddUnsigned(const std::wstring& key, uint32_t number);
    void AddFlag(const std::wstring& key, bool flag);

    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};
