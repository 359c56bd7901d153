/*
 * Checks how text and bytes pass through streams on files, on fixed memory blocks and on blocks
 * that grow. Most cases put known bytes in place, read them back by line or by count, and compare
 * the content along with the returned count, the position or the size. Reads, writes and seeks
 * share one position per stream, so the order of calls within a case matters. The long cases at
 * the end read the same bytes through two streams in step and expect them to agree.
 */
#include "document/DataStream.h"
#include "document/DynMemStream.h"
#include "document/FileStream.h"
#include "document/MemStream.h"
#include "document/tests/DataFolders.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// Gives the bytes of the text in the machine's own order, two per unit, with no mark and no
// terminator; callers put FF FE in front where a file needs it. It takes char16_t because wchar_t
// is wider on some platforms.
std::string Utf16Bytes(const std::u16string& text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

// Stops at the first count of 0, so an empty line would end the list as well; use it on text
// without blank lines. It also takes the count as the line's length, which doesn't hold for
// DynMemStream, whose count includes a dropped CR.
std::vector<std::wstring> AllLines(DataStream& stream, uint32_t capacity = 64)
{
    std::vector<std::wstring> lines;
    std::vector<wchar_t> buffer(capacity);
    while (uint32_t n = stream.ReadLine(buffer.data(), capacity))
        lines.emplace_back(buffer.data(), n);
    return lines;
}

// Records the size of every write, to see how CopyFrom chunks its copy.
class ChunkRecorder : public DynMemStream
{
public:
    uint64_t Write(const void* buffer, uint64_t count) override
    {
        chunks.push_back(count);
        return DynMemStream::Write(buffer, count);
    }
    std::vector<uint64_t> chunks;
};
} // namespace

TEST(FileStreamTest, ByteOrderMarkDecidesTheEncoding)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
        uint64_t position;
        std::wstring firstLine;
    };
    // Each file is opened with Utf16 asked for, so the Ansi rows show the content overruling the
    // request, even for an empty file. The position starts just past the mark: 2, 3 or 0. Ansi
    // covers two decodings: after the UTF-8 mark C3 A9 is one é, while without a mark the single
    // byte E9 is.
    const Case cases[] = {
        {"utf16 mark only", "\xFF\xFE", TextEncoding::Utf16, 2, L""},
        {"utf16 text", "\xFF\xFE" + Utf16Bytes(u"Zoë\r\n"), TextEncoding::Utf16, 2, L"Zoë"},
        {"utf8 mark", "\xEF\xBB\xBFH\xC3\xA9\r\n", TextEncoding::Ansi, 3, L"Hé"},
        {"no mark", "plain\r\n", TextEncoding::Ansi, 0, L"plain"},
        {"windows-1252", "caf\xE9\r\n", TextEncoding::Ansi, 0, L"café"},
        {"empty", "", TextEncoding::Ansi, 0, L""},
    };
    DataFolders folders;
    for (const Case& c : cases) {
        const auto path = folders.Root() / "bom.txt";
        DataFolders::WriteFile(path, c.bytes);
        FileStream file;
        ASSERT_TRUE(file.Open(FromNativePath(path.string()), 0, TextEncoding::Utf16)) << c.name;
        EXPECT_EQ(file.Encoding(), c.encoding) << c.name;
        EXPECT_EQ(file.Tell(), c.position) << c.name;
        wchar_t line[32];
        const uint32_t n = file.ReadLine(line, 32);
        EXPECT_EQ(std::wstring(line, n), c.firstLine) << c.name;
    }
}

