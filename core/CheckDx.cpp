#include "core/CheckDx.h"

#include "core/CoreHost.h"
#include "core/Log.h"
#include "core/TextConv.h"
#include "platform/gpu/GpuDevice.h"

#include <cstdio>

std::wstring HResultText(int32_t result)
{
    if (result >= 0)
        return {};
    char code[16];
    std::snprintf(code, sizeof code, "%XH", static_cast<uint32_t>(result));
    const char* text = gpu::ResultText(result);
    if (!text)
        return Utf8ToWide(code);
    std::string line = std::string(code) + " " + text;
    for (size_t at; (at = line.find("\r\n")) != std::string::npos;)
        line.erase(at, 2);
    return Utf8ToWide(line);
}

void CheckDx(int32_t result, const char* file, int line)
{
    if (result >= 0)
        return;
    CoreHost& host = TheCoreHost();
    const char* suffix = "";
    switch (host.DeviceRemovedReason()) {
    case gpu::kErrDeviceRemoved: suffix = ", device removed"; break;
    case gpu::kErrDeviceHung: suffix = ", device hung"; break;
    case gpu::kErrDeviceReset: suffix = ", device reset"; break;
    default: break;
    }
    // Written as a finished line: the code's text may hold percent signs.
    char place[64];
    std::snprintf(place, sizeof place, ", %d", line);
    WriteLogLine(L"DirectX call failed: " + HResultText(result) + L" (" +
                 Utf8ToWide(file ? file : "") + Utf8ToWide(place) + Utf8ToWide(suffix) + L")");
    host.RecoverFromDeviceLoss(result);
}
