#include "core/GeomTests.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "document/FileStream.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/SubObjectId.h"
#include "shape/tests/ShapeTestUtil.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/resource.h>

namespace {

std::vector<std::wstring> Names(const std::vector<std::wstring>& lines)
{
    std::vector<std::wstring> names;
    for (const std::wstring& l : lines)
        names.push_back(l.substr(0, l.find(L'=')));
    return names;
}

TEST(CurvePersist, KeysInFixedOrder)
{
    Curve c;
    c.points = {MakePoint({1.5f, 0, -2}, CurvePoint::Bezier, {1, 0, -2}, {2, 0, -2.25f}, 1000),
                MakePoint({3, 4, 5}, CurvePoint::Line, 1001)};
    c.points[0].data[3] = 0.25f;
    c.closed = true;
    PersistStream out;
    c.Write(out);
    const std::vector<std::wstring> lines = LinesOf(out);
    ASSERT_EQ(lines.size(), 4u + 2 * 17 + 2);
    EXPECT_EQ(lines[0], L"Closed=1");
    EXPECT_EQ(lines[1], L"NumData=16");
    EXPECT_EQ(lines[2], L"NumPoints=2");
    EXPECT_EQ(lines[3], L"NumData2=2");
    EXPECT_EQ(lines[4], L"P0=1.5,0,-2,0,1000");
    EXPECT_EQ(lines[5], L"D0,0=0");
    EXPECT_EQ(lines[8], L"D0,3=0.25");
    EXPECT_EQ(lines[21], L"P1=3,4,5,0,1001");
    EXPECT_EQ(lines[38], L"I0=2,1,0,-2,2,0,-2.25");
    EXPECT_EQ(lines[39], L"I1=0,3,4,5,3,4,5");

    PersistStream in(TextOf(lines));
    Curve back;
    ASSERT_TRUE(back.Read(in));
    EXPECT_TRUE(back.closed);
    ASSERT_EQ(back.points.size(), 2u);
    EXPECT_EQ(back.points[0].type, CurvePoint::Bezier);
    ExpectNear(back.points[0].outHandle, {2, 0, -2.25f});
    EXPECT_EQ(back.points[0].data[3], 0.25f);
    EXPECT_EQ(back.points[1].id, 1001);
    EXPECT_EQ(back.nextId, 1002);
}

TEST(CurvePersist, OlderSectionsWithoutHandles)
{
    // No "NumData2": the fourth "P" value chooses Line (>= 0.9) or Spline, handles stay zero.
    PersistStream in(TextOf({L"Closed=0", L"NumData=2", L"NumPoints=2", L"P0=1,2,3,1,1000",
                      L"D0,0=5", L"D0,1=6", L"P1=4,5,6,0.5,1001", L"D1,0=0", L"D1,1=0",
                      L"DataInfo0=0", L"DataInfo1=0", L"Next=1"}));
    Curve c;
    ASSERT_TRUE(c.Read(in));
    EXPECT_EQ(c.points[0].type, CurvePoint::Line);
    EXPECT_EQ(c.points[1].type, CurvePoint::Spline);
    EXPECT_EQ(c.points[0].data[1], 6.0f);
    ExpectNear(c.points[1].inHandle, {0, 0, 0});
    EXPECT_TRUE(in.ReadValue(L"Next"));  // every key of the curve was consumed
}

TEST(CurvePersist, CountsOutOfBoundsFailTheRead)
{
    struct Case { const char* name; std::vector<std::wstring> lines; };
    const Case cases[] = {
        {"negative points", {L"NumPoints=-1"}},
        {"beyond a sub-object id", {L"NumPoints=65536"}},
        {"beyond the stream", {L"NumPoints=60000", L"P0=0,0,0,0,1000"}},
        {"negative data", {L"NumData=-3", L"NumPoints=0"}},
        {"negative handles", {L"NumPoints=1", L"NumData2=-1", L"P0=0,0,0,0,1000"}},
        {"not a number", {L"NumPoints=lots"}},
    };
    for (const Case& c : cases) {
        PersistStream in(TextOf(c.lines));
        Curve curve;
        EXPECT_FALSE(curve.Read(in)) << c.name;
        EXPECT_TRUE(curve.points.empty()) << c.name;
    }
}

TEST(ShapePersist, SaveWritesTransformCountThenCurves)
{
    Shape shape;
    EXPECT_EQ(shape.CountPoints(), 0);
    PersistStream empty;
    shape.Save(empty);
    ASSERT_EQ(LinesOf(empty).size(), 2u);
    EXPECT_EQ(LinesOf(empty)[0].rfind(L"Xform=1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1", 0), 0u);
    EXPECT_EQ(LinesOf(empty)[1], L"NumCurves=0");

    shape.curves.push_back(new Curve(MakeCurve(Square10(), CurvePoint::Line, true)));
    shape.transform.m[12] = 5;
    PersistStream out;
    shape.Save(out);
    const std::vector<std::wstring> names = Names(LinesOf(out));
    EXPECT_EQ(names[0], L"Xform");
    EXPECT_EQ(names[1], L"NumCurves");
    EXPECT_EQ(names[2], L"Closed");

    PersistStream in(TextOf(LinesOf(out)));
    Shape back;
    ASSERT_TRUE(back.Load(in));
    ASSERT_EQ(back.curves.size(), 1u);
    EXPECT_EQ(back.CountPoints(), 4);
    EXPECT_EQ(back.transform.m[12], 5.0f);
}

TEST(ShapePersist, CurveCountsOutOfBoundsFailTheShape)
{
    for (const wchar_t* count : {L"NumCurves=-1", L"NumCurves=2048", L"NumCurves=x"}) {
        PersistStream in(count);
        Shape shape;
        EXPECT_FALSE(shape.Load(in));
        EXPECT_TRUE(shape.curves.empty());
    }
    // One good curve followed by a damaged one fails the whole shape.
    PersistStream in(TextOf({L"NumCurves=2", L"NumPoints=1", L"P0=1,0,0,0,1000", L"NumPoints=-5"}));
    Shape shape;
    EXPECT_FALSE(shape.Load(in));
    EXPECT_TRUE(shape.curves.empty());
}

std::vector<std::wstring> ShapeFileLines(int version, bool withClassId)
{
    std::vector<std::wstring> lines = {L"ShapeVersion=" + std::to_wstring(version)};
    if (withClassId)
        lines.push_back(L"ClassID=42");
    lines.push_back(L"NumCurves=2");
    for (int c = 0; c < 2; ++c) {
        const int n = c == 0 ? 4 : 3;
        lines.push_back(L"Closed=0");
        lines.push_back(L"NumPoints=" + std::to_wstring(n));
        for (int i = 0; i < n; ++i)
            lines.push_back(L"P" + std::to_wstring(i) + L"=" + std::to_wstring(i * 10 + c) +
                            L",0,0,0," + std::to_wstring(1000 + i));
    }
    return lines;
}

TEST(ShapeFile, HeaderChecksAndIdRenumbering)
{
    struct Case { int version; bool classId; bool ok; unsigned expectedClass; };
    const Case cases[] = {{100, true, true, 42}, {100, false, true, 0}, {101, true, false, 0},
                          {99, true, false, 0}};
    for (const Case& c : cases) {
        PersistStream in(TextOf(ShapeFileLines(c.version, c.classId)));
        Shape shape;
        unsigned classId = 7;
        EXPECT_EQ(shape.ReadShapeFile(in, classId), c.ok) << c.version;
        if (!c.ok) {
            EXPECT_TRUE(shape.curves.empty());
            continue;
        }
        EXPECT_EQ(classId, c.expectedClass);
        ASSERT_EQ(shape.curves.size(), 2u);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(shape.curves[0]->points[i].id, 1000 + i);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(shape.curves[1]->points[i].id, 1004 + i);
    }
    PersistStream noVersion(TextOf({L"ClassID=3", L"NumCurves=0"}));
    Shape shape;
    unsigned classId = 0;
    EXPECT_FALSE(shape.ReadShapeFile(noVersion, classId));
}

TEST(ShapeFile, WrittenAsUtf16LinesAndReadBack)
{
    TempFolder temp;
    Shape shape;
    shape.curves.push_back(new Curve(MakeCurve(Square10(), CurvePoint::Spline, true)));
    shape.curves[0]->SetOrientation(1);  // as loading keeps an outline, so positions compare
    shape.curves[0]->RenumberIds(1200);
    const std::string path = (temp / "sub/dir/square.shp").string();
    ASSERT_TRUE(shape.SaveToFile(path, 17, false));

    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    const std::string head("S\0h\0a\0p\0e\0V\0e\0r\0s\0i\0o\0n\0=\0001\0000\0000\0\r\0\n\0", 36);
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(bytes.substr(0, head.size()), head);  // no byte-order mark, CR LF line ends

    Shape back;
    unsigned classId = 0;
    ASSERT_TRUE(back.LoadFromFile(path, classId));
    EXPECT_EQ(classId, 17u);
    ASSERT_EQ(back.curves.size(), 1u);
    ASSERT_EQ(back.curves[0]->points.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        ExpectNear(back.curves[0]->points[i].position, shape.curves[0]->points[i].position);
        EXPECT_EQ(back.curves[0]->points[i].id, 1000 + i);
    }

    EXPECT_FALSE(back.LoadFromFile((temp / "missing.shp").string(), classId));
    EXPECT_EQ(back.curves.size(), 1u);  // a refused file leaves the shape as it was
    EXPECT_FALSE(shape.SaveToFile(temp.Path().string(), 1, false));  // a folder, not a file

    // A save that cannot complete (the file-size limit stops its write) leaves the file that
    // was there.
    Shape other;
    other.curves.push_back(new Curve(MakeCurve(Square10(), CurvePoint::Line, true)));
    {
        rlimit before{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = before;
        tiny.rlim_cur = 16;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
        const bool saved = other.SaveToFile(path, 18, false);
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previous);
        EXPECT_FALSE(saved);
    }
    std::ifstream again(path, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), bytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp / "sub/dir"), {}), 1);  // nothing left beside it
}

