/*
 * Pins down how paths stored in designs turn into full paths and back, and how those turn into
 * names on the local disk. Inside the program paths use backslashes, and NativePath converts them
 * at the edge and finds existing names in any letter case. The tests that depend on the program or
 * user folder create a DataFolders first, as it supplies the roots. The rest covers path options,
 * file kinds, valid names and the creation of folders.
 */
#include "document/PathUtils.h"
#include "core/TextConv.h"
#include "document/tests/DataFolders.h"

#include <gtest/gtest.h>

TEST(PathUtilsTest, ResolvePath)
{
    DataFolders folders;
    const std::wstring program = folders.Program(), user = folders.UserData();
    const struct
    {
        // Relative paths go below the program folder, except those in custom data, which go below
        // the user's. On a drive, a first folder of vq with up to two digits is replaced by the
        // program folder: vq, VQ5 and vq12 match, while vq123 and vx stay as they are.
        std::wstring in, out;
    } cases[] = {
        {L".\\data\\x.txt", program + L"data\\x.txt"},
        {L"data\\x.txt", program + L"data\\x.txt"},
        {L"data/x.txt", program + L"data\\x.txt"},
        {L"x.txt", program + L"x.txt"},
        {L"custom data\\a.jpg", user + L"custom data\\a.jpg"},
        {L"\\data\\x.txt", L"\\data\\x.txt"},
        {L"D:\\x.txt", L"D:\\x.txt"},
        {L"E:\\vq\\data\\x.bfm", program + L"data\\x.bfm"},
        {L"E:\\VQ5\\data\\x.bfm", program + L"data\\x.bfm"},
        {L"E:\\vq12\\data\\x.bfm", program + L"data\\x.bfm"},
        {L"E:\\vq123\\data\\x.bfm", L"E:\\vq123\\data\\x.bfm"},
        {L"E:\\vx\\data\\x.bfm", L"E:\\vx\\data\\x.bfm"},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolvePath(c.in), c.out) << WideToUtf8(c.in);
    // A Linux path from a file dialog is absolute as it stands.
    EXPECT_EQ(ResolvePath(L"/home/ann/x.jpg"), L"\\home\\ann\\x.jpg");
}

TEST(PathUtilsTest, MakeRelativePathInvertsResolvePath)
{
    DataFolders folders;
    EXPECT_EQ(MakeRelativePath(folders.CustomData() + L"tex\\a.jpg"), L"Custom Data\\tex\\a.jpg");
    // Of the user's folder, just the custom data part is made relative; a design in Landscapes
    // keeps its full path.
    EXPECT_EQ(MakeRelativePath(folders.UserData() + L"Landscapes\\a.swd"),
              folders.UserData() + L"Landscapes\\a.swd");
    EXPECT_EQ(MakeRelativePath(folders.Program() + L"data\\x.bfm"), L"data\\x.bfm");
    for (const wchar_t* relative : {L"data\\plant\\oak.bfm", L"Custom Data\\a\\b.png", L"x.txt"})
        EXPECT_EQ(MakeRelativePath(ResolvePath(relative)), relative);
}

TEST(PathUtilsTest, StripPathOptionsAndKinds)
{
    std::wstring options;
    // The cut is at the first * or |, but options are handed back only from a *. With a | alone
    // the string is emptied, so nothing stays from the call before.
    EXPECT_EQ(StripPathOptions(L"data\\a.jpg*1,2|3", &options), L"data\\a.jpg");
    EXPECT_EQ(options, L"*1,2|3");
    EXPECT_EQ(StripPathOptions(L"data\\a.jpg|3", &options), L"data\\a.jpg");
    EXPECT_EQ(options, L"");
    // The result is limited to 259 characters, and the options argument may be left out.
    EXPECT_EQ(StripPathOptions(std::wstring(300, L'a')).size(), 259u);

    const struct
    {
        // Letter case and options do not affect the kind, so x.jpg*3 is 0 like x.DDS. An unknown
        // or absent extension gives -1, as does .tex.
        const wchar_t* path;
        int kind;
    } kinds[] = {{L"x.DDS", 0}, {L"x.swd", 3}, {L"x.tex", -1}, {L"x.jpg*3", 0}, {L"", -1},
                 {L"noext", -1}, {L"a.bfm", 2}, {L"a.Inf", 4}, {L"a.3ds", 10}, {L"a.mp4", 16}};
    for (const auto& k : kinds)
        EXPECT_EQ(GetFileKind(k.path), k.kind) << WideToUtf8(k.path);
    // A longer extension that starts with .tex counts too.
    EXPECT_TRUE(IsTexReference(L"a.texture"));
    EXPECT_FALSE(IsTexReference(L""));
    EXPECT_EQ(GetExtOfStrippedPath(L"data\\a.JPG*2"), L".JPG");
    // Only the last extension is removed.
    EXPECT_EQ(GetFileTitle(L"data\\a.b.png"), L"a.b");
}

