/*
 * Turns a texture name into pixels and those into a shader view. Load parses the name, then paints
 * a solid or a gradient or decodes a file, and CreateGpuTexture prepares, compresses and uploads
 * the result. The steps share one CPU image; a replacement goes in through SetImage, which
 * refreshes the size and format fields. Flags gathered on the way decide which later steps run.
 * After an upload the pixels are dropped and the view remains. CreateTextureArray uses the same
 * loading without the upload to join several pictures into one view.
 */
#include "render/Texture.h"

#include "core/CoreHost.h"
#include "core/CheckDx.h"
#include "core/ImageAdjust.h"
#include "core/Log.h"
#include "core/TextConv.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "platform/texkit/TexCodecs.h"
#include "platform/texkit/TexDds.h"
#include "platform/texkit/TexImage.h"
#include "platform/texkit/TexOps.h"
#include "render/Device.h"
#include "render/RenderHost.h"
#include "render/TextureFile.h"
#include "render/TextureInfo.h"
#include "render/TextureSpec.h"
#include "render/TextureUpload.h"

#include <algorithm>
#include <cmath>
#include <cstring>

const wchar_t* const kDefaultTexturePath = L"data\\default\\default.dds";

namespace {

uint32_t g_textureSerial = 0;

// Formats the GPU layer stores; anything else is converted to RGBA8 first.
bool GpuTakesFormat(uint32_t f)
{
    // MakeLinear folds the sRGB variants onto their plain formats, so the list needs each format
    // once.
    switch (texkit::MakeLinear(f)) {
    case texkit::kR32G32B32A32Float: case texkit::kR16G16B16A16Float: case texkit::kR32G32Float:
    case texkit::kR11G11B10Float: case texkit::kR8G8B8A8: case texkit::kR16G16Float: case texkit::kR32Float:
    case texkit::kR16Float: case texkit::kR8: case texkit::kBC1: case texkit::kBC2: case texkit::kBC3:
    case texkit::kBC4: case texkit::kBC5: case texkit::kB8G8R8A8: return true;
    default: return false;
    }
}

bool HasExtension(const std::wstring& name, std::initializer_list<const wchar_t*> extensions)
{
    const std::wstring ext = GetExtOfStrippedPath(name);
    for (const wchar_t* e : extensions)
        if (CompareNoCase(ext, e) == 0)
            return true;
    return false;
}

// TGA, then the platform's other formats; a picture refused before decoding (a header stating
// more pixels than the file holds) says why in the log.
bool DecodeOtherPicture(const void* bytes, size_t size, const std::wstring& name, texkit::ScratchImage& decoded)
{
    if (texkit::LoadFromTGAMemory(bytes, size, decoded))
        return true;
    // Copied before the second decoder runs, because LastRefusal is read again after it; a reason
    // from that decoder replaces this one.
    std::string refusal = texkit::LastRefusal();
    if (texkit::LoadFromWICMemory(bytes, size, decoded))
        return true;
    if (*texkit::LastRefusal())
        refusal = texkit::LastRefusal();
    if (!refusal.empty())
        Log("Picture %s refused: %s", WideToUtf8(name).c_str(), refusal.c_str());
    return false;
}

} // namespace

uint32_t TexturePowerOfTwo(uint32_t size)
{
    // The result runs from 4 to 8192: 1 gives 4, 300 gives 512, and 9000 gives 8192, which is
    // smaller than the size asked for.
    uint32_t p = 4;
    while (p < size && p < 8192)
        p *= 2;
    return p;
}

Texture::Texture(const std::wstring& textureName, uint32_t creationFlags)
    : Resource(textureName), flags(creationFlags), id(++g_textureSerial)
{
}

Texture::~Texture() { ReleaseView(); }

void Texture::ReleaseView() { gpu::SafeRelease(view); }

const uint8_t* Texture::Pixels(size_t* rowPitch) const
{
    // After a successful upload the image is gone and this returns null; rowPitch is then left
    // untouched.
    if (!image || image->Empty())
        return nullptr;
    if (rowPitch)
        *rowPitch = image->GetImages()[0].rowPitch;
    return image->GetImages()[0].pixels;
}

