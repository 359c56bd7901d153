/*
 * Tests package files from writing to reading, both through PackageWriter and with bytes laid out
 * by hand. A package starts with a 12-byte header of magic, version and entry count; in the
 * hand-made ones a scrambled 16-byte record head, the scrambled name and the contents follow.
 * DataFileMgr reads packages under the standard key, SceneFileMgr also takes the alternate one,
 * and StdFileMgr reads entries extracted to disk. The scramble key comes from an entry's content
 * size, so writer and reader must use the same size.
 */
#include "document/DataFileMgr.h"
#include "document/DynMemStream.h"
#include "document/FileStream.h"
#include "document/MemStream.h"
#include "document/PackageFormat.h"
#include "document/PackageWriter.h"
#include "document/SceneFileMgr.h"
#include "document/StdFileMgr.h"
#include "document/tests/DataFolders.h"

#include <gtest/gtest.h>
#include <random>

namespace {
// The standard fixes the output of mt19937, so a seed gives the same bytes on each run and
// platform.
std::vector<uint8_t> Bytes(size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(n);
    for (auto& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

std::string AsString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::vector<uint8_t> ReadAll(MemStream& stream)
{
    return std::vector<uint8_t>(stream.Data(), stream.Data() + stream.GetSize());
}

class PackageTest : public ::testing::Test
{
protected:
    // Writes the package to data\<name> below the program folder and returns its full path.
    std::wstring Save(const PackageWriter& writer, const std::string& name, bool force64 = false)
    {
        // The checks here are EXPECT because ASSERT cannot be used in a function that returns a
        // value. The stream is destroyed on return, before a caller opens the path.
        const std::wstring path = m_folders.Program() + L"data\\" + FromNativePath(name);
        FileStream file;
        EXPECT_TRUE(file.Open(path, 1, TextEncoding::Raw));
        EXPECT_TRUE(writer.Write(file, force64));
        return path;
    }
    // A package of one entry with a hand-made record head (already unscrambled fields).
    std::wstring SaveRaw(EntryRecord record, const std::vector<uint8_t>& name, uint32_t version = 100)
    {
        // The parts must be appended in the order header, head, name, contents, since callers work
        // out offset32 from it.
        std::string bytes;
        const uint32_t header[3] = {kPackageMagic, version, 1};
        bytes.append(reinterpret_cast<const char*>(header), 12);
        uint8_t head[16];
        record.Serialize(head);
        ScrambleRecordHead(head, ScrambleVariant::Standard);
        bytes.append(reinterpret_cast<const char*>(head), 16);
        std::vector<uint8_t> scrambled = name;
        // The name is scrambled with the key for the content size, not for its own length, so a
        // reader has to decode the head before it can read the name.
        ScrambleBytes(scrambled.data(), scrambled.size(), record.size, ScrambleVariant::Standard);
        bytes += AsString(scrambled);
        // At most 64 bytes of contents are written, so a record can claim a huge size without the
        // test creating such a file.
        bytes += std::string(std::min<uint32_t>(record.size, 64), 'x');
        m_folders.WriteProgramFile("data/raw.dat", bytes);
        return m_folders.Program() + L"data\\raw.dat";
    }
    DataFolders m_folders;
};
} // namespace

TEST_F(PackageTest, WrittenPackageListsAndReadsBackByteForByte)
{
    // The second pass forces the 64-bit form and must give the same results. It writes pack.dat
    // anew, after the first pass has destroyed its reader.
    for (const bool force64 : {false, true}) {
        // Different seeds and lengths make a mix-up between entries show.
        const auto plain = Bytes(3000, 1), secret = Bytes(100, 2), info = Bytes(7, 3);
        PackageWriter writer;
        writer.Add(L"data\\plant\\trees\\oak.bfm", plain.data(), 3000, false);
        writer.Add(L"data\\plant\\Fern.jpg", secret.data(), 100, true);
        writer.Add(L"data\\plant\\fern.inf", info.data(), 7, false);
        writer.Add(L"data\\plant\\empty.txt", nullptr, 0, false);
        DataFileMgr package;
        ASSERT_TRUE(package.Open(Save(writer, "pack.dat", force64), false));
        ASSERT_EQ(package.Entries().size(), 4u);

        const struct
        {
            const wchar_t* path;
            const std::vector<uint8_t>& bytes;
            bool scrambled;
        } expected[] = {{L"data\\plant\\trees\\oak.bfm", plain, false},
                        {L"DATA\\Plant\\FERN.JPG", secret, true},
                        {L".\\data\\plant\\fern.inf", info, false}};
        for (const auto& e : expected) {
            auto stream = package.OpenRead(e.path, TextEncoding::Raw);
            ASSERT_TRUE(stream) << WideToUtf8(e.path);
            EXPECT_EQ(ReadAll(*stream), e.bytes) << WideToUtf8(e.path);
            EXPECT_EQ(package.IsScrambled(e.path), e.scrambled);
            // Stored bytes, scrambled or not, copy out exactly as the package holds them.
            DynMemStream copy;
            // Starts as the opposite of the expected answer, so the check fails if CopyData leaves
            // the flag alone.
            bool scrambled = !e.scrambled;
            ASSERT_TRUE(package.CopyData(copy, e.path, scrambled));
            EXPECT_EQ(scrambled, e.scrambled);
            // The copy equals the source just for the entry stored unscrambled.
            EXPECT_EQ(copy.Bytes() == e.bytes, !e.scrambled);
        }
        // The full path below the program folder finds the entry too.
        EXPECT_TRUE(package.Exists(m_folders.Program() + L"data\\plant\\fern.inf"));
        EXPECT_EQ(package.FindEntry(L"data\\plant\\fern.inf")->kind, 0u);
        EXPECT_EQ(package.FindEntry(L"data\\plant\\fern.jpg")->kind, 2u);
        auto empty = package.OpenRead(L"data\\plant\\empty.txt", TextEncoding::Utf16);
        // An empty entry gives a stream of size 0, not the null that a failed open gives.
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->GetSize(), 0u);
        // Partial reads of a scrambled entry.
        auto head = package.OpenRead(L"data\\plant\\fern.jpg", TextEncoding::Raw, 10);
        ASSERT_TRUE(head);
        // The key belongs to the full size of 100, not to the 10 bytes asked for, yet the start
        // must come out readable.
        EXPECT_EQ(ReadAll(*head), std::vector<uint8_t>(secret.begin(), secret.begin() + 10));
        EXPECT_FALSE(package.Exists(L""));
        EXPECT_FALSE(package.Exists(L"\\elsewhere\\data\\plant\\fern.inf"));
    }
}

TEST_F(PackageTest, TopFolderLimitsListings)
{
    PackageWriter writer;
    const uint8_t byte = 1;
    writer.Add(L"data\\plant\\trees\\oak.bfm", &byte, 1, false);
    writer.Add(L"data\\plant\\fern.jpg", &byte, 1, false);
    writer.Add(L"data\\plant\\fern.inf", &byte, 1, false);
    DataFileMgr package;
    ASSERT_TRUE(package.Open(Save(writer, "plants.dat"), true));
    EXPECT_EQ(package.TopFolder(), L"data\\plant\\");
    const std::wstring program = m_folders.Program();
    PathList list;
    package.ListFiles(L"", program + L"data\\plant\\trees\\", list);
    EXPECT_EQ(list, PathList{program + L"data\\plant\\trees\\oak.bfm"});
    list.clear();
    package.ListFiles(L"FERN", program + L"data\\plant\\", list);
    package.ListFiles(L"fern", program + L"data\\plant\\", list);  // no duplicates
    // Results are full paths below the program folder, in name order although the .jpg was added
    // first. The name filter ignores letter case.
    EXPECT_EQ(list, (PathList{program + L"data\\plant\\fern.inf", program + L"data\\plant\\fern.jpg"}));
    list.clear();
    package.ListFilesOfKind(0, program + L"data\\sound\\", list);
    EXPECT_TRUE(list.empty());
    package.ListFilesOfKind(0, L"", list);
    // Kind 0 here is the number GetFileKind gives a .jpg, not the kind field of the entry: by that
    // field an unscrambled .inf is 0 too and would be listed. An empty folder sets no limit.
    EXPECT_EQ(list, PathList{program + L"data\\plant\\fern.jpg"});
}

TEST_F(PackageTest, ReaderRefusesDamagedPackages)
{
    const std::vector<uint8_t> name = EncodeEntryName(L"data\\a.txt");
    EntryRecord good;
    good.size = 4;
    // The contents start after the 12-byte header, the 16-byte head and the name.
    good.offset32 = static_cast<uint32_t>(12 + 16 + name.size());
    good.nameLength = static_cast<uint16_t>(name.size());
    DataFileMgr package;
    ASSERT_TRUE(package.Open(SaveRaw(good, name), false));
    EXPECT_TRUE(package.Exists(L"data\\a.txt"));

    EXPECT_FALSE(package.Open(SaveRaw(good, name, 101), false));
    // A failed Open also drops the entries of the package opened before it.
    EXPECT_FALSE(package.Exists(L"data\\a.txt"));
    // Each bad record changes one field of the good one, so a refusal can be put down to that
    // field.
    EntryRecord kind3 = good;
    kind3.kind = 3;
    EXPECT_FALSE(package.Open(SaveRaw(kind3, name), false));
    EntryRecord badMarker = good;
    badMarker.marker = 0x24242425;
    EXPECT_FALSE(package.Open(SaveRaw(badMarker, name), false));

    // Names of 520 bytes are accepted, 521 are not; an 8-bit name is cut at 259 characters.
    std::vector<uint8_t> longName(520, 'n');
    EntryRecord longRecord = good;
    // The offset still fits the short name. That does no harm, as the contents of this record are
    // not read.
    longRecord.nameLength = 520;
    ASSERT_TRUE(package.Open(SaveRaw(longRecord, longName), false));
    EXPECT_EQ(package.Entries()[0].name.size(), 259u);
    longName.push_back('n');
    longRecord.nameLength = 521;
    EXPECT_FALSE(package.Open(SaveRaw(longRecord, longName), false));

    // Entry counts and sizes beyond the file allocate nothing and read nothing.
    EntryRecord huge = good;
    huge.size = 0xFFFFFFF0u;
    // The package itself opens; the impossible size is refused when the entry is read.
    ASSERT_TRUE(package.Open(SaveRaw(huge, name), false));
    EXPECT_FALSE(package.OpenRead(L"data\\a.txt", TextEncoding::Raw));
    // The letter d is 100, the accepted version, and the last four bytes claim 4294967295 entries
    // with none following. The length 12 must be given, or the string would end at its first zero.
    m_folders.WriteProgramFile("data/count.dat", std::string("!!!!d\0\0\0\xFF\xFF\xFF\xFF", 12));
    EXPECT_FALSE(package.Open(m_folders.Program() + L"data\\count.dat", false));
    EXPECT_FALSE(package.Open(m_folders.Program() + L"data\\missing.dat", false));
}

TEST_F(PackageTest, DesignPackagesAcceptTheAlternateKey)
{
    const std::vector<uint8_t> name = EncodeEntryName(L"Custom Data\\scene\\custom1_1\\a.jpg");
    EntryRecord record;
    record.size = 3;
    record.contentsScrambled = 1;
    record.offset32 = static_cast<uint32_t>(12 + 16 + name.size());
    record.nameLength = static_cast<uint16_t>(name.size());
    uint8_t head[16];
    record.Serialize(head);
    ScrambleRecordHead(head, ScrambleVariant::Alternate);
    std::vector<uint8_t> scrambledName = name, data = {'a', 'b', 'c'};
    // The 3 is the content size again, for the name as well as for the data, and matches
    // record.size.
    ScrambleBytes(scrambledName.data(), scrambledName.size(), 3, ScrambleVariant::Alternate);
    ScrambleBytes(data.data(), 3, 3, ScrambleVariant::Alternate);
    const uint32_t header[3] = {kPackageMagic, kPackageVersion, 1};
    std::string bytes(reinterpret_cast<const char*>(header), 12);
    bytes += std::string(reinterpret_cast<const char*>(head), 16) + AsString(scrambledName) + AsString(data);
    m_folders.WriteProgramFile("data/alt.dat", bytes);

    DataFileMgr shipped;
    // The same bytes are tried with both readers, so the key is what separates refusal from
    // success.
    EXPECT_FALSE(shipped.Open(m_folders.Program() + L"data\\alt.dat", false));
    SceneFileMgr design;
    ASSERT_TRUE(design.Open(m_folders.Program() + L"data\\alt.dat", true));
    auto stream = design.OpenRead(L"Custom Data\\scene\\custom1_1\\a.jpg", TextEncoding::Raw);
    ASSERT_TRUE(stream);
    EXPECT_EQ(ReadAll(*stream), (std::vector<uint8_t>{'a', 'b', 'c'}));
}

TEST_F(PackageTest, ScrambledEntryExtractsToTexFileThatReadsBack)
{
    const auto picture = Bytes(500, 9);
    PackageWriter writer;
    writer.Add(L"data\\tex\\stone.jpg", picture.data(), 500, true);
    DataFileMgr package;
    ASSERT_TRUE(package.Open(Save(writer, "tex.dat"), false));

    ASSERT_TRUE(package.ExtractTo(L"Custom Data\\x\\pic.tex", L"data\\tex\\stone.jpg", false));
    StdFileMgr disk;
    // The reference keeps the name and options of the .tex path and takes the extension of the
    // entry it came from, so pic.tex*2 gives pic.jpg*2.
    EXPECT_EQ(disk.ResolveTexReference(ResolvePath(L"Custom Data\\x\\pic.tex*2")),
              ResolvePath(L"Custom Data\\x\\pic.jpg*2"));
    auto stream = disk.OpenRead(ResolvePath(L"Custom Data\\x\\pic.tex"), TextEncoding::Utf16);
    ASSERT_TRUE(stream);
    // The contents come back unscrambled, and asking for UTF-16 does not alter them.
    EXPECT_EQ(ReadAll(*stream), picture);
    // Copied out of the .tex file, the bytes are scrambled again as in a package.
    DynMemStream copy;
    bool scrambled = false;
    ASSERT_TRUE(disk.CopyData(copy, ResolvePath(L"Custom Data\\x\\pic.tex"), scrambled));
    EXPECT_TRUE(scrambled);
    std::vector<uint8_t> stored = copy.Bytes();
    // Scrambling a second time with the same size restores the bytes, so this undoes the copy's
    // scrambling.
    ScrambleBytes(stored.data(), stored.size(), 500, ScrambleVariant::Standard);
    EXPECT_EQ(stored, picture);

    ASSERT_TRUE(package.ExtractTo(L"Custom Data\\x\\plain.jpg", L"data\\tex\\stone.jpg", true));
    EXPECT_EQ(DataFolders::ReadFile(NativePath(ResolvePath(L"Custom Data\\x\\plain.jpg"))), AsString(picture));
    // With the last argument true the file is written unscrambled, and there is no .tex reference
    // to resolve: the answer is empty.
    EXPECT_EQ(disk.ResolveTexReference(ResolvePath(L"Custom Data\\x\\plain.jpg")), L"");
}

TEST(ScrambleTest, KeysAreNeverZeroAndUndoThemselves)
{
    // The sizes include both ends of the 32-bit range, 0 and 0xFFFFFFFF.
    for (uint32_t size : {0u, 1u, 0x6Bu, 0x35u, 0xCBu, 0xFFFFFFFFu, 123456u})
        for (auto variant : {ScrambleVariant::Standard, ScrambleVariant::Alternate})
            EXPECT_NE(ScrambleKey(size, variant), 0) << size;
    std::vector<uint8_t> bytes(37), original;
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i);
    original = bytes;
    ScrambleBytes(bytes.data(), bytes.size(), 37, ScrambleVariant::Standard);
    // Without this check, a ScrambleBytes that did nothing would pass the round trip below.
    EXPECT_NE(bytes, original);
    ScrambleBytes(bytes.data(), bytes.size(), 37, ScrambleVariant::Standard);
    EXPECT_EQ(bytes, original);
}
