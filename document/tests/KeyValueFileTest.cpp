/*
 * Checks that KeyValueFile reads ANSI and UTF-16 text alike, keeps the entries in front of a bad
 * line, writes UTF-16 that it can read back, and leaves existing files whole when a write fails.
 * Each test has its own DataFolders, and the paths given to Read and Write are relative to the
 * program folder that it provides.
 */
#include "document/KeyValueFile.h"
#include "document/tests/DataFolders.h"

#include <gtest/gtest.h>

TEST(KeyValueFileTest, ReadsCommentsBlanksAndSpaces)
{
    DataFolders folders;
    const std::string text = "// comment\r\n\r\n  Exposure = 1.5 \r\na=b=c\r\n";
    folders.WriteProgramFile("data/effect/ansi.txt", text);
    std::string utf16 = "\xFF\xFE";
    // A zero byte after each character gives little-endian UTF-16 only because the text is plain
    // ASCII.
    for (char c : text)
        utf16 += std::string{c, '\0'};
    folders.WriteProgramFile("data/effect/wide.txt", utf16);
    for (const wchar_t* path : {L"data\\effect\\ansi.txt", L"data\\effect\\wide.txt"}) {
        KeyValueFile file;
        ASSERT_TRUE(file.Read(path)) << path;
        ASSERT_EQ(file.Entries().size(), 2u);
        // Find ignores case, while the entry keeps the spelling of the file.
        const KeyValueFile::Entry* exposure = file.Find(L"exposure");
        ASSERT_NE(exposure, nullptr);
        EXPECT_EQ(exposure->key, L"Exposure");
        EXPECT_EQ(exposure->value, L"1.5");
        // The line is split at its first equals sign, so "a=b=c" gives the key "a" and the value
        // "b=c".
        EXPECT_EQ(file.Find(L"a")->value, L"b=c");
    }
}

TEST(KeyValueFileTest, StopsAtLineWithoutEquals)
{
    DataFolders folders;
    // The third line holds only spaces. Unlike the empty line in the test above it is not passed
    // over: Read fails there, keeps a and b, and never reaches c.
    folders.WriteProgramFile("data/x.txt", "a=1\r\nb=2\r\n   \r\nc=3\r\n");
    KeyValueFile file;
    EXPECT_FALSE(file.Read(L"data\\x.txt"));
    EXPECT_EQ(file.Entries().size(), 2u);
    EXPECT_FALSE(file.Read(L"data\\missing.txt"));
}

TEST(KeyValueFileTest, WritesUtf16AndReadsBack)
{
    DataFolders folders;
    KeyValueFile empty;
    ASSERT_TRUE(empty.Write(L"data\\empty.txt"));
    EXPECT_EQ(DataFolders::ReadFile(NativePath(folders.Program() + L"data\\empty.txt")), "\xFF\xFE");

    KeyValueFile file;
    file.AddFloat(L"Sun", 0.5f);
    file.AddInt(L"Hour", -3);
    // Too large for a signed int: formatted as one it would read back as -294967296.
    file.AddUnsigned(L"Mask", 4000000000u);
    file.AddFlag(L"On", true);
    file.Add(L"Name", L"Zoë");
    ASSERT_TRUE(file.Write(L"data\\preset.txt"));
    KeyValueFile back;
    ASSERT_TRUE(back.Read(L"data\\preset.txt"));
    ASSERT_EQ(back.Entries().size(), 5u);
    EXPECT_EQ(back.Find(L"SUN")->value, L"0.500000");
    EXPECT_EQ(back.Find(L"hour")->value, L"-3");
    EXPECT_EQ(back.Find(L"mask")->value, L"4000000000");
    EXPECT_EQ(back.Find(L"on")->value, L"1");
    EXPECT_EQ(back.Find(L"name")->value, L"Zoë");
}

// A write that cannot complete reports it and leaves the old file whole.
TEST(KeyValueFileTest, FailedWriteKeepsOldFile)
{
    DataFolders folders;
    KeyValueFile file;
    file.AddInt(L"a", 1);
    EXPECT_FALSE(file.Write(L"data\\no such folder\\x.txt"));

    ASSERT_TRUE(file.Write(L"data\\kept.txt"));
    const auto path = NativePath(folders.Program() + L"data\\kept.txt");
    const std::string before = DataFolders::ReadFile(path);
    // The length is given because the zero bytes would otherwise end the string early: 2 bytes of
    // byte order mark and 5 characters of 2 bytes make 12. The literal is split so that the "a"
    // and the "1" are not taken as part of the escapes before them.
    ASSERT_EQ(before, std::string("\xFF\xFE" "a\0=\0" "1\0\r\0\n\0", 12));
    // A file that cannot be replaced (a folder stands at its name) is reported, not truncated.
    KeyValueFile other;
    other.AddInt(L"b", 2);
    EXPECT_FALSE(other.Write(L"data"));
    EXPECT_EQ(DataFolders::ReadFile(path), before);
}
