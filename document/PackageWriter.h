#pragma once

// Builds a data package: entries are collected in memory and written in one forward pass
// (header, records and names, then the data in entry order).
#include <cstdint>
#include <string>
#include <vector>

class DataStream;

class PackageWriter
{
public:
    // Kinds the system writes: 0 for resource descriptions (".inf"), 2 for every other file.
    static uint8_t KindOf(const std::wstring& name);

    // Adds a file under its relative name; scramble stores its bytes scrambled.
    void Add(const std::wstring& name, const uint8_t* bytes, uint32_t size, bool scramble);
    // Adds bytes exactly as another package stores them (scrambled says whether they are).
    void AddStored(const std::wstring& name, std::vector<uint8_t> storedBytes, bool scrambled);

    // Writes the package at the stream's position; offsets count from its header. Large
    // packages, or force64, use 64-bit data offsets.
    bool Write(DataStream& out, bool force64 = false) const;

    size_t Count() const { return m_entries.size(); }

private:
    struct Entry
    {
        std::wstring name;
        std::vector<uint8_t> stored;
        uint8_t kind;
        bool scrambled;
    };
    std::vector<Entry> m_entries;
};