TEST(FileStreamTest, LinesEndAtCrLfOrCrLf)
{
    DataFolders folders;
    const auto path = folders.Root() / "lines.txt";
    // A lone CR, a CR LF, a lone LF and the end of the data each close a line. The CR LF after B
    // has to count once; taken as two ends it would give an empty line and stop AllLines early.
    DataFolders::WriteFile(path, "\xFF\xFE" + Utf16Bytes(u"A\rB\r\nC\nD"));
    FileStream file;
    ASSERT_TRUE(file.Open(FromNativePath(path.string()), 0, TextEncoding::Utf16));
    EXPECT_EQ(AllLines(file), (std::vector<std::wstring>{L"A", L"B", L"C", L"D"}));

    // The same rules in 8-bit text and in a memory block.
    DataFolders::WriteFile(path, "A\rB\r\nC\nD");
    ASSERT_TRUE(file.Open(FromNativePath(path.string()), 0, TextEncoding::Utf16));
    EXPECT_EQ(AllLines(file), (std::vector<std::wstring>{L"A", L"B", L"C", L"D"}));
    const std::string block = Utf16Bytes(u"A\rB\r\nC\nD");
    MemStream mem;
    // A Raw memory block is still read as UTF-16 units, and needs no mark.
    mem.Attach(block.data(), block.size(), TextEncoding::Raw);
    EXPECT_EQ(AllLines(mem), (std::vector<std::wstring>{L"A", L"B", L"C", L"D"}));
}

TEST(FileStreamTest, WritesMarkAndCrLfAndReadsBack)
{
    DataFolders folders;
    FileStream file;
    const std::wstring path = folders.Program() + L"out.txt";
    ASSERT_TRUE(file.Open(path, 1, TextEncoding::Utf16));
    EXPECT_EQ(file.WriteLine(L"first"), 5u);
    file.WriteLine(L"🌳 second");
    file.Close();
    EXPECT_EQ(DataFolders::ReadFile(NativePath(path)),
              "\xFF\xFE" + Utf16Bytes(u"first\r\n🌳 second\r\n"));
    ASSERT_TRUE(file.Open(path, 0, TextEncoding::Utf16));
    // With their CR LF the lines take 7 and 11 units, the tree being a surrogate pair of two. That
    // makes 18 units of two bytes, plus two bytes for the mark: 38.
    EXPECT_EQ(file.GetSize(), 2u + 2 * 18);
    EXPECT_EQ(AllLines(file), (std::vector<std::wstring>{L"first", L"🌳 second"}));
    // A failed Open also gives up the file the stream had open before, so the stream ends closed
    // and its reads return 0.
    EXPECT_FALSE(file.Open(folders.Program() + L"missing\\x.txt", 0, TextEncoding::Utf16));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.ReadLine(nullptr, 0), 0u);
}

TEST(FileStreamTest, CollectedWritesKeepPositionsAndSizes)
{
    DataFolders folders;
    FileStream file;
    const std::wstring path = folders.Program() + L"mixed.bin";
    ASSERT_TRUE(file.Open(path, 4, TextEncoding::Raw));
    EXPECT_EQ(file.Write("0123456789", 10), 10u);
    EXPECT_EQ(file.Tell(), 10u);
    EXPECT_EQ(file.GetSize(), 10u);
    file.Seek(2);
    file.Write("XY", 2);
    EXPECT_EQ(file.Tell(), 4u);
    // A Raw stream writes the line as UTF-16 without a mark: a, é, CR and LF take 8 bytes from
    // position 4, so the 10-byte file grows to 12.
    file.WriteLine(L"a\u00e9");  // overwrites 4 to 11
    file.SeekEnd();
    const std::string big(100000, 'z');  // more than one collected block at once
    EXPECT_EQ(file.Write(big.data(), big.size()), big.size());
    EXPECT_EQ(file.GetSize(), 12u + big.size());
    file.Seek(0);
    char head[12] = {};
    EXPECT_EQ(file.Read(head, 12), 12u);
    EXPECT_EQ(std::string(head, 12), std::string("01XYa\0\xE9\0\r\0\n\0", 12));
    EXPECT_TRUE(file.Flush());
    file.Close();
    EXPECT_FALSE(file.WriteFailed());
    EXPECT_EQ(DataFolders::ReadFile(NativePath(path)).size(), 12u + big.size());

    // A file opened for reading reports its size however often it is asked, wherever it stands.
    ASSERT_TRUE(file.Open(path, 0, TextEncoding::Raw));
    file.Seek(5);
    EXPECT_EQ(file.GetSize(), 12u + big.size());
    EXPECT_EQ(file.Tell(), 5u);
    EXPECT_EQ(file.Read(head, 2), 2u);
    EXPECT_EQ(std::string(head, 2), std::string("\0\xE9", 2));
}

