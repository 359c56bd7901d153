#include "core/tests/TempFolder.h"
#include "document/PersistStream.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/SubObjectId.h"
#include "shape/tests/ShapeTestUtil.h"

#include <csignal>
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
    // a point so far off that the length of its span overflows.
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
    EXPECT_EQ(shape.curves[0]->points[1].position.x, 3e38f);
    shape.Rebuild(0, 0.0f);
    EXPECT_FALSE(shape.poly.points.empty());
}
