/*
 * Keeps a picture as rows of 32-bit pixels, alpha in the top byte, then red, green and blue, and
 * loads, saves, turns, draws and exchanges it with the clipboard. Pixels come in through Create,
 * which checks the limits and allocates; the loader and the clipboard path then fill the rows. TGA
 * files go to TgaFile, while other formats are read into memory, checked, decoded and converted.
 * Loading and saving return a bool and leave the reason in m_problem and m_problemErrno, with
 * m_refusedForMemory marking refusals over size or memory.
 */
#include "retoucher/Image.h"

#include "core/AtomicFile.h"
#include "document/PathUtils.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"
#include "platform/texkit/TexCodecs.h"
#include "platform/window/Clipboard.h"
#include "retoucher/TextUtils.h"
#include "retoucher/TgaFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <new>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace retoucher {

namespace {

// Opens the file for reading when it is a file that holds anything; -1 and why not otherwise.
int OpenNonEmptyFile(const std::wstring& path, FileProblem& problem, int& error, int64_t& size)
{
    error = 0;
    problem = FileProblem::None;
    const std::filesystem::path native = NativePath(ResolvePath(path));
    if (native.empty()) {
        problem = FileProblem::Missing;
        return -1;
    }
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        problem = FileProblemOf(error);
        return -1;
    }
    // The questions are put to the open descriptor, not the path, so they concern the very file
    // that will be read. A folder has to be tested for here because opening one for reading
    // succeeds.
    struct stat info = {};
    if (::fstat(fd, &info) != 0) {
        error = errno;
        problem = FileProblem::SystemError;
    } else if (S_ISDIR(info.st_mode)) {
        problem = FileProblem::IsFolder;
    } else if (info.st_size == 0) {
        problem = FileProblem::Empty;
    }
    // One exit closes the descriptor for all three refusals. The caller owns a descriptor only
    // when the result is not negative, and size is set only then.
    if (problem != FileProblem::None) {
        ::close(fd);
        return -1;
    }
    size = int64_t(info.st_size);
    return fd;
}

// Whether the file opens for reading and holds anything.
FileProblem ProbeReadable(const std::wstring& path, int& error)
{
    FileProblem problem;
    int64_t size = 0;
    const int fd = OpenNonEmptyFile(path, problem, error, size);
    if (fd >= 0)
        ::close(fd);
    return problem;
}

// The whole file, when it is not larger than a picture file can sensibly be; otherwise why not.
FileProblem ReadFileBytes(const std::wstring& path, std::vector<uint8_t>& bytes, int& error)
{
    FileProblem problem;
    int64_t size = 0;
    const int fd = OpenNonEmptyFile(path, problem, error, size);
    if (fd < 0)
        return problem;
    // The limit is 2147483648 bytes, and a file of exactly that size still passes. A failed
    // allocation below gets the same answer, and both skip the read loop but still reach the
    // close.
    if (size > (int64_t(1) << 31)) {
        problem = FileProblem::TooLarge;
    } else {
        try {
            bytes.resize(size_t(size));
        } catch (const std::bad_alloc&) {
            problem = FileProblem::TooLarge;
        }
    }
    size_t done = 0;
    while (problem == FileProblem::None && done < bytes.size()) {
        // A read may deliver less than was asked for, so done moves on by what came and the next
        // round asks for the rest. An interrupted call is simply repeated.
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            problem = FileProblem::SystemError;
        } else if (n == 0) {
            // The file shrank while it was read.
            problem = FileProblem::CutShort;
        } else {
            done += size_t(n);
        }
    }
    ::close(fd);
    return problem;
}

// A PNG of 16 bits a channel (the header's bit depth), which the decoder hands on at 8.
bool IsDeepPng(const std::vector<uint8_t>& bytes)
{
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The signature takes 8 bytes, the chunk length 4, the name IHDR 4, and width and height 4
    // each, which puts the bit depth at byte 24. The size test comes first so that none of the
    // later reads leaves the buffer.
    return bytes.size() > 24 && std::memcmp(bytes.data(), signature, 8) == 0 &&
           std::memcmp(bytes.data() + 12, "IHDR", 4) == 0 && bytes[24] == 16;
}

} // namespace

Image::Image() = default;
Image::~Image() = default;