TEST(PathUtilsTest, MakeValidFileName)
{
    std::wstring name = L"  a:b?.txt ";
    MakeValidFileName(name);
    // Forbidden characters are dropped, not replaced, and so are the outer spaces. The string is
    // changed in place.
    EXPECT_EQ(name, L"ab.txt");
    EXPECT_FALSE(IsValidFileNameChar(L'|'));
    EXPECT_FALSE(IsValidFileNameChar(L'\t'));
    EXPECT_TRUE(IsValidFileNameChar(L'é'));
}

TEST(PathUtilsTest, CreateFolderTree)
{
    DataFolders folders;
    const std::wstring root = FromNativePath(folders.Root().string()) + L"\\";
    // The part after the last backslash is taken as a file name, so folders are made down to b.
    CreateFolderTree(root + L"a\\b\\c.txt");
    EXPECT_TRUE(std::filesystem::is_directory(folders.Root() / "a/b"));
    EXPECT_FALSE(std::filesystem::exists(folders.Root() / "a/b/c.txt"));
    CreateFolderTree(root + L"x\\y.d\\");
    EXPECT_TRUE(std::filesystem::is_directory(folders.Root() / "x"));
    // Even with a backslash at the end, y.d is not created, so a caller cannot rely on that
    // backslash alone to get such a folder.
    EXPECT_FALSE(std::filesystem::exists(folders.Root() / "x/y.d"));
}

TEST(PathUtilsTest, NativePathFindsNamesInAnyLetterCase)
{
    DataFolders folders;
    folders.WriteProgramFile("data/Plant/Oak.bfm", "oak");
    const auto native = NativePath(ResolvePath(L"DATA\\plant\\OAK.BFM"));
    // The result carries the spelling on disk, not the one asked for.
    EXPECT_EQ(native, folders.Root() / "prog/data/Plant/Oak.bfm");
    // A missing file keeps its own spelling below the folders found.
    EXPECT_EQ(NativePath(ResolvePath(L"data\\PLANT\\new.bfm")), folders.Root() / "prog/data/Plant/new.bfm");
    // Below a folder that is there as spelt only the last name is looked up; doubled
    // separators fold as the walk from the root folds them.
    const struct
    {
        const wchar_t* path;
        const char* native;
    } inFolder[] = {
        {L"data\\Plant\\OAK.BFM", "prog/data/Plant/Oak.bfm"},
        {L"data\\Plant\\new.bfm", "prog/data/Plant/new.bfm"},
        {L"data\\\\Plant\\\\oak.bfm", "prog/data/Plant/Oak.bfm"},
        {L"data\\PLANT\\", "prog/data/Plant/"},
        {L"data\\Plant\\gone\\new.bfm", "prog/data/Plant/gone/new.bfm"},
    };
    // Compared as strings, because path equality ignores doubled separators and would hide one
    // left in the result.
    for (const auto& c : inFolder)
        EXPECT_EQ(NativePath(ResolvePath(c.path)).string(), (folders.Root() / c.native).string()) << WideToUtf8(c.path);
    // A drive-letter path from a Windows design names nothing here.
    EXPECT_TRUE(NativePath(L"C:\\Users\\x.jpg").empty());
}
