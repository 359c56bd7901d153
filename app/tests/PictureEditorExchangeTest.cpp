// The design program's half of the picture editor exchange: where an edited picture is offered
// to be saved, the editor's arguments, and the path read back from the result file.
#include "app/PictureEditorExchange.h"

#include "catalog/ResourceInfoDb.h"
#include "core/StringPool.h"
#include "document/tests/DataFolders.h"

#include <gtest/gtest.h>

namespace {

const std::wstring kProgram = L"\\opt\\sodwick\\";
const std::wstring kCustom = L"\\home\\ann\\Documents\\Sodwick Designer 2023\\Custom Data\\";

TEST(PictureEditTargets, FoldersAndOfferedNames)
{
    struct Case
    {
        std::wstring picture;
        bool ok;
        std::wstring saveFolder;
        std::wstring target;
    };
    const Case cases[] = {
        // The program's data: a "Custom" folder below the custom data, JPEG offered as BMP.
        {kProgram + L"data\\textures\\ground\\Grass.JPG", true, kCustom + L"textures\\ground\\Custom\\",
         kCustom + L"textures\\ground\\Custom\\Grass.bmp"},
        {kProgram + L"data\\textures\\ground\\Bark.dds", true, kCustom + L"textures\\ground\\Custom\\",
         kCustom + L"textures\\ground\\Custom\\Bark.tga"},
        // Directly in the program folder or its data folder: nothing to edit.
        {kProgram + L"a.png", false, L"", L""},
        {kProgram + L"data\\a.png", false, L"", L""},
        // Already custom: its own place.
        {kCustom + L"mine\\a.png", true, kCustom + L"mine\\", kCustom + L"mine\\a.png"},
        // A packed design's picture: the matching folder below the ordinary custom data.
        {kCustom + L"scene\\custom1234_7\\textures\\a.png", true, kCustom + L"textures\\",
         kCustom + L"scene\\custom1234_7\\textures\\a.png"},
        // Anywhere else: its own folder.
        {L"\\srv\\pics\\b.jpg", true, L"\\srv\\pics\\", L"\\srv\\pics\\b.jpg"},
    };
    for (const Case& c : cases) {
        const PictureEditTargets t = DecidePictureEditTargets(c.picture, kCustom, kProgram);
        EXPECT_EQ(t.ok, c.ok) << std::string(c.picture.begin(), c.picture.end());
        if (!c.ok)
            continue;
        EXPECT_EQ(t.saveFolder, c.saveFolder);
        EXPECT_EQ(t.target, c.target);
    }
}

TEST(PictureEditorExchange, ArgumentsOneWordEach)
{
    const auto args = PictureEditorArguments(L"\\t\\r.tmp", L"Sodwick Designer 2023", L"\\s", L"\\s\\a b\".bmp",
                                             L"\\t\\w.tga");
    ASSERT_EQ(args.size(), 6u);
    EXPECT_EQ(args[0], L"-exec");
    EXPECT_EQ(args[4], L"\\s\\a b\".bmp");
}

std::vector<uint8_t> Utf16(const std::u16string& text, bool bom = true)
{
    std::vector<uint8_t> bytes;
    if (bom)
        bytes = {0xFF, 0xFE};
    for (char16_t c : text) {
        bytes.push_back(uint8_t(c & 0xFF));
        bytes.push_back(uint8_t(c >> 8));
    }
    return bytes;
}

TEST(PictureEditorExchange, ResultLines)
{
    EXPECT_EQ(ReadResultLine(Utf16(u"\\p\\b.bmp")), L"\\p\\b.bmp");
    EXPECT_EQ(ReadResultLine(Utf16(u"\\p\\b.bmp\r\nmore")), L"\\p\\b.bmp");
    EXPECT_EQ(ReadResultLine(Utf16(u"B\u00e4ume")), L"B\u00e4ume");
    EXPECT_EQ(ReadResultLine({'\\', 'p', '\\', 'c', '.', 'p', 'n', 'g', '\n'}), L"\\p\\c.png");
    EXPECT_EQ(ReadResultLine({}), L"");
    EXPECT_EQ(ReadResultLine({0xFF, 0xFE, 0x41}), L""); // half a unit
    EXPECT_EQ(ReadResultLine(Utf16(std::u16string(5000, u'x'))), L"");
}

// A picture saved under a new name keeps the description of the one it was edited from; an
// existing description beside it is the user's and stays.
TEST(PictureEditorExchange, SavedPictureTakesItsDescriptionAlong)
{
    DataFolders folders;
    folders.WriteProgramFile("data/textures/ground/ground.inf",
                             "Filename\tCategory\tScale\tDisplayName\nGrass.jpg\tLawns\t48\tFine Grass\n");
    folders.WriteProgramFile("data/textures/soil/soil.inf", "Filename\tCategory\nBare.jpg\tSoil\n");
    ResourceInfoDb db;
    db.Load();
    const std::wstring folder = folders.CustomData() + L"textures\\ground\\Custom\\";
    const std::wstring saved = folder + L"Grass.bmp";
    ASSERT_TRUE(CarryPictureInfoOver(db, L"data\\textures\\ground\\Grass.jpg", saved));
    const std::filesystem::path info = NativePath(folder + L"Grass.inf");
    ASSERT_TRUE(std::filesystem::exists(info));
    const ResourceInfoFolder* entry = nullptr;
    const ResourceInfoRow* row = db.Lookup(MakeRelativePath(saved), 0, &entry);
    ASSERT_TRUE(row && entry);
    ASSERT_EQ(row->values.size(), 1u);
    EXPECT_EQ(GetInternedString(row->values[0]), L"48");
    EXPECT_EQ(GetInternedString(row->displayName), L"Fine Grass");

    // Written once: a second edit leaves the file as it is.
    DataFolders::WriteFile(info, "mine");
    EXPECT_FALSE(CarryPictureInfoOver(db, L"data\\textures\\ground\\Grass.jpg", saved));
    EXPECT_EQ(DataFolders::ReadFile(info), "mine");
    // No values to carry, or no record at all: nothing written.
    EXPECT_FALSE(CarryPictureInfoOver(db, L"data\\textures\\soil\\Bare.jpg", folder + L"Bare.bmp"));
    EXPECT_FALSE(CarryPictureInfoOver(db, L"data\\textures\\ground\\None.jpg", folder + L"None.bmp"));
    EXPECT_FALSE(std::filesystem::exists(NativePath(folder + L"Bare.inf")));
}

} // namespace
