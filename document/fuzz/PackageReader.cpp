// Reads arbitrary bytes as a data package and as a single-entry ".tex" file.
#include "document/DataFileMgr.h"
#include "document/DynMemStream.h"
#include "document/MemStream.h"
#include "document/SceneFileMgr.h"
#include "document/StdFileMgr.h"
#include "document/fuzz/FuzzHome.h"

#include <cstddef>
#include <cstdint>
#include <fstream>

namespace {
// An input that Open rejects ends here; one it accepts is listed two ways, then each entry is read
// as text to its end, opened raw and copied out. Results are dropped, as only the reading itself
// is under test.
void Exercise(DataFileMgr& package, const std::wstring& path, bool topFolder)
{
    if (!package.Open(path, topFolder))
        return;
    PathList list;
    package.ListFiles(L"", L"", list);
    package.ListFilesOfKind(0, package.TopFolder(), list);
    for (const DataFileMgr::Entry& entry : package.Entries()) {
        if (auto stream = package.OpenRead(entry.name, TextEncoding::Utf16)) {
            wchar_t line[64];
            while (stream->ReadLine(line, 64)) {
            }
        }
        package.OpenRead(entry.name, TextEncoding::Raw, 7);
        // Made anew for each entry, so no copy starts with the bytes of the one before.
        DynMemStream copy;
        bool scrambled = false;
        package.CopyData(copy, entry.name, scrambled);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path& home = FuzzHome();
    const std::filesystem::path file = home / "input.dat";
    const std::filesystem::path tex = home / "input.tex";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the managers below open it.
    for (const auto& p : {file, tex})
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(data), size);

    DataFileMgr shipped;
    Exercise(shipped, FromNativePath(file.string()), true);
    SceneFileMgr design;
    Exercise(design, FromNativePath(file.string()), false);

    StdFileMgr disk;
    const std::wstring texPath = FromNativePath(tex.string());
    disk.OpenRead(texPath, TextEncoding::Raw);
    // The suffix makes the path a reference, so the resolver gets more than a plain file name.
    disk.ResolveTexReference(texPath + L"*1");
    return 0;
}
