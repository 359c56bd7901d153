#pragma once

// The program's crash reports (platform/crash): started once the program folder and the user's
// folders are known, unless a debugger is attached.
void StartCrashReporting();
