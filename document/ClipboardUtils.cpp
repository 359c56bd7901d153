#include "core/ClipboardUtils.h"

#include "document/FileStream.h"
#include "document/PathUtils.h"
#include "platform/window/Clipboard.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace {
constexpr int32_t kRead = 0;
constexpr int32_t kWrite = 1;
} // namespace

bool CopyToClipboard(const void* data, size_t size, uint32_t format)
{
    return SetClipboardData(format, data, size);
}

bool CopyFileToClipboard(std::wstring_view path, uint32_t format)
{
    FileStream file;
    if (!file.Open(std::wstring(path), kRead, TextEncoding::Raw))
        return false;
    const uint64_t size = file.GetSize();
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (file.Read(bytes.data(), size) != size)
        return false;
    return SetClipboardData(format, bytes.data(), bytes.size());
}

bool PasteClipboardToFile(std::wstring_view path, uint32_t format)
{
    if (!ClipboardHasFormat(format))
        return false;
    const std::optional<std::vector<uint8_t>> data = GetClipboardData(format);
    if (!data)
        return false;
    const std::wstring target = ResolvePath(path);
    FileStream file;
    if (!file.Open(target, kWrite, TextEncoding::Raw))
        return false;
    const bool written = !data->empty() && file.Write(data->data(), data->size()) == data->size();
    file.Close();
    if (!written) {
        std::error_code ec;
        std::filesystem::remove(NativePath(target), ec);
    }
    return written;
}