TEST(FileStreamTest, FailedWritesAreReported)
{
    // On Linux each write to this device fails for lack of space, which gives a failure on demand.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    FileStream file;
    // A small write is collected, so its failure shows when the block goes out.
    ASSERT_TRUE(file.Open(L"/dev/full", 1, TextEncoding::Utf16));
    file.WriteLine(L"line");
    EXPECT_FALSE(file.Flush());
    EXPECT_TRUE(file.WriteFailed());
    // After a failure further writes are refused. The failed state outlasts Close, so it can be
    // asked for afterwards, and the next Open clears it.
    EXPECT_EQ(file.Write("more", 4), 0u);
    file.Close();
    EXPECT_TRUE(file.WriteFailed());

    // A block's worth of small writes fails the write that fills it; a large one fails at once.
    ASSERT_TRUE(file.Open(L"/dev/full", 1, TextEncoding::Raw));
    EXPECT_FALSE(file.WriteFailed());
    const std::string line(1000, 'x');
    uint64_t accepted = 0;
    for (int i = 0; i < 100; ++i)
        accepted += file.Write(line.data(), line.size());
    // The 100 writes make 100000 bytes, more than one block holds. Early ones are accepted into
    // the block, so the total is only known to fall short, not to be 0.
    EXPECT_LT(accepted, 100u * line.size());
    EXPECT_TRUE(file.WriteFailed());
    ASSERT_TRUE(file.Open(L"/dev/full", 1, TextEncoding::Raw));
    const std::string big(200000, 'y');
    EXPECT_LT(file.Write(big.data(), big.size()), big.size());
    EXPECT_FALSE(file.Flush());
}

TEST(MemStreamTest, CapacityCutsLongLines)
{
    const std::string block = Utf16Bytes(u"ABCDEFG\r\nGH");
    MemStream mem;
    mem.Attach(block.data(), block.size(), TextEncoding::Raw);
    // The capacity includes the terminator, so 4 leaves room for three units. The rest of a cut
    // line comes with the next calls, and its line end goes with the last piece, G, without giving
    // an extra empty line.
    EXPECT_EQ(AllLines(mem, 4), (std::vector<std::wstring>{L"ABC", L"DEF", L"G", L"GH"}));
}

TEST(MemStreamTest, ZeroTailReadsAsEnd)
{
    std::string block = Utf16Bytes(u"one\r\ntwo\r\n");
    // These 40 bytes read as 20 NUL units, and a NUL where a line would start gives a count of 0,
    // as the end does.
    block.append(40, '\0');
    MemStream mem;
    mem.Attach(block.data(), block.size(), TextEncoding::Raw);
    EXPECT_EQ(AllLines(mem), (std::vector<std::wstring>{L"one", L"two"}));
}

TEST(MemStreamTest, FixedBlockNeverGrows)
{
    MemStream mem;
    uint8_t* block = mem.Create(4, TextEncoding::Raw);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(mem.Write("abcdef", 6), 4u);
    mem.Seek(100);
    EXPECT_EQ(mem.Tell(), 4u);
    mem.Close();
    EXPECT_FALSE(mem.IsOpen());
    EXPECT_EQ(mem.Read(block, 1), 0u);
}

TEST(DynMemStreamTest, GrowsOnWriteAndSeek)
{
    DynMemStream dyn;
    dyn.Seek(10);
    EXPECT_EQ(dyn.Tell(), 0u);  // clamped without growOnSeek
    dyn.growOnSeek = true;
    dyn.Seek(10);
    EXPECT_EQ(dyn.Write("abcd", 4), 4u);
    // The seek to 10 and the four bytes written make 14. This has to hold before the next line
    // walks the first 10 bytes, the gap that was filled with zeros.
    ASSERT_EQ(dyn.GetSize(), 14u);
    EXPECT_EQ(std::count(dyn.Bytes().begin(), dyn.Bytes().begin() + 10, 0), 10);
    // Close drops the content and also resets growOnSeek, so the later seek to 100 is clamped to 0
    // again.
    dyn.Close();
    EXPECT_EQ(dyn.GetSize(), 0u);
    EXPECT_FALSE(dyn.growOnSeek);
    dyn.Seek(100);
    EXPECT_EQ(dyn.Tell(), 0u);
}

