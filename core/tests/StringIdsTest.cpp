// Every text number the program's code names must have its text in the designer's table: a
// missing one shows as an empty menu item, caption or message box. The numbers are gathered
// from the sources: literal arguments of the text loaders, and constants handed to them.
#include "core/StringTable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Where a number is a text number: the loaders, and the calls that take one and load it.
const char* const kLoaders[] = {"LoadStr(", "GetCommandText(", "LoadStringWithArg(", "StringTable::Has(",
                                "StringTable::Text(", "MessageBoxRes(", "ErrorBoxRes(", "FatalErrorRes(",
                                "PromptOnce("};

bool NamesALoader(const std::string& line)
{
    for (const char* loader : kLoaders)
        if (line.find(loader) != std::string::npos)
            return true;
    return false;
}

bool SkippedFolder(const fs::path& path)
{
    const std::string name = path.filename().string();
    // Build trees (build, build-lean, ...) hold generated sources, no texts of the program's own.
    return name == "tests" || name == "tests-gui" || name == "bench" || name == "fuzz" || name == "build" || name.rfind("build-", 0) == 0 ||
           name == "data" || name == "resources" || name == "scripts" || name == "platform" || name == "cmake" ||
           name == "retoucher" || // the picture editor's texts are its own table's

           (!name.empty() && name[0] == '.');
}

// Text numbers named by one source file, with their line for the report.
void CollectIds(const fs::path& file, std::map<uint32_t, std::string>& ids)
{
    static const std::regex literal(R"((?:LoadStr|StringTable::Has|StringTable::Text)\((\d{2,5})u?\))");
    static const std::regex commandText(R"(GetCommandText\([^,()]+,\s*(\d{2,5})u?\))");
    static const std::regex withArg(R"(LoadStringWithArg\((\d{2,5})u?,\s*(\d{1,5})u?\))");
    static const std::regex box(R"((?:MessageBoxRes|ErrorBoxRes|FatalErrorRes)\((\d{2,5})\b)");
    static const std::regex constant(R"(\b(k\w+)\s*=\s*(\d{3,5})u?\b(?!\.))");
    // A file's one-line helpers that load the text of their number argument (PatioText(6248)).
    static const std::regex wrapperDef(
        R"re((\w+)\((?:int|uint32_t|unsigned)\s+\w+\)\s*\{\s*return\s+[^;]*(?:StringTable::Text|LoadStr|L"#"))re");
    // A text reference "#9323" that a row's text stands for.
    static const std::regex reference(R"re(L"#(\d{3,5})")re");
    // A prompt answer: the numbers a prompt function returns or picks.
    static const std::regex promptAnswer(R"((?:return|\?|:|\bid\s*=)\s*(\d{3,5})\b)");
    // A view tab bar's params: the two tab texts' numbers.
    static const std::regex tabTexts(R"(L"%d,%d",\s*(\d{3,5}),\s*(\d{3,5})\))");
    // A tooltip row {command, text, help topic}.
    static const std::regex tooltipRow(R"(^\s*\{\d{3,5}, (\d{3,5}), \d+\},)");
    const bool tooltipTable = file.filename().string().find("Tooltip") != std::string::npos;
    std::vector<std::string> lines;
    {
        std::ifstream in(file);
        for (std::string text; std::getline(in, text);)
            lines.push_back(std::move(text));
    }
    // The helpers first: a call may come before the helper's line.
    std::vector<std::pair<std::string, std::regex>> wrapperCalls;
    for (const std::string& text : lines)
        if (text.find("return") != std::string::npos &&
            (text.find("Text(") != std::string::npos || text.find("LoadStr(") != std::string::npos ||
             text.find("L\"#\"") != std::string::npos)) {
            std::smatch match;
            if (std::regex_search(text, match, wrapperDef))
                wrapperCalls.emplace_back(match[1].str() + "(", std::regex("\\b" + match[1].str() + R"(\((\d{3,5})u?\))"));
        }
    std::map<std::string, uint32_t> constants;
    std::vector<std::string> loaderLines;
    bool inPromptText = false;
    for (size_t index = 0; index < lines.size(); ++index) {
        const std::string& line = lines[index];
        const std::string where = file.string() + ":" + std::to_string(index + 1);
        const auto collect = [&](const std::regex& pattern) {
            for (auto it = std::sregex_iterator(line.begin(), line.end(), pattern); it != std::sregex_iterator(); ++it)
                for (size_t group = 1; group < it->size(); ++group)
                    if ((*it)[group].matched && std::stoul((*it)[group]) != 0)
                        ids.emplace(uint32_t(std::stoul((*it)[group])), where);
        };
        for (const auto& [call, pattern] : wrapperCalls)
            if (line.find(call) != std::string::npos)
                collect(pattern);
        if (line.find("L\"#") != std::string::npos)
            collect(reference);
        if (line.find("%d,%d") != std::string::npos)
            collect(tabTexts);
        if (tooltipTable)
            collect(tooltipRow);
        // A tool's prompt is the text of the number its prompt functions answer.
        if (line.find("::GetPromptText(") != std::string::npos)
            inPromptText = true;
        if (inPromptText || line.find("GetPromptId()") != std::string::npos ||
            line.find("GetToolPromptId(") != std::string::npos)
            collect(promptAnswer);
        if (inPromptText && line == "}")
            inPromptText = false;
        if (line.find('=') != std::string::npos && line.find('k') != std::string::npos)
            for (auto it = std::sregex_iterator(line.begin(), line.end(), constant); it != std::sregex_iterator(); ++it)
                constants[(*it)[1]] = uint32_t(std::stoul((*it)[2]));
        if (!NamesALoader(line))
            continue;
        loaderLines.push_back(line);
        for (const std::regex* pattern : {&literal, &commandText, &withArg, &box})
            collect(*pattern);
    }
    // A constant counts where a loader's line names it (LoadStr(kUntitled), a ? kA : kB choice).
    const auto namesWord = [](const std::string& line, const std::string& word) {
        const auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        for (size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1))
            if ((at == 0 || !wordChar(line[at - 1])) && (at + word.size() >= line.size() || !wordChar(line[at + word.size()])))
                return true;
        return false;
    };
    for (const auto& [name, value] : constants) {
        for (const std::string& used : loaderLines)
            if (namesWord(used, name)) {
                ids.emplace(value, file.string() + " (" + name + ")");
                break;
            }
    }
}

} // namespace