// On failure the present picture and its size stay as they were, since the members change only
// after the allocation has succeeded. The new pixels are not initialised, so the caller has to
// write every one of them.
bool Image::Create(int width, int height)
{
    m_refusedForMemory = false;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return false;
    // From here a refusal is about memory: too many pixels in all, or a failed allocation. Sides
    // out of range were turned away above with the flag still false, which lets callers tell the
    // two apart.
    m_refusedForMemory = true;
    // Widened before multiplying, so the product cannot overflow an int.
    if (int64_t(width) * height > kMaxPixels)
        return false;
    std::unique_ptr<uint32_t[]> pixels(new (std::nothrow) uint32_t[size_t(width) * size_t(height)]);
    if (!pixels)
        return false;
    m_refusedForMemory = false;
    m_pixels = std::move(pixels);
    m_width = width;
    m_height = height;
    return true;
}

// Null when there is nothing to copy or no memory for it. The size and the pixels are carried
// over, but not the file extras or the last problem.
std::unique_ptr<Image> Image::Clone() const
{
    auto copy = std::make_unique<Image>();
    if (IsEmpty() || !copy->Create(m_width, m_height))
        return nullptr;
    std::memcpy(copy->m_pixels.get(), m_pixels.get(), size_t(m_width) * m_height * 4);
    return copy;
}

// Copies the top left part that both pictures have; the target keeps its size. From 100 x 50 into
// 80 x 60, 80 x 50 pixels are copied and the target's last 10 rows stay as they were.
void Image::CopyTo(Image* target) const
{
    if (!target || target->IsEmpty() || IsEmpty())
        return;
    const int w = std::min(m_width, target->m_width), h = std::min(m_height, target->m_height);
    for (int y = 0; y < h; ++y)
        std::memcpy(target->Row(y), Row(y), size_t(w) * 4);
}

void Image::Fill(uint32_t color)
{
    if (IsEmpty())
        return;
    std::fill_n(m_pixels.get(), size_t(m_width) * m_height, ColorRefToPixel(color));
}

uint32_t Image::GetPixelColor(int x, int y) const
{
    // The casts turn a negative coordinate into a huge number, so one comparison a side catches
    // both ends: -1 becomes 4294967295. The answer outside the picture is 0, which is also the
    // value of black.
    if (IsEmpty() || unsigned(x) >= unsigned(m_width) || unsigned(y) >= unsigned(m_height))
        return 0;
    return PixelToColorRef(Row(y)[x]);
}

DrawBitmap Image::ToBitmap() const
{
    DrawBitmap bitmap(m_width, m_height);
    if (bitmap.IsNull() || IsEmpty())
        return bitmap;
    for (int y = 0; y < m_height; ++y) {
        const uint32_t* from = Row(y);
        uint32_t* to = reinterpret_cast<uint32_t*>(bitmap.Row(y));
        // The alpha kept from a file is replaced by full opacity, so the bitmap shows every
        // pixel's colour whatever its alpha.
        for (int x = 0; x < m_width; ++x)
            to[x] = from[x] | 0xFF000000u;
    }
    return bitmap;
}

void Image::Draw(DrawContext* dc, Point at, const Rect* source) const
{
    if (!dc || IsEmpty())
        return;
    // Without a source rectangle the whole picture is drawn. ToBitmap converts the whole picture
    // at each call, even when the part is small, so drawing many small parts costs a full copy
    // each.
    const Rect part = source ? *source : Rect{0, 0, m_width, m_height};
    dc->Blit(at.x, at.y, ToBitmap(), part);
}

void Image::StretchDraw(DrawContext* dc, const Rect& target, const Rect* source) const
{
    if (!dc || IsEmpty())
        return;
    const Rect part = source ? *source : Rect{0, 0, m_width, m_height};
    dc->StretchBlit(target, ToBitmap(), part);
}

void Image::Flip(bool horizontal)
{
    if (IsEmpty())
        return;
    if (horizontal) {
        for (int y = 0; y < m_height; ++y)
            std::reverse(Row(y), Row(y) + m_width);
    } else {
        // Each swap settles two rows, so half the height is enough; going further would swap them
        // back. With 5 rows, 0 and 4 then 1 and 3 change places, and row 2 stays.
        for (int y = 0; y < m_height / 2; ++y)
            std::swap_ranges(Row(y), Row(y) + m_width, Row(m_height - 1 - y));
    }
}

// The old and the new pixels exist side by side during the turn. If the second buffer cannot be
// had, the old one is lost and the picture becomes empty; nothing is returned, so a caller learns
// of it by asking IsEmpty.
void Image::Rotate90(bool counterClockwise)
{
    if (IsEmpty())
        return;
    const std::unique_ptr<uint32_t[]> old = std::move(m_pixels);
    const int w = m_width, h = m_height;
    m_pixels.reset(new (std::nothrow) uint32_t[size_t(w) * h]);
    if (!m_pixels) {
        m_width = m_height = 0;
        return;
    }
    // The sides are exchanged before the loop because its Row calls address the new layout, while
    // old is indexed with the former width. In a picture 3 wide and 2 high, the top right pixel
    // (2, 0) goes clockwise to row 2, column 1, and counter-clockwise to row 0, column 0.
    m_width = h;
    m_height = w;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = old[size_t(y) * w + x];
            if (counterClockwise)
                Row(w - 1 - x)[y] = p;
            else
                Row(x)[h - 1 - y] = p;
        }
}

