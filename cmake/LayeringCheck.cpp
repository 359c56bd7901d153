// Checks that includes run downward between the source folders, as the layers of the program
// are meant to stand: a lower layer that needs something of a higher one declares a hook that
// the program installs, it does not include the higher layer.
//
// Usage: layering_check <source root> <exceptions file> [--list]
// The exceptions file names today's breaches, one "from -> to" a line; it may only shrink. The
// check fails on a breach that is not listed and on a listed breach that no longer exists, so a
// mended breach leaves the list with its mend. --list prints every breach in the file's form.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool Under(std::string_view path, std::string_view folder)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

std::string_view TopFolder(std::string_view path)
{
    return path.substr(0, path.find('/'));
}

// Tests, benchmarks and fuzz targets may reach across layers to drive the code they check; only
// the platform and core rules bind them, since those libraries are linked alone.
bool IsTestCode(std::string_view path)
{
    for (std::string_view part : {"/tests/", "/tests-gui/", "/bench/", "/fuzz/"})
        if (path.find(part) != std::string_view::npos)
            return true;
    return false;
}

// The stream and file classes of the document layer: the byte and text streams, the property
// stream, key=value files, compressed blocks, the virtual file system with its sources and
// packages, and the path and file utilities. They sit below the design itself.
bool IsDocumentStreamFile(std::string_view path)
{
    static const std::set<std::string_view> stems = {
        "AnsiText",     "BlockCompression", "CompressedData", "DataFileMgr",   "DataStream",
        "DynFileMgr",   "DynMemStream",     "FileMgr",        "FileStream",    "FileUtils",
        "KeyValueFile", "LineReader",       "MemStream",      "PackageFormat", "PackageWriter",
        "PathUtils",    "PersistStream",    "PlainLines",     "SceneFileMgr",  "StdFileMgr",
        "SuperFileMgr"};
    if (!Under(path, "document") || path.find('/', 9) != std::string_view::npos)
        return false;
    const std::string_view name = path.substr(9);
    return stems.count(name.substr(0, name.rfind('.'))) != 0;
}

struct Rule
{
    const char* name;
    bool (*applies)(std::string_view from);
    bool (*allows)(std::string_view to);
};

const std::array<Rule, 8> kRules = {{
    {"platform/ includes only platform/",
     [](std::string_view from) { return Under(from, "platform"); },
     [](std::string_view to) { return Under(to, "platform"); }},
    {"core/ includes only core/ and platform/",
     [](std::string_view from) { return Under(from, "core"); },
     [](std::string_view to) { return Under(to, "core") || Under(to, "platform"); }},
    {"the document's streams and files include only core/, platform/ and each other",
     [](std::string_view from) { return IsDocumentStreamFile(from) && !IsTestCode(from); },
     [](std::string_view to) {
         return Under(to, "core") || Under(to, "platform") || IsDocumentStreamFile(to);
     }},
    {"nothing outside app/ includes app/",
     [](std::string_view from) { return !Under(from, "app") && !IsTestCode(from); },
     [](std::string_view to) { return !Under(to, "app"); }},
    {"objects/ includes no object family",
     [](std::string_view from) { return Under(from, "objects") && !IsTestCode(from); },
     [](std::string_view to) {
         static const std::set<std::string_view> families = {
             "hardscape", "water",   "plants", "lights",      "plan",
             "catalog",   "zezav",   "import", "walkthrough", "terrain"};
         return families.count(TopFolder(to)) == 0;
     }},
    // With the rules above this keeps core, document, objects and app free of include loops:
    // the design (document/) is built of objects, so objects may only use the layer below it.
    {"objects/ includes of document/ only its streams and files",
     [](std::string_view from) { return Under(from, "objects") && !IsTestCode(from); },
     [](std::string_view to) { return !Under(to, "document") || IsDocumentStreamFile(to); }},
    // The picture editor's library stands on the bottom layers and the interface kit it shares
    // with the design programs, whose shared code never reaches up into it.
    {"retoucher/ includes only core/, platform/, the document's streams and files, ui/ and itself",
     [](std::string_view from) { return Under(from, "retoucher") && !IsTestCode(from); },
     [](std::string_view to) {
         return Under(to, "retoucher") || Under(to, "core") || Under(to, "platform") || Under(to, "ui") ||
                IsDocumentStreamFile(to);
     }},
    {"nothing outside retoucher/ includes retoucher/",
     [](std::string_view from) { return !Under(from, "retoucher"); },
     [](std::string_view to) { return !Under(to, "retoucher"); }},
}};

bool IsSourceFile(const fs::path& path)
{
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".inc";
}

// Every quoted include of the source tree, as "from -> to" with paths from the root.
std::vector<std::pair<std::string, std::string>> CollectIncludes(const fs::path& root)
{
    std::vector<std::pair<std::string, std::string>> includes;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory()) {
            // Build trees, hidden folders and the build scripts hold no layered code.
            if (name.starts_with(".") || name.starts_with("build") || name == "cmake" ||
                name == "scripts" || name == "data" || name == "resources")
                it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !IsSourceFile(it->path()))
            continue;
        const std::string from = fs::relative(it->path(), root).generic_string();
        std::ifstream in(it->path());
        std::string line;
        while (std::getline(in, line)) {
            const size_t hash = line.find_first_not_of(" \t");
            if (hash == std::string::npos || line[hash] != '#')
                continue;
            const size_t word = line.find_first_not_of(" \t", hash + 1);
            if (word == std::string::npos || line.compare(word, 7, "include") != 0)
                continue;
            const size_t open = line.find('"', word + 7);
            const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
            if (close == std::string::npos)
                continue;
            includes.emplace_back(from, line.substr(open + 1, close - open - 1));
        }
    }
    return includes;
}

