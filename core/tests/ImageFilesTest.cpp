/*
 * Writes pictures, reads them back and renders small SVG icons to pin down how the image file
 * functions choose formats, sizes and byte orders. Most tests work on real files in a TempFolder
 * of their own and check either the leading bytes or the pixels that come back. Where a picture or
 * path has to come through the core host, a local FakeCoreHost subclass answers for it and is put
 * in place by a ScopedHost. Each host is declared before its guard, so it outlives the guard at
 * the end of the test.
 */
#include "core/ImageFiles.h"

#include "core/Bitmap.h"
#include "core/tests/FakeCoreHost.h"
#include "core/tests/TempFolder.h"
#include "platform/texkit/TexDds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Binary mode and istreambuf_iterator keep every byte, whitespace and zeros included. A file that
// can't be opened yields an empty string.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::wstring Wide(const std::filesystem::path& p) { return p.wstring(); }

// Fills the picture with a byte pattern that repeats only after 256 bytes, since 7 and 256 share
// no factor. The 4 x 2 picture's 32 bytes are therefore all different, and a swapped channel or
// shifted row would show.
texkit::ScratchImage Picture(uint32_t w, uint32_t h, uint32_t format = texkit::kR8G8B8A8)
{
    texkit::ScratchImage image;
    image.Initialize2D(format, w, h, 1, 1);
    for (size_t i = 0; i < image.GetPixelsSize(); ++i)
        image.GetPixels()[i] = uint8_t(i * 7 + 1);
    return image;
}

} // namespace

// The leading bytes tell which encoder ran, whatever the file is called: a .gif name gets a bitmap
// ("BM"), an upper-case .JPG still counts as JPEG, and the unknown .bft is refused without leaving
// a file behind.
TEST(ImageFiles, FormatFollowsTheExtension)
{
    TempFolder temp;
    const texkit::ScratchImage image = Picture(8, 4);
    struct Case
    {
        const char* name;
        bool written;
        std::string magic;
    };
    // The TGA magic is built as std::string(1, '\0') because a plain "\0" literal would convert to
    // an empty string, which matches any file. The test itself never makes the folders a and b, so
    // saving has to work without them.
    const Case cases[] = {{"a/shot.JPG", true, "\xFF\xD8"}, {"b/shot.gif", true, "BM"}, {"shot.png", true, "\x89PNG"},
                          {"shot.dds", true, "DDS "},        {"shot.pdf", true, "%PDF"}, {"shot.tga", true, std::string(1, '\0')},
                          {"shot.bft", false, ""}};
    for (const Case& c : cases) {
        const std::filesystem::path path = temp / c.name;
        EXPECT_EQ(SaveImageFile(Wide(path), image), c.written) << c.name;
        EXPECT_EQ(std::filesystem::exists(path), c.written) << c.name;
        if (c.written) {
            EXPECT_EQ(ReadBytes(path).substr(0, c.magic.size()), c.magic) << c.name;
        }
    }
    // The lookup ignores case as well. It has no container for .gif, although SaveImageFile
    // accepts that extension above.
    texkit::Container container;
    EXPECT_TRUE(WicContainerForExtension(L"x.TIFF", &container));
    EXPECT_EQ(container, texkit::Container::Tiff);
    EXPECT_FALSE(WicContainerForExtension(L"x.gif", &container));
}

// A size of 0 x 0 keeps the picture's own size, and a BGRA source returns byte for byte in the
// same format. The second save goes to the same path with an RGBA source of 4 x 2 and a target of
// 8 x 8; it comes back 8 wide and as BGRA.
TEST(ImageFiles, DdsOfBgraPicturesAtTheirOwnSize)
{
    TempFolder temp;
    const texkit::ScratchImage bgra = Picture(4, 2, texkit::kB8G8R8A8);
    const std::filesystem::path path = temp / "x.dds";
    ASSERT_TRUE(SaveDdsFile(Wide(path), bgra, 0, 0, false));
    const std::string bytes = ReadBytes(path);
    texkit::ScratchImage back;
    ASSERT_TRUE(texkit::LoadFromDDSMemory(bytes.data(), bytes.size(), 0, back));
    EXPECT_EQ(back.GetMetadata().format, texkit::kB8G8R8A8);
    // Constructing the strings with a length compares the whole pixel block, zero bytes included.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(back.GetPixels()), back.GetPixelsSize()),
              std::string(reinterpret_cast<const char*>(bgra.GetPixels()), bgra.GetPixelsSize()));
    ASSERT_TRUE(SaveDdsFile(Wide(path), Picture(4, 2), 8, 8, true));
    const std::string resized = ReadBytes(path);
    ASSERT_TRUE(texkit::LoadFromDDSMemory(resized.data(), resized.size(), 0, back));
    EXPECT_EQ(back.GetMetadata().width, 8u);
    EXPECT_EQ(back.GetMetadata().format, texkit::kB8G8R8A8);
}

