#include "core/Mat4.h"
#include "core/TextConv.h"
#include "document/CompressedData.h"
#include "document/DynMemStream.h"
#include "document/FileStream.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/tests/DataFolders.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>
#include <random>

namespace {
// A property stream over lines given as text, as a reader sees a file.
class Lines
{
public:
    explicit Lines(const std::u16string& text)
        : m_bytes(reinterpret_cast<const char*>(text.data()), text.size() * 2)
    {
        m_mem.Attach(m_bytes.data(), m_bytes.size(), TextEncoding::Raw);
    }
    PersistStream& Stream() { return m_persist; }

private:
    std::string m_bytes;
    MemStream m_mem;
    PersistStream m_persist{m_mem};
};

std::vector<std::wstring> WrittenLines(DynMemStream& dyn)
{
    dyn.Seek(0);
    std::vector<std::wstring> lines;
    std::vector<wchar_t> buffer(PersistStream::kLineCapacity);
    while (dyn.ReadLine(buffer.data(), PersistStream::kLineCapacity))
        lines.emplace_back(buffer.data());
    return lines;
}

// The text as a file holds it (UTF-16 with its byte-order mark), opened for reading.
bool OpenUtf16File(DataFolders& folders, const char* name, const std::u16string& text, FileStream& file)
{
    const auto path = folders.Root() / name;
    DataFolders::WriteFile(path, "\xFF\xFE" + std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2));
    return file.Open(FromNativePath(path.string()), 0, TextEncoding::Utf16);
}

std::vector<uint8_t> RandomBytes(size_t n)
{
    std::mt19937 random(7);
    std::vector<uint8_t> bytes(n);
    for (auto& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}
} // namespace

TEST(PersistStreamTest, ReadOrderRule)
{
    Lines lines(u"width=5\r\nHeight=3\r\n#101#Version=101\r\nLineColor=255\r\n");
    PersistStream& ps = lines.Stream();
    int32_t value = 0;
    EXPECT_TRUE(ps.ReadInt(L"Width", value));
    EXPECT_EQ(value, 5);
    // Not next: the default stays and nothing is consumed.
    value = -1;
    EXPECT_FALSE(ps.ReadInt(L"Depth", value));
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(ps.ReadInt(L"Height", value));
    EXPECT_EQ(value, 3);
    // A tag above the skip level is stepped over; at that level the line stops the reader.
    EXPECT_FALSE(ps.ReadInt(L"LineColor", value, 101));
    EXPECT_TRUE(ps.ReadInt(L"LineColor", value, 0));
    EXPECT_EQ(value, 255);
    EXPECT_FALSE(ps.ReadInt(L"Anything", value));
}

TEST(PersistStreamTest, SeekingAKeyLooksNoFurtherThanItsSection)
{
    const std::u16string text = u"LogoFile=a.png\r\nPLW_Size=3\r\nrendertofilestyle=2\r\nNext=1\r\n"
                                u"[Class]=Pool\r\nUsePoolMaterial=0\r\n";
    struct Case
    {
        const wchar_t* key;
        const wchar_t* stop;
        bool found;
        const wchar_t* next; // the key the next read takes
    } cases[] = {
        // Found over the lines before it, whatever its case.
        {L"RenderToFileStyle", L"[", true, L"RenderToFileStyle"},
        // Absent from the section: the stream stays at the section's first line, the key after
        // the header is never taken.
        {L"UsePoolMaterial", L"[", false, L"LogoFile"},
        {L"UsePoolMaterial", L"[Class]=", false, L"LogoFile"},
        // Without a stop the search runs on to the end.
        {L"UsePoolMaterial", L"", true, L"UsePoolMaterial"},
        {L"Missing", L"", false, L"LogoFile"},
    };
    for (const Case& c : cases) {
        Lines lines(text);
        PersistStream& ps = lines.Stream();
        EXPECT_EQ(ps.SeekKey(c.key, c.stop), c.found) << c.key << " " << c.stop;
        EXPECT_TRUE(ps.ReadValue(c.next)) << c.key << " " << c.stop;
    }
    Lines tagged(u"A=1\r\n#101#Version=101\r\n");
    EXPECT_TRUE(tagged.Stream().SeekKey(L"Version"));
}

