/*
 * Checks the path, folder, list and text helpers against a temporary program folder. Stored paths
 * use backslashes, while the checks on disk use native paths; FromNativePath converts between them
 * in the set-up. Each test gets its own fixture and so its own folder.
 */
#include "retoucher/TextUtils.h"

#include "core/StringTable.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"

#include <gtest/gtest.h>

namespace retoucher {
namespace {

class TextUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program folder is process-wide state, set anew before each test because the
        // temporary folder differs.
        SetProgramFolder(FromNativePath((m_temp / "prog").string()));
        std::filesystem::create_directories(m_temp / "prog");
    }
    std::wstring Program() const { return ProgramFolder(); }
    TempFolder m_temp;
};

TEST_F(TextUtilsTest, PathsResolveAgainstTheProgramFolder)
{
    // A leading ".\" is replaced by the program folder, which already ends in a backslash. A
    // rooted path is returned unchanged.
    EXPECT_EQ(ResolvePath(L".\\data\\ui"), Program() + L"data\\ui");
    EXPECT_EQ(ResolvePath(L"\\abs\\x.png"), L"\\abs\\x.png");
    EXPECT_EQ(MakeRelativePath(Program() + L"temp\\a.png"), L"temp\\a.png");
    EXPECT_EQ(GetFolderOfPath(L""), L"");
    EXPECT_EQ(GetFileNameOfPath(L"a\\b\\c.tga"), L"c.tga");
    EXPECT_TRUE(IsPictureFile(L"x.PNG"));
    EXPECT_FALSE(IsPictureFile(L"x.gif"));
    EXPECT_FALSE(IsPictureFile(L""));
    EXPECT_TRUE(IsTexFile(L"a.TEX"));
    // An extension need only begin with "tex", in either case.
    EXPECT_TRUE(IsTexFile(L"a.texture"));
    EXPECT_FALSE(IsTexFile(L"a.tx"));
}

TEST_F(TextUtilsTest, CreatesDottedFoldersAndListsWithoutFollowingLinks)
{
    // The last part has no backslash after it and is taken as a file name, so no folder pic.png is
    // made. The dot in "Version 2.0" does not matter, as a backslash follows.
    CreateFolderTree(Program() + L"out\\Version 2.0\\pic.png");
    EXPECT_TRUE(std::filesystem::is_directory(m_temp / "prog/out/Version 2.0"));
    // A hidden folder on the way (a home's ".cache") is made too, not skipped as a file name.
    CreateFolderTree(Program() + L".cache\\Sodwick Retoucher\\Custom Data\\");
    EXPECT_TRUE(std::filesystem::is_directory(m_temp / "prog/.cache/Sodwick Retoucher/Custom Data"));
    EXPECT_FALSE(std::filesystem::exists(m_temp / "prog/out/Version 2.0/pic.png"));
    std::filesystem::create_directories(m_temp / "prog/out/Version 2.0/inner");
    // A link back up would make a walk that follows links endless.
    std::filesystem::create_directory_symlink(m_temp / "prog", m_temp / "prog/out/loop");

    TextList list;
    ListSubfolders(Program() + L"out\\", list);
    // Parents come before their children, each path ends in a backslash, and neither the starting
    // folder nor the link is listed.
    EXPECT_EQ(list, (TextList{Program() + L"out\\Version 2.0\\", Program() + L"out\\Version 2.0\\inner\\"}));
    // Case is ignored, and either path may be relative to the program folder. The folder looked
    // for needs its closing backslash, and a folder is not its own subfolder.
    EXPECT_TRUE(FindSubfolder(Program() + L"out", L".\\OUT\\version 2.0\\inner\\"));
    EXPECT_TRUE(FindSubfolder(L".\\out\\", Program() + L"out\\Version 2.0\\"));
    EXPECT_FALSE(FindSubfolder(Program() + L"out\\", Program() + L"out\\"));
    EXPECT_FALSE(FindSubfolder(Program() + L"out\\", Program() + L"out\\Version 2.0"));
    EXPECT_FALSE(FindSubfolder(Program() + L"out\\", Program() + L"out\\loop\\"));
}

TEST_F(TextUtilsTest, SplitsAndTrimsTexts)
{
    TextList list;
    // Blanks around each piece are trimmed. An empty text still gives one empty piece, and empty
    // pieces between or after separators are kept.
    SplitString(L"Light, Medium ,Dark", list, L',');
    EXPECT_EQ(list, (TextList{L"Light", L"Medium", L"Dark"}));
    list.clear();
    SplitString(L"", list, L',');
    EXPECT_EQ(list, TextList{L""});
    list.clear();
    SplitString(L"a,,b,", list, L',');
    EXPECT_EQ(list, (TextList{L"a", L"", L"b", L""}));
    // Only spaces are skipped; the tab stays.
    EXPECT_STREQ(SkipBlanks(L"  \tx"), L"\tx");
    EXPECT_EQ(SkipBlanks(nullptr), nullptr);
    wchar_t buffer[8] = L"ab";
    AddTrailingBackslashBuf(buffer);
    // The second call finds the backslash already there and adds nothing.
    AddTrailingBackslashBuf(buffer);
    EXPECT_STREQ(buffer, L"ab\\");
    wchar_t wide[4];
    // The size includes the terminator, so 4 leaves room for three characters.
    ToWideBuf(wide, "abcdef", 4);
    EXPECT_STREQ(wide, L"abc");
}

TEST_F(TextUtilsTest, CommandTextsAndKeyHints)
{
    ASSERT_TRUE(StringTable::LoadProgram("retoucher"));
    EXPECT_EQ(GetCommandText(0, 1005), L"Select Ellipse");
    EXPECT_EQ(GetCommandText(1, 1005), L"Select an elliptical area");
    EXPECT_EQ(GetCommandText(3, 1005), L"Select Ellipse $BAR $LCLICK and drag to select an area. $SELECT");
    EXPECT_EQ(GetCommandText(2, 57601), L"Open a picture");
    EXPECT_EQ(GetCommandText(7, 57601), L"Open");
    EXPECT_EQ(FormatKeyHint(L"help", false), L"\u00FF9 help");
    EXPECT_EQ(FormatKeyHint(L"Help", true), L"\u00FF-9 Help");
    EXPECT_EQ(FormatKeyHint(L"Help me", false), L"Help me");
    StringTable::LoadProgram("designer");
}

} // namespace
} // namespace retoucher