TEST(DynMemStreamTest, LinesEndAtLf)
{
    DynMemStream dyn;
    dyn.WriteLine(L"alpha");
    dyn.WriteLine(L"beta");
    dyn.Seek(0);
    wchar_t line[16];
    // The count may exceed the text by the CR, so the text is taken up to its terminator instead.
    // Below, a capacity of 3 gives "be" with a count of 2, and the rest, "ta" and its CR, counts
    // 3.
    EXPECT_EQ(dyn.ReadLine(line, 16), 6u);  // the dropped CR counts
    EXPECT_EQ(std::wstring(line), L"alpha");
    EXPECT_EQ(dyn.ReadLine(line, 3), 2u);
    EXPECT_EQ(std::wstring(line), L"be");
    EXPECT_EQ(dyn.ReadLine(line, 16), 3u);
    EXPECT_EQ(std::wstring(line), L"ta");
    EXPECT_EQ(dyn.ReadLine(line, 16), 0u);
}

TEST(DataStreamTest, CopyFromChunksBy2048)
{
    std::vector<uint8_t> bytes(5000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7);
    MemStream source;
    source.Attach(bytes.data(), bytes.size(), TextEncoding::Raw);
    ChunkRecorder target;
    EXPECT_EQ(target.CopyFrom(source, 5000), 5000u);
    EXPECT_EQ(target.chunks, (std::vector<uint64_t>{2048, 2048, 904}));
    EXPECT_EQ(target.Bytes(), bytes);

    MemStream closed;
    EXPECT_EQ(target.CopyFrom(closed, 10), 0u);
    // A short write makes the whole copy fail.
    MemStream small;
    small.Create(100, TextEncoding::Raw);
    // The first copy left the source at its end. Without going back, this copy would return 0 for
    // want of data and not because 100 bytes can't hold the first chunk of 2048.
    source.Seek(0);
    EXPECT_EQ(small.CopyFrom(source, 5000), 0u);
}

TEST(DataStreamTest, ReadTextTakesCountOrLengthPrefix)
{
    // The prefix is four bytes, low byte first, and counts units, not bytes: 3 stands before six
    // bytes of text. A count of -1 reads it; with an explicit count the caller first seeks past
    // it.
    const uint8_t prefixed[] = {3, 0, 0, 0, 'A', 0, 'B', 0, 'C', 0};
    MemStream mem;
    mem.Attach(prefixed, sizeof prefixed, TextEncoding::Raw);
    EXPECT_EQ(mem.ReadText(-1), L"ABC");
    mem.Seek(4);
    EXPECT_EQ(mem.ReadText(2), L"AB");
    EXPECT_EQ(mem.ReadText(0), L"");
    // A length prefix beyond the data reads what is there and allocates no more.
    const uint8_t lying[] = {0xFF, 0xFF, 0xFF, 0x7F, 'Q', 0};
    mem.Attach(lying, sizeof lying, TextEncoding::Raw);
    EXPECT_EQ(mem.ReadText(-1), L"Q");
}

