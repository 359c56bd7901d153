#include "platform/file/ReplacementFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Folder
{
    Folder()
    {
        path = fs::path(testing::TempDir()) / ("replacement-" + std::to_string(getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path path;
};

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

} // namespace

// Written whole: the new file under its name, the usual permissions of a new file, nothing left
// beside it; over an existing file, the file's permissions kept and a new file under the name.
TEST(ReplacementFile, WritesTheWholeFileUnderItsName)
{
    Folder folder;
    const fs::path target = folder.path / "plan.png";
    ASSERT_EQ(file::ReplacementFile::WriteWhole(target, "first", 5), 0);
    EXPECT_EQ(Bytes(target), "first");
    const mode_t mask = umask(0);
    umask(mask);
    struct stat made{};
    ASSERT_EQ(stat(target.c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0666 & ~mask);

    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    ASSERT_EQ(file::ReplacementFile::WriteWhole(target, "second", 6), 0);
    EXPECT_EQ(Bytes(target), "second");
    struct stat replaced{};
    ASSERT_EQ(stat(target.c_str(), &replaced), 0);
    EXPECT_EQ(replaced.st_mode & 0777, 0640u);
    EXPECT_NE(replaced.st_ino, made.st_ino);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"plan.png"});
}

// Until it is committed the target is the old file; a file never committed is taken away, and one
// that failed a write is never committed.
TEST(ReplacementFile, LeavesTheOldFileUntilCommitted)
{
    Folder folder;
    const fs::path target = folder.path / "list.xlsx";
    Put(target, "old");
    {
        file::ReplacementFile beside(target);
        ASSERT_FALSE(beside.Path().empty());
        EXPECT_EQ(beside.Path().parent_path(), folder.path);
        ASSERT_TRUE(beside.Write("new", 3));
        EXPECT_EQ(Bytes(target), "old");
        EXPECT_EQ(folder.Names().size(), 2u);
    }
    EXPECT_EQ(Bytes(target), "old");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.xlsx"});
    {
        file::ReplacementFile beside(target);
        ASSERT_TRUE(beside.Write("new", 3));
        beside.Fail(ENOSPC);
        EXPECT_FALSE(beside.Commit());
        EXPECT_EQ(beside.Error(), ENOSPC);
    }
    EXPECT_EQ(Bytes(target), "old");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.xlsx"});
}

// A library that opens its output by name writes into the file made, through its opened name,
// even when something else is put at the file's path meanwhile.
TEST(ReplacementFile, ItsOpenedNameIsTheFileMade)
{
    Folder folder;
    const fs::path target = folder.path / "movie.mp4";
    file::ReplacementFile beside(target);
    ASSERT_FALSE(beside.Path().empty());
    const fs::path elsewhere = folder.path / "elsewhere";
    Put(elsewhere, "untouched");
    const fs::path made = beside.Path();
    ASSERT_EQ(unlink(made.c_str()), 0);
    ASSERT_EQ(symlink(elsewhere.c_str(), made.c_str()), 0);
    const int fd = open(beside.OpenedName().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "frames", 6), 6);
    close(fd);
    EXPECT_EQ(Bytes(elsewhere), "untouched");
    struct stat opened{};
    ASSERT_EQ(fstat(beside.Descriptor(), &opened), 0);
    EXPECT_EQ(opened.st_size, 6);
}

// A link at the target is replaced, not followed: what it led to stays as it was.
TEST(ReplacementFile, ReplacesALinkAtTheTargetWithoutFollowingIt)
{
    Folder folder;
    const fs::path other = folder.path / "other.txt", target = folder.path / "export.txt";
    Put(other, "someone else's");
    ASSERT_EQ(symlink(other.c_str(), target.c_str()), 0);
    ASSERT_EQ(file::ReplacementFile::WriteWhole(target, "export", 6), 0);
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(Bytes(target), "export");
    EXPECT_EQ(Bytes(other), "someone else's");
}

// The leftovers of killed writers go; a file a writer still holds, and files only named alike,
// stay.
TEST(ReplacementFile, RemovesOnlyLeftoversNobodyHolds)
{
    Folder folder;
    const fs::path target = folder.path / "plan.pdf";
    Put(target, "old");
    Put(folder.path / "plan.pdf.save-Ab12Cd.tmp", "cut");
    Put(folder.path / "plan.pdf.save-Ab12C.tmp", "not of the pattern");
    Put(folder.path / "other.pdf.save-Ab12Cd.tmp", "another target's");
    file::ReplacementFile running(target);
    ASSERT_FALSE(running.Path().empty());
    EXPECT_EQ(file::ReplacementFile::RemoveStale(target), 1);
    EXPECT_TRUE(fs::exists(running.Path()));
    std::vector<std::string> kept{"other.pdf.save-Ab12Cd.tmp", "plan.pdf", "plan.pdf.save-Ab12C.tmp",
                                  running.Path().filename().string()};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(folder.Names(), kept);
}

// Where no file can be made, nothing is written and the reason is the system's.
TEST(ReplacementFile, TellsWhyNoFileCouldBeMade)
{
    Folder folder;
    const fs::path target = folder.path / "gone" / "plan.pdf";
    file::ReplacementFile beside(target);
    EXPECT_TRUE(beside.Path().empty());
    EXPECT_EQ(beside.Error(), ENOENT);
    EXPECT_FALSE(beside.Commit());
    EXPECT_EQ(file::ReplacementFile::WriteWhole(target, "x", 1), ENOENT);
    EXPECT_EQ(file::ReplacementFile::CopyReplacing(folder.path / "missing", folder.path / "copy"), ENOENT);
    EXPECT_FALSE(fs::exists(folder.path / "copy"));
}
