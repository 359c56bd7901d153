#include "catalog/thumbnails/ThumbnailRenderers.h"

#include "animation/AnimCtrl.h"
#include "catalog/thumbnails/IesItems.h"
#include "catalog/thumbnails/ModelPreviewJob.h"
#include "catalog/thumbnails/PlanThumbnailRender.h"
#include "catalog/thumbnails/PlantSeasonsRender.h"
#include "catalog/thumbnails/PreviewMgr.h"
#include "core/CheckDx.h"
#include "core/CoreHost.h"
#include "core/ImageAdjust.h"
#include "core/Log.h"
#include "core/LineStyle.h"
#include "core/MeshVertex.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "core/WaitCursor.h"
#include "core/ImageFiles.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/ResourceRef.h"
#include "document/FileUtils.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "import/DwgDrawing.h"
#include "import/DwgTexture.h"
#include "document/SuperFileMgr.h"
#include "objects/DesignHost.h"
#include "objects/ObjectTable.h"
#include "plan/objects/CadPlantSymbolItems.h"
#include "plan/objects/CadShape.h"
#include "plan/objects/CadSymbol.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "platform/texkit/TexOps.h"
#include "plants/PlantInstance.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/EmbeddedDocumentFile.h"
#include "render/ImagePixels.h"
#include "render/LightEmitter.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelItems.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/PictureFilters.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/Texture.h"
#include "render/TextureSpec.h"
#include "render/TextureUpload.h"
#include "render/TextureViews.h"
#include "render/shaders/CalcMaxLightShader.h"
#include "render/shaders/CopyRectShader.h"
#include "render/shaders/CopySampleShader.h"
#include "settings/Settings.h"
#include "settings/TimeOfDay.h"
#include "shape/Shape.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>

namespace {
constexpr int kCopyRectSlot = 130;
constexpr float kDegrees = kPi / 180;
} // namespace

std::unique_ptr<texkit::ScratchImage> ShrinkRenderedSquare(const texkit::Image& whole, int side, int output)
{
    texkit::ScratchImage square;
    const texkit::Image* from = &whole;
    if (int(whole.width) != side || int(whole.height) != side) {
        if (int(whole.width) < side || int(whole.height) < side ||
            !square.Initialize2D(whole.format, uint32_t(side), uint32_t(side), 1, 1))
            return nullptr;
        const texkit::Image& sq = square.GetImages()[0];
        for (int y = 0; y < side; ++y)
            std::copy_n(whole.pixels + size_t(y) * whole.rowPitch, size_t(side) * 4, sq.pixels + size_t(y) * sq.rowPitch);
        from = &sq;
    }
    auto picture = std::make_unique<texkit::ScratchImage>();
    if (!texkit::Resize(*from, uint32_t(output), uint32_t(output), texkit::kFilterTriangle, *picture))
        return nullptr;
    return picture;
}

std::unique_ptr<texkit::ScratchImage> FinishThumbnailRender(CopyRectShader& copyRect, RenderTarget& set,
                                                            const int viewport[4], const int32_t crop[4],
                                                            const int32_t size[2], RenderContext* previous, int output)
{
    copyRect.CopyRect(set.ldrB.target, set.ldrA.resource, viewport, crop, size);
    g_D3DContext->Flush();
    texkit::ScratchImage rendered;
    const bool read = ReadBackTexture(set.ldrB.texture, rendered, false);
    RenderContext::Activate(previous);
    set.Release();
    if (!read || !rendered.GetImages())
        return nullptr;
    return ShrinkRenderedSquare(rendered.GetImages()[0], size[0], output);
}

std::unique_ptr<texkit::ScratchImage> MakePlantSeasonsPreview(const std::wstring& path)
{
    PlantSeasonsRender render(path);
    while (!render.Step(INT_MAX))
        ;
    return render.Finish();
}