// 400 x 100 fitted into 200 x 200 is halved to 200 x 50. The remaining 150 rows are split evenly,
// so the picture covers rows 75 to 124, and the rows just outside, 74 and 125, must be fully zero.
TEST(ImageFiles, ResizeToFitCentresOnTransparentBlack)
{
    texkit::ScratchImage wide;
    wide.Initialize2D(texkit::kR8G8B8A8, 400, 100, 1, 1);
    std::fill_n(reinterpret_cast<uint32_t*>(wide.GetPixels()), 400 * 100, 0xFFFFFFFFu);
    const auto fitted = ResizeImageToFit(wide, 200, 200, 4.0f);
    ASSERT_NE(fitted, nullptr);
    const texkit::Image& im = fitted->GetImages()[0];
    ASSERT_EQ(im.width, 200u);
    // Rows are stepped by rowPitch in bytes before the cast, so the lookup stays right even if
    // rows are padded.
    auto at = [&](uint32_t x, uint32_t y) { return reinterpret_cast<const uint32_t*>(im.pixels + y * im.rowPitch)[x]; };
    EXPECT_EQ(at(100, 74), 0u);
    EXPECT_EQ(at(100, 75), 0xFFFFFFFFu);
    EXPECT_EQ(at(100, 124), 0xFFFFFFFFu);
    EXPECT_EQ(at(100, 125), 0u);
}

// The host supplies pixels with red in the lowest byte (0xFF0000FF), while the bitmap reports red
// in bits 16 to 23 (0xFFFF0000), so loading must exchange red and blue. Fitted into 30 x 30, the
// 30 x 10 picture keeps its scale and fills rows 10 to 19; row 0 is then opaque black, not
// transparent. A path the host refuses gives a null bitmap.
TEST(ImageFiles, LoadBitmapFileKeepsOrFitsTheSize)
{
    struct OnePicture : FakeCoreHost
    {
        bool PicturePixels(const std::wstring& path, std::vector<uint32_t>& pixels, int* w, int* h) override
        {
            if (path != L"pic")
                return false;
            *w = 30, *h = 10;
            pixels.assign(300, 0xFF0000FFu);
            return true;
        }
    } host;
    ScopedHost<CoreHost> guard(host);
    const DrawBitmap own = LoadBitmapFile(L"pic", 0, 0);
    EXPECT_EQ(own.Width(), 30);
    EXPECT_EQ(own.Pixel(0, 0), 0xFFFF0000u); // red
    const DrawBitmap fitted = LoadBitmapFile(L"pic", 30, 30);
    EXPECT_EQ(fitted.Height(), 30);
    EXPECT_EQ(fitted.Pixel(15, 0), 0xFF000000u);
    EXPECT_EQ(fitted.Pixel(15, 15), 0xFFFF0000u);
    EXPECT_TRUE(LoadBitmapFile(L"missing", 0, 0).IsNull());
}

