#pragma once

// Checking the results of graphics calls. A failure is logged with the calling file and line
// and the device's loss reason (CoreHost::DeviceRemovedReason), then handed to the program's
// device-loss recovery (CoreHost::RecoverFromDeviceLoss), so a failed graphics call never
// returns to normal work.
#include <cstdint>
#include <string>

void CheckDx(int32_t result, const char* file, int line);

// "%XH %s" (code and its text), "%XH" when there is no text, empty for a success code.
std::wstring HResultText(int32_t result);
