#pragma once

// Checking the results of graphics calls. A failure is logged with the calling file and line
// and the device's loss reason, then handed to the program's device-loss recovery, so a failed
// graphics call never returns to normal work.
#include <cstdint>
#include <string>

void CheckDx(int32_t result, const char* file, int line);

// Where a failed call goes, installed by the program: the device's loss reason (a device-loss
// code, or anything else when the device is not lost) and the recovery, which returns only while
// a restart or fatal error is already under way. Without a recovery the process aborts.
struct DeviceLossRoute
{
    int32_t (*removedReason)() = nullptr;
    void (*recover)(int32_t result) = nullptr;
};
void SetDeviceLossRoute(const DeviceLossRoute& route);

// "%XH %s" (code and its text), "%XH" when there is no text, empty for a success code.
std::wstring HResultText(int32_t result);