void Texture::SetImage(texkit::ScratchImage&& newImage)
{
    image = std::make_unique<texkit::ScratchImage>(std::move(newImage));
    const texkit::Metadata& meta = image->GetMetadata();
    width = meta.width;
    height = meta.height;
    mipLevels = int(meta.mipLevels);
    format = int(meta.format);
    // The logical size is taken from the first image only, so it survives later padding and
    // scaling: a 300 x 200 picture stretched to 512 x 256 keeps 300 x 200 and the aspect 1.5. To
    // adopt a new size, a caller must clear or set the logical fields itself.
    if (!logicalWidth || !logicalHeight) {
        logicalWidth = width;
        logicalHeight = height;
    }
    aspect = logicalHeight ? float(logicalWidth) / float(logicalHeight) : 1.0f;
}

void Texture::FillSolidColor(const TextureSpec& spec)
{
    texkit::ScratchImage solid;
    solid.Initialize2D(texkit::kR8G8B8A8, 32, 32, 1, 1);
    uint32_t* p = reinterpret_cast<uint32_t*>(solid.GetPixels());
    std::fill(p, p + 32 * 32, spec.color);
    // kTexGenerated makes PrepareForGpu stop before block compression, so the colour stays exact.
    flags |= kTexGenerated | kTexLoaded;
    SetImage(std::move(solid));
}

void Texture::Load()
{
    if (!name.empty())
        Log(view ? "Reloading %s" : "Loading %s", WideToUtf8(name).c_str());
    // Everything from an earlier load goes first. The zeroed logical size lets SetImage take over
    // the new picture's size, which may differ after a reload.
    image.reset();
    ReleaseView();
    logicalWidth = logicalHeight = 0;
    TextureSpec spec;
    ParseTextureSpec(name, spec);
    kind = spec.kind;
    if (kind == 0) {
        FillSolidColor(spec);
    } else if (kind == 1) {
        texkit::ScratchImage gradient;
        gradient.Initialize2D(texkit::kR8G8B8A8, 256, 256, 1, 1);
        FillGradient(reinterpret_cast<uint32_t*>(gradient.GetPixels()), 256, 256, 256, spec.startColor, spec.endColor);
        flags |= kTexGenerated | kTexLoaded;
        SetImage(std::move(gradient));
    } else {
        std::wstring file;
        // The name can carry options and a tint besides the path; both are taken off here to get
        // the file to open.
        ParseTintFromName(StripPathOptions(name), &file);
        std::unique_ptr<MemStream> stream = SuperFileMgr::Get().OpenRead(file, TextEncoding::Raw);
        if (stream && LoadFromMemory(stream->Data(), size_t(stream->GetSize()))) {
            flags |= kTexLoaded;
        } else {
            Log("Texture %s not found, loading %s", WideToUtf8(file).c_str(), WideToUtf8(kDefaultTexturePath).c_str());
            // The default picture is shown in place of the missing one, but the flag stays off so
            // that callers such as CreateTextureArray can tell the difference. A file that opens
            // but cannot be decoded ends up here too.
            flags &= ~kTexLoaded;
            stream = SuperFileMgr::Get().OpenRead(kDefaultTexturePath, TextEncoding::Raw);
            if (!stream || !LoadFromMemory(stream->Data(), size_t(stream->GetSize()))) {
                // Without even the default picture the program cannot go on.
                TheCoreHost().FatalError("Error opening " + WideToUtf8(kDefaultTexturePath));
                return;
            }
        }
        if (spec.HasAdjustments())
            ApplyAdjustments(spec);
    }
    CreateGpuTexture();
}

bool Texture::ApplyAdjustments(const TextureSpec& spec)
{
    if (!ConvertToRgba8())
        return false;
    // A picture that was RGBA8 already keeps its mip levels, so each level is adjusted; a
    // converted one has just its top level.
    for (size_t i = 0; i < image->GetImageCount(); ++i) {
        const texkit::Image& im = image->GetImages()[i];
        auto* p = reinterpret_cast<uint32_t*>(im.pixels);
        // AdjustImageColors works on 32-bit pixels, so the pitch in bytes is divided by 4.
        const int pitch = int(im.rowPitch / 4);
        AdjustImageColors(p, p, int(im.width), int(im.height), pitch, pitch, spec.brightness, spec.contrast,
                          spec.saturation, spec.hue, spec.tint, false);
    }
    return true;
}

