#include "modelbridge/ModelbridgeHost.h"

#include "core/ImageFiles.h"
#include "core/TextConv.h"
#include "platform/draw/DrawBitmap.h"

#include <cstdio>
#include <cstdlib>

namespace modelbridge {

void ModelbridgeHost::LogLine(std::wstring_view line)
{
    const std::string text = WideToUtf8(line);
    std::fprintf(stderr, "%s\n", text.c_str());
}

bool ModelbridgeHost::MetricUnits() { return false; }

int32_t ModelbridgeHost::DeviceRemovedReason() { return 0; }

// No graphics call can fail without a device; were one to, nothing could recover it.
void ModelbridgeHost::RecoverFromDeviceLoss(int32_t) { std::abort(); }

std::filesystem::path ModelbridgeHost::NativeDataPath(std::wstring_view path) { return PlainDiskPath(path); }

void ModelbridgeHost::CreateDataFolders(std::wstring_view path) { CreatePlainFolders(path); }

bool ModelbridgeHost::ReadDataFile(const std::wstring& path, std::string& bytes) { return ReadPlainFile(path, bytes); }

bool ModelbridgeHost::TexturePixels(const std::wstring& path, std::vector<uint32_t>& pixels, int* width, int* height)
{
    return ReadPicturePixels(path, pixels, width, height);
}

bool ModelbridgeHost::PicturePixels(const std::wstring& path, std::vector<uint32_t>& pixels, int* width, int* height)
{
    return ReadPicturePixels(path, pixels, width, height);
}

DrawBitmap ModelbridgeHost::ResourceBitmap(int) { return DrawBitmap(); }

int ModelbridgeHost::DisabledIconBrightness() { return 0; }

// A console program has no box to show: the line says why the run ends.
void ModelbridgeHost::FatalError(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(1);
}

void SetModelbridgeHost()
{
    // Lives past every object that may still ask during the program's end.
    static ModelbridgeHost host;
    HostSlot<CoreHost>::Exchange(&host);
}

} // namespace modelbridge
