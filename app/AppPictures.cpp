// What the picture files and bitmaps of core take from the program: paths on disk, the file
// system, and pictures decoded as textures.
#include "app/App.h"

#include "core/Bitmap.h"
#include "core/ImageFiles.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "platform/texkit/TexImage.h"
#include "render/Texture.h"

#include <cstring>

namespace {

// Gives the core picture code its access to paths, files and decoded pixels by installing
// callbacks. InstallPictureServices fills two service tables with lambdas, and both pixel lambdas
// end in CopyPixels, which returns false without touching the outputs when the texture has no
// pixels or another format.
bool CopyPixels(const Texture& texture, std::vector<uint32_t>& pixels, int* width, int* height)
{
    size_t pitch = 0;
    const uint8_t* p = texture.Pixels(&pitch);
    if (!p || texture.format != 28)
        return false;
    *width = int(texture.width);
    *height = int(texture.height);
    pixels.resize(size_t(texture.width) * texture.height);
    // Rows are copied one by one because the source pitch may exceed the packed width: at width 3
    // and pitch 16, 12 bytes are taken from offsets 0, 16, 32 and so on.
    for (uint32_t y = 0; y < texture.height; ++y)
        std::memcpy(&pixels[size_t(y) * texture.width], p + y * pitch, size_t(texture.width) * 4);
    return true;
}

} // namespace

void App::InstallPictureServices()
{
    ImageFileServices files;
    files.nativePath = [](std::wstring_view path) { return NativePath(ResolvePath(path)); };
    files.createFolders = [](std::wstring_view path) { CreateFolderTree(ResolvePath(path)); };
    files.readFile = [](const std::wstring& path, std::string& bytes) {
        const std::unique_ptr<MemStream> stream = SuperFileMgr::Get().OpenRead(path, TextEncoding::Raw);
        if (!stream)
            return false;
        bytes.assign(reinterpret_cast<const char*>(stream->Data()), size_t(stream->GetSize()));
        return true;
    };
    SetImageFileServices(files);

    // Starts from the services already in place, so that setting these two callbacks keeps the
    // other members.
    BitmapServices bitmaps = GetBitmapServices();
    bitmaps.texturePixels = [](const std::wstring& path, std::vector<uint32_t>& pixels, int* width, int* height) {
        const Texture* texture = App::LoadTexture(path, 0x20);
        return texture && CopyPixels(*texture, pixels, width, height);
    };
    bitmaps.picturePixels = [](const std::wstring& path, std::vector<uint32_t>& pixels, int* width, int* height) {
        // This texture is local to the call and gone on return, so its pixels must be copied out
        // first.
        Texture picture(path, 0x20);
        picture.Load();
        return (picture.flags & kTexLoaded) && CopyPixels(picture, pixels, width, height);
    };
    SetBitmapServices(bitmaps);
}
