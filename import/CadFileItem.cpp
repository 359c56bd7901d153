/*
 * Packs a drawing file into a picture file: a PNG of the drawing, then a fixed-size record, the
 * layer list and the drawing's own bytes. WriteCadFileItem drives the steps: it reads the bytes,
 * tries them in a child process, opens the drawing as a texture, applies layers and units, and
 * only then renders and encodes. The destination is written last, so a drawing refused earlier
 * never touches it.
 */
#include "import/CadFileItem.h"

#include "core/WaitCursor.h"
#include "document/FileStream.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/SaveTempFile.h"
#include "document/SuperFileMgr.h"
#include "import/DwgTexture.h"
#include "objects/DesignHost.h"
#include "platform/cad/CadDrawing.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/PngEncode.h"
#include "platform/tasks/ChildProcess.h"
#include "render/TextureFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

constexpr uint32_t kDrawingVersion = 100;
constexpr uint32_t kDrawingKind = 2;
// UTF-16 characters of the record's path field, its terminator included.
constexpr size_t kPathChars = 260;

// Stores the low byte first whatever the machine's own order: 0x01020304 becomes 04 03 02 01. The
// four bytes at the offset must already exist.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(v >> (8 * i));
}

void AppendU32(std::vector<uint8_t>& bytes, uint32_t v)
{
    bytes.resize(bytes.size() + 4);
    PutU32(bytes, bytes.size() - 4, v);
}

// UTF-16 units of the text (characters above U+FFFF become surrogate pairs).
std::u16string Utf16(const std::wstring& text)
{
    std::u16string out;
    for (wchar_t c : text) {
        const uint32_t u = uint32_t(c);
        if (u > 0xFFFF && u <= 0x10FFFF) {
            // U+1F600 less 0x10000 is 0xF600; its upper bits give 0xD83D and its low ten bits
            // 0xDE00. Where wchar_t has 16 bits, the text is already in units and takes the other
            // branch.
            out.push_back(char16_t(0xD800 + ((u - 0x10000) >> 10)));
            out.push_back(char16_t(0xDC00 + ((u - 0x10000) & 0x3FF)));
        } else {
            out.push_back(char16_t(u));
        }
    }
    return out;
}

// Which message a destination that does not open gets.
int WriteErrorString(const std::wstring& full)
{
    // The choice looks at the destination itself, not at the temporary file that failed to open.
    std::error_code ec;
    const std::filesystem::path native = NativePath(full);
    if (std::filesystem::exists(native, ec)) {
        const auto perms = std::filesystem::status(native, ec).permissions();
        if (!ec && (perms & std::filesystem::perms::owner_write) == std::filesystem::perms::none)
            return 7033;
        return 6208;
    }
    return 7032;
}

}  // namespace

int WriteFileBeside(const std::wstring& destination, const std::vector<uint8_t>& bytes, bool reportOpenFailure)
{
    const std::wstring full = ResolvePath(destination);
    std::error_code ec;
    // The error code keeps this from throwing and is not examined; a folder that could not be made
    // shows up when the temporary file does not open.
    std::filesystem::create_directories(NativePath(full).parent_path(), ec);
    SaveTempFile temp(full);
    FileStream out;
    if (temp.Path().empty() || !out.Open(temp.Path(), 1, TextEncoding::Raw)) {
        const int id = WriteErrorString(full);
        if (reportOpenFailure)
            TheDesignHost().ErrorBoxRes(id, ShownPath(full));
        return id;
    }
    out.Write(bytes.data(), bytes.size());
    // Both the flush result and the state after closing count, because the rename must not put a
    // partly written file in place of the destination. A failure from here on gives -1 without a
    // message, even when reporting was asked for.
    bool written = out.Flush();
    out.Close();
    written = written && !out.WriteFailed();
    // The temporary file goes with the SaveTempFile unless it was renamed into place.
    if (!written || !temp.Commit(full))
        return -1;
    return 0;
}

