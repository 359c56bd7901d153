/*
 * Turns paths, pixel arrays and GPU views into textures registered in the manager the caller
 * passes. The two path loaders ask the manager first and build a new object only on a miss, so a
 * repeated path yields the object registered earlier. The functions fed with pixels or a view skip
 * that search and name their result from the caller's serial. Pixels are copied row by row into a
 * scratch image, which is moved into the texture before its GPU texture is made.
 */
#include "catalog/ResourceLoaders.h"

#include "core/CoreHost.h"
#include "catalog/ResMgr.h"
#include "core/Log.h"
#include "core/TextConv.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "platform/texkit/TexImage.h"
#include "render/CubeTexture.h"
#include "render/Device.h"
#include "render/RenderHost.h"
#include "render/Texture.h"

#include <cstring>

Texture* LoadTextureResource(ResMgr& textures, const std::wstring& path, uint32_t flags)
{
    // The relative name serves both the search and the new object, so a later call with the same
    // path finds what this one adds.
    const std::wstring name = MakeRelativePath(path);
    if (auto* found = static_cast<Texture*>(textures.Find(name))) {
        // The reload happens inside the registered object, so pointers handed out earlier stay
        // good.
        if (flags & kTexReload)
            found->Load();
        return found;
    }
    auto* texture = new Texture(name, flags);
    texture->Load();
    textures.Add(texture);
    return texture;
}

void ReloadTextureResource(ResMgr& textures, const std::wstring& path)
{
    // The path goes to the search as given, without MakeRelativePath; when nothing is found,
    // nothing is loaded.
    if (auto* found = static_cast<Texture*>(textures.Find(path)))
        found->Load();
}

namespace {

bool ReadCube(CubeTexture& cube, const std::wstring& path)
{
    const std::unique_ptr<MemStream> stream = SuperFileMgr::Get().OpenRead(path, TextEncoding::Raw);
    return stream && cube.LoadFromMemory(stream->Data(), size_t(stream->GetSize()));
}

} // namespace

CubeTexture* LoadCubeTextureResource(ResMgr& cubes, const std::wstring& path, uint32_t flags)
{
    const std::wstring name = MakeRelativePath(path);
    // Ends the fallback: a default cube that the GPU refused is returned as it is, where another
    // call for the default would recurse without end.
    const bool isDefault = CompareNoCase(name, kDefaultCubePath) == 0;
    if (auto* found = static_cast<CubeTexture*>(cubes.Find(name))) {
        // A cube the GPU refused stays registered so that it is not tried again.
        if (g_D3DDevice && !found->view && !isDefault)
            return LoadCubeTextureResource(cubes, kDefaultCubePath, 0);
        return found;
    }
    auto* cube = new CubeTexture(name, flags);
    if (!ReadCube(*cube, name)) {
        Log("%s not found, loading %s", WideToUtf8(name).c_str(), WideToUtf8(kDefaultCubePath).c_str());
        // The default picture is read into the cube that keeps the requested name, so the next
        // search for that path finds it and does not try the missing file again.
        if (!ReadCube(*cube, kDefaultCubePath)) {
            delete cube;
            TheCoreHost().FatalError("Error opening " + WideToUtf8(kDefaultCubePath));
            return nullptr;
        }
    }
    cube->flags |= kCubeLoaded;
    const bool made = cube->CreateGpuTexture();
    cubes.Add(cube);
    if (!made && g_D3DDevice && !isDefault)
        return LoadCubeTextureResource(cubes, kDefaultCubePath, 0);
    return cube;
}

Texture* CreatePixelTexture(ResMgr& textures, const uint32_t* pixels, uint32_t width, uint32_t height,
                            uint32_t serial)
{
    texkit::ScratchImage image;
    if (width == 0 || height == 0 || !image.Initialize2D(texkit::kR8G8B8A8, width, height, 1, 1))
        return nullptr;
    const texkit::Image& im = image.GetImages()[0];
    // Source rows are packed, while the image may pad its own to rowPitch: at width 100, source
    // row 2 starts at pixel 200, the target row at byte 2 * rowPitch.
    for (uint32_t y = 0; y < height; ++y) {
        if (pixels)
            std::memcpy(im.pixels + y * im.rowPitch, pixels + size_t(y) * width, size_t(width) * 4);
        else
            std::memset(im.pixels + y * im.rowPitch, 0, size_t(width) * 4);
    }
    auto* texture = new Texture(L"tmp_tex" + std::to_wstring(serial), kTexGenerated | kTexAsIs | kTexDynamic);
    texture->SetImage(std::move(image));
    texture->CreateGpuTexture();
    textures.Add(texture);
    return texture;
}

Texture* CreateMaskTexture(ResMgr& textures, const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch,
                           uint32_t serial)
{
    texkit::ScratchImage image;
    // A pitch above the width is padding to skip: with width 60 and pitch 64, the last 4 bytes of
    // a source row are not copied.
    if (!pixels || pitch < width || !image.Initialize2D(texkit::kR8, width, height, 1, 1))
        return nullptr;
    const texkit::Image& im = image.GetImages()[0];
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(im.pixels + y * im.rowPitch, pixels + size_t(y) * pitch, width);
    auto* texture = new Texture(L"tmp_mask" + std::to_wstring(serial), kTexGenerated | kTexAsIs);
    texture->SetImage(std::move(image));
    texture->CreateGpuTexture();
    textures.Add(texture);
    return texture;
}

Texture* CreateTextureFromView(ResMgr& textures, gpu::TextureView* view, uint32_t flags, uint32_t serial)
{
    auto* texture = new Texture(L"tmp_tex" + std::to_wstring(serial), flags);
    texture->CaptureFromView(view, flags);
    textures.Add(texture);
    return texture;
}
