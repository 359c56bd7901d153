/*
 * Unpacks the package at the end of a design into a file of its own, after clearing out stale
 * packages. ExtractCustomData reads the path line, has IsCustomDataPackagePath vet it before the
 * path is resolved, and takes the rest of the stream as the package. A package file already there
 * with the right size is reused instead of written again.
 */
#include "document/CustomData.h"

#include "core/Log.h"
#include "core/TextConv.h"
#include "document/FileStream.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"

#include <chrono>
#include <cwctype>
#include <filesystem>

namespace {
constexpr auto kOldDataAge = std::chrono::seconds(864000);
}

bool IsCustomDataPackagePath(std::wstring_view path)
{
    constexpr std::wstring_view kPrefix = L"Custom Data\\scene\\custom";
    constexpr std::wstring_view kExt = L".dat";
    // At least one character must stand between prefix and extension, which also keeps the lengths
    // computed below from wrapping.
    if (path.size() <= kPrefix.size() + kExt.size())
        return false;
    for (size_t i = 0; i < kPrefix.size(); ++i) {
        const wchar_t c = path[i] == L'/' ? L'\\' : path[i];
        if (FoldCase(c) != FoldCase(kPrefix[i]))
            return false;
    }
    const std::wstring_view digits = path.substr(kPrefix.size(), path.size() - kPrefix.size() - kExt.size());
    for (const wchar_t c : digits)
        if (c < L'0' || c > L'9')
            return false;
    return EqualNoCase(path.substr(path.size() - kExt.size()), kExt);
}

void DeleteOldCustomData()
{
    const std::filesystem::path folder = NativePath(ResolvePath(L"Custom Data\\scene\\"));
    if (folder.empty())
        return;
    std::error_code ec;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec) || !EqualNoCase(FromNativePath(entry.path().extension().string()), L".dat"))
            continue;
        const auto written = std::filesystem::last_write_time(entry.path(), ec);
        // A file exactly at the age limit is kept, and so is one whose time can't be read.
        if (ec || now - written <= kOldDataAge)
            continue;
        Log("Deleting old data file %s", entry.path().filename().string().c_str());
        std::filesystem::remove(entry.path(), ec);
    }
}

bool ExtractCustomData(PersistStream& stream, uint64_t offset)
{
    // Runs before the test for an existing file below, so a package past the age limit can be
    // deleted here and then written afresh.
    DeleteOldCustomData();
    if (offset >= stream.Size())
        return false;
    stream.Seek(offset);
    std::wstring value;
    if (!stream.ReadValue(L"CustomDataPath", value) || value.empty())
        return false;
    // The path comes from the document: anything but the program's own form could name any
    // file the user can write.
    if (!IsCustomDataPackagePath(value)) {
        Log("Custom data not extracted: unexpected path '%s'", WideToUtf8(value).c_str());
        return false;
    }
    const std::wstring path = ResolvePath(value);
    Log("Creating custom data file: %s", WideToUtf8(GetFileName(path)).c_str());
    CreateFolderTree(path);

    DataStream& document = stream.Stream();
    // The position now stands after the path line, so what remains is the package: with 5000 bytes
    // in all and the position at 1200, count is 3800.
    const uint64_t start = document.Tell(), size = document.GetSize();
    const uint64_t count = size > start ? size - start : 0;
    // A package that exists already with the same size is in use (the same design is open or
    // was opened before): it is used as it is.
    std::error_code ec;
    const std::filesystem::path native = NativePath(path);
    if (std::filesystem::is_regular_file(native, ec) && std::filesystem::file_size(native, ec) == count)
        return true;
    FileStream out;
    if (out.Open(path, 1, TextEncoding::Raw)) {
        const bool copied = out.CopyFrom(document, count) == count;
        out.Close();
        return copied;
    }
    // The file could not be opened for writing; one that can still be read counts as available,
    // whatever its size.
    FileStream existing;
    return existing.Open(path, 0, TextEncoding::Raw);
}