TEST(PersistStreamTest, AFileGivesTheValuesTheSameLinesGiveInMemory)
{
    // Lines as a design holds them, and lines that a file's reader must leave to the general
    // way: a name in another case, tags, a NUL inside a value or the name, lone CR and LF ends, a
    // surrogate pair, values of 7, 8, 9 and 16 units, an empty value, a missing name.
    using Ask = std::pair<std::u16string, std::wstring>;
    const std::vector<Ask> lines = {
        {u"P0=11547.666992,0,9032.260742,0,506\r\n", L"P0"},
        {u"D0,0=73\r\n", L"D0,0"},
        {u"d0,1=0\r\n", L"D0,1"},
        {u"#7#D0,2=5\r\n", L"D0,2"},
        {std::u16string(u"Note=ab\0cd\r\n", 12), L"Note"},
        {std::u16string(u"Na\0me=1\r\n", 9), L"Na"},
        {u"Lone=cr\r", L"Lone"},
        {u"Feed=lf\n", L"Feed"},
        {u"Tree=\U0001F333 oak\r\n", L"Tree"},
        {u"Seven=1234567\r\n", L"Seven"},
        {u"Eight=12345678\r\n", L"Eight"},
        {u"Nine=123456789\r\n", L"Nine"},
        {u"Sixteen=1234567890abcdef\r\n", L"Sixteen"},
        {u"Empty=\r\n", L"Empty"},
        {u"Other=1\r\n", L"Missing"},
        {u"Other=1\r\n", L"Other"},
        {u"Other\r\n", L"Other"},
    };
    // Enough of them that lines end on both sides of the file's read blocks.
    std::u16string text;
    std::vector<std::wstring> asks;
    for (int round = 0; text.size() * 2 < 3 * 65536; ++round)
        for (const Ask& line : lines) {
            text += line.first;
            asks.push_back(line.second);
            if (round % 3 == 1) {  // moves the ends of the lines against the blocks
                text += u"X=1\r\n";
                asks.push_back(L"X");
            }
        }
    DataFolders folders;
    FileStream file;
    ASSERT_TRUE(OpenUtf16File(folders, "lines.swd", text, file));
    PersistStream fromFile(file);
    Lines inMemory(text);
    const uint64_t fileStart = fromFile.Tell();
    for (size_t i = 0; i < asks.size(); ++i) {
        std::wstring_view a, b;
        const bool foundInFile = fromFile.ReadValueInPlace(asks[i], a);
        const bool foundInMemory = inMemory.Stream().ReadValueInPlace(asks[i], b);
        ASSERT_EQ(foundInFile, foundInMemory) << i;
        ASSERT_EQ(std::wstring(a), std::wstring(b)) << i;
        ASSERT_EQ(fromFile.Tell() - fileStart, inMemory.Stream().Tell()) << i;
        if (!foundInFile && asks[i] != L"Missing") {  // a line no name reads is stepped over
            std::wstring lineInFile, lineInMemory;
            ASSERT_EQ(fromFile.ReadLine(lineInFile), inMemory.Stream().ReadLine(lineInMemory)) << i;
            ASSERT_EQ(lineInFile, lineInMemory) << i;
        }
    }
    EXPECT_GT(fromFile.Tell(), 2u * 65536u);  // read on through the blocks
}

TEST(PersistStreamTest, ValueEncodings)
{
    DynMemStream dyn;
    {
        PersistStream ps(dyn);
        ps.WriteColor(L"Color", 255);
        ps.WriteXform(kIdentityMatrix);
        ps.WriteMultiline(L"Title", L"a\nb");
        ps.WriteString(L"Name", L"first\r\nsecond");
        ps.WriteFloat(L"F", -0.25f);
        const float four[4] = {1.5f, 2, 0, -3};
        ps.WriteVec4(L"V", four);
        ps.WriteValue(L"Skip", L"1", 101);
    }
    EXPECT_EQ(WrittenLines(dyn),
              (std::vector<std::wstring>{L"Color=16711680", L"Xform=1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1",
                                         L"Title=a\bb", L"Name=first", L"F=-0.25", L"V=1.5,2,0,-3",
                                         L"#101#Skip=1"}));
    dyn.Seek(0);
    PersistStream ps(dyn);
    uint32_t color = 0;
    EXPECT_TRUE(ps.ReadColor(L"Color", color));
    EXPECT_EQ(color, 255u);
    Mat4 m{};
    EXPECT_TRUE(ps.ReadXform(m));
    EXPECT_EQ(std::vector<float>(m.m, m.m + 16), std::vector<float>(kIdentityMatrix.m, kIdentityMatrix.m + 16));
    std::wstring text;
    EXPECT_TRUE(ps.ReadMultiline(L"Title", text));
    EXPECT_EQ(text, L"a\nb");
    // A missing Xform reads as the identity.
    Mat4 other{};
    other[3] = 7;
    EXPECT_FALSE(ps.ReadXform(other));
    EXPECT_EQ(other[3], 0);
    EXPECT_EQ(other[15], 1);
}