bool EncodeDocumentPictureFile(EmbeddedTexture& document, float widthInches, float heightInches,
                               std::vector<uint8_t> block, std::vector<uint8_t>& file)
{
    int32_t pixels[2] = {0, 0};
    // A height of zero gives an infinite or undefined quotient, which CadPictureSize treats as a
    // square.
    CadPictureSize(widthInches / heightInches, pixels[0], pixels[1]);
    DrawBitmap picture(pixels[0], pixels[1]);
    if (picture.IsNull())
        return false;
    picture.Fill(Rgb(255, 255, 255));
    {
        // The inner scope ends the drawing context before the bitmap is read for encoding.
        DrawContext dc(picture);
        const float size[2] = {widthInches, heightInches};
        const float rect[4] = {0, 0, size[0], size[1]};
        document.DrawDocument(dc, rect, size, pixels);
    }
    std::vector<uint8_t> png;
    if (!EncodePng(picture, png))
        return false;
    TextureFileContent content;
    content.logicalWidth = content.storedWidth = uint32_t(pixels[0]);
    content.logicalHeight = content.storedHeight = uint32_t(pixels[1]);
    content.levels.push_back(std::move(png));
    content.trailerAndDocument = std::move(block);
    return EncodeTextureFile(content, file);
}

void CadPictureSize(float aspect, int32_t& width, int32_t& height)
{
    // This check comes first because neither branch below could turn such a value into a usable
    // size. Aspect 2 gives 2048 by 1024 and 0.5 gives 1024 by 2048; at 10000 the height rounds to
    // 0 and is raised to 1.
    if (!std::isfinite(aspect) || aspect <= 0)
        aspect = 1;
    if (aspect >= 1) {
        width = 2048;
        height = int32_t(std::max(1.0, std::min(2048.0, std::round(2048.0 / double(aspect)))));
    } else {
        height = 2048;
        width = int32_t(std::max(1.0, std::min(2048.0, std::round(2048.0 * double(aspect)))));
    }
}

std::vector<uint8_t> MakeEmbeddedDocumentRecord(uint32_t kind, uint32_t documentSize, const std::wstring& sourcePath,
                                                int32_t unitIndex, double scale)
{
    // Zero filling supplies the path's terminator and the unused rest of its field. The numbers
    // take bytes 0 to 23, the scale 24 to 31, and the path 32 to 551, which is 260 units of two
    // bytes.
    std::vector<uint8_t> block(kEmbeddedDocumentTrailerSize, 0);
    PutU32(block, 0, kEmbeddedDocumentMagic);
    PutU32(block, 4, kDrawingVersion);
    PutU32(block, 8, kind);
    PutU32(block, 12, documentSize);
    PutU32(block, 16, 0);
    // A unit index of -1 is kept as 0xFFFFFFFF.
    PutU32(block, 20, uint32_t(unitIndex));
    std::memcpy(&block[24], &scale, sizeof scale);
    // The record's field holds 259 characters and a terminator: a longer path is stored cut, and
    // the drawing's own bytes follow in full either way.
    const std::u16string path = Utf16(sourcePath);
    // The last unit copied is number 258, at bytes 548 and 549, so bytes 550 and 551 stay zero.
    for (size_t i = 0; i < path.size() && i + 1 < kPathChars; ++i) {
        block[32 + 2 * i] = uint8_t(path[i]);
        block[33 + 2 * i] = uint8_t(path[i] >> 8);
    }
    return block;
}