DrawBitmap MakeModelPreview(const std::wstring& path, bool force, Model* model)
{
    if (!force) {
        DrawBitmap cached = LoadPreviewBitmap(ThumbnailReadPath(GetPreviewImagePath(path)));
        if (!cached.IsNull())
            return cached;
    }
    // A render takes seconds on a software rasteriser (a tree's four seasons the more).
    const WaitCursor wait;
    ModelPreviewJob job(path, model);
    while (!job.Step(INT_MAX))
        ;
    return job.Result();
}

DrawBitmap SaveAndLoad(const texkit::ScratchImage& picture, const std::wstring& cache, bool allowTemp, bool srgb,
                       uint32_t side)
{
    if (!cache.empty())
        CreateFolderTree(GetFolderOfPath(cache), true); // the user cache is ".cache"
    const bool toCache = !cache.empty() && SuperFileMgr::Get().CanWrite(cache);
    if (!toCache && !allowTemp)
        return {};
    const std::wstring file = toCache ? cache : MakeTempFileName(L".tmp");
    if (file.empty())
        return {};
    DrawBitmap bitmap;
    if (SaveDdsFile(file, picture, side, side, srgb))
        bitmap = LoadPreviewBitmap(file);
    if (!toCache)
        RemoveFile(file);
    return bitmap;
}

namespace {

// The picture of a texture reference as a private texture shows it (its colour adjustments
// applied, not registered with the texture manager), as 8-bit RGBA; false when it does not read.
bool LoadPicture(const std::wstring& path, texkit::ScratchImage& rgba)
{
    std::wstring file = StripPathOptions(path);
    file = file.substr(0, file.find(L'?'));
    // A tinted picture exists on no disk: it is its base picture, the tint applied below as the
    // texture loader applies it.
    ParseTintFromName(file, &file);
    if (file.empty())
        return false;
    const std::unique_ptr<MemStream> stream = SuperFileMgr::Get().OpenRead(file, TextEncoding::Raw);
    if (!stream)
        return false;
    Texture texture(path.substr(0, path.find(L'?')), kTexCpuOnly | kTexAsIs);
    if (!texture.LoadFromMemory(stream->Data(), size_t(stream->GetSize())))
        return false;
    texture.CreateGpuTexture();
    size_t pitch = 0;
    const uint8_t* pixels = texture.Pixels(&pitch);
    if (!pixels || texture.width == 0 || texture.height == 0 || texture.width > uint32_t(DrawBitmap::kMaxSide) ||
        texture.height > uint32_t(DrawBitmap::kMaxSide) || pitch < size_t(texture.width) * 4 ||
        !rgba.Initialize2D(texkit::kR8G8B8A8, texture.width, texture.height, 1, 1))
        return false;
    const texkit::Image& im = rgba.GetImages()[0];
    for (uint32_t y = 0; y < texture.height; ++y)
        std::copy_n(pixels + size_t(y) * pitch, size_t(texture.width) * 4, im.pixels + size_t(y) * im.rowPitch);
    // The reference's colour adjustments, as the texture applies them when it is drawn.
    TextureSpec spec;
    ParseTextureSpec(texture.name, spec);
    if (spec.HasAdjustments()) {
        auto* p = reinterpret_cast<uint32_t*>(im.pixels);
        const int rowPixels = int(im.rowPitch / 4);
        AdjustImageColors(p, p, int(im.width), int(im.height), rowPixels, rowPixels, spec.brightness, spec.contrast,
                          spec.saturation, spec.hue, spec.tint, false);
    }
    return true;
}
} // namespace