// A file takes a save's lines as UTF-16 little-endian, each ended by CR LF: a tag before the
// name, a character beyond the basic plane as its two units, and lines long enough to cross the
// file's collected writes.
TEST(PersistStreamTest, AFileHoldsTheLinesInUtf16)
{
    DataFolders folders;
    const auto path = folders.Root() / "lines.swd";
    const std::wstring longValue(40000, L'7');
    {
        FileStream file;
        ASSERT_TRUE(file.Open(FromNativePath(path.string()), 1, TextEncoding::Raw));
        PersistStream ps(file);
        ps.WriteValue(L"Skip", L"1", 101);
        ps.WriteValue(L"Name", L"Fern \U0001F33F");
        for (int i = 0; i < 4; ++i)
            ps.WriteValue(L"Long", std::wstring_view(longValue).substr(0, 20000));
        ps.WriteValue(L"Last", L"");
        ASSERT_TRUE(file.Flush());
    }
    std::u16string expected = u"#101#Skip=1\r\nName=Fern \xD83C\xDF3F\r\n";
    for (int i = 0; i < 4; ++i)
        expected += u"Long=" + std::u16string(20000, u'7') + u"\r\n";
    expected += u"Last=\r\n";
    const std::string bytes = DataFolders::ReadFile(path);
    ASSERT_EQ(bytes.size(), expected.size() * 2);
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = char16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
    EXPECT_TRUE(units == expected);
}

TEST(PersistStreamTest, LongestLineIsReadWhole)
{
    const std::u16string value(32767 - 2, u'x');
    Lines lines(u"A=" + value + u"\r\nB=1\r\n");
    std::wstring text;
    ASSERT_TRUE(lines.Stream().ReadValue(L"A", text));
    EXPECT_EQ(text.size(), value.size());
}

// Long texts are cut to the limit in the units the reader counts, and never inside a character:
// characters above U+FFFF take two units, and a text of them once came back cut with its tail
// read as the following keys.
TEST(PersistStreamTest, LongTextsAreCutInUtf16UnitsAndReadBack)
{
    const wchar_t emoji = 0x1F33F;
    struct Case
    {
        std::wstring text;
        std::wstring expected;
    } cases[] = {
        {std::wstring(40000, emoji), std::wstring(16333, emoji)},
        {L"a" + std::wstring(40000, emoji), L"a" + std::wstring(16333, emoji)},
        {L"ab" + std::wstring(40000, emoji), L"ab" + std::wstring(16332, emoji)},
        {std::wstring(40000, L'x'), std::wstring(32667, L'x')},
    };
    for (const Case& c : cases) {
        for (const bool multiline : {false, true}) {
            DynMemStream dyn;
            {
                PersistStream ps(dyn);
                if (multiline)
                    ps.WriteMultiline(L"Name0", c.text);
                else
                    ps.WriteString(L"Name0", c.text);
                ps.WriteInt(L"Hidden0", 1);
            }
            dyn.Seek(0);
            PersistStream ps(dyn);
            std::wstring text;
            int32_t hidden = 0;
            EXPECT_TRUE(multiline ? ps.ReadMultiline(L"Name0", text) : ps.ReadString(L"Name0", text));
            EXPECT_TRUE(text == c.expected) << text.size();
            EXPECT_TRUE(ps.ReadInt(L"Hidden0", hidden));
            EXPECT_EQ(hidden, 1);
        }
    }
}

TEST(PersistStreamTest, FileVersionIsFoundAhead)
{
    Lines lines(u"CustomDataOffset=0\r\nFileVersion=515\r\nNext=1\r\n");
    EXPECT_EQ(lines.Stream().ReadFileVersion(), 515u);
    int32_t next = 0;
    EXPECT_TRUE(lines.Stream().ReadInt(L"Next", next));
    Lines none(u"A=1\r\n");
    EXPECT_EQ(none.Stream().ReadFileVersion(), 0u);
}