// A link planted at a name beside the target is never written through: the file it points at
// stays as it was, and the saved file is a file of its own.
TEST(ShapeFile, SaveLeavesFilesBehindPlantedLinksAlone)
{
    TempFolder temp;
    const std::filesystem::path outside = temp / "outside.txt";
    {
        std::ofstream(outside, std::ios::binary) << "not the program's";
    }
    const std::filesystem::path path = temp / "square.shp";
    std::filesystem::create_symlink(outside, path.string() + ".tmp");
    Shape shape;
    shape.curves.push_back(new Curve(MakeCurve(Square10(), CurvePoint::Line, true)));
    ASSERT_TRUE(shape.SaveToFile(path.string(), 17, false));
    std::ifstream kept(outside, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), "not the program's");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
    Shape back;
    unsigned classId = 0;
    EXPECT_TRUE(back.LoadFromFile(path.string(), classId));
    EXPECT_EQ(classId, 17u);
}

TEST(ShapeFile, SelectedRunsOnly)
{
    Shape shape;
    std::vector<Vec3> hexagon;
    for (int i = 0; i < 6; ++i)
        hexagon.push_back({float(i), 0, float(i * i)});
    shape.curves.push_back(new Curve(MakeCurve(hexagon, CurvePoint::Spline, true)));
    struct Case { std::vector<int> selected; std::vector<int> expected; };
    const Case cases[] = {{{4, 5, 0, 1}, {4, 5, 0, 1}}, {{1, 3}, {}}, {{2}, {}},
                          {{1, 2, 3}, {1, 2, 3}}};
    for (const Case& c : cases) {
        shape.selection.clear();
        for (int p : c.selected)
            shape.selection.push_back(SubObjectId::Make(p, 0, 0));
        std::vector<Curve*> runs;
        shape.CopySelectedRuns(runs);
        ASSERT_EQ(runs.size(), c.expected.empty() ? 0u : 1u);
        if (!runs.empty()) {
            ASSERT_EQ(runs[0]->points.size(), c.expected.size());
            EXPECT_FALSE(runs[0]->closed);
            for (size_t k = 0; k < c.expected.size(); ++k)
                EXPECT_EQ(runs[0]->points[k].position.x, float(c.expected[k]));
            EXPECT_EQ(runs[0]->points.front().type, CurvePoint::BezierCorner);
            ExpectNear(runs[0]->points.front().inHandle, runs[0]->points.front().position);
        }
        PersistStream out;
        shape.WriteShapeFile(out, 1, true);
        EXPECT_EQ(LinesOf(out)[3], L"NumCurves=" + std::to_wstring(runs.size()));
        for (Curve* r : runs)
            delete r;
    }
}

