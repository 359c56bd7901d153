#include "document/ProgramIdentity.h"

#include "core/Edition.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/shell/KnownFolders.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
ProgramIdentity g_product;
bool g_identityMade = false;

// The value of one key in one section of a small INI file; empty when either is missing.
std::wstring ReadIniValue(const std::wstring& path, const std::wstring& section,
                          const std::wstring& key)
{
    std::ifstream in(NativePath(path));
    std::string raw;
    bool inSection = false;
    while (std::getline(in, raw)) {
        std::wstring line = Utf8ToWide(raw);
        TrimWhiteSpace(line);
        if (line.empty() || line[0] == L';')
            continue;
        if (line.front() == L'[') {
            const size_t end = line.find(L']');
            inSection = end != std::wstring::npos && EqualNoCase(line.substr(1, end - 1), section);
            continue;
        }
        const size_t eq = line.find(L'=');
        if (!inSection || eq == std::wstring::npos)
            continue;
        std::wstring name = line.substr(0, eq);
        TrimWhiteSpace(name);
        if (EqualNoCase(name, key)) {
            std::wstring value = line.substr(eq + 1);
            TrimWhiteSpace(value);
            return value.substr(0, 2047);
        }
    }
    return {};
}

// The programs are named as Linux names them: the product name in lower case, its words joined
// by "-" ("sodwick-designer", "sodwick-zezavplan"); none when the name is empty.
std::wstring ExeOf(const std::wstring& name)
{
    if (name.empty())
        return {};
    std::wstring file = name;
    for (wchar_t& c : file)
        c = c == L' ' ? L'-' : static_cast<wchar_t>(std::towlower(c));
    return ProgramFolder() + file;
}
} // namespace

const ProgramIdentity& Product()
{
    if (!g_identityMade)
        FillProgramIdentity();
    return g_product;
}

void FindProgramFolder()
{
    LocateProgramFolder();
    std::error_code ec;
    g_product.SourceTreeMode =
        std::filesystem::exists(NativePath(ProgramFolder() + L"app.cpp"), ec);
    if (g_product.SourceTreeMode)
        g_product.TestMenu = true;
}

void InitProgramIdentity()
{
    FindProgramFolder();
    FillProgramIdentity();
}

void FillProgramIdentity()
{
    ProgramIdentity& p = g_product;
    p.DocumentsOverride = ReadIniValue(ProgramFolder() + L"default.ini", L"Default",
                                       L"DocumentsDirectory");
    std::replace(p.DocumentsOverride.begin(), p.DocumentsOverride.end(), L'/', L'\\');
    // The maker's pages and update server are the deployment's; the built-in ones lie in a
    // domain that never resolves, so an unconfigured build asks nobody.
    auto deployment = [](const wchar_t* key, const wchar_t* fallback) {
        std::wstring value = ReadIniValue(ProgramFolder() + L"default.ini", L"Default", key);
        return value.empty() ? std::wstring(fallback) : value;
    };
    p.WebSite = deployment(L"WebSite", L"https://www.brackenfold.example/");
    p.UpdatesPage = deployment(L"UpdatesPage", L"https://www.brackenfold.example/updates");
    p.TutorialsPage = deployment(L"TutorialsPage", L"https://www.brackenfold.example/tutorials");
    p.UpdateHost = deployment(L"UpdateHost", L"updates.brackenfold.example");
    const Edition& edition = TheEdition();
    p.Caption = edition.ownNameYear;
    p.CrashAppName = edition.ownName;
    // Help is a folder of HTML pages beside the program (in the source tree as installed).
    p.HelpFile = ProgramFolder() + edition.helpFolder + L"index.html";
    // The photo program's preferences lie below the 3D program's; without a 3D program's name
    // it keeps them under its own.
    p.ProfileName = ProfileNameOf(p.ProductNameYear, p.ZezavProductNameYear, edition.profileSuffix);
    p.DesignWizardIcon = edition.designWizardIcon;
    p.DocTemplate = LoadStr(5001);
    p.LogName = edition.logName;
    p.FileVersion = edition.fileVersion;
    p.ProgramExe = ExeOf(p.ProductName);
    p.ZezavExe = ExeOf(p.ZezavProductName);
    p.EditorExe = ExeOf(p.EditorProductName);
    g_identityMade = true;
}

std::wstring ProfileNameOf(const std::wstring& designerFullName, const std::wstring& zezavFullName,
                           const std::wstring& suffix)
{
    if (suffix.empty())
        return designerFullName;
    return designerFullName.empty() ? zezavFullName : designerFullName + suffix;
}

const std::wstring& ProgramName()
{
    static const std::wstring name = TheEdition().ownName;
    return name;
}

const std::wstring& DesignExtension()
{
    static const std::wstring extension = L"." + LoadStr(9635);
    return extension;
}
