/*
 * Checks ProfileFile against real files, with a TempFolder per test so that none touches the
 * user's own settings. Values go in through one instance and are mostly read back through another,
 * which proves they went by way of the disk and not the writer's memory. Where the exact bytes
 * matter, ReadAll and WriteAll go round ProfileFile and act as another program or a hand edit. Two
 * instances on one path stand for two running programs. The last test forks, since the file size
 * limit it needs would otherwise stay with the whole test run.
 */
#include "platform/profile/ProfileFile.h"

#include "platform/profile/tests/FileSizeLimit.h"
#include "core/tests/TempFolder.h"

#include <chrono>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Binary mode keeps \r\n and the other bytes as they lie on disk, so comparisons are exact. A file
// that cannot be opened gives an empty string, not an error.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the file whole and makes its folders first. The stream is a temporary, so it is flushed
// and closed at the end of its statement and the next read sees the full text.
void WriteAll(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

TEST(ProfileFile, UserPathFollowsXdgConfigHome)
{
    TempFolder temp;
    temp.UseAsHome();
    EXPECT_EQ(ProfileFile::UserProfilePath("Brackenfold", "Sodwick Designer 2023"),
              temp.Path() / ".config/Brackenfold/Sodwick Designer 2023/profile.ini");
    // Without the variable the path must still come out below .config of the same home, so both
    // expectations share one root.
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ProfileFile::UserProfilePath("Maker", "Prog"),
              temp.Path() / ".config/Maker/Prog/profile.ini");
}

TEST(ProfileFile, MissingFileReadsNothing)
{
    TempFolder temp;
    // Neither the folder nor the file exists here. Each getter must answer with an empty optional,
    // which callers can tell from a stored 0 or "".
    ProfileFile profile(temp / "none/profile.ini");
    EXPECT_FALSE(profile.GetInt("Settings", "Metric"));
    EXPECT_FALSE(profile.GetString("Settings", "Metric"));
    EXPECT_FALSE(profile.GetBinary("Settings", "Metric"));
}

TEST(ProfileFile, TextsRoundTripExactly)
{
    TempFolder temp;
    const auto path = temp / "cfg/profile.ini";
    // Each text holds something an ini line could lose or misread: line breaks, outer blanks, a
    // trailing backslash, a comment or section mark, or the @ that begins a block. The text with a
    // NUL needs its length of 10 (3 + 1 + 6), as a plain literal would end at "nul".
    const std::string texts[] = {
        "",
        "Arial",
        "a,b, c = d",
        "C:\\Users\\Ann\\Landscapes\\",
        "line one\nline two\r\n\ttabbed",
        "Größe 5′ – 日本語 🌳",
        " leading and trailing ",
        "@not a block",
        "@@two ats",
        "@hex:0102",
        "; not a comment",
        "[not a section]",
        std::string("nul\0inside", 10),
        "\x01\x1f\x7f",
        "ends with backslash\\",
    };
    {
        // The writer's scope ends before the reader is made, so what is compared below was parsed
        // from the file.
        ProfileFile writer(path);
        int n = 0;
        for (const std::string& t : texts)
            ASSERT_TRUE(writer.WriteString("Settings", "Text" + std::to_string(n++), t)) << t;
    }
    ProfileFile reader(path);
    int n = 0;
    for (const std::string& t : texts) {
        const auto got = reader.GetString("Settings", "Text" + std::to_string(n++));
        // An assertion rather than an expectation, because the next line dereferences the
        // optional.
        ASSERT_TRUE(got) << t;
        EXPECT_EQ(*got, t);
    }
    // Texts that begin like a block stay texts.
    EXPECT_FALSE(reader.GetBinary("Settings", "Text9"));
}