bool Texture::LoadFromMemory(const void* bytes, size_t size)
{
    texkit::ScratchImage decoded;
    // The size is checked before the header is looked at. Data that is not in the texture file
    // format is tried as DDS, then as TGA, then by the platform's decoders.
    if (size >= kTextureFileHeaderSize && IsTextureFile(bytes, size)) {
        if (!ReadTextureFile(bytes, size, decoded))
            return false;
    } else if (!texkit::LoadFromDDSMemory(bytes, size, 0, decoded) && !DecodeOtherPicture(bytes, size, name, decoded)) {
        return false;
    }
    const texkit::Metadata& meta = decoded.GetMetadata();
    if (meta.arraySize == 6) { // a cube map: its fifth face
        texkit::ScratchImage face;
        texkit::Metadata one = meta;
        one.arraySize = 1;
        one.cube = false;
        if (!face.Initialize(one))
            return false;
        // Both images have the same size and format, so a level's slicePitch is equal in both and
        // each level can be copied whole.
        for (uint32_t level = 0; level < meta.mipLevels; ++level)
            std::memcpy(face.GetImage(level, 0)->pixels, decoded.GetImage(level, 4)->pixels,
                        face.GetImage(level, 0)->slicePitch);
        decoded = std::move(face);
    } else if (meta.arraySize > 1) { // other arrays: their first item
        texkit::ScratchImage first;
        texkit::Metadata one = meta;
        one.arraySize = 1;
        if (!first.Initialize(one))
            return false;
        // This relies on the first item being stored ahead of the others with all its levels.
        std::memcpy(first.GetPixels(), decoded.GetPixels(), first.GetPixelsSize());
        decoded = std::move(first);
    }
    // Float pictures hold linear values, so they get no sRGB view, and kTexGenerated keeps them
    // out of block compression.
    if (texkit::IsFloatFormat(decoded.GetMetadata().format))
        flags |= kTexLinear | kTexGenerated;
    // Stored mip levels are kept just for kind 2 without kTexAsIs. In the other cases the top
    // level alone goes on, and PrepareForGpu builds a new chain if it runs.
    if (decoded.GetMetadata().mipLevels > 1 && (kind != 2 || (flags & kTexAsIs))) {
        texkit::ScratchImage top;
        if (!top.InitializeFromImage(decoded.GetImages()[0]))
            return false;
        decoded = std::move(top);
    }
    SetImage(std::move(decoded));
    // Tested this late because ReadTextureFile may have set the flag from the file's own header.
    if (flags & kTexPadToPow2)
        PadToPowerOfTwo();
    return true;
}

bool Texture::ReadTextureFile(const void* bytes, size_t size, texkit::ScratchImage& out)
{
    TextureFileImage file;
    if (!DecodeTextureFile(bytes, size, out, &file))
        return false;
    // Recording what the file says about alpha spares PrepareForGpu its scan of the pixels.
    flags |= file.hasAlpha ? kTexHasAlpha : kTexOpaque;
    const texkit::Metadata& meta = out.GetMetadata();
    width = meta.width;
    height = meta.height;
    // Set ahead of SetImage, which leaves a nonzero logical size alone, so a padded file keeps the
    // size of the picture inside it.
    logicalWidth = file.logicalWidth;
    logicalHeight = file.logicalHeight;
    if (file.padded)
        flags |= kTexPadToPow2;
    aspect = float(logicalWidth) / float(logicalHeight);
    return true;
}

bool Texture::Decompress()
{
    if (!image || image->Empty())
        return false;
    // A picture that is not compressed passes through unchanged with its levels; a compressed one
    // comes out with its top level alone.
    if (!texkit::IsCompressedRange(uint32_t(format)))
        return true;
    texkit::ScratchImage top, plain;
    if (!top.InitializeFromImage(image->GetImages()[0]) || !texkit::Decompress(top, texkit::kR8G8B8A8, plain))
        return false;
    SetImage(std::move(plain));
    return true;
}

bool Texture::ConvertToRgba8()
{
    if (!Decompress())
        return false;
    // Like Decompress, this keeps the mip levels when there is nothing to convert and otherwise
    // goes on with the top level.
    if (format == texkit::kR8G8B8A8)
        return true;
    texkit::ScratchImage top, rgba;
    if (!top.InitializeFromImage(image->GetImages()[0]) ||
        !texkit::Convert(top, texkit::kR8G8B8A8, texkit::kFilterTriangle, 0.5f, rgba))
        return false;
    SetImage(std::move(rgba));
    return true;
}

