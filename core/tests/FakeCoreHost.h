#pragma once

// The core host of unit tests: neutral answers. A test that needs others derives from it and puts
// its own in for its scope with ScopedHost<CoreHost>.
//
// Log lines are dropped, measures are feet and inches, the device is not lost and a failed
// graphics call ends the process (nothing recovers), paths are taken as they are and files read
// from disk, and there are no shared textures, picture files read as textures, bitmap resources
// or theme (disabled icons at brightness 0).
#include "core/CoreHost.h"
#include "core/ImageFiles.h"
#include "core/Log.h"
#include "platform/draw/DrawBitmap.h"

#include <cstdlib>

class FakeCoreHost : public CoreHost
{
public:
    void LogLine(std::wstring_view) override {}
    bool MetricUnits() override { return false; }
    int32_t DeviceRemovedReason() override { return 0; }
    void RecoverFromDeviceLoss(int32_t) override { std::abort(); }
    std::filesystem::path NativeDataPath(std::wstring_view path) override { return PlainDiskPath(path); }
    void CreateDataFolders(std::wstring_view path) override { CreatePlainFolders(path); }
    bool ReadDataFile(const std::wstring& path, std::string& bytes) override { return ReadPlainFile(path, bytes); }
    bool TexturePixels(const std::wstring&, std::vector<uint32_t>&, int*, int*) override { return false; }
    bool PicturePixels(const std::wstring&, std::vector<uint32_t>&, int*, int*) override { return false; }
    DrawBitmap ResourceBitmap(int) override { return DrawBitmap(); }
    int DisabledIconBrightness() override { return 0; }
    // Logged: the case goes on, as the code did before the program had a host.
    void FatalError(const std::string& message) override { Log("%s", message.c_str()); }
};