TEST(PersistStreamTest, BlobsRoundTripCompressedOrRaw)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        bool compressed;
        std::vector<size_t> dataLineLengths;
    };
    const Case cases[] = {
        {"1000 zeros", std::vector<uint8_t>(1000, 0), true, {}},
        {"10 random", RandomBytes(10), false, {20}},
        {"300 random", RandomBytes(300), false, {512, 88}},
    };
    for (const Case& c : cases) {
        DynMemStream dyn;
        PersistStream(dyn).WriteBinary(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
        const std::vector<std::wstring> lines = WrittenLines(dyn);
        ASSERT_GE(lines.size(), 3u) << c.name;
        if (c.compressed) {
            EXPECT_EQ(lines[1], L"UCNumBytes=1000") << c.name;
            EXPECT_EQ(lines.size(), 3u) << c.name;
        } else {
            EXPECT_EQ(lines[0], L"NumBytes=" + std::to_wstring(c.bytes.size())) << c.name;
            EXPECT_EQ(lines[1], L"UCNumBytes=0") << c.name;
            for (size_t i = 0; i < c.dataLineLengths.size(); ++i)
                EXPECT_EQ(lines[2 + i].size(), 6 + c.dataLineLengths[i]) << c.name;  // "DataN="
        }
        dyn.Seek(0);
        PersistStream reader(dyn);
        std::vector<uint8_t> block;
        EXPECT_EQ(reader.ReadBinary(block), c.bytes.size()) << c.name;
        EXPECT_EQ(block, c.bytes) << c.name;
    }
}

TEST(PersistStreamTest, BlobOfOtherSizeThanExpectedReadsAsZero)
{
    DynMemStream dyn;
    const std::vector<uint8_t> bytes = RandomBytes(100);
    PersistStream(dyn).WriteBinary(bytes.data(), 100);
    dyn.Seek(0);
    std::vector<uint8_t> block;
    EXPECT_EQ(PersistStream(dyn).ReadBinary(block, 64), 0u);
}

TEST(PersistStreamTest, DamagedBlobsReadAsMissing)
{
    std::vector<uint8_t> block;
    // A size far beyond the data that follows allocates nothing and reads as 0.
    Lines huge(u"NumBytes=4000000000\r\nUCNumBytes=0\r\nData0=00\r\n");
    EXPECT_EQ(huge.Stream().ReadBinary(block), 0u);
    EXPECT_TRUE(block.empty());
    // An inflated size that the data cannot reach, or that differs from what inflates.
    DynMemStream dyn;
    const std::vector<uint8_t> zeros(1000, 0);
    PersistStream(dyn).WriteBinary(zeros.data(), 1000);
    std::vector<std::wstring> lines = WrittenLines(dyn);
    for (const wchar_t* claim : {L"UCNumBytes=999", L"UCNumBytes=1001", L"UCNumBytes=4000000000"}) {
        std::u16string text;
        for (const std::wstring& line : lines) {
            const std::wstring use = line.rfind(L"UCNumBytes", 0) == 0 ? claim : line;
            text += std::u16string(use.begin(), use.end()) + u"\r\n";
        }
        Lines damaged(text);
        EXPECT_EQ(damaged.Stream().ReadBinary(block), 0u) << claim;
        EXPECT_TRUE(block.empty());
    }
    // Missing or bad data lines.
    Lines shortData(u"NumBytes=3\r\nUCNumBytes=0\r\nData0=0102\r\n");
    EXPECT_EQ(shortData.Stream().ReadBinary(block), 0u);
    Lines badHex(u"NumBytes=2\r\nUCNumBytes=0\r\nData0=0G02\r\n");
    EXPECT_EQ(badHex.Stream().ReadBinary(block), 0u);
}

TEST(CompressedDataTest, KeepsCompressedOnlyWhenSmaller)
{
    CompressedData data;
    const std::vector<uint8_t> zeros(4096, 0);
    data.Set(zeros.data(), 4096);
    EXPECT_GT(data.CompressedSize(), 0u);
    EXPECT_LT(data.StoredSize(), 100u);
    EXPECT_EQ(data.Get(), zeros);

    const std::vector<uint8_t> random = RandomBytes(16);
    data.Set(random.data(), 16);
    EXPECT_EQ(data.CompressedSize(), 0u);
    EXPECT_EQ(data.StoredSize(), 16u);
    EXPECT_EQ(data.Get(), random);

    data.Set(nullptr, 0);
    EXPECT_TRUE(data.Get().empty());
    data.Set(random.data(), 0);
    EXPECT_TRUE(data.Get().empty());
}