bool Texture::Resize(uint32_t newWidth, uint32_t newHeight)
{
    if (newWidth == width && newHeight == height)
        return true;
    // Scaling needs plain pixels, so a compressed picture is unpacked first. The logical size is
    // not changed here.
    if (!Decompress())
        return false;
    texkit::ScratchImage resized;
    if (!texkit::Resize(image->GetImages()[0], newWidth, newHeight, texkit::kFilterTriangle, resized))
        return false;
    SetImage(std::move(resized));
    return true;
}

bool Texture::PadToPowerOfTwo()
{
    if (!image || image->Empty())
        return false;
    // The longer side becomes 8192 and the other follows in proportion: 10000 x 5000 gives 8192 x
    // 4096. A very thin picture would round to 0, hence the minimum of 1.
    if (width > 8192 || height > 8192) {
        uint32_t w = 8192, h = 8192;
        if (width >= height)
            h = uint32_t(std::lround(double(height) * 8192.0 / double(width)));
        else
            w = uint32_t(std::lround(double(width) * 8192.0 / double(height)));
        w = std::max(w, 1u), h = std::max(h, 1u);
        if (!Resize(w, h))
            return false;
        // SetImage keeps the old logical size, so the reduced one must be written by hand, or the
        // comparison below would take the picture to be larger than its frame.
        logicalWidth = w;
        logicalHeight = h;
        aspect = float(w) / float(h);
    }
    const uint32_t pw = TexturePowerOfTwo(width), ph = TexturePowerOfTwo(height);
    // There is nothing to pad when the picture fills the frame exactly, or when its logical size
    // is larger than the frame.
    if (pw < logicalWidth || ph < logicalHeight || (pw == logicalWidth && ph == logicalHeight))
        return true;
    if (!ConvertToRgba8())
        return false;
    texkit::ScratchImage padded;
    if (!padded.Initialize2D(texkit::kR8G8B8A8, pw, ph, 1, 1))
        return false;
    // The picture goes in the middle: 300 x 200 in 512 x 256 starts at 256 - 150 = 106 across and
    // 128 - 100 = 28 down.
    if (!texkit::CopyRectangle(image->GetImages()[0], 0, 0, logicalWidth, logicalHeight, padded.GetImages()[0],
                               texkit::kFilterTriangle, pw / 2 - logicalWidth / 2, ph / 2 - logicalHeight / 2))
        return false;
    SetImage(std::move(padded));
    return true;
}

