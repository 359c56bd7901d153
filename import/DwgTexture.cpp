#include "import/DwgTexture.h"

#include "document/DataStream.h"
#include "document/PathUtils.h"
#include "core/Edition.h"
#include "import/DwgDrawing.h"
#include "render/EmbeddedDocumentFile.h"
#include "render/TextureFile.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
// A stored drawing beyond this is taken as damage, not read into memory.
constexpr uint64_t kMaxStoredDrawingFile = uint64_t(1) << 30;
constexpr uint32_t kEmbeddedDrawingVersion = 100;
constexpr uint32_t kEmbeddedDrawingKind = 2;
} // namespace

DwgTexture::DwgTexture(std::wstring name) : EmbeddedTexture(std::move(name)) {}

DwgTexture::~DwgTexture() = default;

bool DwgTexture::Open(const std::wstring& path)
{
    // A program without drawings keeps the overlay without one.
    if (!TheEdition().dwg)
        return false;
    std::wstring native = path;
    std::replace(native.begin(), native.end(), L'\\', L'/');
    drawing.reset();
    drawing = std::make_unique<DwgDrawing>(native);
    dirty = 1;
    return drawing->IsLoaded();
}

bool DwgTexture::ReadEmbedded(DataStream& stream)
{
    dirty = 1;
    if (!TheEdition().dwg || !stream.IsOpen())
        return false;
    const uint64_t size = stream.GetSize();
    if (size <= kTextureFileHeaderSize || size > kMaxStoredDrawingFile)
        return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    stream.Seek(0);
    if (stream.Read(bytes.data(), bytes.size()) != bytes.size() || !IsTextureFile(bytes.data(), bytes.size()))
        return false;
    EmbeddedDocumentTrailer record;
    const size_t at = ReadEmbeddedDocumentTrailer(bytes.data(), bytes.size(), record);
    if (!at || record.magic != kEmbeddedDocumentMagic || record.version != kEmbeddedDrawingVersion ||
        record.kind != kEmbeddedDrawingKind)
        return false;
    drawing.reset();
    drawing = std::make_unique<DwgDrawing>(bytes.data() + at, bytes.size() - at, record, StripPathOptions(name));
    return drawing->IsLoaded();
}

void DwgTexture::DrawToDC(DrawContext& dc, const float rect[4], const float size[2], const int32_t pixels[2])
{
    if (drawing)
        drawing->Draw(dc, rect, size, pixels);
}