TEST(ProfileFile, IntegersAndBlocksRoundTrip)
{
    TempFolder temp;
    const auto path = temp / "profile.ini";
    ProfileFile writer(path);
    // The extremes catch a parser that overflows on the sign. The last two are unsigned patterns
    // with the top bit set: 0xFFFFFFFF is stored as -1 and 0x80FEDBB8 as -2130781256.
    const int32_t ints[] = {0, 1, -1, -1000, INT32_MIN, INT32_MAX,
                            static_cast<int32_t>(0xFFFFFFFFu), static_cast<int32_t>(0x80FEDBB8u)};
    for (size_t i = 0; i < std::size(ints); ++i)
        ASSERT_TRUE(writer.WriteInt("Settings", "I" + std::to_string(i), ints[i]));
    std::vector<uint8_t> block64(64);
    // Since 37 is odd, the 64 products stay distinct modulo 256 (i = 7 gives 259, stored as 3), so
    // a swapped or dropped byte shows.
    for (size_t i = 0; i < block64.size(); ++i)
        block64[i] = static_cast<uint8_t>(i * 37);
    ASSERT_TRUE(writer.WriteBinary("Settings", "CustomColors", block64.data(), block64.size()));
    // A block of no bytes is still a value. Read back, it must be a present, empty vector; an
    // empty optional would not compare equal to it.
    ASSERT_TRUE(writer.WriteBinary("Settings", "Empty", nullptr, 0));
    const uint8_t odd[3] = {0, 0xFF, 0x40};
    ASSERT_TRUE(writer.WriteBinary("Settings", "Odd", odd, 3));

    ProfileFile reader(path);
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(reader.GetInt("Settings", "I" + std::to_string(i)), ints[i]);
    EXPECT_EQ(reader.GetBinary("Settings", "CustomColors"), block64);
    EXPECT_EQ(reader.GetBinary("Settings", "Empty"), std::vector<uint8_t>());
    EXPECT_EQ(reader.GetBinary("Settings", "Odd"), std::vector<uint8_t>(odd, odd + 3));
    // The kinds do not convert: a key that holds a block reads as missing when asked for as a
    // number or a text.
    EXPECT_FALSE(reader.GetInt("Settings", "Odd"));
    EXPECT_FALSE(reader.GetString("Settings", "Odd"));
}

TEST(ProfileFile, NamesIgnoreCaseAndKeepTheirSpelling)
{
    TempFolder temp;
    const auto path = temp / "profile.ini";
    ProfileFile profile(path);
    ASSERT_TRUE(profile.WriteInt("Settings", "ShowRulers", 0));
    // The second write must find the first entry despite the other case and replace it. The file
    // then has one section and one key, both spelled as they were first written.
    ASSERT_TRUE(profile.WriteInt("SETTINGS", "showrulers", 1));
    EXPECT_EQ(profile.GetInt("settings", "SHOWRULERS"), 1);
    EXPECT_EQ(ReadAll(path), "[Settings]\nShowRulers=1\n");
}

TEST(ProfileFile, RewritingKeepsOtherSectionsAndValues)
{
    TempFolder temp;
    const auto path = temp / "profile.ini";
    // A file as an editor might leave it: byte order mark, \r\n ends, a comment, blanks round a
    // value and a line without "=". None of these may hide the values near them. 4294967295 is
    // 2^32 - 1 and reads as the same 32 bits, -1.
    WriteAll(path, "\xEF\xBB\xBF; written by hand\r\n[Recent File List]\r\nFile1 = /a b.swd\r\n"
                   "[Settings]\r\nMetric= 1 \r\nbroken line\r\nGridColor=4294967295\r\n");
    ProfileFile profile(path);
    EXPECT_EQ(profile.GetInt("Settings", "Metric"), 1);
    EXPECT_EQ(profile.GetInt("Settings", "GridColor"), -1);
    EXPECT_EQ(profile.GetString("Recent File List", "File1"), "/a b.swd");
    ASSERT_TRUE(profile.WriteInt("Settings", "AA", 0));
    ProfileFile again(path);
    EXPECT_EQ(again.GetString("Recent File List", "File1"), "/a b.swd");
    EXPECT_EQ(again.GetInt("Settings", "Metric"), 1);
    EXPECT_EQ(again.GetInt("Settings", "AA"), 0);
}

TEST(ProfileFile, BadValuesReadAsMissing)
{
    TempFolder temp;
    const auto path = temp / "profile.ini";
    // A has letters after its digits, B is empty, C is beyond 32 bits even unsigned, and F has a
    // hex prefix, which GetInt does not take. D ends in half a byte and E has no hex digits. A bad
    // value must not come back as a part of itself, such as 12 for A.
    WriteAll(path, "[Settings]\nA=12abc\nB=\nC=99999999999\nD=@hex:123\nE=@hex:zz\nF=0x10\n");
    ProfileFile profile(path);
    for (const char* key : {"A", "B", "C", "F"})
        EXPECT_FALSE(profile.GetInt("Settings", key)) << key;
    EXPECT_FALSE(profile.GetBinary("Settings", "D"));
    EXPECT_FALSE(profile.GetBinary("Settings", "E"));
}