// Sorts an errno value into the problems told to the user. Values not listed, 0 among them, become
// SystemError, so the answer is never None.
FileProblem FileProblemOf(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return FileProblem::NoPermission;
    case ENOSPC:
    case EDQUOT:
        return FileProblem::DiskFull;
    case ENOENT:
    case ENOTDIR:
        return FileProblem::Missing;
    case EISDIR:
        return FileProblem::IsFolder;
    default:
        return FileProblem::SystemError;
    }
}

FileProblem WritePictureBytes(const std::wstring& path, const void* data, size_t size, int& error)
{
    error = 0;
    const std::filesystem::path native = NativePath(ResolvePath(path));
    if (native.empty())
        return FileProblem::Missing;
    if (WriteFileAtomically(native, data, size))
        return FileProblem::None;
    // Taken straight after the failed write, before another call can change errno.
    error = errno;
    return FileProblemOf(error);
}

// Asked after the decoder has refused a file, so it never answers None. The first bytes tell the
// format, and the format's own ending decides between a file that stops early and one that is
// whole but damaged; an unknown beginning is NotAPicture.
FileProblem UndecodableProblem(const uint8_t* bytes, size_t size)
{
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    auto starts = [&](const void* signature, size_t n) { return size >= n && std::memcmp(bytes, signature, n) == 0; };
    // Puts four bytes together lowest first, so it needs no alignment. It does not check the
    // range: the caller must have made sure that at + 3 lies inside the file.
    auto read32 = [&](size_t at) {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    };
    bool complete = true;
    if (starts(png, 8)) {
        // The last chunk of every PNG is IEND: its length, name and check value close the file.
        complete = size >= 8 + 12 && std::memcmp(bytes + size - 8, "IEND", 4) == 0;
    } else if (starts("\xFF\xD8\xFF", 3)) {
        // A JPEG ends with its end-of-image marker; writers may pad after it.
        size_t end = size;
        // Zero bytes at the end are passed over before the marker is looked for: with FF D9 00 00
        // at the end, two bytes are dropped and FF D9 is found.
        while (end > 2 && bytes[end - 1] == 0)
            --end;
        complete = end >= 4 && bytes[end - 2] == 0xFF && bytes[end - 1] == 0xD9;
    } else if (starts("GIF87a", 6) || starts("GIF89a", 6)) {
        complete = bytes[size - 1] == 0x3B;
    } else if (starts("BM", 2)) {
        // The header states the file's size and where the pixels start.
        complete = size >= 14 && size >= read32(2) && size > read32(10);
    } else {
        return FileProblem::NotAPicture;
    }
    return complete ? FileProblem::Damaged : FileProblem::CutShort;
}

namespace {

// Whether a GIF holds its first picture's coded data whole, up to the empty block that ends
// it. The decoder shows a GIF that ends sooner without a word, the rows it lacks left clear; only
// a file that plainly runs out is answered here, anything else is the decoder's to judge.
bool GifFirstPictureWhole(const uint8_t* bytes, size_t size)
{
    // The signature takes 6 bytes and the screen description 7; the flags at byte 10 and the first
    // block at 13 rely on both.
    if (size < 13)
        return false;
    // The colour tables' sizes are stated in 3 bits each: at most 768 bytes.
    auto colourTable = [](uint8_t flags) {
        // The top bit says whether there is a table, the low three bits how long it is, at 3 bytes
        // a colour. Flags 0x80 give 3 << 1 = 6 bytes, and 0x87 give 3 << 8 = 768.
        return flags & 0x80 ? size_t(3) << ((flags & 7) + 1) : size_t(0);
    };
    // Past a run of sub-blocks and the empty one that ends it; false when the file ends first.
    auto blocks = [&](size_t& at) {
        // Each block begins with its length, so a step is that length plus one. For 02 AA BB 00
        // the position goes from 0 to 3, finds the empty block and ends at 4. A length that points
        // past the end stops the loop, and the comparison then fails.
        while (at < size && bytes[at] != 0)
            at += 1 + size_t(bytes[at]);
        return at++ < size;
    };
    size_t at = 13 + colourTable(bytes[10]);
    while (at < size) {
        if (bytes[at] == 0x21) { // an extension: its label, then its blocks
            at += 2;
            if (!blocks(at))
                return false;
        } else if (bytes[at] == 0x2C) { // the picture: its place, its own colours, its code size
            if (size - at < 10)
                return false;
            // The description is 10 bytes with its flags in the last, then come its own colour
            // table and one byte of code size. The coded data starts after these.
            at += 10 + colourTable(bytes[at + 9]) + 1;
            return blocks(at);
        } else {
            // The end mark or an unknown byte: the file did not run out here, so the decoder is
            // left to judge it.
            return true;
        }
    }
    // The file ended before any picture began.
    return false;
}

} // namespace

