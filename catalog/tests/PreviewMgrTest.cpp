// The thumbnail cache over picture items: where cache files lie, one entry per name whatever its
// letter case, made again when the item is newer and never when it is missing, no second try
// after a failure until the item changes, a packaged thumbnail never replaced, purging, a cache
// folder that cannot be written, and the picture thumbnail's own numbers (fitted, premultiplied,
// 32-bit BGRA, one level).
#include "app/tests/LogFixture.h"
#include "catalog/thumbnails/PreviewMgr.h"
#include "catalog/thumbnails/ThumbnailRenderers.h"
#include "core/ImageFiles.h"
#include "core/TextConv.h"
#include "core/tests/CoreHostOverlay.h"
#include "document/FileStream.h"
#include "document/MemStream.h"
#include "document/PackageWriter.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "import/tests/DrawingTextureFile.h"
#include "platform/texkit/TexCodecs.h"
#include "platform/texkit/TexDds.h"
#include "render/TextureSpec.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A picture of one colour (red first: r, g, b, a in the low to high bytes).
texkit::ScratchImage Picture(uint32_t width, uint32_t height, uint32_t rgba)
{
    texkit::ScratchImage image;
    image.Initialize2D(texkit::kR8G8B8A8, width, height, 1, 1);
    const texkit::Image& im = image.GetImages()[0];
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            std::memcpy(im.pixels + y * im.rowPitch + x * 4, &rgba, 4);
    return image;
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class PreviewCacheTest : public LogFixture
{
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        SetProgramFolder(FromNativePath(Home().Path().string()));
        // Relative data paths are read from the program folder, as the program reads them.
        m_previous = fs::current_path();
        fs::current_path(Home().Path());
        SuperFileMgr::Create();
        fs::create_directories(Home().Path() / "data" / "pics");
    }
    void TearDown() override
    {
        SuperFileMgr::Destroy();
        fs::current_path(m_previous);
        LogFixture::TearDown();
    }
    fs::path m_previous;
    // A picture item of the program folder; its relative name.
    std::wstring Item(const std::string& name, uint32_t width, uint32_t height, uint32_t rgba)
    {
        EXPECT_TRUE(SaveImageFile(ProgramFolder() + L"data\\pics\\" + FromNativePath(name), Picture(width, height, rgba)));
        return L"data\\pics\\" + FromNativePath(name);
    }
    fs::path Native(const std::wstring& item) { return NativePath(ResolvePath(item)); }
    // The file the item's thumbnail is kept in (the user's cache folder for program items).
    fs::path CacheFile(const std::wstring& item) { return NativePath(ThumbnailWritePath(GetPreviewImagePath(item))); }
    static void SetTime(const fs::path& path, fs::file_time_type time) { fs::last_write_time(path, time); }
};

uint32_t PixelAt(const DrawBitmap& bitmap, int x, int y) { return bitmap.Pixel(x, y); }

// Data files read as the program reads them: through the file system's chain of loose files and
// data packages.
struct PackageReadingHost : CoreHostOverlay
{
    bool ReadDataFile(const std::wstring& path, std::string& bytes) override
    {
        const std::unique_ptr<MemStream> stream = SuperFileMgr::Get().OpenRead(path, TextEncoding::Raw);
        if (!stream)
            return false;
        bytes.assign(reinterpret_cast<const char*>(stream->Data()), size_t(stream->GetSize()));
        return true;
    }
};

} // namespace