bool Texture::PrepareForGpu()
{
    if (!image || image->Empty())
        return false;
    // Compressed pictures that bring their own mip levels are uploaded as they are, without the
    // alpha test or any scaling.
    if (texkit::IsCompressedRange(uint32_t(format)) && mipLevels > 1)
        return true;
    if (!Decompress())
        return false;
    // The cheap answers come first: flags, then file types taken as opaque. The pixels are scanned
    // only when none of these settles it, and the result is kept in the flags.
    if (!(flags & (kTexHasAlpha | kTexOpaque))) {
        if (flags & kTexDynamic) {
            flags |= kTexHasAlpha;
        } else if (flags & (kTexNormalMap | kTexOpaqueRead)) {
            flags |= kTexOpaque;
        } else if (HasExtension(name, {L".jpg", L".jpeg", L".bmp", L".pdf"})) {
            flags |= kTexOpaque;
        } else {
            texkit::ScratchImage top, rgba;
            const texkit::ScratchImage* scan = image.get();
            // The scan reads a converted copy, so the picture itself stays in its own format. If
            // the conversion fails, nothing is scanned and the picture counts as opaque.
            if (format != texkit::kR8G8B8A8 && top.InitializeFromImage(image->GetImages()[0]) &&
                texkit::Convert(top, texkit::kR8G8B8A8, 0, 0.5f, rgba))
                scan = &rgba;
            bool alpha = false;
            if (scan->GetMetadata().format == texkit::kR8G8B8A8) {
                const texkit::Image& im = scan->GetImages()[0];
                // Alpha of 248 and above counts as opaque, so slight rounding near 255 does not
                // call for an alpha format. The first pixel below that ends the search.
                for (uint32_t y = 0; y < im.height && !alpha; ++y)
                    for (uint32_t x = 0; x < im.width; ++x)
                        if (im.pixels[y * im.rowPitch + x * 4 + 3] < 248) {
                            alpha = true;
                            break;
                        }
            }
            flags |= alpha ? kTexHasAlpha : kTexOpaque;
        }
    }
    const uint32_t pw = TexturePowerOfTwo(width), ph = TexturePowerOfTwo(height);
    // Here the picture is stretched rather than padded, 300 x 200 to 512 x 256, and the logical
    // size still tells its true proportions.
    if ((pw != width || ph != height) && !Resize(pw, ph))
        return false;
    // Scaling leaves a single level, so the chain has to be built after it; a chain that is
    // already there is kept.
    if (mipLevels == 1) {
        texkit::ScratchImage chain;
        if (!texkit::GenerateMipMaps(*image, texkit::kFilterTriangle | texkit::kFilterSeparateAlpha, 0, chain))
            return false;
        const uint32_t keepW = logicalWidth, keepH = logicalHeight;
        SetImage(std::move(chain));
        logicalWidth = keepW, logicalHeight = keepH;
    }
    if (flags & kTexGenerated)
        return true;
    // A normal map gets the two-channel BC5 whatever its alpha flag says. BC3 stores a full alpha
    // channel, and BC1 takes half its space for opaque pictures.
    const uint32_t target = (flags & kTexNormalMap) ? texkit::kBC5 : (flags & kTexHasAlpha) ? texkit::kBC3 : texkit::kBC1;
    texkit::ScratchImage packed;
    if (!texkit::Compress(*image, target, 0.5f, packed))
        return false;
    SetImage(std::move(packed));
    return true;
}

bool Texture::CreateGpuTexture()
{
    // The picture stays in memory as RGBA8 for callers that read pixels, and no view is made. With
    // kTexRaw it is kept just as it was decoded.
    if (flags & kTexCpuOnly)
        return ConvertToRgba8();
    if (flags & kTexRaw)
        return true;
    if (!image || image->Empty())
        return false;
    // A failed step leaves the picture from the step before in place, so the upload goes on with
    // that.
    if (!(flags & kTexAsIs))
        PrepareForGpu();
    if (!GpuTakesFormat(uint32_t(format))) {
        texkit::ScratchImage plain, rgba;
        if (texkit::IsCompressed(uint32_t(format)) ? !texkit::Decompress(*image, texkit::kR8G8B8A8, rgba)
                                                 : !texkit::Convert(*image, texkit::kR8G8B8A8, 0, 0.5f, rgba))
            return false;
        const uint32_t keepW = logicalWidth, keepH = logicalHeight;
        SetImage(std::move(rgba));
        logicalWidth = keepW, logicalHeight = keepH;
    }
    if (!g_D3DDevice)
        return false; // no device (tools, tests without GL): the prepared picture stays
    // With the sRGB form of the format, sampling returns linear colour; kTexLinear marks data that
    // must be read unchanged.
    const gpu::Format gpuFormat = gpu::Format((flags & kTexLinear) ? uint32_t(format) : texkit::MakeSrgb(uint32_t(format)));
    gpu::Texture2D* texture = nullptr;
    const gpu::Result r = UploadImages({image.get()}, gpuFormat, (flags & kTexDynamic) ? gpu::Usage::Dynamic : gpu::Usage::Immutable,
                                       (flags & kTexDynamic) ? gpu::kCpuWrite : 0, 0, &texture);
    CheckDx(r, __FILE__, __LINE__);
    if (gpu::Failed(r))
        return false;
    const gpu::Result rv = g_D3DDevice->CreateShaderResourceView(texture, gpuFormat, &view);
    CheckDx(rv, __FILE__, __LINE__);
    gpu::SafeRelease(texture);
    // The pixels are dropped even if the view could not be made, so from here on Pixels returns
    // null until the next load or capture.
    image.reset();
    return !gpu::Failed(rv);
}