TEST(ShapeIds, NeighboursAndLookup)
{
    Shape shape(1);
    shape.curves.push_back(new Curve(MakeCurve(Square10(), CurvePoint::Line, true)));
    shape.curves.push_back(new Curve(MakeCurve({{0, 0, 0}, {1, 0, 0}}, CurvePoint::Line, false)));
    const int32_t last0 = SubObjectId::Make(3, 0, 1);
    EXPECT_EQ(shape.NextPointId(last0), SubObjectId::Make(0, 0, 0));
    EXPECT_EQ(shape.PrevPointId(SubObjectId::Make(0, 0, 1)), SubObjectId::Make(3, 0, 0));
    EXPECT_EQ(shape.NextPointId(SubObjectId::Make(1, 1, 1)), -1);
    EXPECT_EQ(shape.PrevPointId(SubObjectId::Make(0, 1, 1)), -1);
    EXPECT_EQ(shape.NextPointId(SubObjectId::Make(0, 0, 2)), -1);  // another slot
    EXPECT_EQ(shape.NextPointId(SubObjectId::Make(0, 5, 1)), -1);  // no such curve
    EXPECT_EQ(shape.FindPointById(SubObjectId::Make(1002, 0, 1)), SubObjectId::Make(2, 0, 1));
    EXPECT_EQ(shape.FindPointById(SubObjectId::Make(1009, 0, 1)), -1);
    EXPECT_EQ(SubObjectId::Point(int32_t(SubObjectId::Make(7, 2047, 3) | SubObjectId::kInHandle)),
              7);
    shape.selection = {SubObjectId::Make(0, 0, 1), SubObjectId::Make(1, 1, 1)};
    shape.RemoveHoles();
    EXPECT_EQ(shape.curves.size(), 1u);
    EXPECT_EQ(shape.selection.size(), 1u);
}

} // namespace