// A file opened for reading is read a block at a time: lines, units and reads that straddle the
// blocks, and seeks back before the block, give what the same bytes in memory give.
TEST(FileStreamTest, ReadsAcrossItsBlocksAsMemoryDoes)
{
    std::u16string text;
    // Lines run from 0 to 299 units, so each fits the buffers of 400, and the three line ends take
    // turns. The text passes 200000 bytes.
    for (int i = 0; text.size() < 100000; ++i) {
        text += std::u16string(size_t(i * 37 % 300), u'a' + char16_t(i % 26));
        text += i % 3 == 0 ? u"\r\n" : i % 3 == 1 ? u"\r" : u"\n";
    }
    const std::string bytes = "\xFF\xFE" + Utf16Bytes(text);
    DataFolders folders;
    const auto path = folders.Root() / "long.txt";
    DataFolders::WriteFile(path, bytes);
    FileStream file;
    ASSERT_TRUE(file.Open(FromNativePath(path.string()), 0, TextEncoding::Utf16));
    MemStream mem;
    mem.Attach(bytes.data(), bytes.size(), TextEncoding::Utf16);
    ASSERT_EQ(file.GetSize(), bytes.size());

    std::vector<wchar_t> a(400), b(400);
    // 2 is just past the mark. 65535 and 131071 lie one byte before multiples of 65536 and, being
    // odd, make units of bytes from two neighbours; 7 then seeks far back.
    for (uint64_t start : {uint64_t(2), uint64_t(65535), uint64_t(131071), uint64_t(7)}) {
        file.Seek(start);
        mem.Seek(start);
        // Empty lines count 0 too, so the loop can't stop at a 0. Lines average about 150 units,
        // some 660 in all, so 2000 calls also try reading past the end.
        for (int line = 0; line < 2000; ++line) {
            const uint32_t n = file.ReadLine(a.data(), 400), m = mem.ReadLine(b.data(), 400);
            ASSERT_EQ(n, m) << start << " " << line;
            ASSERT_EQ(std::wstring(a.data(), n), std::wstring(b.data(), m));
            // At the end, an odd start leaves a lone byte, which a file takes and memory leaves.
            if (start % 2 == 0) {
                ASSERT_EQ(file.Tell(), mem.Tell()) << start << " " << line;
            }
        }
    }
    for (uint64_t count : {uint64_t(3), uint64_t(70000), uint64_t(65536), uint64_t(500000)}) {
        std::string got(count, '\0'), want(count, '\0');
        file.Seek(count % 1000);
        mem.Seek(count % 1000);
        // Both strings are cut to the count returned, so comparing them checks count and bytes
        // together. 500000 asks for more than the file holds.
        got.resize(file.Read(got.data(), count));
        want.resize(mem.Read(want.data(), count));
        EXPECT_EQ(got, want) << count;
        EXPECT_EQ(file.Tell(), mem.Tell());
    }
}

// Lines are taken several units at a time: a line end, a NUL or half of a pair at any place of
// such a run reads as it does unit by unit (a file opened for writing too reads that way).
TEST(FileStreamTest, TakesLineEndsNulsAndPairsWhereverTheyFall)
{
    std::u16string text;
    for (int length = 0; length < 20; ++length)
        for (int at = 0; at <= length; ++at) {
            std::u16string line(size_t(length), u'x');
            const char16_t* marks[] = {u"\xD83D\xDE00", u"\0", u"\xDC00"};
            // The length is given because a string made from the NUL mark alone would be empty.
            // For length 2 and place 1 the sum 3 picks the pair, put between the two x, and the
            // line ends in CR.
            line.insert(size_t(at), std::u16string(marks[(length + at) % 3], (length + at) % 3 == 0 ? 2 : 1));
            text += line;
            text += at % 3 == 0 ? u"\r\n" : at % 3 == 1 ? u"\r" : u"\n";
        }
    const std::string bytes = "\xFF\xFE" + Utf16Bytes(text);
    DataFolders folders;
    const auto path = folders.Root() / "marks.txt";
    DataFolders::WriteFile(path, bytes);
    FileStream file, units;
    ASSERT_TRUE(file.Open(FromNativePath(path.string()), 0, TextEncoding::Utf16));
    ASSERT_TRUE(units.Open(FromNativePath(path.string()), 3, TextEncoding::Utf16));
    file.Seek(2);
    units.Seek(2);
    std::vector<wchar_t> a(64), b(64);
    for (int line = 0;; ++line) {
        const uint32_t n = file.ReadLine(a.data(), 64), m = units.ReadLine(b.data(), 64);
        ASSERT_EQ(n, m) << line;
        ASSERT_EQ(std::wstring(a.data(), n), std::wstring(b.data(), m)) << line;
        ASSERT_EQ(file.Tell(), units.Tell()) << line;
        // A count of 0 alone doesn't prove the end here, so the position must have reached the
        // last byte as well.
        if (n == 0 && file.Tell() >= bytes.size())
            break;
    }
}