void Texture::CaptureFromView(gpu::TextureView* source, uint32_t newFlags)
{
    // The flags are replaced, not merged, so whatever an earlier load found out about alpha or
    // loading is forgotten.
    flags = newFlags;
    TextureSpec spec;
    ParseTextureSpec(name, spec);
    kind = spec.kind;
    ReleaseView();
    image.reset();
    // Clearing the cached pointer makes GetInfo look the entry up again; the entry itself stays in
    // the table.
    info = nullptr;
    if (kind == 0) {
        FillSolidColor(spec);
    } else {
        texkit::ScratchImage read;
        if (!source || !ReadBackTexture(source->GetTexture(), read, (flags & kTexOpaqueRead) != 0))
            return;
        // SetImage would keep a logical size left from the earlier picture, so the captured size
        // is written first.
        logicalWidth = read.GetMetadata().width;
        logicalHeight = read.GetMetadata().height;
        SetImage(std::move(read));
        if (flags & kTexPadToPow2)
            PadToPowerOfTwo();
        // For kinds other than 2 this runs even without adjustments, which also brings the picture
        // to RGBA8.
        if (kind != 2 || spec.HasAdjustments())
            ApplyAdjustments(spec);
    }
    CreateGpuTexture();
}

TextureInfo* Texture::GetInfo()
{
    if (!info) {
        // The entry belongs to the table, and textures whose names reduce to the same key share
        // it. A missing entry is added, so the lookup is done once per texture.
        const std::wstring key = GetRelativeStrippedPath(name);
        TextureInfoTable& table = TextureInfoTable::Get();
        info = table.Find(key);
        if (!info)
            info = table.Add(key);
    }
    return info;
}

gpu::TextureView* CreateTextureArray(const std::vector<std::wstring>& names)
{
    if (names.empty())
        return nullptr;
    std::vector<texkit::ScratchImage> layers(names.size());
    std::vector<bool> made(names.size(), false);
    for (size_t i = 0; i < names.size(); ++i) {
        // Loading for the CPU alone yields RGBA8 pixels without a view, ready to be compressed
        // below.
        Texture picture(names[i], kTexCpuOnly);
        picture.Load();
        // A missing file leaves the default picture in the image, so the flag has to be tested as
        // well, or the default would end up as a layer.
        if (!(picture.flags & kTexLoaded) || !picture.image)
            break;
        texkit::ScratchImage chain;
        if (!texkit::GenerateMipMaps(*picture.image, texkit::kFilterTriangle | texkit::kFilterSeparateAlpha, 0, chain) ||
            !texkit::Compress(chain, texkit::kBC3, 0.5f, layers[i]))
            break;
        made[i] = true;
    }
    bool complete = true;
    for (size_t i = 0; i < names.size(); ++i)
        if (!made[i]) {
            Log("Texture %s not found", WideToUtf8(names[i]).c_str());
            complete = false;
        }
    if (!complete)
        return nullptr;
    // Every layer of one array shares the first one's size, levels and format.
    const texkit::Metadata& first = layers[0].GetMetadata();
    for (size_t i = 1; i < layers.size(); ++i) {
        const texkit::Metadata& m = layers[i].GetMetadata();
        if (m.width != first.width || m.height != first.height || m.mipLevels != first.mipLevels ||
            m.format != first.format) {
            Log("Texture array: %s is %u x %u, not %u x %u like %s; array not made", WideToUtf8(names[i]).c_str(),
                m.width, m.height, first.width, first.height, WideToUtf8(names[0]).c_str());
            return nullptr;
        }
    }
    if (!g_D3DDevice)
        return nullptr;
    // These pointers refer into layers, which must not change size until the upload is done.
    std::vector<const texkit::ScratchImage*> sets;
    for (const texkit::ScratchImage& layer : layers)
        sets.push_back(&layer);
    // The layers keep the format they were compressed to: BC3 as it stands, no sRGB reading.
    const gpu::Format arrayFormat = gpu::Format(first.format);
    gpu::Texture2D* texture = nullptr;
    const gpu::Result r = UploadImages(sets, arrayFormat, gpu::Usage::Immutable, 0, 0, &texture);
    CheckDx(r, __FILE__, __LINE__);
    if (gpu::Failed(r))
        return nullptr;
    gpu::TextureView* arrayView = nullptr;
    CheckDx(g_D3DDevice->CreateShaderResourceView(texture, arrayFormat, &arrayView), __FILE__, __LINE__);
    gpu::SafeRelease(texture);
    // The caller owns this view; it is null if its creation failed.
    return arrayView;
}
