#pragma once

// Where the program is installed and under which names it presents itself and keeps its
// preferences. Paths inside the program use "\" as separator, full paths included
// ("\opt\sodwick\"); document/PathUtils.h turns them into Linux paths where files are opened.
#include <cstdint>
#include <string>

// Product identity, fixed once at start-up.
struct ProductIdentity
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

const ProductIdentity& Product();

// Locates the program folder (document/PathUtils.h, which keeps it) and notes whether the
// program runs inside its source tree.
void FindProgramFolder();
// Finds the program folder, reads default.ini and fills the product identity.
void InitProductIdentity();
// Reads default.ini of the program folder found before and fills the product identity.
void FillProductIdentity();

// The program's name without year ("Sodwick Designer"), which names its design files.
const std::wstring& ProgramName();
// The design document extension with its dot, ".swd".
const std::wstring& DesignExtension();
