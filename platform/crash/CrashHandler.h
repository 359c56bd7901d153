#pragma once

// The program's crash reports. A fatal signal (segmentation fault, bus error, illegal
// instruction, arithmetic fault, abort, and so an uncaught exception, whose
// default ending is an abort) runs the program's
// callback once, then writes a report folder "<folder>/<name>_<n>/" with "report.txt" (signal,
// program, version, backtrace) and copies of the attached files, zips that folder into
// "<folder>/<name>_<n>.zip", and lets the signal end the process as it would have. Nothing is
// sent anywhere.
#include <string>
#include <vector>

struct CrashReportSettings
{
    // Where reports go (created when missing) and the name reports are numbered under.
    std::string folder;
    std::string reportName = "ProblemReport";
    std::string program;
    std::string version;
    // Runs first, on the crashing thread; answers the files to attach (the log, ...). It must
    // not rely on the state that crashed.
    std::vector<std::string> (*callback)(int signal) = nullptr;
};

// Installs the handlers; false when a handler could not be installed.
bool InstallCrashHandler(const CrashReportSettings& settings);
void UninstallCrashHandler();

// Writes a report as the handler does, without a signal (tests, and a fatal error that wants
// one); answers the zip file's path, empty when nothing could be written.
std::string WriteCrashReport(int signal, const std::vector<std::string>& attachments);