TEST(ShapeFile, NonFiniteAndFarValuesReadBounded)
{
    // A damaged file: "nan" and "inf" in the transform, a point, its data and its handles, and
    // a point so far off that the length of its span would overflow: it comes back a hundred
    // thousand inches off, past any place a design holds.
    PersistStream in(TextOf({L"ShapeVersion=100", L"ClassID=1",
                             L"Xform=1,0,0,0,0,nan,0,0,0,0,1,0,0,0,0,1", L"NumCurves=1", L"Closed=1",
                             L"NumData=1", L"NumPoints=3", L"NumData2=3", L"P0=nan,inf,-inf,1,1000",
                             L"D0,0=nan", L"P1=3e38,0,-3e38,1,1001", L"P2=0,0,10,1,1002",
                             L"I0=3,nan,0,0,inf,0,0", L"I1=3,3e38,0,0,-3e38,0,0", L"I2=1,0,0,10,0,0,10"}));
    Shape shape;
    shape.autoOrient = false; // the points stay in file order
    unsigned classId = 0;
    ASSERT_TRUE(shape.ReadShapeFile(in, classId));
    EXPECT_EQ(shape.transform[5], 1.0f);
    const CurvePoint& p = shape.curves[0]->points[0];
    for (float v : {p.position.x, p.position.y, p.position.z, p.data[0], p.inHandle.x, p.outHandle.x})
        EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(shape.curves[0]->points[1].position.x, 1e5f);
    EXPECT_EQ(shape.curves[0]->points[1].position.z, -1e5f);
    shape.Rebuild(0, 0.0f);
    EXPECT_FALSE(shape.poly.points.empty());
}