// A stream in memory ends its lines at LF only, so a lone CR stays inside a line; the value
// still ends there, as it does in a file, whose reader ends the line at the CR: what is read is
// what a writer can write back. Asked for after a miss, and again after seeking back.
TEST(PersistStreamTest, AValueInMemoryEndsAtALoneCr)
{
    const std::wstring text = L"Path=data\\a\r\r\rdPath=data\\b\nNext=1\n";
    PersistStream in(text);
    std::wstring value;
    EXPECT_FALSE(in.ReadValue(L"Name", value));
    ASSERT_TRUE(in.ReadValue(L"Path", value));
    EXPECT_EQ(value, L"data\\a");
    int32_t next = 0;
    EXPECT_TRUE(in.ReadInt(L"Next", next));
    EXPECT_EQ(next, 1);
    in.Seek(0);
    std::wstring_view inPlace;
    ASSERT_TRUE(in.ReadValueInPlace(L"Path", inPlace));
    EXPECT_EQ(inPlace, L"data\\a");
    EXPECT_EQ(inPlace.data()[inPlace.size()], L'\0');

    PersistStream out;
    out.WriteString(L"Path", value);
    PersistStream again(out.Text());
    std::wstring back;
    ASSERT_TRUE(again.ReadValue(L"Path", back));
    EXPECT_EQ(back, value);
}