TEST(ProfileFile, SeesWritesOfAnotherInstance)
{
    TempFolder temp;
    const auto path = temp / "profile.ini";
    ProfileFile first(path), second(path);
    ASSERT_TRUE(first.WriteInt("Settings", "A", 1));
    // The second instance was built before the file existed, so it has to look at the disk again
    // when asked.
    EXPECT_EQ(second.GetInt("Settings", "A"), 1);
    ASSERT_TRUE(second.WriteInt("Settings", "B", 2));
    ASSERT_TRUE(first.WriteInt("Settings", "C", 3)); // must not lose B
    ProfileFile third(path);
    EXPECT_EQ(third.GetInt("Settings", "B"), 2);
    EXPECT_EQ(third.GetInt("Settings", "C"), 3);
}

// A write goes through a temporary made new: a link planted at its name (or a file another
// left there) stays as it was, and the value still reaches the profile. A file changed behind
// the reader with the same size is seen by its time.
TEST(ProfileFile, WritesLeaveFilesPlantedAtTheTemporaryAlone)
{
    TempFolder temp;
    const auto path = temp / "profile.ini";
    const auto outside = temp / "outside.txt";
    WriteAll(outside, "keep me");
    // The names are built here by hand and must match those the writer tries: path, ".tmp",
    // process id, then ".1" when that is taken. Were the scheme changed there alone, the planted
    // files would stand aside and the test would pass without proving anything.
    const std::string name = path.string() + ".tmp" + std::to_string(getpid());
    std::filesystem::create_symlink(outside, name);
    WriteAll(name + ".1", "left by another");
    ProfileFile profile(path);
    ASSERT_TRUE(profile.WriteInt("Settings", "A", 7));
    EXPECT_EQ(ReadAll(outside), "keep me");
    EXPECT_EQ(ReadAll(name + ".1"), "left by another");
    EXPECT_TRUE(std::filesystem::is_symlink(name));
    EXPECT_EQ(ProfileFile(path).GetInt("Settings", "A"), 7);

    // This read leaves the profile with A=7 in memory. The text written next is just as long, 15
    // bytes, so the size cannot give the change away.
    EXPECT_EQ(profile.GetInt("Settings", "A"), 7);
    WriteAll(path, "[Settings]\nA=8\n");
    // Two seconds ahead, so that the times differ even where the file system's clock is coarse or
    // both writes fall in one tick.
    const auto later = std::filesystem::last_write_time(path) + std::chrono::seconds(2);
    std::filesystem::last_write_time(path, later);
    EXPECT_EQ(profile.GetInt("Settings", "A"), 8);
}

TEST(ProfileFile, RefusesNamesTheFileCannotHold)
{
    TempFolder temp;
    ProfileFile profile(temp / "profile.ini");
    // Each refused name would be read back as something else: an "=" ends the key early, a "]"
    // ends the section name, and a line break splits the entry in two. Removing what is not there
    // counts as success, since the wanted state already holds.
    EXPECT_FALSE(profile.WriteInt("Settings", "", 1));
    EXPECT_FALSE(profile.WriteInt("Settings", "a=b", 1));
    EXPECT_FALSE(profile.WriteInt("Set]tings", "a", 1));
    EXPECT_FALSE(profile.WriteString("Settings", "line\nbreak", "x"));
    EXPECT_TRUE(profile.Remove("Settings", "absent"));
}

TEST(ProfileFile, RemoveDeletesTheValue)
{
    TempFolder temp;
    ProfileFile profile(temp / "profile.ini");
    ASSERT_TRUE(profile.WriteString("Settings", "AutoBackupDir", "/x"));
    // Removal matches names without regard to case, as reading and writing do.
    ASSERT_TRUE(profile.Remove("settings", "autobackupdir"));
    EXPECT_FALSE(profile.Contains("Settings", "AutoBackupDir"));
}

