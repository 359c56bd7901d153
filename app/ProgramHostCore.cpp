// The bottom layer's questions, answered by the program's log, its settings, its device-loss
// recovery, its file system and its shared textures.
#include "app/App.h"
#include "app/ProgramHost.h"
#include "core/Bitmap.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "platform/gpu/GpuDevice.h"
#include "render/Device.h"
#include "render/Texture.h"
#include "settings/Settings.h"
#include "ui/UiTheme.h"

#include <cstring>

namespace {

bool CopyPixels(const Texture& texture, std::vector<uint32_t>& pixels, int* width, int* height)
{
    size_t pitch = 0;
    const uint8_t* p = texture.Pixels(&pitch);
    if (!p || texture.format != 28)
        return false;
    *width = int(texture.width);
    *height = int(texture.height);
    pixels.resize(size_t(texture.width) * texture.height);
    for (uint32_t y = 0; y < texture.height; ++y)
        std::memcpy(&pixels[size_t(y) * texture.width], p + y * pitch, size_t(texture.width) * 4);
    return true;
}

} // namespace

void ProgramHost::LogLine(std::wstring_view line) { App::WriteLogLine(line); }

// Measure texts follow the published settings (feet and inches while none exist).
bool ProgramHost::MetricUnits()
{
    const Settings* settings = Settings::Current();
    return settings && settings->Metric;
}

int32_t ProgramHost::DeviceRemovedReason() { return g_D3DDevice ? g_D3DDevice->GetDeviceRemovedReason() : 0; }

void ProgramHost::RecoverFromDeviceLoss(int32_t result) { App::RestartAfterDeviceLoss(result); }

std::filesystem::path ProgramHost::NativeDataPath(std::wstring_view path) { return NativePath(ResolvePath(path)); }

void ProgramHost::CreateDataFolders(std::wstring_view path) { CreateFolderTree(ResolvePath(path)); }

bool ProgramHost::ReadDataFile(const std::wstring& path, std::string& bytes)
{
    const std::unique_ptr<MemStream> stream = SuperFileMgr::Get().OpenRead(path, TextEncoding::Raw);
    if (!stream)
        return false;
    bytes.assign(reinterpret_cast<const char*>(stream->Data()), size_t(stream->GetSize()));
    return true;
}

bool ProgramHost::TexturePixels(const std::wstring& path, std::vector<uint32_t>& pixels, int* width, int* height)
{
    const Texture* texture = App::LoadTexture(path, 0x20);
    return texture && CopyPixels(*texture, pixels, width, height);
}

bool ProgramHost::PicturePixels(const std::wstring& path, std::vector<uint32_t>& pixels, int* width, int* height)
{
    Texture picture(path, 0x20);
    picture.Load();
    return (picture.flags & kTexLoaded) && CopyPixels(picture, pixels, width, height);
}

DrawBitmap ProgramHost::ResourceBitmap(int number) { return LoadResourceBitmap("designer", number); }

int ProgramHost::DisabledIconBrightness() { return UiColors().DisabledIconBrightness; }

void ProgramHost::FatalError(const std::string& message) { App::FatalError("%s", message.c_str()); }