namespace {

// A picture file carrying a drawing, as its thumbnail shows it: the drawing drawn anew at the
// thumbnail's size, fitted by its proportions on transparent black, its lines thickened to three
// pixels in their own colours. Shrunk from the file's 2048-pixel picture, a line of one pixel
// would fade into the white around it, and the library's smaller cells, which take every second
// or third pixel of the thumbnail, would drop thinner lines. Null for a file without a drawing,
// and in a program that reads none.
std::unique_ptr<texkit::ScratchImage> DrawingThumbnail(const std::wstring& path)
{
    EmbeddedDocumentTrailer trailer;
    const std::unique_ptr<MemStream> file = OpenEmbeddedDocumentFile(path, &trailer);
    if (!file || trailer.kind != 2)
        return nullptr;
    DwgTexture texture(path);
    if (!texture.ReadEmbedded(*file) || !texture.drawing)
        return nullptr;
    const DwgDrawing& drawing = *texture.drawing;
    const int side = kThumbSide;
    // Clear of the frame the library draws over a cell's edge, at every cell size, a selected
    // cell's too (six pixels of the smallest cell's 80).
    constexpr int kMargin = 16;
    const Rect fit = FitAspect(drawing.widthInches / drawing.heightInches,
                               {kMargin, kMargin, side - kMargin, side - kMargin});
    const DrawBitmap drawn = DrawDwgPicture(drawing, std::max(fit.Width(), 1) + 2 * kMargin,
                                            std::max(fit.Height(), 1) + 2 * kMargin, kMargin);
    auto picture = std::make_unique<texkit::ScratchImage>();
    if (drawn.IsNull() ||
        !picture->Initialize2D(texkit::kR8G8B8A8, uint32_t(side), uint32_t(side), 1, 1))
        return nullptr;
    const texkit::Image& im = picture->GetImages()[0];
    for (uint32_t y = 0; y < im.height; ++y)
        std::fill_n(im.pixels + size_t(y) * im.rowPitch, size_t(im.width) * 4, uint8_t(0));
    // Each pixel takes the inkiest of its neighbours' colours (the one farthest from white) when
    // that holds more than twice its own ink: a line keeps its colour where another ends on it.
    auto ink = [](uint32_t argb) {
        return 765 - int(argb >> 16 & 0xFF) - int(argb >> 8 & 0xFF) - int(argb & 0xFF);
    };
    for (int y = 0; y < drawn.Height(); ++y)
        for (int x = 0; x < drawn.Width(); ++x) {
            const uint32_t own = drawn.Pixel(x, y);
            uint32_t chosen = own;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= drawn.Width() || ny >= drawn.Height())
                        continue;
                    const uint32_t other = drawn.Pixel(nx, ny);
                    if (ink(other) > ink(chosen))
                        chosen = other;
                }
            if (ink(chosen) <= 2 * ink(own))
                chosen = own;
            const int tx = fit.left - kMargin + x, ty = fit.top - kMargin + y;
            if (tx < 0 || ty < 0 || tx >= side || ty >= side)
                continue;
            uint8_t* p = im.pixels + size_t(ty) * im.rowPitch + size_t(tx) * 4;
            p[0] = uint8_t(chosen >> 16);
            p[1] = uint8_t(chosen >> 8);
            p[2] = uint8_t(chosen);
            p[3] = 0xFF;
        }
    return picture;
}

} // namespace

DrawBitmap MakePicturePreview(const std::wstring& path, bool force)
{
    const std::wstring cache = ThumbnailWritePath(GetPreviewImagePath(path));
    if (!force && !cache.empty()) {
        DrawBitmap cached = LoadPreviewBitmap(ThumbnailReadPath(GetPreviewImagePath(path)));
        if (!cached.IsNull())
            return cached;
    }
    if (const std::unique_ptr<texkit::ScratchImage> drawing = DrawingThumbnail(path))
        return SaveAndLoad(*drawing, cache, true, false, kThumbSide);
    texkit::ScratchImage picture;
    if (!LoadPicture(path, picture))
        return {};
    const texkit::Image& im = *picture.GetImage(0, 0);
    // Premultiplied, so that the edges of cut-out pictures stay dark when shrunk.
    for (uint32_t y = 0; y < im.height; ++y) {
        uint8_t* p = im.pixels + size_t(y) * im.rowPitch;
        for (uint32_t x = 0; x < im.width; ++x, p += 4)
            for (int c = 0; c < 3; ++c)
                p[c] = uint8_t((uint32_t(p[c]) * p[3]) >> 8);
    }
    if (im.width == im.height)
        return SaveAndLoad(picture, cache, true, false, kThumbSide);
    const std::unique_ptr<texkit::ScratchImage> fitted =
        ResizeToFit(picture, kThumbSide, kThumbSide, float(im.width) / float(std::max(im.height, 1u)));
    return fitted ? SaveAndLoad(*fitted, cache, true, false, kThumbSide) : DrawBitmap();
}