std::vector<uint8_t> MakeCadDrawingBlock(const std::wstring& sourcePath, int32_t unitIndex, double scale,
                                         const DwgLayerArray& layers, const std::vector<uint8_t>& drawingFile)
{
    std::vector<uint8_t> block =
        MakeEmbeddedDocumentRecord(kDrawingKind, uint32_t(drawingFile.size()), sourcePath, unitIndex, scale);
    AppendU32(block, uint32_t(layers.size()));
    for (const DwgLayer& layer : layers) {
        const std::u16string name = Utf16(layer.name);
        // Each layer is a visibility byte, a length counting the terminator, then the name in
        // two-byte units. A visible layer called Plan takes 15 bytes: 1, then 4 holding the value
        // 5, then 10.
        block.push_back(layer.visible ? 1 : 0);
        AppendU32(block, uint32_t(name.size() + 1));
        for (char16_t c : name) {
            block.push_back(uint8_t(c));
            block.push_back(uint8_t(c >> 8));
        }
        block.push_back(0);
        block.push_back(0);
    }
    // The drawing comes last and needs no length here, since the record already holds its size.
    block.insert(block.end(), drawingFile.begin(), drawingFile.end());
    return block;
}

std::unique_ptr<DwgTexture> WriteCadFileItem(const std::wstring& source, const std::wstring& destination,
                                             int32_t unitIndex, double scale, const DwgLayerArray* layers)
{
    WaitCursor wait;
    // The drawing's own bytes, stored whole behind the picture.
    std::wstring native = source;
    std::replace(native.begin(), native.end(), L'\\', L'/');
    std::unique_ptr<MemStream> sourceFile = SuperFileMgr::Get().OpenRead(native, TextEncoding::Raw);
    if (!sourceFile)
        return nullptr;
    // Copied so the stream can be released; the same bytes serve the child's trial and the block
    // stored in the file.
    const std::vector<uint8_t> drawingBytes(sourceFile->Data(), sourceFile->Data() + sourceFile->GetSize());
    sourceFile.reset();
    // A drawing from outside is parsed in a child first, so that one that never ends or takes all
    // the memory is refused while the program goes on.
    const ChildResult trial = RunInChildProcess(
        [&drawingBytes] {
            CadDrawing trialDrawing;
            // Data sniffed as Dwg is not parsed in the child; the trial just returns false for it.
            return CadDrawing::Sniff(drawingBytes.data(), drawingBytes.size()) != CadDrawing::Dwg &&
                   trialDrawing.Read(drawingBytes.data(), drawingBytes.size());
        },
        kOutsideReadTimeoutMs, kOutsideReadMemory);
    // Only a trial that hangs or dies is refused here. One that merely returns false goes on to
    // Open, which decides whether the drawing loads.
    if (trial == ChildResult::TimedOut || trial == ChildResult::Crashed) {
        TheDesignHost().ErrorBoxRes(kOutsideReadRefused, ShownPath(source));
        return nullptr;
    }
    auto texture = std::make_unique<DwgTexture>(destination);
    if (!texture->Open(source) || !texture->drawing)
        return nullptr;
    DwgDrawing& drawing = *texture->drawing;
    if (layers)
        drawing.SetLayers(*layers, true);
    // A unit index of -1 asks for no change of units, and scales closer than 1e-5 count as equal,
    // so a drawing that already matches is not computed again.
    if ((unitIndex != -1 && unitIndex != drawing.unitIndex) || std::fabs(scale - drawing.scale) >= 1e-5)
        drawing.Recompute(unitIndex, scale);
    // Laid on the lot it would be a blank picture of a made-up size.
    if (!drawing.DrawsAnything(layers == nullptr)) {
        TheDesignHost().ErrorBoxRes(kDrawingNothingToDraw, ShownPath(source));
        return nullptr;
    }
    std::vector<uint8_t> file;
    // The size and layers are read from the drawing after the changes above, so picture and stored
    // layer list agree. Units and scale are stored as the caller gave them, so -1 stays -1 in the
    // file.
    if (!EncodeDocumentPictureFile(*texture, drawing.widthInches, drawing.heightInches,
                                   MakeCadDrawingBlock(ResolvePath(source), unitIndex, scale, drawing.layers,
                                                       drawingBytes),
                                   file))
        return nullptr;
    if (WriteFileBeside(destination, file, true) != 0)
        return nullptr;
    // Set only once the file is in place; every failure above returns null and drops the texture.
    texture->dirty = 1;
    return texture;
}
