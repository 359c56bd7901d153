/*
 * Builds the shared g_product from the program folder, default.ini and the names preset in the
 * structure. FindProgramFolder has to come before FillProductIdentity, because the paths and the
 * INI file are taken from the folder it locates; InitProductIdentity keeps that order. Product()
 * fills the identity at its first use if nobody has done so, but does not locate the folder.
 */
#include "document/ProductIdentity.h"

#include "core/StringTable.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/shell/KnownFolders.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
ProductIdentity g_product;
bool g_identityMade = false;

// The value of one key in one section of a small INI file; empty when either is missing.
std::wstring ReadIniValue(const std::wstring& path, const std::wstring& section,
                          const std::wstring& key)
{
    std::ifstream in(NativePath(path));
    std::string raw;
    bool inSection = false;
    // A file that cannot be opened yields no lines, so the result is empty and the caller's
    // fallback applies.
    while (std::getline(in, raw)) {
        std::wstring line = Utf8ToWide(raw);
        TrimWhiteSpace(line);
        if (line.empty() || line[0] == L';')
            continue;
        if (line.front() == L'[') {
            const size_t end = line.find(L']');
            // For "[Default]" the bracket is found at 8 and the 7 characters from 1 are compared.
            // A header without "]" ends the current section and opens none.
            inSection = end != std::wstring::npos && EqualNoCase(line.substr(1, end - 1), section);
            continue;
        }
        // The first "=" divides the line, so "A = b=c" gives the name "A" and the value "b=c".
        const size_t eq = line.find(L'=');
        if (!inSection || eq == std::wstring::npos)
            continue;
        std::wstring name = line.substr(0, eq);
        TrimWhiteSpace(name);
        if (EqualNoCase(name, key)) {
            std::wstring value = line.substr(eq + 1);
            TrimWhiteSpace(value);
            // The first matching key wins, even with an empty value; longer values are cut to 2047
            // characters.
            return value.substr(0, 2047);
        }
    }
    return {};
}

std::wstring ExeOf(const std::wstring& name)
{
    return name.empty() ? std::wstring() : ProgramFolder() + name + L".exe";
}
} // namespace

const ProductIdentity& Product()
{
    if (!g_identityMade)
        FillProductIdentity();
    return g_product;
}

void FindProgramFolder()
{
    LocateProgramFolder();
    std::error_code ec;
    // With the error code given, a failed check counts as "not there" instead of throwing.
    g_product.SourceTreeMode =
        std::filesystem::exists(NativePath(ProgramFolder() + L"app.cpp"), ec);
    if (g_product.SourceTreeMode)
        g_product.TestMenu = true;
}

void InitProductIdentity()
{
    FindProgramFolder();
    FillProductIdentity();
}

void FillProductIdentity()
{
    ProductIdentity& p = g_product;
    p.DocumentsOverride = ReadIniValue(ProgramFolder() + L"default.ini", L"Default",
                                       L"DocumentsDirectory");
    std::replace(p.DocumentsOverride.begin(), p.DocumentsOverride.end(), L'/', L'\\');
    // The maker's pages and update server are the deployment's; the built-in ones lie in a
    // domain that never resolves, so an unconfigured build asks nobody.
    auto deployment = [](const wchar_t* key, const wchar_t* fallback) {
        // A key that is present but empty takes the fallback just like a missing one. The file is
        // read again for each key.
        std::wstring value = ReadIniValue(ProgramFolder() + L"default.ini", L"Default", key);
        return value.empty() ? std::wstring(fallback) : value;
    };
    p.WebSite = deployment(L"WebSite", L"https://www.brackenfold.example/");
    p.UpdatesPage = deployment(L"UpdatesPage", L"https://www.brackenfold.example/updates");
    p.TutorialsPage = deployment(L"TutorialsPage", L"https://www.brackenfold.example/tutorials");
    p.UpdateHost = deployment(L"UpdateHost", L"updates.brackenfold.example");
    p.Caption = p.ProductNameYear;
    p.CrashAppName = p.ProductName;
    // Help is a folder of HTML pages beside the program (in the source tree as installed).
    p.HelpFile = ProgramFolder() + L"help\\sodwick\\index.html";
    p.ProgramExe = ExeOf(p.ProductName);
    p.ZezavExe = ExeOf(p.ZezavProductName);
    p.EditorExe = ExeOf(p.EditorProductName);
    g_identityMade = true;
}

const std::wstring& ProgramName()
{
    return Product().ProductName;
}

const std::wstring& DesignExtension()
{
    // Loaded at the first call and kept, so the returned reference stays valid.
    static const std::wstring extension = L"." + LoadStr(9635);
    return extension;
}