// The night hours take the day's hour twelve apart, and the noon sun is turned off the zenith so
// the sky's gradient shows.
float SkyPictureSunAngle(float hour)
{
    float h = hour > 18.00001f ? hour - 12 : hour < 5.99999f ? hour + 12 : hour;
    h = std::clamp(h, 6.0f, 18.0f);
    float angle = std::clamp((h - 6) * 180 / 12, 10.0f, 170.0f);
    if (std::fabs(angle - 90) < 10)
        angle = 80;
    return angle;
}

namespace {

// One 200 x 200 cell of a sky style's picture: the sky of the hour over a grass-green ground,
// looking up from eye height.
std::unique_ptr<texkit::ScratchImage> RenderSkyAtHour(const std::wstring& path, float hour)
{
    auto* copyRect = g_Device ? dynamic_cast<CopyRectShader*>(g_Device->GetShader(kCopyRectSlot)) : nullptr;
    if (!copyRect)
        return nullptr;
    Mat4 view = kIdentityMatrix;
    Mat4RotateY(view, 180 * kDegrees);
    Mat4RotateX(view, 30 * kDegrees);
    Mat4Translate(view, 0, -120, 0);
    const float fov = 90 * kDegrees;
    Mat4 projection;
    Mat4PerspectiveFov(projection, fov, 1, 6, 48000);

    LightingRecord l;
    l.hour = hour;
    const Settings* settings = Settings::Current();
    TimeOfDayState day;
    if (settings)
        settings->GetTimeOfDayState(hour, day);
    std::copy(std::begin(day.SunColor), std::end(day.SunColor), l.sunColour);
    std::copy(std::begin(day.AmbientColor), std::end(day.AmbientColor), l.ambientColour);
    l.intensities[0] = day.Exposure;
    l.intensities[1] = day.FifthValue;
    l.sunElevation = SkyPictureSunAngle(hour) * kDegrees;
    l.sunAzimuth = 180 * kDegrees;
    l.fogStart = 14400;
    l.fogDensity = 1.0f / 7200;
    l.fogAmount = 0.5f;
    l.fogHeight = 0;
    std::copy(std::begin(day.FogColor), std::end(day.FogColor), l.fogColour);
    l.mode = 4;
    l.featureFlags = ((settings ? settings->RP_Design : 0xFFFFFFFFu) & ~0x100u) | 0x40u;

    // The ground: one quad at height 0 reaching 36000 each way, grass green.
    Model ground(L"skypreview");
    ground.ResetParts();
    Material grass;
    grass.SetColor(0.443f, 0.694f, 0.353f, 1);
    const float r = 36000;
    const std::vector<MeshVertex> corners = {{{-r, 0, -r}, {0, 1, 0}, 0, 1},
                                             {{-r, 0, r}, {0, 1, 0}, 1, 1},
                                             {{r, 0, r}, {0, 1, 0}, 1, 0},
                                             {{r, 0, -r}, {0, 1, 0}, 0, 0}};
    ground.Root()->AddMeshes({CreateModelMesh(grass, {0, 1, 2, 0, 2, 3}, corners, false)});
    ground.MarkChanged();
    ground.UpdateMatrices();

    constexpr int kSide = 800;
    RenderTarget set;
    const int32_t size[2] = {kSide, kSide};
    set.Create(size, nullptr, true);
    set.outputView = set.ldrA.target;
    RenderContext context(2, 128, &set, nullptr, CameraOfView(view), projection, fov, 6, 48000, 0, &l, false);
    context.skyStyle = path;
    context.moonStyle = 5;
    RenderContext* previous = RenderContext::Current();
    RenderContext::Activate(&context);
    ModelItems items(&ground);
    g_Device->Render(&items, 0, nullptr);
    const int viewport[4] = {0, 0, kSide, kSide};
    const int32_t whole[4] = {0, 0, kSide, kSide};
    return FinishThumbnailRender(*copyRect, set, viewport, whole, size, previous, kThumbSide);
}
} // namespace