namespace {

// The text numbers named by the sources below the folder, except the skipped folders.
std::map<uint32_t, std::string> CollectFolderIds(const fs::path& folder)
{
    std::map<uint32_t, std::string> ids;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory()) {
            if (SkippedFolder(it->path()))
                it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (ext == ".cpp" || ext == ".h")
            CollectIds(it->path(), ids);
    }
    return ids;
}

} // namespace

// Each way the code names a text is found: a form the scan misses lets a missing text through.
TEST(StringIds, ScanFindsEveryWayOfNamingAText)
{
    struct Case {
        const char* source;
        uint32_t id;
    };
    const Case cases[] = {
        {"auto t = LoadStr(6409);", 6409},
        {"auto t = StringTable::Text(6244u);", 6244},
        {"auto t = GetCommandText(2, 1510);", 1510},
        {"MessageBoxRes(7150, 0);", 7150},
        {"constexpr int kUntitled = 5203;\nauto t = LoadStr(kUntitled);", 5203},
        {"std::wstring RowText(int id) { return StringTable::Text(uint32_t(id)); }\nauto t = RowText(6321);", 6321},
        {"std::wstring Toggle(uint32_t id) { return L\"#\" + std::to_wstring(id); }\nauto t = Toggle(10010);", 10010},
        {"row.text = L\"#9323\";", 9323},
        {"int GetPromptId() const override { return canTransform ? 1706 : 1709; }", 1706},
        {"int GetPromptId() const override { return canTransform ? 1706 : 1709; }", 1709},
        {"void T::GetPromptText(std::wstring& text) const\n{\n    if (a)\n        id = 7227;\n}", 7227},
        {"std::swprintf(params, 32, L\"%d,%d\", 5104, 5105);", 5105},
    };
    const fs::path folder = fs::temp_directory_path() / ("string-ids-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(folder);
    for (const Case& c : cases) {
        const fs::path file = folder / "Named.cpp";
        {
            std::ofstream out(file, std::ios::trunc);
            out << c.source << "\n";
            ASSERT_TRUE(out.good());
        }
        std::map<uint32_t, std::string> ids;
        CollectIds(file, ids);
        EXPECT_TRUE(ids.count(c.id)) << c.id << " not found in: " << c.source;
    }
    // A tooltip table's rows name their texts in the second column; a number elsewhere is no text.
    {
        std::ofstream out(folder / "TooltipRows.cpp", std::ios::trunc);
        out << "const TooltipRow kRows[] = {\n    {1715, 9059, 621}, // Mirror\n};\nint width = 1280;\n";
    }
    std::map<uint32_t, std::string> ids;
    CollectIds(folder / "TooltipRows.cpp", ids);
    EXPECT_EQ(ids.count(9059), 1u);
    EXPECT_EQ(ids.count(1715), 0u);
    EXPECT_EQ(ids.count(1280), 0u);
    // A length limit beside a loader on one line is a number, not a text.
    {
        std::ofstream out(folder / "Limits.cpp", std::ios::trunc);
        out << "constexpr float kMaxElevation = 3600.0f;\nauto row = Row(kMaxElevation, StringTable::Text(6289));\n";
    }
    ids.clear();
    CollectIds(folder / "Limits.cpp", ids);
    EXPECT_EQ(ids.count(6289), 1u);
    EXPECT_EQ(ids.count(3600), 0u);
    fs::remove_all(folder);
}

TEST(StringIds, EveryTextNumberTheCodeNamesHasItsText)
{
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(StringTable::LoadProgram("designer"));
    const std::map<uint32_t, std::string> ids = CollectFolderIds(source);
    EXPECT_GT(ids.size(), 40u); // the scan finds the loaders at all
    for (const auto& [id, where] : ids)
        EXPECT_TRUE(StringTable::Has(id)) << id << " named at " << where;
}

TEST(StringIds, EveryTextNumberThePictureEditorNamesHasItsText)
{
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(StringTable::LoadProgram("retoucher"));
    std::map<uint32_t, std::string> ids;
    for (const auto& entry : fs::directory_iterator(fs::path(source) / "retoucher"))
        if (entry.is_regular_file())
            CollectIds(entry.path(), ids);
    for (const auto& [id, where] : ids)
        EXPECT_TRUE(StringTable::Has(id)) << id << " named at " << where;
    StringTable::LoadProgram("designer");
}

// A number that a later part of the program shows with its own text keeps that text: a message
// of today's code under the same number would show in its place.
TEST(StringIds, NumberedTextsOfLaterPartsKeepTheirNumbers)
{
    ASSERT_TRUE(StringTable::LoadProgram("designer"));
    EXPECT_EQ(StringTable::Text(10613).rfind(L"Caution: This model is very complex (%d triangles).", 0), 0u);
    EXPECT_NE(StringTable::Text(10591).find(L"could not be saved to restart"), std::wstring::npos);
}
