#include "retoucher/RetoucherCoreHost.h"

#include "core/Bitmap.h"
#include "core/ImageFiles.h"
#include "core/TextConv.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "retoucher/App.h"
#include "retoucher/FatalError.h"
#include "retoucher/SuperFileMgr.h"
#include "ui/UiTheme.h"

#include <cstdlib>

namespace retoucher {

// Where the editor's own lines go: its log file and standard error.
void RetoucherCoreHost::LogLine(std::wstring_view line) { App::Log(L"%ls", std::wstring(line).c_str()); }

// The editor has no unit preference: measure texts stay in feet and inches.
bool RetoucherCoreHost::MetricUnits() { return false; }

// The editor draws without a graphics device: none is lost, and nothing recovers one.
int32_t RetoucherCoreHost::DeviceRemovedReason() { return 0; }

void RetoucherCoreHost::RecoverFromDeviceLoss(int32_t) { std::abort(); }

std::filesystem::path RetoucherCoreHost::NativeDataPath(std::wstring_view path)
{
    return NativePath(ResolvePath(path));
}

void RetoucherCoreHost::CreateDataFolders(std::wstring_view path) { CreateFolderTree(ResolvePath(path)); }

bool RetoucherCoreHost::ReadDataFile(const std::wstring& path, std::string& bytes)
{
    const std::unique_ptr<MemStream> stream = SuperFileMgr::Get().Open(path, TextEncoding::Raw);
    if (!stream || !stream->Data())
        return false;
    bytes.assign(reinterpret_cast<const char*>(stream->Data()), size_t(stream->GetSize()));
    return true;
}

bool RetoucherCoreHost::TexturePixels(const std::wstring& path, std::vector<uint32_t>& pixels, int* width,
                                      int* height)
{
    return ReadPicturePixels(path, pixels, width, height);
}

bool RetoucherCoreHost::PicturePixels(const std::wstring& path, std::vector<uint32_t>& pixels, int* width,
                                      int* height)
{
    return ReadPicturePixels(path, pixels, width, height);
}

DrawBitmap RetoucherCoreHost::ResourceBitmap(int number) { return LoadResourceBitmap("retoucher", number); }

int RetoucherCoreHost::DisabledIconBrightness() { return UiColors().DisabledIconBrightness; }

void RetoucherCoreHost::FatalError(const std::string& message) { retoucher::FatalError(Utf8ToWide(message)); }

void SetRetoucherCoreHost()
{
    // Lives past every object that may still ask during the program's end.
    static RetoucherCoreHost host;
    HostSlot<CoreHost>::Exchange(&host);
}

} // namespace retoucher