bool IsSkyStylePath(const std::wstring& path)
{
    return ContainsNoCase(MakeRelativePath(path), L"data\\sky\\style\\");
}

DrawBitmap RenderSkyStylePreview(const std::wstring& path)
{
    const std::wstring cache = ThumbnailWritePath(GetPreviewImagePath(path));
    if (!IsSkyStylePath(path) || cache.empty())
        return {};
    // A file of the sky styles' folder that is no picture (its description file) is no style.
    texkit::ScratchImage style;
    if (!LoadPicture(path, style))
        return {};
    // Daytime, sunrise or sunset, evening; a cell that does not render stays clear.
    texkit::ScratchImage picture;
    if (!picture.Initialize2D(texkit::kR8G8B8A8, 3 * kThumbSide, kThumbSide, 1, 1))
        return {};
    const texkit::Image& out = picture.GetImages()[0];
    for (uint32_t y = 0; y < out.height; ++y)
        std::fill_n(out.pixels + size_t(y) * out.rowPitch, size_t(out.width) * 4, uint8_t(0));
    const float hours[3] = {9, 18, 21};
    for (int i = 0; i < 3; ++i) {
        const std::unique_ptr<texkit::ScratchImage> cell = RenderSkyAtHour(path, hours[i]);
        const texkit::Image* from = cell ? cell->GetImage(0, 0) : nullptr;
        if (!from || from->width != kThumbSide || from->height != kThumbSide)
            continue;
        for (uint32_t y = 0; y < kThumbSide; ++y)
            std::copy_n(from->pixels + size_t(y) * from->rowPitch, size_t(kThumbSide) * 4,
                        out.pixels + size_t(y) * out.rowPitch + size_t(i * kThumbSide) * 4);
    }
    return SaveAndLoad(picture, cache, false, true, 0);
}

DrawBitmap MakeStylePreview(const std::wstring& path)
{
    DrawBitmap cached = LoadPreviewBitmap(ThumbnailReadPath(GetPreviewImagePath(path)));
    if (!cached.IsNull())
        return cached;
    DrawBitmap made = RenderSkyStylePreview(path);
    return made.IsNull() ? LoadPreviewBitmap(L"data\\default\\default_style_preview.dds") : made;
}

