// Blocks and files through the clipboard (the process's own clipboard: no window system here).
#include "core/ClipboardUtils.h"

#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "platform/window/Clipboard.h"
#include "platform/window/DialogScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Turns a native path into the program's own form, the form these cases pass to the clipboard
// functions; the direct file checks keep the native path.
std::wstring Program(const fs::path& native)
{
    return FromNativePath(native.string());
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed and
    // the file closed before a case copies it.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // The empty braces make a default iterator, which marks end of stream. A file that cannot be
    // opened reads as an empty string.
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

class ClipboardUtilsTest : public ::testing::Test
{
protected:
    // The clipboard belongs to the process and outlives a case, so each case starts by emptying
    // it.
    void SetUp() override { EmptyClipboard(); }
    TempFolder m_temp;
    const uint32_t m_scene = RegisterClipboardFormat(L"Scene Sodwick Designer 515");
    const uint32_t m_shape = RegisterClipboardFormat(L"Shape Sodwick Designer 515");
};

TEST_F(ClipboardUtilsTest, FileRoundTripsThroughTheClipboard)
{
    // The length is given because the text holds a zero byte that would end it early: 2 + 10 + 1 +
    // 2 = 15 bytes.
    const std::string bytes("\xFF\xFE[Settings]\0\r\n", 15);
    WriteFile(m_temp / "selection.txt", bytes);
    ASSERT_TRUE(CopyFileToClipboard(Program(m_temp / "selection.txt"), m_scene));
    EXPECT_TRUE(ClipboardHasFormat(m_scene));
    ASSERT_TRUE(PasteClipboardToFile(Program(m_temp / "pasted.txt"), m_scene));
    EXPECT_EQ(ReadFile(m_temp / "pasted.txt"), bytes);

    // A copy replaces the whole clipboard, so the block in the first format goes although this one
    // uses another.
    ASSERT_TRUE(CopyToClipboard("abc", 3, m_shape));
    EXPECT_FALSE(ClipboardHasFormat(m_scene));
    EXPECT_EQ(GetClipboardData(m_shape), (std::vector<uint8_t>{'a', 'b', 'c'}));
}

TEST_F(ClipboardUtilsTest, EmptyFileGivesAnEmptyBlock)
{
    WriteFile(m_temp / "empty.txt", "");
    ASSERT_TRUE(CopyFileToClipboard(Program(m_temp / "empty.txt"), m_scene));
    // An empty block still counts as present. Stopping here on failure also protects the
    // dereference below.
    ASSERT_TRUE(ClipboardHasFormat(m_scene));
    EXPECT_TRUE(GetClipboardData(m_scene)->empty());
    // An empty block makes no file.
    EXPECT_FALSE(PasteClipboardToFile(Program(m_temp / "out.txt"), m_scene));
    EXPECT_FALSE(fs::exists(m_temp / "out.txt"));
}

TEST_F(ClipboardUtilsTest, FailuresLeaveNoFileAndKeepTheClipboard)
{
    ASSERT_TRUE(CopyToClipboard("keep", 4, m_shape));
    // A missing file copies nothing.
    EXPECT_FALSE(CopyFileToClipboard(Program(m_temp / "missing.txt"), m_scene));
    EXPECT_TRUE(ClipboardHasFormat(m_shape));
    // Another format on the clipboard: no file made.
    EXPECT_FALSE(PasteClipboardToFile(Program(m_temp / "other.txt"), m_scene));
    EXPECT_FALSE(fs::exists(m_temp / "other.txt"));
    // A target in a folder that does not exist.
    EXPECT_FALSE(PasteClipboardToFile(Program(m_temp / "no/such/folder.txt"), m_shape));
    // A clipboard that cannot be opened.
    {
        DialogScript script;
        script.SetClipboardBusy(true);
        // The source exists, so only the busy clipboard can make the copy fail.
        WriteFile(m_temp / "some.txt", "data");
        EXPECT_FALSE(CopyFileToClipboard(Program(m_temp / "some.txt"), m_scene));
        EXPECT_FALSE(CopyToClipboard("x", 1, m_scene));
        EXPECT_FALSE(PasteClipboardToFile(Program(m_temp / "busy.txt"), m_shape));
        EXPECT_FALSE(fs::exists(m_temp / "busy.txt"));
    }
    // Read after the script's scope has ended, when the clipboard opens again.
    EXPECT_EQ(GetClipboardData(m_shape), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
}

} // namespace