// A lower layer reaches the program through its layer's host interface (a "...Host.h" header),
// which the program implements once: a forgotten capability is then a compile error. A function
// pointer slot or a setter of hooks or services elsewhere is a hook the program may forget to
// fill, which reads as silent zeros in the running program.
const Rule kHookRule = {"hook slots live only in the layers' host headers", nullptr, nullptr};

bool MayHoldHookSlots(std::string_view path)
{
    const std::string_view name = path.substr(path.rfind('/') + 1);
    return Under(path, "app") || IsTestCode(path) || name.ends_with("Host.h");
}

// Every hook slot outside the host headers, as "file -> hook name".
std::vector<std::string> CollectHookSlots(const fs::path& root)
{
    // A static function pointer, a service struct's field left null, a setter of hooks.
    static const std::regex slot(R"(static\s[^=;]*\(\s*\*\s*([A-Za-z_]\w*)\s*\)\s*\(|\(\s*\*\s*([A-Za-z_]\w*)\s*\)\s*\([^;]*\)\s*=\s*nullptr)");
    static const std::regex setter(
        R"(\b(Set[A-Z]\w*(Hook|Hooks|Services|Probe|Sink|Loader|Loaders|Source|Route|Refresh))\s*\()");
    std::vector<std::string> slots;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory()) {
            if (name.starts_with(".") || name.starts_with("build") || name == "cmake" || name == "scripts" ||
                name == "data" || name == "resources")
                it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || it->path().extension() != ".h")
            continue;
        const std::string from = fs::relative(it->path(), root).generic_string();
        if (MayHoldHookSlots(from))
            continue;
        std::ifstream in(it->path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (line.find("(*") != std::string::npos && std::regex_search(line, match, slot))
                slots.push_back(from + " -> hook " + (match[1].matched ? match[1] : match[2]).str());
            else if (line.find("Set") != std::string::npos && std::regex_search(line, match, setter))
                slots.push_back(from + " -> hook " + match[1].str());
        }
    }
    return slots;
}

// Each breach once, in a stable order, with the rule it breaks.
std::map<std::string, const Rule*> FindBreaches(const fs::path& root)
{
    std::map<std::string, const Rule*> breaches;
    for (const auto& [from, to] : CollectIncludes(root))
        for (const Rule& rule : kRules)
            if (rule.applies(from) && !rule.allows(to)) {
                breaches.emplace(from + " -> " + to, &rule);
                break;
            }
    for (const std::string& hook : CollectHookSlots(root))
        breaches.emplace(hook, &kHookRule);
    return breaches;
}

bool ReadExceptions(const fs::path& file, std::set<std::string>& exceptions)
{
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "layering: cannot read the exceptions list %s\n", file.c_str());
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
            line.pop_back();
        if (!line.empty() && line[0] != '#')
            exceptions.insert(line);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: layering_check <source root> <exceptions file> [--list]\n");
        return 2;
    }
    const fs::path root = argv[1];
    const std::map<std::string, const Rule*> breaches = FindBreaches(root);
    if (argc > 3 && std::string_view(argv[3]) == "--list") {
        std::printf("# Includes that break the layering today, and hook slots outside the layers' host headers,\n"
                    "# grouped by the rule they break. This list may\n"
                    "# only shrink: the layering test fails on a breach not listed here and on a listed one\n"
                    "# that is gone. After a mend, from the source root:\n"
                    "#   build-ci/tests/layering_check . x --list > cmake/layering-exceptions.txt\n");
        // Grouped by rule, so that the list says where each layer still leaks.
        std::vector<const Rule*> rules;
        for (const Rule& rule : kRules)
            rules.push_back(&rule);
        rules.push_back(&kHookRule);
        for (const Rule* rulePtr : rules) {
            const Rule& rule = *rulePtr;
            bool first = true;
            for (const auto& [breach, broken] : breaches)
                if (broken == &rule) {
                    if (first)
                        std::printf("\n# %s\n", rule.name);
                    first = false;
                    std::printf("%s\n", breach.c_str());
                }
        }
        return 0;
    }

    std::set<std::string> exceptions;
    if (!ReadExceptions(argv[2], exceptions))
        return 2;
    int failures = 0;
    for (const auto& [breach, rule] : breaches)
        if (!exceptions.count(breach)) {
            std::printf("new breach (%s): %s\n", rule->name, breach.c_str());
            ++failures;
        }
    for (const std::string& listed : exceptions)
        if (!breaches.count(listed)) {
            std::printf("listed breach no longer exists, remove it from %s: %s\n", argv[2], listed.c_str());
            ++failures;
        }
    std::printf("%zu breaches, all listed; %d problems\n", breaches.size(), failures);
    return failures == 0 ? 0 : 1;
}
