// Favourite files (".fav") lie in the user's custom-data folder, where anyone may put one: any
// bytes must read as nothing or as the full path of a file that exists, never longer than the
// one line a favourite holds.
#include "app/App.h"
#include "catalog/browser/ArtBrowser.h"
#include "core/Log.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "document/fuzz/FuzzHome.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    const std::filesystem::path& home = FuzzHome();
    // The file a seed names, so that a favourite can come out whole.
    WriteFuzzFile(home / "prog/data/accessory/Bench.bfm", reinterpret_cast<const uint8_t*>("x"), 1);
    const std::wstring favourite = App::DefaultFolders(10) + L"accessory\\Favorites\\fuzz_bfm.fav";
    WriteFuzzFile(NativePath(favourite), data, size);
    const std::wstring target = ReadFavoriteFile(favourite);
    if (!target.empty() && (target.size() > ProgramFolder().size() + App::DefaultFolders(10).size() + 258 ||
                            !SuperFileMgr::Get().Exists(target)))
        std::abort();
    return 0;
}