// Icons are scaled to the cell with their proportions kept: 10 x 10 becomes 24 x 24, and 20 x 10
// becomes 24 x 12, centred on rows 6 to 17. The size drawn is returned through the last two
// pointers.
TEST(ImageFiles, SvgIconsInTheirCells)
{
    TempFolder temp;
    const std::filesystem::path square = temp / "square.svg", wide = temp / "wide.svg";
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before anything reads it.
    std::ofstream(square) << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                             "<rect width='10' height='10' fill='#204080'/></svg>";
    std::ofstream(wide) << "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
                           "<rect width='20' height='10' fill='#204080'/></svg>";
    std::vector<uint32_t> cell(24 * 24);
    int w = 0, h = 0;
    ASSERT_TRUE(RenderSvgFile(Wide(square), 24, 24, 24, cell.data(), 24, true, false, false, &w, &h));
    EXPECT_EQ(w, 24);
    EXPECT_EQ(h, 24);
    ASSERT_TRUE(RenderSvgFile(Wide(wide), 24, 24, 24, cell.data(), 24, true, false, false, &w, &h));
    EXPECT_EQ(w, 24);
    EXPECT_EQ(h, 12);
    // Rows 5 and 18 are the nearest ones outside the icon. The square icon covered them in the
    // previous call, so they also show that the cell's background is filled anew each time.
    EXPECT_EQ(cell[5 * 24 + 12], 0x00F2EEEEu); // above the icon: untouched background
    EXPECT_EQ(cell[18 * 24 + 12], 0x00F2EEEEu);
    const uint32_t inside = cell[12 * 24 + 12];
    EXPECT_EQ(inside >> 24, 255u);
    // The fill #204080 would be 0x804020 here, with red in the lowest byte. The colour must differ
    // from that, yet its blue has to stay within 40 of 0x80.
    EXPECT_NE(inside & 0xFFFFFF, 0x804020u); // recoloured
    EXPECT_NEAR(double(inside >> 16 & 255), 0x80, 40);
    EXPECT_FALSE(RenderSvgFile(Wide(temp / "none.svg"), 24, 24, 24, cell.data(), 24, true, false, false));
}

// Stored paths reach the disk through the core host: written pictures go where it says, into
// folders it makes, and icons are read through its file system.
TEST(ImageFiles, PathsFoldersAndReadsGoThroughTheHost)
{
    TempFolder temp;
    struct UnderTemp : FakeCoreHost
    {
        explicit UnderTemp(const std::filesystem::path& root) : root(root) {}
        std::filesystem::path NativeDataPath(std::wstring_view path) override
        {
            // relative_path drops any root from the path; otherwise operator/ would let an
            // absolute path replace root / "disk" and the test would write outside its folder.
            return root / "disk" / PlainDiskPath(path).relative_path();
        }
        void CreateDataFolders(std::wstring_view path) override
        {
            folders.emplace_back(path);
            // Only the parent is created, as the last part is the file itself. For "c.dds" that
            // parent is the disk folder.
            std::filesystem::create_directories(NativeDataPath(path).parent_path());
        }
        bool ReadDataFile(const std::wstring& path, std::string& bytes) override
        {
            // Recorded before the name is checked, so that failed reads appear in the list too.
            reads.push_back(path);
            if (path != L"icons\\dot.svg")
                return false;
            bytes = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                    "<rect width='10' height='10' fill='#204080'/></svg>";
            return true;
        }
        std::filesystem::path root;
        std::vector<std::wstring> folders, reads;
    } host(temp.Path());
    ScopedHost<CoreHost> guard(host);

    const texkit::ScratchImage image = Picture(8, 4);
    const struct
    {
        const wchar_t* stored;
        const char* onDisk;
        std::string magic;
    } cases[] = {{L"shots\\a.tga", "disk/shots/a.tga", std::string(1, '\0')},
                 {L"shots\\deep\\b.png", "disk/shots/deep/b.png", "\x89PNG"},
                 {L"c.dds", "disk/c.dds", "DDS "}};
    for (const auto& c : cases) {
        ASSERT_TRUE(SaveImageFile(c.stored, image)) << c.onDisk;
        EXPECT_EQ(ReadBytes(temp / c.onDisk).substr(0, c.magic.size()), c.magic) << c.onDisk;
    }
    // One folder request per save, in order, each with the stored path still carrying its
    // backslashes.
    EXPECT_EQ(host.folders, (std::vector<std::wstring>{L"shots\\a.tga", L"shots\\deep\\b.png", L"c.dds"}));
    // A relative path used without asking the host would have made this folder in the working
    // directory.
    EXPECT_FALSE(std::filesystem::exists(L"shots"));

    std::vector<uint32_t> cell(16 * 16);
    EXPECT_TRUE(RenderSvgFile(L"icons\\dot.svg", 16, 16, 16, cell.data(), 16, true, false, false));
    EXPECT_FALSE(RenderSvgFile(L"icons\\gone.svg", 16, 16, 16, cell.data(), 16, true, false, false));
    EXPECT_EQ(host.reads, (std::vector<std::wstring>{L"icons\\dot.svg", L"icons\\gone.svg"}));
}
