#pragma once

// Checking the results of graphics calls. A failure is logged with the calling file and line
// and the device's loss reason, then handed to the application's device-loss recovery, so a
// failed graphics call never returns to normal work.
#include <cstdint>
#include <string>

void CheckDx(int32_t result, const char* file, int line);

// "%XH %s" (code and its text), "%XH" when there is no text, empty for a success code.
std::wstring HResultText(int32_t result);
