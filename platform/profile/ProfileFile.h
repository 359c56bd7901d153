#pragma once

// A per-user profile: named sections of typed values (32-bit integers, texts, byte blocks) kept
// in one INI file. It stands in for the registry key of a program below the user's key, so
// key and section names compare without regard to (ASCII) case, every write reaches the file at
// once, and a value reads back exactly as written: texts keep commas, "=", line breaks and
// non-ASCII characters, byte blocks keep their exact length.
//
// File form (UTF-8):   [Section]
//                      Name=text with \\ \n \r \t escapes      (a leading "@" is doubled)
//                      Name=42                                 (integers in decimal)
//                      Name=@hex:0a0b0c                        (byte blocks)
// Texts here are UTF-8; the layer knows nothing of the programs that use it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ProfileFile
{
public:
    explicit ProfileFile(std::filesystem::path path);

    // $XDG_CONFIG_HOME (default ~/.config) / maker / program / "profile.ini".
    static std::filesystem::path UserProfilePath(std::string_view maker, std::string_view program);

    const std::filesystem::path& Path() const { return m_path; }

    // Readers give nothing when the value is missing or has the wrong form (an integer reader
    // accepts a decimal text in the 32-bit signed or unsigned range; the bits are returned).
    std::optional<int32_t> GetInt(std::string_view section, std::string_view key) const;
    std::optional<std::string> GetString(std::string_view section, std::string_view key) const;
    std::optional<std::vector<uint8_t>> GetBinary(std::string_view section,
                                                  std::string_view key) const;
    bool Contains(std::string_view section, std::string_view key) const;

    // Writers create the folder and replace the file atomically; false when the names are not
    // valid (empty, or holding "=", "[", "]" or a line break) or the file cannot be written. A
    // value the file cannot take still reads back from this object until the file changes on
    // disk: a home that cannot be written keeps the settings for the run.
    bool WriteInt(std::string_view section, std::string_view key, int32_t value);
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteBinary(std::string_view section, std::string_view key, const void* data,
                     size_t size);
    bool Remove(std::string_view section, std::string_view key);

    // While a batch is open the file is checked on disk once, at the first read: a reader of
    // hundreds of values sees one state of the file and asks the disk once, not twice a value.
    // Writes always start from the file as it is on disk. Batches nest.
    void BeginBatch() const { ++m_batchDepth; }
    void EndBatch() const
    {
        if (m_batchDepth > 0 && --m_batchDepth == 0)
            m_batchChecked = false;
    }

private:
    struct Entry
    {
        std::string key;
        std::string raw; // the value as it stands in the file, escapes included
    };
    struct Section
    {
        std::string name;
        std::vector<Entry> entries;
    };

    Section* FindSection(std::string_view name) const;
    const std::string* FindRaw(std::string_view section, std::string_view key) const;
    bool WriteRaw(std::string_view section, std::string_view key, std::string raw);
    void Refresh() const;
    void ReloadFromDisk() const; // for writers: whatever a batch has seen
    void Parse(std::string_view text) const;
    bool Save() const;
    bool Store() const; // Save, noting whether the file holds what this object does

    std::filesystem::path m_path;
    // The file is read again whenever it changed on disk, so two programs sharing the profile
    // see each other's writes, as they would in the registry.
    mutable std::vector<Section> m_sections;
    mutable int64_t m_loadedTime = 0; // nanoseconds of the file's modification time
    mutable uintmax_t m_loadedSize = static_cast<uintmax_t>(-1);
    mutable int m_batchDepth = 0;
    mutable bool m_batchChecked = false;
    // Values written that the file could not take (a read-only or full home): they stay for the
    // run while the file on disk is the one they were written over.
    mutable bool m_unsaved = false;
};