DrawBitmap RenderIesPreview(const std::wstring& cachePath, const std::wstring& profilePath)
{
    const std::wstring cache = ThumbnailWritePath(cachePath);
    auto* maxLight = g_Device ? dynamic_cast<CalcMaxLightShader*>(g_Device->GetShader(125)) : nullptr;
    auto* copy = g_Device ? dynamic_cast<CopySampleShader*>(g_Device->GetShader(129)) : nullptr;
    if (cache.empty() || !copy || !g_D3DDevice)
        return {};
    // The stage (a floor and a back wall) and one light shaped by the profile, above the floor
    // just before the wall, shining down.
    ResourceRef stage(TheDesignHost().LoadModelCopy(L"data\\ui\\ies_preview.bfm"));
    auto* stageModel = static_cast<Model*>(stage.Get());
    if (!stageModel || !stageModel->Root())
        return {};
    ResourceRef profile(TheDesignHost().LoadTexture(profilePath, 0x8C));
    LightEmitter light;
    light.Setup(0, {0, 16, -1.5f}, {0, -1, 0}, {0, 0, 1}, {1, 1, 1}, 60 * kDegrees, 12000, true, 0, false, profile);

    Mat4 view;
    Mat4LookAt(view, Vec3{0, 6, -24}, Vec3{0, 6, 0}, Vec3{0, 1, 0});
    const float fov = 60 * kDegrees;
    Mat4 projection;
    Mat4PerspectiveFov(projection, fov, 1, 6, 5000);
    // No sun (below the horizon) and no ambient light: only the profile's light is seen.
    LightingRecord l;
    l.hour = 9;
    for (int c = 0; c < 3; ++c) {
        l.sunColour[c] = 1;
        l.ambientColour[c] = 0;
    }
    l.intensities[0] = 1;
    l.intensities[1] = 0;
    l.sunElevation = -90 * kDegrees;
    l.sunAzimuth = 0;
    l.mode = 0;
    l.featureFlags = 0xFFFFFFFFu;

    constexpr int kSide = kThumbSide;
    RenderTarget set;
    const int32_t size[2] = {kSide, kSide};
    set.Create(size, nullptr, false);
    set.outputView = set.hdr.target;
    RenderContext context(2, 256, &set, nullptr, CameraOfView(view), projection, fov, 6, 5000, 0, &l, false);
    RenderContext* previous = RenderContext::Current();
    RenderContext::Activate(&context);
    IesItems items(stageModel, &light);
    g_Device->Render(&items, 0, nullptr);
    if (maxLight)
        maxLight->Run();
    // A picture that cannot be made for one thumbnail is no reason to restart the device: it is
    // logged and the thumbnail left out, unless the device itself is gone.
    gpu::Texture2D* texture = nullptr;
    gpu::TextureView* target = nullptr;
    const gpu::Result made =
        CreateTextureWithViews(gpu::Format::R8G8B8A8_Unorm, kSide, kSide, &texture, &target, nullptr, nullptr);
    texkit::ScratchImage rendered;
    bool read = false;
    if (gpu::Failed(made) || !target) {
        Log("previewmgr: the light profile's picture could not be made (%ls)", HResultText(int32_t(made)).c_str());
        if (gpu::Failed(g_D3DDevice->GetDeviceRemovedReason()))
            CheckDx(made, "previewmgr", 1628);
    } else {
        copy->Copy(target, set.hdr.resource, size);
        g_D3DContext->Flush();
        read = ReadBackTexture(texture, rendered, false) && rendered.GetImages();
    }
    gpu::SafeRelease(target);
    gpu::SafeRelease(texture);
    RenderContext::Activate(previous);
    set.Release();
    if (!read)
        return {};
    return SaveAndLoad(rendered, cache, false, false, 0);
}

DrawBitmap MakeIesPreview(const std::wstring& cachePath, const std::wstring& profilePath)
{
    DrawBitmap cached = LoadPreviewBitmap(ThumbnailReadPath(cachePath));
    if (!cached.IsNull())
        return cached;
    return RenderIesPreview(cachePath, profilePath);
}

namespace {
// A plan object seen from straight above, made at once.
std::unique_ptr<texkit::ScratchImage> RenderPlanThumbnail(Object& object, float half, uint32_t background)
{
    PlanThumbnailRender render;
    if (!render.Begin(object, half, background))
        return nullptr;
    while (!render.Step(INT_MAX))
        ;
    return render.Finish(kThumbSide);
}
} // namespace

