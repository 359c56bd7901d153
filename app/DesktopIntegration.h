#pragma once

// The Designer as the desktop knows it: a desktop entry that opens the designs it is given, the
// MIME types of the design documents and the program icon, in the user's XDG data folder. The
// files are written when missing or out of date (the program was moved), so the first start
// installs them and later starts change nothing.
#include <string>

struct DesktopIntegrationResult
{
    bool changed = false; // a file was written
    bool ok = true;       // every file is in place
};

// executable: the program's own file; iconFile: the program icon (SVG) to install.
DesktopIntegrationResult InstallDesktopIntegration(const std::string& executable, const std::string& iconFile);
// The same for the running program and its data folder's icon; logs what it did.
void InstallDesktopIntegration(const std::wstring& programFolder);

// One argument of a desktop entry's Exec key: quoted and escaped so that any path stays one
// argument.
std::string DesktopExecArgument(const std::string& argument);
