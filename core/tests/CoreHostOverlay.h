#pragma once

// A core host put over the one in place for the overlay's lifetime: it answers what a test
// overrides and hands every other question to the host beneath. Helpers that tests of whole
// programs use too (a log of the test's own, a unit system) change their one answer this way and
// leave the program's others as they are.
#include "core/CoreHost.h"
#include "platform/draw/DrawBitmap.h"

class CoreHostOverlay : public CoreHost
{
public:
    CoreHostOverlay() : m_beneath(HostSlot<CoreHost>::Exchange(this)) {}
    ~CoreHostOverlay() override { HostSlot<CoreHost>::Exchange(m_beneath); }
    CoreHostOverlay(const CoreHostOverlay&) = delete;
    CoreHostOverlay& operator=(const CoreHostOverlay&) = delete;

    void LogLine(std::wstring_view line) override { Beneath().LogLine(line); }
    bool MetricUnits() override { return Beneath().MetricUnits(); }
    int32_t DeviceRemovedReason() override { return Beneath().DeviceRemovedReason(); }
    void RecoverFromDeviceLoss(int32_t result) override { Beneath().RecoverFromDeviceLoss(result); }
    std::filesystem::path NativeDataPath(std::wstring_view path) override { return Beneath().NativeDataPath(path); }
    void CreateDataFolders(std::wstring_view path) override { Beneath().CreateDataFolders(path); }
    bool ReadDataFile(const std::wstring& path, std::string& bytes) override
    {
        return Beneath().ReadDataFile(path, bytes);
    }
    bool TexturePixels(const std::wstring& path, std::vector<uint32_t>& pixels, int* width, int* height) override
    {
        return Beneath().TexturePixels(path, pixels, width, height);
    }
    bool PicturePixels(const std::wstring& path, std::vector<uint32_t>& pixels, int* width, int* height) override
    {
        return Beneath().PicturePixels(path, pixels, width, height);
    }
    DrawBitmap ResourceBitmap(int number) override { return Beneath().ResourceBitmap(number); }
    int DisabledIconBrightness() override { return Beneath().DisabledIconBrightness(); }
    void FatalError(const std::string& message) override { Beneath().FatalError(message); }

protected:
    CoreHost& Beneath()
    {
        if (!m_beneath)
            HostNotSet(kLayer);
        return *m_beneath;
    }

private:
    CoreHost* m_beneath;
};
