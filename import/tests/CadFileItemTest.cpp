// Picture files that carry their drawing: the layout the overlay reads back, and nothing left
// behind when a write cannot be made.
#include "import/CadFileItem.h"

#include "core/tests/FolderModes.h"
#include "core/tests/TempFolder.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "import/DwgDrawing.h"
#include "import/DwgTexture.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/cad/tests/DxfText.h"
#include "render/TextureFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Writes small drawings into a temporary folder, runs WriteCadFileItem on them and checks the
// result down to single bytes. The numbers of a written file are put together byte by byte, lowest
// first, so the checks do not depend on the byte order of the machine. Boxes takes the place of
// the design host and keeps the numbers of the error messages, so a failed write can be checked
// for what it reported. The last test checks the picture size computation alone, without a file.
uint32_t U32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A drawing four times as wide as it is high, on two layers.
std::string WideDxf(const std::string& secondLayer)
{
    DxfText dxf;
    dxf.layers = {{"0", 7}, {"Site", 1}, {secondLayer, 3}};
    dxf.Line("Site", 0, 0, 0, 400, 0, 0);
    dxf.Line(secondLayer, 0, 100, 0, 400, 100, 0);
    return dxf.Text();
}

struct Boxes : FakeDesignHost
{
    std::vector<int> errors;
    void ErrorBoxRes(int stringId, std::wstring_view, WindowHandle) override { errors.push_back(stringId); }
};

}  // namespace

TEST(CadFileItem, HeaderPictureRecordLayersAndTheDrawingInFileOrder)
{
    Boxes boxes;
    ScopedHost<DesignHost> guard(boxes);
    TempFolder folder;
    // At 300 characters the name would lose its end if its length were kept in one byte; the read
    // back further down looks for it whole.
    const std::string longName(300, 'L');
    const std::string dxf = WideDxf(longName);
    const std::filesystem::path source = folder / "wide.dxf";
    {
        // The inner block closes the stream, so the whole drawing is on disk before
        // WriteCadFileItem opens it.
        std::ofstream out(source, std::ios::binary);
        out << dxf;
    }
    // The folder "out" does not exist yet, so the write has to make it.
    const std::filesystem::path target = folder / "out" / "wide.bft";
    std::unique_ptr<DwgTexture> texture =
        WriteCadFileItem(FromNativePath(source.string()), FromNativePath(target.string()), -1, 1.0, nullptr);
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(boxes.errors.empty());
    const std::vector<uint8_t> file = ReadAll(target);
    // This stops the test on a short file, since the reads below use fixed offsets without a check
    // of their own.
    ASSERT_GT(file.size(), 256u + 552u);
    EXPECT_EQ(U32(file, 0), 0x12427898u);
    EXPECT_EQ(U32(file, 4), 100u);
    // Aspect 4 (the drawing's padded extents keep it): 2048 x 512.
    const uint32_t w = U32(file, 8), h = U32(file, 12);
    EXPECT_EQ(w, 2048u);
    // The expected height comes from the padded extents, whose ratio is not exactly 4, and the
    // stored one is a whole number, hence the tolerance of one pixel.
    EXPECT_NEAR(double(h), 2048.0 / (texture->drawing->widthInches / texture->drawing->heightInches), 1.0);
    EXPECT_EQ(U32(file, 16), w);
    EXPECT_EQ(U32(file, 20), h);
    EXPECT_EQ(U32(file, 24), 1u);
    EXPECT_EQ(U32(file, 28), 0u);
    EXPECT_EQ(U32(file, 32), 256u);
    // The length of the PNG that starts at 256. The drawing's record follows directly, so adding
    // the two gives its place.
    const uint32_t pngSize = U32(file, 36);
    for (size_t i = 40; i < 256; ++i)
        ASSERT_EQ(file[i], 0) << i;
    const uint8_t pngMagic[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    EXPECT_EQ(std::memcmp(&file[256], pngMagic, 8), 0);
    const size_t d = 256 + pngSize;
    ASSERT_LT(d + 556, file.size());
    EXPECT_EQ(U32(file, d), 0x48571923u);
    EXPECT_EQ(U32(file, d + 4), 100u);
    EXPECT_EQ(U32(file, d + 8), 2u);
    EXPECT_EQ(U32(file, d + 12), uint32_t(dxf.size()));
    EXPECT_EQ(U32(file, d + 16), 0u);
    // A stored -1, the value passed to WriteCadFileItem, reads as 0xFFFFFFFF when taken as
    // unsigned.
    EXPECT_EQ(U32(file, d + 20), 0xFFFFFFFFu);
    double scale = 0;
    // Copied out and not read through a pointer, because d depends on the PNG's length and d + 24
    // need not be aligned for a double.
    std::memcpy(&scale, &file[d + 24], 8);
    EXPECT_EQ(scale, 1.0);
    // The source path, UTF-16, in its 520 bytes.
    const std::wstring shown = ResolvePath(FromNativePath(source.string()));
    // The 520 bytes hold 260 UTF-16 units, so a path this short leaves room for the closing zero
    // checked after the loop.
    ASSERT_LT(shown.size(), 259u);
    // Compares the low byte of each unit, which comes first: character 3 is at d + 38.
    for (size_t i = 0; i < shown.size(); ++i)
        ASSERT_EQ(file[d + 32 + 2 * i], uint8_t(shown[i])) << i;
    EXPECT_EQ(file[d + 32 + 2 * shown.size()], 0);
    // The path field starts at d + 32 and takes 520 bytes, so the layer count stands at d + 552.
    const uint32_t layerCount = U32(file, d + 552);
    EXPECT_EQ(layerCount, texture->drawing->layers.size());
    // The drawing's bytes close the file.
    ASSERT_GE(file.size(), dxf.size());
    // Found from the end of the file, because the layer records in between vary in length with
    // their names and are not walked here.
    EXPECT_EQ(std::string(file.end() - long(dxf.size()), file.end()), dxf);

    // Read back, the 300-character layer name holds.
    MemStream stream;
    stream.Attach(file.data(), file.size(), TextEncoding::Raw);
    DwgTexture back(L"wide.bft");
    ASSERT_TRUE(back.ReadDocument(stream));
    bool found = false;
    for (const DwgLayer& l : back.drawing->layers)
        found = found || l.name == std::wstring(longName.begin(), longName.end());
    EXPECT_TRUE(found);
    // No temporary file stays beside the target.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder / "out"))
        entries += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 1);
}