// Outside the TGA branch the decoded picture is built in a separate Image and taken over at the
// very end, so a refusal leaves the old pixels and size in place. The file extras are cleared at
// the start, though, and no longer describe that old picture after a failure.
bool Image::LoadFile(const std::wstring& path)
{
    m_refusedForMemory = false;
    m_fileExtras = kNoExtras;
    m_problem = FileProblem::None;
    m_problemErrno = 0;
    auto refuse = [this](FileProblem problem) {
        m_problem = problem;
        if (problem == FileProblem::TooLarge)
            m_refusedForMemory = true;
        return false;
    };
    if (LowerCaseExtension(path) == L".tga") {
        // Whether the file can be read at all is asked first: the reader only knows it failed.
        if (const FileProblem problem = ProbeReadable(path, m_problemErrno); problem != FileProblem::None)
            return refuse(problem);
        TgaFile file;
        if (!file.Read(path, *this)) {
            m_problemErrno = file.ProblemErrno();
            // A refusal for memory noted on this image goes before the reader's own reason.
            return refuse(RefusedForMemory() ? FileProblem::TooLarge : file.Problem());
        }
        m_fileExtras = file.HadAlphaLevels() ? kAlphaLevels : kNoExtras;
        return true;
    }
    std::vector<uint8_t> bytes;
    if (const FileProblem problem = ReadFileBytes(path, bytes, m_problemErrno); problem != FileProblem::None)
        return refuse(problem);
    // The stated size is checked before anything is decoded: more pixels than a picture may
    // have is a question of memory, whatever else the decoder would say of the file.
    uint32_t statedWidth = 0, statedHeight = 0;
    if (texkit::GetStatedSizeFromWICMemory(bytes.data(), bytes.size(), statedWidth, statedHeight)) {
        // A side over the limit and a total over the limit are different answers: the first is
        // TooManyPixels, the second TooLarge, which also sets the memory flag.
        if (statedWidth > unsigned(kMaxSide) || statedHeight > unsigned(kMaxSide))
            return refuse(FileProblem::TooManyPixels);
        if (int64_t(statedWidth) * statedHeight > kMaxPixels)
            return refuse(FileProblem::TooLarge);
    }
    texkit::Metadata meta;
    if (!texkit::GetMetadataFromWICMemory(bytes.data(), bytes.size(), meta))
        return refuse(UndecodableProblem(bytes.data(), bytes.size()));
    if (meta.width < 1 || meta.height < 1)
        return refuse(FileProblem::Damaged);
    // The same limits again, because the check above is passed over when no stated size could be
    // read.
    if (meta.width > unsigned(kMaxSide) || meta.height > unsigned(kMaxSide))
        return refuse(FileProblem::TooManyPixels);
    if (int64_t(meta.width) * meta.height > kMaxPixels)
        return refuse(FileProblem::TooLarge);
    if (bytes.size() >= 6 &&
        (std::memcmp(bytes.data(), "GIF87a", 6) == 0 ||
         std::memcmp(bytes.data(), "GIF89a", 6) == 0) &&
        !GifFirstPictureWhole(bytes.data(), bytes.size()))
        return refuse(FileProblem::CutShort);
    texkit::ScratchImage decoded;
    if (!texkit::LoadFromWICMemory(bytes.data(), bytes.size(), decoded) || decoded.GetImageCount() == 0)
        return refuse(UndecodableProblem(bytes.data(), bytes.size()));
    const texkit::Image* image = decoded.GetImage(0, 0);
    // The conversion below reads four bytes a pixel in the order red, green, blue, alpha, so no
    // other format may get past this point.
    if (!image || image->format != texkit::kR8G8B8A8 || !image->pixels)
        return refuse(FileProblem::Damaged);
    Image loaded;
    if (!loaded.Create(int(image->width), int(image->height))) {
        m_refusedForMemory = loaded.m_refusedForMemory;
        return refuse(FileProblem::TooLarge);
    }
    // These formats' transparency is no key colour: any alpha short of opaque is the file's
    // own, and no save keeps it.
    uint8_t leastAlpha = 255;
    for (int y = 0; y < loaded.m_height; ++y) {
        // Rows are found by the decoder's row pitch, which may be more than four bytes times the
        // width.
        const uint8_t* from = image->pixels + size_t(y) * image->rowPitch;
        uint32_t* to = loaded.Row(y);
        for (int x = 0; x < loaded.m_width; ++x, from += 4) {
            // Red moves from the first byte to bits 16 to 23: the bytes 10 20 30 FF become
            // 0xFF102030.
            to[x] = uint32_t(from[3]) << 24 | uint32_t(from[0]) << 16 | uint32_t(from[1]) << 8 | from[2];
            leastAlpha = std::min(leastAlpha, from[3]);
        }
    }
    unsigned extras = leastAlpha < 255 ? kAlphaLevels : kNoExtras;
    if (IsDeepPng(bytes))
        extras |= kDeepChannels;
    m_fileExtras = extras;
    m_pixels = std::move(loaded.m_pixels);
    m_width = loaded.m_width;
    m_height = loaded.m_height;
    return true;
}

