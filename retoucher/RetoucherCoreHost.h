#pragma once

// The picture editor's answers to the bottom layer: its log, measures in feet and inches, no
// graphics device to lose, its file system, pictures decoded on their own (it shares no
// textures), its bitmap resources and its interface theme.
#include "core/CoreHost.h"

namespace retoucher {

class RetoucherCoreHost final : public CoreHost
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

// Sets the editor's core host; App::InitInstance calls it before anything else, and so does every
// test that starts the editor. Setting it again changes nothing.
void SetRetoucherCoreHost();

} // namespace retoucher
