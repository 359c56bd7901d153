#pragma once

// The program's user-visible texts, addressed by number. Each program keeps its table as data
// (resources/<program>/strings.txt beside the programs): UTF-8 lines "number<TAB>text" in
// which \n, \t and \\ stand for a line feed, a tab and a backslash; "#" starts a comment line.
// The table is loaded once at start-up; a text asked for before that loads the designer's.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class StringTable
{
public:
    // Replaces the table by the file's texts; false (and a log line) when it cannot be read.
    static bool Load(const std::filesystem::path& file);
    // Loads resources/<program>/strings.txt from beside the executable or, for tests run from
    // the build tree, below $SODWICK_SOURCE_DIR.
    static bool LoadProgram(std::string_view program);
    static std::filesystem::path FindProgramFile(std::string_view program);
    // A file of the program's resources (resources/<program>/<file>), looked for where
    // FindProgramFile looks; the place beside the executable when it is nowhere.
    static std::filesystem::path FindProgramResource(std::string_view program, std::string_view file);

    // The text of the number; a missing text is empty and logged (once per number).
    static const std::wstring& Text(uint32_t id);
    static bool Has(uint32_t id);

    // Reads the table's text form (for the loader and its tests); problems are logged with the
    // source name and line.
    static bool Parse(std::string_view content, std::string_view sourceName);
};

// Short form used wherever a text is loaded by number.
inline const std::wstring& LoadStr(uint32_t id) { return StringTable::Text(id); }