namespace {

// Curve sections as a design's file holds them, read from the file (whose lines are taken where
// they lie in its read block) and from the same bytes in memory (each line read whole, the general
// way), section by section.
struct CurveSections
{
    std::u16string text;
    std::vector<size_t> starts;  // in units
};

// A section of one point with the given P, D and I lines (names included, line ends added).
void AddSection(CurveSections& sections, const std::vector<std::u16string>& lines, const std::u16string& end)
{
    sections.starts.push_back(sections.text.size());
    sections.text += u"Closed=1" + end + u"NumData=16" + end + u"NumPoints=1" + end + u"NumData2=1" + end;
    for (const std::u16string& line : lines)
        sections.text += line + end;
}

std::u16string Units(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// The curve each section gives, read from the stream seeked to the section's byte offset.
std::vector<std::pair<bool, Curve>> ReadSections(DataStream& data, const std::vector<uint64_t>& offsets)
{
    PersistStream stream(data);
    std::vector<std::pair<bool, Curve>> curves;
    for (const uint64_t offset : offsets) {
        stream.Seek(offset);
        Curve curve;
        const bool read = curve.Read(stream);
        curves.emplace_back(read, curve);
    }
    return curves;
}

} // namespace

TEST(CurvePersist, AFileGivesTheCurvesTheSameLinesGiveInMemory)
{
    // Field values as saves write them, and as they do not: exponents, 9 and more digits, signs,
    // leading zeros, words, very long numbers, subnormals, halfway cases, empty and broken fields.
    const std::vector<std::string> values = {
        "0", "-0", "73", "11547.666992", "-9032.260742", "0.1", "007", "-007.50", "123456789", "1234567890",
        "16777217", "16777219", "1.00000005960464477539", "8388608.5", "0.000000000000000000000000000000000000001",
        "340282346638528859811704183484516925440", "340282366920938463463374607431768211456", "3.5e38", "1e3",
        "2.5E-3", "1e-45", "7e-46", "nan", "-nan", "inf", "-inf", "+5", " 5", "5 ", ".5", "5.", "-", "", "abc",
        "0x10", std::string(70, '9'), "0." + std::string(60, '0') + "1", std::string(59, '0') + "12.5",
        "2147483647", "-2147483648", "99999999999", "1.5.5", "--1", "1-", "12345678901234567890123.5"};
    CurveSections sections;
    const auto value = [&values](size_t i) { return values[i % values.size()]; };
    for (size_t v = 0; v < values.size() * 4; ++v) {
        const std::string p = "P0=" + value(v) + ",0," + value(v + 3) + "," + value(v + 7) + "," + value(v + 11);
        std::vector<std::u16string> lines = {Units(p)};
        for (int k = 0; k < 16; ++k)
            lines.push_back(Units("D0," + std::to_string(k) + "=" + (size_t(k) == v % 16 ? value(v + size_t(k)) : "0")));
        lines.push_back(Units("I0=" + value(v + 5) + "," + value(v) + ",0," + value(v + 1) + "," + value(v + 2) + ",-1," +
                              value(v + 13)));
        AddSection(sections, lines, u"\r\n");
        // The same lines taken apart: names in another case, tags, lines missing, out of order,
        // unknown, damaged by a NUL or a surrogate pair, ended by a lone CR or LF.
        std::vector<std::u16string> changed = lines;
        switch (v % 9) {
        case 0: changed[0][0] = u'p'; changed[5][0] = u'd'; break;
        case 1: changed.insert(changed.begin() + 3, u"#101#Skipped=1"); changed[6] = u"#101#" + changed[6]; break;
        case 2: changed.erase(changed.begin() + 1 + v % 16); break;
        case 3: std::swap(changed[2], changed[3]); std::swap(changed[0], changed[17]); break;
        case 4: changed.insert(changed.begin() + 1 + v % 17, u"Unknown=1"); break;
        case 5: changed[v % 18].insert(changed[v % 18].size() - 1, 1, u'\0'); break;
        case 6: changed[v % 18] += u"\U0001F333"; break;
        case 7: AddSection(sections, changed, u"\r"); continue;
        case 8: AddSection(sections, changed, u"\n"); continue;
        }
        AddSection(sections, changed, u"\r\n");
    }
    // Handles at their point, as saves write them, repeat the point's numbers; a number that only
    // starts with one of them (a digit, a point or an exponent more) is another number.
    const std::string suffixes[] = {"", "5", ".5", "0", "e1", " ", "x", ".", "-1", ",1"};
    for (size_t v = 0; v < values.size() * std::size(suffixes); ++v) {
        const std::string x = value(v), z = value(v + 3), more = suffixes[v % std::size(suffixes)];
        std::vector<std::u16string> lines = {Units("P0=" + x + ",0," + z + ",0,7")};
        for (int k = 0; k < 16; ++k)
            lines.push_back(Units("D0," + std::to_string(k) + "=0"));
        lines.push_back(Units("I0=0," + x + ",0," + z + more + "," + x + more + ",0" + more + "," + z));
        AddSection(sections, lines, u"\r\n");
    }
    // Enough sections that lines end on both sides of the file's read blocks, at every place.
    for (size_t round = 0, count = sections.starts.size(); sections.text.size() * 2 < 4 * 65536; ++round) {
        sections.text += u"X" + std::u16string(round % 7, u'x') + u"=1\r\n";
        const std::u16string again = sections.text.substr(sections.starts[round % count],
                                                           sections.starts[round % count + 1] - sections.starts[round % count]);
        sections.starts.push_back(sections.text.size());
        sections.text += again;
    }
    std::vector<uint64_t> inMemory, inFile;
    for (const size_t start : sections.starts) {
        inMemory.push_back(2 * start);
        inFile.push_back(2 * start + 2);  // after the byte-order mark
    }
    const std::string bytes(reinterpret_cast<const char*>(sections.text.data()), sections.text.size() * 2);
    MemStream memory;
    memory.Attach(bytes.data(), bytes.size(), TextEncoding::Raw);
    const std::vector<std::pair<bool, Curve>> expected = ReadSections(memory, inMemory);

    TempFolder folder;
    const std::filesystem::path path = folder / "curves.swd";
    std::ofstream(path, std::ios::binary) << "\xFF\xFE" << bytes;
    FileStream file;
    ASSERT_TRUE(file.Open(FromNativePath(path.string()), 0, TextEncoding::Utf16));
    const std::vector<std::pair<bool, Curve>> got = ReadSections(file, inFile);

    // The same sections as a UTF-8 file (no byte-order mark) read as 8-bit text.
    std::string utf8;
    std::vector<uint64_t> inUtf8;
    for (size_t i = 0; i < sections.starts.size(); ++i) {
        inUtf8.push_back(utf8.size());
        const size_t end = i + 1 < sections.starts.size() ? sections.starts[i + 1] : sections.text.size();
        utf8 += WideToUtf8(Utf16ToWide(std::u16string_view(sections.text).substr(sections.starts[i], end - sections.starts[i])));
    }
    const std::filesystem::path utf8Path = folder / "curves8.swd";
    std::ofstream(utf8Path, std::ios::binary) << utf8;
    FileStream utf8File;
    ASSERT_TRUE(utf8File.Open(FromNativePath(utf8Path.string()), 0, TextEncoding::Utf16));
    ASSERT_EQ(utf8File.Encoding(), TextEncoding::Ansi);
    const std::vector<std::pair<bool, Curve>> gotFromUtf8 = ReadSections(utf8File, inUtf8);

    size_t damaged = 0;
    for (const auto* read : {&got, &gotFromUtf8}) {
        ASSERT_EQ(read->size(), expected.size());
        for (size_t i = 0; i < read->size(); ++i) {
            ASSERT_EQ((*read)[i].first, expected[i].first) << i;
            const Curve &a = (*read)[i].second, &b = expected[i].second;
            ASSERT_EQ(a.closed, b.closed) << i;
            ASSERT_EQ(a.nextId, b.nextId) << i;
            ASSERT_EQ(a.points.size(), b.points.size()) << i;
            for (size_t k = 0; k < a.points.size(); ++k)
                ASSERT_EQ(std::memcmp(&a.points[k], &b.points[k], sizeof(CurvePoint)), 0) << i;
            damaged += !a.points.empty() && a.points[0].id == 0;
        }
    }
    EXPECT_GT(damaged, 0u);  // some sections lost their point line on the way
}

// An outline read faces up as it is built. A rebuild makes the handles of smooth points anew
// from the points, whatever handles were read (an older section has none: they read as zero);
// faced by the handles read, a figure of eight whose loops nearly cancel read facing one way,
// was built and saved facing the other and turned at the next reading.
namespace {

// The facing (the y of the normal) of the outline that a rebuild samples from the curve.
float BuiltFacing(Curve curve)
{
    curve.ComputeAutoHandles();
    std::vector<Vec3> samples;
    curve.Sample(samples, false, nullptr);
    Vec3 normal{0, 0, 0};
    if (samples.size() >= 3)
        PolygonNormal(normal, samples.data(), int(samples.size()));
    return normal.y;
}

} // namespace

TEST(ShapePersist, AnOutlineReadFacesUpAsItIsBuilt)
{
    for (int step = -40; step <= 40; ++step) {
        const float e = float(step) * 0.5f;
        const auto point = [](int i, float x, float z) {
            return L"P" + std::to_wstring(i) + L"=" + std::to_wstring(x) + L",0," +
                   std::to_wstring(z) + L",0.5," + std::to_wstring(1000 + i);
        };
        PersistStream in(
            TextOf({L"Xform=1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1", L"NumCurves=1", L"Closed=1",
                    L"NumData=0", L"NumPoints=4", point(0, 0, 0), point(1, 100, 100),
                    point(2, 100 + e, 0), point(3, 0, 100), L"Next=1"}));
        Shape shape;
        ASSERT_TRUE(shape.Load(in)) << e;
        ASSERT_EQ(shape.curves.size(), 1u);
        // Up, unless the outline faces the same way whichever way round it runs (its loops cancel
        // but for rounding): such an outline is left as it is.
        const float up = BuiltFacing(*shape.curves[0]);
        Curve turned = *shape.curves[0];
        turned.Reverse(true);
        if ((up > 0.0f) != (BuiltFacing(turned) > 0.0f)) {
            EXPECT_GT(up, 0.0f) << e;
        }
        shape.Rebuild(0, 0.0f);

        PersistStream out;
        shape.Save(out);
        PersistStream again(out.Text());
        Shape back;
        ASSERT_TRUE(back.Load(again)) << e;
        back.Rebuild(0, 0.0f);
        PersistStream twice;
        back.Save(twice);
        EXPECT_EQ(twice.Text(), out.Text()) << e;
    }
}