TEST(CadFileItem, ADestinationThatCannotBeMadeLeavesNothingAndSaysSo)
{
    Boxes boxes;
    ScopedHost<DesignHost> guard(boxes);
    TempFolder folder;
    const std::filesystem::path source = folder / "wide.dxf";
    {
        std::ofstream out(source, std::ios::binary);
        out << WideDxf("Notes");
    }
    // The folder the file should go in is a file.
    {
        // With a regular file named "plans" no folder of that name can be made, whatever rights
        // the user running the test has.
        std::ofstream blocker(folder / "plans", std::ios::binary);
        blocker << "x";
    }
    EXPECT_EQ(WriteCadFileItem(FromNativePath(source.string()), FromNativePath((folder / "plans" / "w.bft").string()),
                               -1, 1.0, nullptr),
              nullptr);
    EXPECT_EQ(boxes.errors, std::vector<int>{7032});
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
        entries += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 2);  // the drawing and the blocking file, nothing else
}

TEST(CadFileItem, AnUnwritableDestinationLeavesNothingAndSaysSo)
{
    if (IgnoresFolderModes())
        GTEST_SKIP() << "permissions do not bind root's capabilities (import_bound_by_modes runs this without them)";
    Boxes boxes;
    ScopedHost<DesignHost> guard(boxes);
    TempFolder folder;
    const std::filesystem::path source = folder / "wide.dxf";
    {
        std::ofstream out(source, std::ios::binary);
        out << WideDxf("Notes");
    }
    const std::filesystem::path locked = folder / "locked";
    std::filesystem::create_directories(locked);
    // Mode 0555 allows listing and entering the folder but not writing, so neither the target nor
    // a temporary file beside it can be created.
    chmod(locked.c_str(), 0555);
    const std::filesystem::path target = locked / "wide.bft";
    EXPECT_EQ(WriteCadFileItem(FromNativePath(source.string()), FromNativePath(target.string()), -1, 1.0, nullptr),
              nullptr);
    // Write permission comes back before the checks, so that a failing one cannot leave a locked
    // folder behind.
    chmod(locked.c_str(), 0755);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(std::filesystem::is_empty(locked));
    // Counted before the missing source is tried below, so a message from that second call cannot
    // enter into it.
    ASSERT_EQ(boxes.errors.size(), 1u);

    // A source that is no drawing: no file, and the drawing services have spoken already.
    const std::filesystem::path missing = folder / "none.dxf";
    EXPECT_EQ(WriteCadFileItem(FromNativePath(missing.string()), FromNativePath((folder / "x.bft").string()), -1,
                               1.0, nullptr),
              nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder / "x.bft"));
}

// The longer side gets 2048 pixels and the other follows from width over height: aspect 4 gives a
// height of 2048 / 4 = 512, and 0.5 a width of 1024. At 10000 the quotient is about 0.2 and the
// height is held at 1, so the picture is never empty there. An aspect of 0, which cannot be
// divided by, gives the square.
TEST(CadFileItem, PictureSizesFollowTheAspect)
{
    struct Case
    {
        float aspect;
        int w, h;
    } cases[] = {{4, 2048, 512}, {1, 2048, 2048}, {0.5f, 1024, 2048}, {10000, 2048, 1}, {0, 2048, 2048}};
    for (const Case& c : cases) {
        int32_t w = 0, h = 0;
        CadPictureSize(c.aspect, w, h);
        EXPECT_EQ(w, c.w) << c.aspect;
        EXPECT_EQ(h, c.h) << c.aspect;
    }
}
