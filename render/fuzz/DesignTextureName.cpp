// Texture names come from designs (the ground's picture, materials, packed custom files) and
// name colours, gradients, adjusted pictures or files: any text must parse, show, resolve and
// pack without harm, and never reach a file outside the design's own custom data.
#include "core/Log.h"
#include "core/TextConv.h"
#include "document/DynMemStream.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "document/fuzz/FuzzHome.h"
#include "render/TextureDisplayName.h"
#include "render/TextureSpec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzHome();
    SetLogMuted(true);
    std::wstring name = Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    // A stored value ends at its line's end.
    if (const size_t end = name.find_first_of(L"\r\n"); end != std::wstring::npos)
        name.resize(end);

    PersistStream stored(L"Texture=" + name + L"\r\n");
    std::wstring path;
    stored.ReadPath(L"Texture", path, L"Textures\\Ground\\grass.dds");

    TextureSpec spec;
    ParseTextureSpec(path, spec);
    TextureSpec again;
    ParseTextureSpec(FormatTextureSpec(spec), again);
    if (again.kind != spec.kind)
        std::abort();
    (void)GetTextureDisplayName(path);
    std::wstring withoutTag;
    (void)ParseTintFromName(path, &withoutTag);
    int columns = 0, rows = 0;
    ParseTileGridFromName(path, &columns, &rows);
    if (columns < 1 || rows < 1)
        std::abort();

    std::wstring options;
    (void)StripPathOptions(path, &options);
    (void)IsTexReference(path);
    (void)ResolvePath(MakeRelativePath(path));
    (void)SuperFileMgr::Get().ResolveTexReference(path);

    DynMemStream savedBytes;
    PersistStream saved(savedBytes, true);
    saved.WritePath(L"Texture", path);
    return 0;
}