// Names asked for that are not next leave the stream where it was, and the line they looked at
// is the one every following ask sees: also after the caller moved the stream, read a line of
// its own or wrote one.
TEST(PersistStreamTest, AsksAfterMissesSeeTheLineWhereTheStreamStands)
{
    Lines lines(u"A=1\r\nB=2\r\nC=3\r\n");
    PersistStream& ps = lines.Stream();
    int32_t value = 0;
    for (const wchar_t* missing : {L"X", L"Y", L"B", L"Z"})
        EXPECT_FALSE(ps.ReadInt(missing, value)) << missing;
    EXPECT_TRUE(ps.ReadInt(L"A", value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(ps.ReadInt(L"A", value));
    const size_t atB = ps.Tell();
    ps.Seek(0);
    EXPECT_FALSE(ps.ReadInt(L"B", value));
    EXPECT_TRUE(ps.ReadInt(L"A", value));
    std::wstring line;
    ASSERT_TRUE(ps.ReadLine(line));
    EXPECT_EQ(line, L"B=2");
    EXPECT_FALSE(ps.ReadInt(L"B", value));
    EXPECT_TRUE(ps.ReadInt(L"C", value));
    EXPECT_EQ(value, 3);
    ps.Seek(atB);
    EXPECT_TRUE(ps.ReadInt(L"B", value));
    EXPECT_EQ(value, 2);

    PersistStream written;
    written.WriteInt(L"P", 1);
    written.Seek(0);
    EXPECT_FALSE(written.ReadInt(L"Q", value));
    written.Seek(0);
    written.WriteInt(L"Q", 7);
    written.Seek(0);
    EXPECT_TRUE(written.ReadInt(L"Q", value));
    EXPECT_EQ(value, 7);
}

// Numbers read the short way where their text is plain read as the library reads them, and
// everything else the library's way: ints clamped, unsigned numbers cut to 32 bits.
TEST(PersistStreamTest, NumbersReadAsTheLibraryReadsThem)
{
    const std::vector<std::string> texts = {
        "0", "-0", "7", "-7", "007", "-007", "2147483647", "2147483648", "-2147483648", "-2147483649",
        "4294966207", "4294967295", "4294967296", "-1", "999999999999999999", "9999999999999999999",
        "99999999999999999999", "-999999999999999999", "-9223372036854775809", std::string(40, '9'), "+5",
        " 5", "5 ", "5x", "x5", "", "-", "--5", "0x1F", "1e3", "12.5", "-12.5", "11547.666992", "nan", "inf",
        "1.00000005960464477539", "340282366920938463463374607431768211456", "0." + std::string(60, '0') + "1",
        "123456789", "1234567890", "-123456789", "000000000012", std::string("5\0" "7", 3), "72.5\U0001F333"};
    // Matrices as saves write them and as they do not: too few or too many elements, blanks,
    // exponents, empty elements.
    const std::vector<std::string> matrices = {
        "1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1", "0.5,-2,3.25,0,0,1,0,0,0,0,1,0,11547.666992,0,-9032.260742,1",
        "1,0,0,0,0,1,0,0,0,0,1,0,0,0,0", "1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1,7", "1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1,",
        "1, 0,0,0,0,1,0,0,0,0,1,0,0,0,0,1", "1e1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1", "1,,0,0,0,1,0,0,0,0,1,0,0,0,0,1",
        "", "x", "2,0,0,0,0,2,0,0,0,0,2,0,0,0,0,nan"};
    // The line ends a file may hold, in turn: each reads the same in memory (line by line) as
    // where a file's lines lie.
    const std::u16string ends[] = {u"\r\n", u"\n", u"\r"};
    std::u16string text;
    size_t line = 0;
    for (const std::string& t : texts)
        for (const char* name : {"I=", "U=", "F="})
            text += std::u16string(name, name + 2) + std::u16string(t.begin(), t.end()) + ends[line++ % 3];
    for (const std::string& t : matrices)
        text += u"Xform=" + std::u16string(t.begin(), t.end()) + ends[line++ % 3];
    DataFolders folders;
    FileStream file;
    ASSERT_TRUE(OpenUtf16File(folders, "numbers.swd", text, file));
    PersistStream fromFile(file);
    Lines lines(text);
    for (PersistStream* ps : {&lines.Stream(), &fromFile}) {
        for (const std::string& t : texts) {
            const std::wstring wide = Utf16ToWide(std::u16string(t.begin(), t.end()));
            const std::wstring value(wide.c_str());  // as a line read whole ends, at a NUL
            int32_t i = 0;
            uint32_t u = 0;
            float f = 0.0f;
            ASSERT_TRUE(ps->ReadInt(L"I", i)) << t;
            ASSERT_TRUE(ps->ReadUnsigned(L"U", u)) << t;
            ASSERT_TRUE(ps->ReadFloat(L"F", f)) << t;
            EXPECT_EQ(i, int32_t(std::clamp<long long>(std::wcstoll(value.c_str(), nullptr, 10), INT32_MIN, INT32_MAX))) << t;
            EXPECT_EQ(u, uint32_t(std::wcstoull(value.c_str(), nullptr, 10))) << t;
            const float library = std::wcstof(value.c_str(), nullptr);
            EXPECT_EQ(std::memcmp(&f, &library, sizeof f), 0) << t;
        }
    }
    Lines again(text);
    for (const std::string& t : texts)
        for (const wchar_t* name : {L"I", L"U", L"F"})
            ASSERT_TRUE(again.Stream().ReadValue(name)) << t;
    for (const std::string& t : matrices) {
        Mat4 a, b;
        ASSERT_EQ(fromFile.ReadXform(a), again.Stream().ReadXform(b)) << t;
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << t;
    }
    EXPECT_EQ(fromFile.Tell(), file.GetSize());
}

// A reference reads as a save writes it: "\" between the names, relative to the program folder.
// One written elsewhere with "/" (the same file, as a reader takes either) otherwise read back
// after a save as another text, and the design never read back the same.
TEST(PersistStreamTest, AReferenceReadsAsASaveWritesIt)
{
    DataFolders folders;
    const std::wstring program = folders.Program();
    struct Case
    {
        std::wstring stored, read;
    };
    const Case cases[] = {
        {L"data/light/profile/Light Profile14.dds", L"data\\light\\profile\\Light Profile14.dds"},
        {L"data\\light/profile\\a.dds", L"data\\light\\profile\\a.dds"},
        {L"./.\\data/a.dds", L"data\\a.dds"},
        {program + L"data\\plant\\Maple.bfm", L"data\\plant\\Maple.bfm"},
        {L"data\\deck_fence\\deck_style\\Deck Style12.sty",
         L"data\\deck_fence\\deck_style\\Deck Style12.sty"},
    };
    for (const Case& c : cases) {
        PersistStream in(L"Path=" + c.stored + L"\nNext=1\n");
        std::wstring path;
        ASSERT_TRUE(in.ReadPath(L"Path", path));
        EXPECT_EQ(path, c.read) << WideToUtf8(c.stored);
        PersistStream out;
        out.WritePath(L"Path", path);
        PersistStream again(out.Text());
        std::wstring back;
        ASSERT_TRUE(again.ReadPath(L"Path", back));
        EXPECT_EQ(back, path) << WideToUtf8(c.stored);
    }
    // A missing key gives the default as it is.
    PersistStream none(L"Next=1\n");
    std::wstring path;
    EXPECT_FALSE(none.ReadPath(L"Path", path, L"data/x.dds"));
    EXPECT_EQ(path, L"data/x.dds");
}
