#pragma once

// Where the program is installed and under which names it presents itself and keeps its
// preferences. Paths inside the program use "\" as separator, full paths included
// ("\opt\sodwick\"); document/PathUtils.h turns them into Linux paths where files are opened.
#include <cstdint>
#include <string>

// Product identity, fixed once at start-up.
struct ProgramIdentity
{
    std::wstring MakerName = L"Brackenfold";
    std::wstring ProductName = L"Sodwick Designer";
    std::wstring ProductNameYear = L"Sodwick Designer 2023";
    std::wstring ZezavProductName = L"Sodwick ZezavPlan";
    std::wstring ZezavProductNameYear = L"Sodwick ZezavPlan 2023";
    std::wstring EditorProductName = L"Sodwick Retoucher";
    std::wstring EditorProductNameYear = L"Sodwick Retoucher 2023";
    std::wstring Caption;
    std::wstring CrashAppName;
    std::wstring HelpFile;
    std::wstring ProgramExe;
    std::wstring ZezavExe;
    std::wstring EditorExe;
    // The registry-style program part of the profile path ("Sodwick Designer 2023" or
    // "Sodwick Designer 2023\Zezav"), the icon of "3D Design Wizard..." (0: not offered), the
    // document template (string 5001), the log file's name and the version designs are saved with.
    std::wstring ProfileName;
    int DesignWizardIcon = 0;
    std::wstring DocTemplate;
    std::wstring LogName;
    uint32_t FileVersion = 0;
    // Deployment settings: the web site, online help, updates and tutorial pages, the support
    // address (empty: the support command shows its information message) and the update host.
    std::wstring WebSite;
    std::wstring OnlineHelp;
    std::wstring UpdatesPage;
    std::wstring TutorialsPage;
    std::wstring SupportAddress;
    std::wstring UpdateHost;
    // "DocumentsDirectory" of section "Default" in default.ini; replaces the user's documents.
    std::wstring DocumentsOverride;
    // The program runs inside its source tree (an "app.cpp" lies in the program folder).
    bool SourceTreeMode = false;
    bool TestMenu = false;
};

const ProgramIdentity& Product();

// Locates the program folder (document/PathUtils.h, which keeps it) and notes whether the
// program runs inside its source tree.
void FindProgramFolder();
// Finds the program folder, reads default.ini and fills the product identity.
void InitProgramIdentity();
// Reads default.ini of the program folder found before and fills the product identity.
void FillProgramIdentity();

// The profile's program part: the 3D program's full name and the edition's suffix, the photo
// program's full name when the 3D program's is empty and a suffix is asked for.
std::wstring ProfileNameOf(const std::wstring& designerFullName, const std::wstring& zezavFullName,
                           const std::wstring& suffix);
// The program's name without year ("Sodwick Designer"), which names its design files.
const std::wstring& ProgramName();
// The design document extension with its dot: ".swd", the photo program's ".swh".
const std::wstring& DesignExtension();