// Alpha is not written for these formats, as each pixel goes out opaque. The file is touched only
// after encoding has succeeded, so an encoder failure leaves an existing file as it was. The
// reason for a failure is recorded even though the method is const.
bool Image::SaveFile(const std::wstring& path) const
{
    m_problem = FileProblem::None;
    m_problemErrno = 0;
    if (IsEmpty()) {
        m_problem = FileProblem::EncoderFailed;
        return false;
    }
    const std::wstring ext = LowerCaseExtension(path);
    if (ext == L".tga") {
        TgaFile file;
        if (file.Write(path, *this))
            return true;
        m_problem = file.Problem();
        m_problemErrno = file.ProblemErrno();
        return false;
    }
    std::vector<uint8_t> rgba;
    try {
        rgba.resize(size_t(m_width) * m_height * 4);
    } catch (const std::bad_alloc&) {
        m_problem = FileProblem::TooLarge;
        return false;
    }
    texkit::Image image;
    image.width = unsigned(m_width);
    image.height = unsigned(m_height);
    image.format = texkit::kR8G8B8A8;
    image.rowPitch = size_t(m_width) * 4;
    image.slicePitch = rgba.size();
    image.pixels = rgba.data();
    for (int y = 0; y < m_height; ++y) {
        const uint32_t* from = Row(y);
        uint8_t* to = image.pixels + size_t(y) * image.rowPitch;
        for (int x = 0; x < m_width; ++x, to += 4) {
            // Whatever counts as a key pixel is written as kKeyColor itself, so all of them have
            // one and the same colour when they reach the encoder.
            const uint32_t p = IsKeyPixel(from[x]) ? kKeyColor : from[x];
            to[0] = uint8_t(p >> 16);
            to[1] = uint8_t(p >> 8);
            to[2] = uint8_t(p);
            to[3] = 255;
        }
    }
    // BMP is the fallback: an extension not named here, or none at all, also gives a BMP file.
    const texkit::Container container = ext == L".png"                     ? texkit::Container::Png
                                        : ext == L".jpg" || ext == L".jpeg" ? texkit::Container::Jpeg
                                                                            : texkit::Container::Bmp;
    std::vector<uint8_t> bytes;
    // JPEG at the codec's usual quality, as a codec without parameters writes it.
    if (!texkit::SaveToMemory(image, container, bytes, 75)) {
        m_problem = FileProblem::EncoderFailed;
        return false;
    }
    m_problem = WritePictureBytes(path, bytes.data(), bytes.size(), m_problemErrno);
    return m_problem == FileProblem::None;
}

bool Image::CopyToClipboard() const
{
    return !IsEmpty() && SetClipboardPicture(ToBitmap());
}

bool Image::PasteFromClipboard()
{
    const std::optional<DrawBitmap> picture = GetClipboardPicture();
    return picture && CreateFromBitmap(*picture);
}

bool Image::CreateFromBitmap(const DrawBitmap& bitmap)
{
    if (bitmap.IsNull() || !Create(bitmap.Width(), bitmap.Height()))
        return false;
    // Copied row by row because the bitmap finds its own rows, which need not follow one another
    // without a gap. The pixel layout is the same on both sides, so alpha comes across unchanged.
    for (int y = 0; y < m_height; ++y)
        std::memcpy(Row(y), bitmap.Row(y), size_t(m_width) * 4);
    return true;
}

} // namespace retoucher