PlanPreviewObject PreviewShape(const std::wstring& path)
{
    Shape shape(0);
    unsigned classId = 0;
    const std::filesystem::path native = NativePath(StripPathOptions(path));
    if (!shape.LoadFromFile(native.empty() ? WideToUtf8(path) : native.string(), classId))
        return {};
    auto* cad = static_cast<CadShape*>(ObjectTable::CreateControl(CadShape::kClassId));
    if (!cad)
        return {};
    cad->InitFromShape(shape, 0, nullptr);
    cad->Rebuild();
    // Centred on the origin, its larger plan side 800 units.
    const Box3 b = cad->GetBounds3D();
    Mat4 placed = cad->GetTransform();
    if (!Box3IsEmpty(b)) {
        const float cx = (b.minX + b.maxX) / 2, cz = (b.minZ + b.maxZ) / 2;
        if (cx != 0 || cz != 0)
            Mat4Translate(placed, -cx, 0, -cz);
        const float s = 800 / std::max({b.maxX - b.minX, b.maxZ - b.minZ, 1.0f});
        if (s != 1)
            Mat4Scale(placed, s, s, s);
        cad->SetTransform(placed);
    }
    cad->SetProperty(CadShape::kMaterialBase, FormatColorTextureSpec(0xFFECCFB8u));
    LineStyle line;
    line.type = 1;
    line.width = 16;
    line.corner = 1;
    line.color = 0xFF000000u;
    cad->SetProperty(CadShape::kLineStyleRow, line.Format());
    cad->Rebuild();
    return {cad, 480, 0xFFFFFFFFu};
}

PlanPreviewObject PreviewSymbol(const std::wstring& path)
{
    auto* symbol = static_cast<CadSymbol*>(ObjectTable::CreateControl(CadSymbol::kClassId));
    if (!symbol)
        return {};
    if (Scene* scene = TheDesignHost().OpenDesign())
        symbol->SetRenderPriority(scene->GetObjectList().NextRenderPriority(0x13000000u));
    symbol->Pos = {0, 0, 0};
    symbol->Size[0] = symbol->Size[1] = 0;
    symbol->Angle = 0;
    symbol->Transp = 0;
    symbol->Aspect = true;
    if (!EqualNoCase(symbol->Path, MakeRelativePath(path)))
        symbol->SetPath(path);
    symbol->UpdateMatrix();
    symbol->Rebuild();
    const Box3 b = symbol->Bounds;
    if (Box3IsEmpty(b) || (symbol->Members.empty() && !symbol->GetPicture())) {
        ObjectTable::QueueControlDeletion(symbol);
        return {};
    }
    // Its larger plan side 800 units about its own centre, its lines at least 6 wide.
    const float s = 800 / std::max({b.maxX - b.minX, b.maxZ - b.minZ, 1.0f});
    Mat4 scale = kIdentityMatrix;
    Mat4Scale(scale, s, s, s);
    symbol->SetTransform(scale);
    symbol->SetMinLineWidth(6);
    symbol->Rebuild();
    // A drawn symbol gets a margin; a picture fills the square.
    return {symbol, symbol->GetPicture() ? 400.0f : 480.0f, 0};
}

namespace {
// A plan object's thumbnail made at once: the cache file when it reads (without force), else the
// render kept as the cache file.
DrawBitmap MakePlanPreview(const std::wstring& path, bool force, PlanPreviewPlacer place)
{
    const std::wstring cache = ThumbnailWritePath(GetPreviewImagePath(path));
    if (!force) {
        DrawBitmap cached = LoadPreviewBitmap(ThumbnailReadPath(GetPreviewImagePath(path)));
        if (!cached.IsNull())
            return cached;
    }
    const PlanPreviewObject placed = place(path);
    if (!placed.object)
        return {};
    const std::unique_ptr<texkit::ScratchImage> picture = RenderPlanThumbnail(*placed.object, placed.half,
                                                                              placed.background);
    ObjectTable::QueueControlDeletion(placed.object);
    return picture ? SaveAndLoad(*picture, cache, cache.empty(), true, kThumbSide) : DrawBitmap();
}
} // namespace

DrawBitmap MakeShapePreview(const std::wstring& path, bool force) { return MakePlanPreview(path, force, PreviewShape); }

DrawBitmap MakeSymbolPreview(const std::wstring& path, bool force)
{
    return MakePlanPreview(path, force, PreviewSymbol);
}