TEST(ProfileFile, ABatchReadsOneStateAndItsWritesLoseNothing)
{
    TempFolder temp;
    const auto path = temp / "profile.ini";
    ProfileFile reader(path), other(path);
    ASSERT_TRUE(other.WriteInt("Settings", "A", 1));
    // From here the reader answers from the state of its first read. The values of A grow by a
    // digit each time (1, 22, 333), so the file's size changes with them, and an old answer comes
    // from the batch, not from a change too small to notice.
    reader.BeginBatch();
    EXPECT_EQ(reader.GetInt("Settings", "A"), 1);
    ASSERT_TRUE(other.WriteInt("Settings", "A", 22)); // another program, within the batch
    EXPECT_EQ(reader.GetInt("Settings", "A"), 1);
    // A write inside the batch starts from the disk: the other program's value stays.
    ASSERT_TRUE(other.WriteInt("Settings", "B", 2));
    ASSERT_TRUE(reader.WriteInt("Settings", "C", 3));
    // The write of C reread the file, so the batch now also holds B=2 and A=22.
    EXPECT_EQ(reader.GetInt("Settings", "B"), 2);
    reader.BeginBatch(); // nested
    // Ends the inner batch only. The outer one still holds, which is why 333 stays unseen until
    // the second EndBatch.
    reader.EndBatch();
    ASSERT_TRUE(other.WriteInt("Settings", "A", 333));
    EXPECT_EQ(reader.GetInt("Settings", "A"), 22);
    reader.EndBatch();
    EXPECT_EQ(reader.GetInt("Settings", "A"), 333);
    EXPECT_EQ(ProfileFile(path).GetInt("Settings", "C"), 3);
}

// A home that cannot take the file (a read-only folder, a full disk) refuses each write, yet the
// values written stay for the run, until the file on disk changes.
TEST(ProfileFile, ValuesTheFileCannotTakeLastForTheRun)
{
    TempFolder temp;
    // A file where the profile's folder belongs: nothing can be made below it.
    WriteAll(temp / "cfg", "not a folder");
    ProfileFile blocked(temp / "cfg/profile.ini");
    EXPECT_FALSE(blocked.WriteInt("Settings", "GraphicsChecked", 1));
    EXPECT_FALSE(blocked.WriteString("Settings", "Units", "metric"));
    EXPECT_EQ(blocked.GetInt("Settings", "GraphicsChecked"), 1);
    EXPECT_EQ(blocked.GetString("Settings", "Units"), "metric");
    // The removal fails on disk as well, yet it applies in memory: Units is gone while
    // GraphicsChecked keeps its value.
    EXPECT_FALSE(blocked.Remove("Settings", "Units"));
    EXPECT_FALSE(blocked.GetString("Settings", "Units"));
    EXPECT_EQ(blocked.GetInt("Settings", "GraphicsChecked"), 1);
    EXPECT_EQ(ReadAll(temp / "cfg"), "not a folder");

    // A file that is there but cannot be replaced: the files may grow to no byte at all.
    const auto path = temp / "full/profile.ini";
    WriteAll(path, "[Settings]\nUnits=feet\n");
    // The child reports through bits in its exit code, because a failed expectation inside it
    // would not reach the parent's results. _exit skips the exit handlers and stdio buffers copied
    // from the parent.
    const pid_t child = fork();
    if (child == 0) {
        const rlim_t was = LimitFileSizes(0);
        ProfileFile full(path);
        int fault = 0;
        // Both writes have to fail. The first returns false when all is well, so the second is
        // tried too.
        if (full.WriteString("Settings", "Units", "metric") || full.WriteInt("Settings", "Zoom", 3))
            fault |= 1;
        if (full.GetString("Settings", "Units") != "metric" || full.GetInt("Settings", "Zoom") != 3)
            fault |= 2;
        if (ReadAll(path) != "[Settings]\nUnits=feet\n")
            fault |= 4;
        // Another program's write wins over what could not be kept.
        LimitFileSizes(was);
        // Works only with the old limit back in place; under a limit of 0 this write would fail
        // too. The new text has no Zoom, so the value kept in memory must be gone afterwards.
        WriteAll(path, "[Settings]\nUnits=yards\nGrid=1\n");
        if (full.GetString("Settings", "Units") != "yards" || full.GetInt("Settings", "Zoom"))
            fault |= 8;
        _exit(fault);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code to decode, so this comes before WEXITSTATUS.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a write reported success, 2: a value was lost, "
                                         "4: the file changed, 8: the file's new values were not read";
}