TEST_F(PreviewCacheTest, CachePathsFollowTheItem)
{
    const std::wstring program = ProgramFolder(), custom = CustomDataFolder();
    const struct
    {
        std::wstring item, cache;
    } cases[] = {
        {L"data\\accessory\\Patio Set8.bfm", program + L"data\\accessory\\preview\\preview_Patio Set8.dds"},
        {custom + L"Models\\My Bench.bfm", custom + L"Preview\\Models\\preview_My Bench.dds"},
        {custom + L"Symbols\\Rose.sym", custom + L"Preview\\Symbols\\preview_Rose.dds"},
        // A texture reference with options has no cache file.
        {L"brick.jpg*2", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPreviewImagePath(c.item), c.cache) << WideToUtf8(c.item);
    // A custom-data item's cache file is its own; a program item's lies in the user's cache.
    EXPECT_EQ(ThumbnailWritePath(cases[1].cache), cases[1].cache);
    const std::wstring copy = ThumbnailWritePath(cases[0].cache);
    EXPECT_NE(copy, cases[0].cache);
    EXPECT_NE(copy.find(L"\\sodwick-designer\\thumbnails\\data\\accessory\\preview\\preview_Patio Set8.dds"),
              std::wstring::npos);
}

// 300 x 100: fitted to 200 x 66 in the middle with clear bands above and below; a half-clear
// red (255, 0, 0, 128) is stored premultiplied as (127, 0, 0, 128) in a 200 x 200 B8G8R8A8 file
// of one level.
TEST_F(PreviewCacheTest, APicturesThumbnailIsFittedPremultipliedBgra)
{
    const std::wstring item = Item("wide.png", 300, 100, 0x800000FFu);
    const auto handle = GetPicturePreview(item);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->GetWidth(), 200);
    EXPECT_EQ(handle->GetHeight(), 200);
    const std::string bytes = ReadBytes(CacheFile(item));
    ASSERT_FALSE(bytes.empty()) << "the thumbnail is kept in the user's cache folder";
    EXPECT_FALSE(fs::exists(Home().Path() / "data" / "pics" / "preview")) << "the program folder is never written";
    texkit::ScratchImage dds;
    ASSERT_TRUE(texkit::LoadFromDDSMemory(bytes.data(), bytes.size(), 0, dds));
    EXPECT_EQ(dds.GetMetadata().format, texkit::kB8G8R8A8);
    EXPECT_EQ(dds.GetMetadata().width, 200u);
    EXPECT_EQ(dds.GetMetadata().height, 200u);
    EXPECT_EQ(dds.GetMetadata().mipLevels, 1u);
    const texkit::Image& im = dds.GetImages()[0];
    auto bgra = [&](int x, int y) {
        const uint8_t* p = im.pixels + size_t(y) * im.rowPitch + size_t(x) * 4;
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    // Height 200 / 3 = 66.7, centred: rows 67 .. 132 or so hold the picture.
    for (int y : {0, 30, 60, 140, 170, 199})
        EXPECT_EQ(bgra(100, y), (std::array<int, 4>{0, 0, 0, 0})) << "row " << y;
    for (int y : {70, 100, 130}) {
        const auto p = bgra(100, y);
        EXPECT_EQ(p[0], 0);
        EXPECT_EQ(p[1], 0);
        EXPECT_NEAR(p[2], 127, 1);
        EXPECT_NEAR(p[3], 128, 1);
    }
}

// A picture file carrying a drawing (a red rectangle 20 x 30 inches with a black diagonal): its
// thumbnail is the drawing drawn at 200 x 200, fitted by its proportions inside a margin, its
// lines in their own colours at full strength and three pixels wide, so that the library's
// smaller cells, which take every second or third pixel, keep every one of them.
TEST_F(PreviewCacheTest, ADrawingsThumbnailShowsItsLinesAtFullStrength)
{
    const std::vector<uint8_t> file = DrawingFile(RectangleDxf(), -1, 1.0, {{true, u"0"}});
    {
        std::ofstream out(Home().Path() / "data" / "pics" / "site.bft", std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    }
    const DrawBitmap thumbnail = MakePicturePreview(L"data\\pics\\site.bft", true);
    ASSERT_EQ(thumbnail.Width(), 200);
    ASSERT_EQ(thumbnail.Height(), 200);
    auto red = [&](int x, int y) {
        const uint32_t c = thumbnail.Pixel(x, y);
        return (c >> 24) == 0xFF && (c >> 16 & 0xFF) >= 200 && (c >> 8 & 0xFF) < 80 &&
               (c & 0xFF) < 80;
    };
    auto black = [&](int x, int y) {
        const uint32_t c = thumbnail.Pixel(x, y);
        return (c >> 24) == 0xFF && (c >> 16 & 0xFF) < 60 && (c >> 8 & 0xFF) < 60 &&
               (c & 0xFF) < 60;
    };
    // Across the middle row and down the middle column: each side a run of three red pixels or
    // more, and the margin clear of lines.
    auto runs = [&](bool across) {
        std::vector<int> found;
        int run = 0;
        for (int k = 0; k <= 200; ++k) {
            if (k < 200 && (across ? red(k, 100) : red(100, k))) {
                ++run;
                continue;
            }
            if (run)
                found.push_back(k - run);
            if (run)
                found.push_back(run);
            run = 0;
        }
        return found;
    };
    const std::vector<int> row = runs(true), column = runs(false);
    ASSERT_EQ(row.size(), 4u);
    ASSERT_EQ(column.size(), 4u);
    for (const std::vector<int>* sides : {&row, &column}) {
        EXPECT_GE((*sides)[1], 3);
        EXPECT_GE((*sides)[3], 3);
        EXPECT_GE((*sides)[0], 8);
        EXPECT_LE((*sides)[2] + (*sides)[3], 192);
    }
    // Fitted by its proportions, 2 : 3 between the sides' outer edges (within a pixel each).
    const double wide = row[2] + row[3] - row[0], high = column[2] + column[3] - column[0];
    EXPECT_NEAR(wide / high, 20.0 / 30.0, 0.02);
    // The diagonal crosses the middle in black; beside the picture the thumbnail is clear.
    bool crossed = false;
    for (int x = 90; x <= 110; ++x)
        crossed = crossed || black(x, 100);
    EXPECT_TRUE(crossed);
    EXPECT_EQ(thumbnail.Pixel(2, 100) >> 24, 0u);
}

// Two spellings of one name share an entry that counts both handles; an item whose file is newer
// than its cache file is made again at once, an older one is not, and a missing item never is.
TEST_F(PreviewCacheTest, OneEntryPerNameRemadeWhenTheItemIsNewer)
{
    const std::wstring item = Item("Oak.png", 20, 20, 0xFF0000FFu);
    auto a = GetPicturePreview(item);
    auto b = GetPicturePreview(L"DATA\\PICS\\oak.PNG");
    ASSERT_EQ(a->entryIndex, b->entryIndex);
    // Only A to Z fold: these are two names.
    PreviewMgr& manager = PreviewMgr::Get();
    EXPECT_NE(manager.RequestPreview(L"data\\pics\\\u00C4pfel.png").index,
              manager.RequestPreview(L"data\\pics\\\u00E4pfel.png").index);
    EXPECT_EQ(PreviewMgr::Get().Entry(a->entryIndex)->holders, 2);
    ASSERT_FALSE(a->GetBitmap().IsNull());
    const uint32_t red = PixelAt(a->GetBitmap(), 100, 100);
    const fs::path cache = CacheFile(item);
    ASSERT_TRUE(fs::exists(cache));
    const fs::file_time_type made = fs::last_write_time(cache);

    // Green now, but older than the thumbnail: nothing is made.
    Item("Oak.png", 20, 20, 0xFF00FF00u);
    SetTime(Native(item), made - std::chrono::seconds(60));
    auto c = GetPicturePreview(item);
    EXPECT_EQ(PixelAt(c->GetBitmap(), 100, 100), red);
    EXPECT_EQ(fs::last_write_time(cache), made);

    // Newer than the thumbnail: made again at once, the file rewritten.
    SetTime(Native(item), made + std::chrono::seconds(60));
    auto d = GetPicturePreview(item);
    ASSERT_FALSE(d->GetBitmap().IsNull());
    EXPECT_NE(PixelAt(d->GetBitmap(), 100, 100), red);
    EXPECT_NE(fs::last_write_time(cache), made);
    EXPECT_EQ(a->entryIndex, d->entryIndex);

    // The item gone: its thumbnail stays as it is.
    const fs::file_time_type kept = fs::last_write_time(cache);
    fs::remove(Native(item));
    auto e = GetPicturePreview(item);
    EXPECT_FALSE(e->GetBitmap().IsNull());
    EXPECT_EQ(fs::last_write_time(cache), kept);
}

// A make that gave nothing is not tried again (each request answers a handle without a picture,
// 200 wide) until the item's file changes.
TEST_F(PreviewCacheTest, AFailedItemIsNotTriedAgainUntilItChanges)
{
    const fs::path file = Home().Path() / "data" / "pics" / "broken.png";
    {
        std::ofstream out(file, std::ios::binary);
        out << "not a picture";
    }
    const std::wstring item = L"data\\pics\\broken.png";
    auto first = GetPicturePreview(item);
    EXPECT_TRUE(first->GetBitmap().IsNull());
    EXPECT_EQ(first->GetWidth(), 200);
    EXPECT_EQ(first->GetHeight(), 200);
    EXPECT_TRUE(PreviewMgr::Get().Entry(first->entryIndex)->failed);

    // Readable now, but with the file time the failure saw: still nothing.
    const fs::file_time_type seen = fs::last_write_time(file);
    Item("broken.png", 10, 10, 0xFFFF0000u);
    SetTime(file, seen);
    EXPECT_TRUE(GetPicturePreview(item)->GetBitmap().IsNull());
    EXPECT_FALSE(fs::exists(CacheFile(item)));

    // Touched: tried again, and it works.
    SetTime(file, seen + std::chrono::seconds(30));
    auto again = GetPicturePreview(item);
    EXPECT_FALSE(again->GetBitmap().IsNull());
    EXPECT_FALSE(PreviewMgr::Get().Entry(again->entryIndex)->failed);
}

// Purge frees the pictures of entries nobody holds; the next handle reads the cache file again.
TEST_F(PreviewCacheTest, PurgeDropsOnlyUnheldPictures)
{
    const std::wstring held = Item("held.png", 8, 8, 0xFF00FF00u), loose = Item("loose.png", 8, 8, 0xFFFF0000u);
    auto keep = GetPicturePreview(held);
    int looseIndex = -1;
    {
        auto gone = GetPicturePreview(loose);
        looseIndex = gone->entryIndex;
    }
    PreviewMgr& manager = PreviewMgr::Get();
    ASSERT_FALSE(manager.Entry(looseIndex)->bitmap.IsNull());
    manager.Purge();
    EXPECT_FALSE(manager.Entry(keep->entryIndex)->bitmap.IsNull());
    EXPECT_TRUE(manager.Entry(looseIndex)->bitmap.IsNull());
    EXPECT_EQ(manager.Entry(looseIndex)->name, loose);
    PreviewBitmap back(looseIndex);
    EXPECT_FALSE(back.GetBitmap().IsNull());
}

// A cache folder that cannot take the file: the thumbnail goes through a ".tmp" file in the
// custom-data folder's temp folder, is loaded and the file deleted.
TEST_F(PreviewCacheTest, AnUnwritableCacheGoesThroughATemporaryFile)
{
    const std::wstring item = Item("locked.png", 16, 16, 0xFFFFFFFFu);
    // A plain file where the cache folder would be made.
    const fs::path folder = CacheFile(item).parent_path();
    fs::create_directories(folder.parent_path());
    {
        std::ofstream out(folder);
        out << "in the way";
    }
    auto handle = GetPicturePreview(item);
    EXPECT_FALSE(handle->GetBitmap().IsNull());
    EXPECT_FALSE(fs::is_directory(folder));
    const fs::path temp = NativePath(CustomDataFolder() + L"temp");
    if (fs::exists(temp))
        for (const auto& entry : fs::directory_iterator(temp)) {
            EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
        }
}

// A picture in the program's texture container is read from its payload; a payload past the end
// of the file is refused and logged.
TEST_F(PreviewCacheTest, ContainerPayloadsAreReadAndBoundsChecked)
{
    const std::wstring png = Item("payload.png", 4, 4, 0xFF0000FFu);
    const std::string payload = ReadBytes(Native(png));
    auto container = [&](uint32_t offset, uint32_t length) {
        std::string bytes(256, '\0');
        const uint32_t words[10] = {0x12427898u, 100, 0, 0, 4, 4, 0, 0, offset, length};
        std::memcpy(bytes.data(), words, sizeof words);
        return bytes + payload;
    };
    const struct
    {
        uint32_t offset, length;
        bool reads;
    } cases[] = {
        {256, uint32_t(payload.size()), true},
        {256, uint32_t(payload.size()) + 1, false},
        {0xFFFFFF00u, 512, false},
    };
    for (const auto& c : cases) {
        const fs::path file = Home().Path() / "data" / "pics" / "box.dds";
        {
            std::ofstream out(file, std::ios::binary);
            out << container(c.offset, c.length);
        }
        const DrawBitmap read = LoadPreviewBitmap(L"data\\pics\\box.dds");
        EXPECT_EQ(!read.IsNull(), c.reads) << c.offset << " " << c.length;
        if (c.reads) {
            EXPECT_EQ(read.Width(), 4);
        }
    }
    EXPECT_TRUE(LogContains("Error loading")) << "a refused payload is logged";
}

// A picture reference with adjustments is shown as the texture shows it: brightness 50 makes the
// thumbnail brighter than the plain picture's.
TEST_F(PreviewCacheTest, AnAdjustedPictureShowsItsAdjustments)
{
    const std::wstring item = Item("grey.png", 16, 16, 0xFF606060u);
    TextureSpec spec;
    spec.kind = 2;
    spec.path = item;
    spec.brightness = 50;
    const std::wstring adjusted = FormatTextureSpec(spec);
    EXPECT_EQ(GetPreviewImagePath(adjusted), L"") << "no cache file for a reference with options";
    auto plain = GetPicturePreview(item), bright = GetPicturePreview(adjusted);
    ASSERT_FALSE(plain->GetBitmap().IsNull());
    ASSERT_FALSE(bright->GetBitmap().IsNull());
    const int before = int(plain->GetBitmap().Pixel(100, 100) >> 8 & 255);
    const int after = int(bright->GetBitmap().Pixel(100, 100) >> 8 & 255);
    EXPECT_GT(after, before + 20) << before << " -> " << after;
}

// A shipped item inside a data package with its thumbnail packaged beside it: the packaged
// thumbnail shows, never made again, and nothing is written for it.
TEST_F(PreviewCacheTest, APackagedItemShowsItsPackagedThumbnail)
{
    const std::wstring item = Item("Packed.png", 20, 20, 0xFF0000FFu);
    const std::string source = ReadBytes(Native(item));
    fs::remove(Native(item));
    std::vector<uint8_t> thumbnail;
    ASSERT_TRUE(texkit::SaveToDDSMemory(Picture(200, 200, 0xFFFF0000u), thumbnail));
    PackageWriter writer;
    writer.Add(item, reinterpret_cast<const uint8_t*>(source.data()), uint32_t(source.size()), true);
    writer.Add(L"data\\pics\\preview\\preview_Packed.dds", thumbnail.data(), uint32_t(thumbnail.size()), true);
    {
        FileStream file;
        ASSERT_TRUE(file.Open(ProgramFolder() + L"data\\packed.dat", 1, TextEncoding::Raw));
        ASSERT_TRUE(writer.Write(file));
    }
    SuperFileMgr::Destroy();
    SuperFileMgr::Create();
    ASSERT_TRUE(SuperFileMgr::Get().InPackage(item));
    PackageReadingHost reading;

    for (int request = 0; request < 2; ++request) {
        auto shown = GetPicturePreview(item);
        ASSERT_FALSE(shown->GetBitmap().IsNull());
        EXPECT_EQ(PixelAt(shown->GetBitmap(), 100, 100), 0xFF0000FFu) << "the packaged blue, not the item's red";
    }
    EXPECT_FALSE(fs::exists(CacheFile(item)));
    EXPECT_FALSE(fs::exists(Home().Path() / "data" / "pics" / "preview"));
}

// A shipped item with its thumbnail shipped beside it in the program folder, the item's file time
// the later (as a checkout may write them): the shipped thumbnail shows, never made again, and
// nothing is written for it.
TEST_F(PreviewCacheTest, AShippedThumbnailBesideItsItemIsNeverMadeAgain)
{
    const std::wstring item = Item("Shipped.png", 20, 20, 0xFF0000FFu);
    fs::create_directories(Home().Path() / "data" / "pics" / "preview");
    const fs::path shipped = Home().Path() / "data" / "pics" / "preview" / "preview_Shipped.dds";
    std::vector<uint8_t> thumbnail;
    ASSERT_TRUE(texkit::SaveToDDSMemory(Picture(200, 200, 0xFFFF0000u), thumbnail));
    {
        std::ofstream out(shipped, std::ios::binary);
        out.write(reinterpret_cast<const char*>(thumbnail.data()), std::streamsize(thumbnail.size()));
        ASSERT_TRUE(out.good());
    }
    SetTime(Native(item), fs::last_write_time(shipped) + std::chrono::seconds(60));

    for (int request = 0; request < 2; ++request) {
        auto shown = GetPicturePreview(item);
        ASSERT_FALSE(shown->GetBitmap().IsNull());
        EXPECT_EQ(PixelAt(shown->GetBitmap(), 100, 100), 0xFF0000FFu) << "the shipped blue, not the item's red";
    }
    EXPECT_FALSE(fs::exists(CacheFile(item)));
}
