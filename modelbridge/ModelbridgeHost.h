#pragma once

// The converter's answers to the bottom layer: a console program's. Its log lines go to standard
// error (the converter log is the run's own record), measures are feet and inches, there is no
// graphics device, files are the disk's as the paths name them, pictures are decoded on their own,
// and it has neither bitmap resources nor an interface theme.
#include "core/CoreHost.h"

namespace modelbridge {

class ModelbridgeHost final : public CoreHost
{
public:
    void LogLine(std::wstring_view line) override;
    bool MetricUnits() override;
    int32_t DeviceRemovedReason() override;
    void RecoverFromDeviceLoss(int32_t result) override;
    std::filesystem::path NativeDataPath(std::wstring_view path) override;
    void CreateDataFolders(std::wstring_view path) override;
    bool ReadDataFile(const std::wstring& path, std::string& bytes) override;
    bool TexturePixels(const std::wstring& path, std::vector<uint32_t>& pixels, int* width, int* height) override;
    bool PicturePixels(const std::wstring& path, std::vector<uint32_t>& pixels, int* width, int* height) override;
    DrawBitmap ResourceBitmap(int number) override;
    int DisabledIconBrightness() override;
    void FatalError(const std::string& message) override;
};

// Sets the converter's core host; main calls it before anything else, and so does every test
// that starts the converter's host. Setting it again changes nothing.
void SetModelbridgeHost();

} // namespace modelbridge
