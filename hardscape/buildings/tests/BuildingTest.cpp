/*
 * Checks a Building without any panel or tool around it: its saved record, property rows, moves,
 * roof kinds and the wall queries that wall objects rely on. The record tests save a house to
 * text, read or cut keys out of that text, and load it into a second house to compare. The others
 * set fields or footprint points directly and look at one result. Houses are built locally in each
 * test, but the class default table is shared, so tests that read it call InitDefaultProps first.
 */
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "app/tests/LogCapture.h"
#include "document/PersistStream.h"
#include "hardscape/buildings/Building.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "shape/SubObjectId.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A 100 by 50 footprint; the wall from point 0 to point 1 runs along x at z = 0, which the wall
// tests count on.
const std::vector<Vec3> kRect{{0, 0, 0}, {100, 0, 0}, {100, 0, 50}, {0, 0, 50}};

// The footprint exactly in the order given (drawing tools may turn an outline round).
void SetFootprintAsGiven(Building& b, const std::vector<Vec3>& points)
{
    std::vector<CurvePoint> cps(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // Both handles lie on the point itself, so the edges stay straight.
        cps[i].position = cps[i].inHandle = cps[i].outHandle = points[i];
        cps[i].type = 0;
    }
    b.GetShape()->SetFromCurvePoints(cps, true, -1);
}

// Tries the key at the start of a line first, because a plain search can hit the tail of a longer
// name: UpperPitch= also occurs inside AddUpperPitch=, which comes earlier in the record. The
// result is then the index of the line break before the key. The plain search is the fallback for
// a key that opens the text, and npos means neither was found.
size_t KeyAt(const std::wstring& text, const wchar_t* key)
{
    return text.find(L"\n" + std::wstring(key) + L"=") != std::wstring::npos
               ? text.find(L"\n" + std::wstring(key) + L"=")
               : text.find(std::wstring(key) + L"=");
}

std::wstring ValueOf(const std::wstring& text, const wchar_t* key)
{
    const size_t at = KeyAt(text, key);
    if (at == std::wstring::npos)
        return L"<missing>";
    const size_t start = text.find(L'=', at) + 1;
    // On a last line without a break, find gives npos and the huge count makes substr run to the
    // end of the text. A carriage return left by a two-character line end is dropped below.
    std::wstring value = text.substr(start, text.find(L'\n', start) - start);
    if (!value.empty() && value.back() == L'\r')
        value.pop_back();
    return value;
}

std::wstring Saved(Building& b)
{
    PersistStream out;
    b.Save(out);
    return out.Text();
}

} // namespace

// ---- Keys ----

TEST(Building, DefaultRecordKeysInOrder)
{
    Building b;
    b.InitFromPoints(kRect);
    const std::wstring text = Saved(b);
    struct Key
    {
        const wchar_t* name;
        // The text exactly as written to disk; the colour 4294967295 is 0xFFFFFFFF as an unsigned
        // decimal.
        const wchar_t* value;
    };
    // The defaults of the class table, in the order of the record.
    const Key keys[] = {{L"Version", L"302"},       {L"WallHeight", L"120"},   {L"Elevation", L"0"},
                        {L"RoofPitch", L"40"},      {L"RoofOverhang", L"18"},  {L"AddCornerTrim", L"1"},
                        {L"TrimWidth", L"3.5"},     {L"TrimColor", L"4294967295"}, {L"AddUpperPitch", L"0"},
                        {L"UpperPitch", L"40"},     {L"UpperOffset", L"36"},   {L"RidgeWidth", L"9"},
                        {L"AddGutters", L"1"},      {L"AddRidgeCaps", L"1"},   {L"UseLegacy", L"0"},
                        {L"DefaultGable", L"1"}};
    // The comparison below is strict, so even the first key must stand after something else in the
    // text.
    size_t last = 0;
    for (const Key& k : keys) {
        const size_t at = KeyAt(text, k.name);
        ASSERT_NE(at, std::wstring::npos) << k.name;
        EXPECT_GT(at, last) << k.name << " out of order";
        last = at;
        EXPECT_EQ(ValueOf(text, k.name), k.value) << k.name;
    }
    // The materials stand between the version and the wall height, the shape after the switches.
    EXPECT_LT(KeyAt(text, L"Version"), text.find(L"roof174.jpg"));
    EXPECT_LT(text.find(L"roof174.jpg"), KeyAt(text, L"WallHeight"));
    EXPECT_GT(text.find(L"NumCurves"), KeyAt(text, L"DefaultGable"));

    // Loading the record and saving it again must give the same text, so a key that is written but
    // not read back shows up once its value differs from the default.
    PersistStream in(text);
    Building back;
    back.Load(in);
    EXPECT_EQ(Saved(back), text);
    EXPECT_FALSE(back.UseLegacy);
}

TEST(Building, ColourSwapsRedAndBlueOnDisk)
{
    Building b;
    b.InitFromPoints(kRect);
    // The default colour 0xFFFFFFFF looks the same with red and blue exchanged, so a plain red is
    // needed. Its low byte FF moves up to bits 16 to 23 while the top byte stays, and the load
    // below must undo exactly that.
    b.TrimColor = 0xFF0000FFu; // red
    const std::wstring text = Saved(b);
    EXPECT_EQ(ValueOf(text, L"TrimColor"), L"4294901760"); // 0xFFFF0000
    PersistStream in(text);
    Building back;
    back.Load(in);
    EXPECT_EQ(back.TrimColor, 0xFF0000FFu);
}

TEST(Building, RecordsBeforeTheVersionOpenInTheOldLook)
{
    Building b;
    b.InitFromPoints(kRect);
    std::wstring text = Saved(b);
    // Drop the version; give the gable a texture the old reader must not take.
    const size_t v = KeyAt(text, L"Version");
    // The cut starts at the line break before Version and stops short of the next one, so the
    // neighbouring lines stay whole.
    text.erase(v, text.find(L'\n', v + 1) - v);
    PersistStream in(text);
    Building back;
    back.Load(in);
    EXPECT_TRUE(back.UseLegacy) << "stored UseLegacy=0 is overruled";
    EXPECT_EQ(back.GableMaterial.texture, Building::kGableTexture);
}

TEST(Building, NonFiniteKeysKeepTheCurrentValues)
{
    // Two keys that cannot be used stand before a good one: the defaults 120 and 40 stay, and the
    // 12 shows that reading goes on past them.
    PersistStream in(L"Version=302\nWallHeight=nan\nRoofPitch=inf\nRoofOverhang=12\n");
    Building b;
    b.Load(in);
    EXPECT_EQ(b.WallHeight, 120.0f);
    EXPECT_EQ(b.RoofPitch, 40.0f);
    EXPECT_EQ(b.RoofOverhang, 12.0f);
    // Wall objects read before the first rebuild find the base at the elevation.
    EXPECT_EQ(b.BaseHeight, b.Elevation);
    // Setting property 66 follows the same rule as loading, and text that is no number at all is
    // refused too.
    for (const wchar_t* text : {L"nan", L"inf", L"-inf", L"pitch"}) {
        b.SetProperty(66, text);
        EXPECT_EQ(b.RoofPitch, 40.0f) << std::wstring(text).size();
    }
    EXPECT_EQ(Building::RoofKind(std::nanf("")), 0);
    // Rounded half away from zero; far beyond every kind is the table's "any other value", never
    // one of the five roofs.
    EXPECT_EQ(Building::RoofKind(2.5f), 3);
    EXPECT_EQ(Building::RoofKind(4.4f), 4);
    EXPECT_EQ(Building::RoofKind(4.5f), 5);
    EXPECT_EQ(Building::RoofKind(-0.5f), -1);
    // All four values lie outside the range of a 32-bit int, which ends at 2147483647. Casting
    // such a float to int is undefined in C++, so the limits have to be settled before the
    // conversion.
    for (float far : {1e30f, -1e30f, 3e9f, -3e9f}) {
        const int kind = Building::RoofKind(far);
        EXPECT_TRUE(kind < 0 || kind > 4) << far;
    }
}

// ---- Rows ----

TEST(Building, ClassDefaultTable)
{
    Building::InitDefaultProps();
    const PropList& t = Building::DefaultProps();
    ASSERT_NE(t.Find(11), nullptr);
    EXPECT_EQ(t.Find(11)->value, L"Add House");
    struct Row
    {
        int id;
        float value;
    };
    for (const Row& r : {Row{57, 120}, Row{58, 0}, Row{63, 3.5f}, Row{66, 40}, Row{67, 18}, Row{69, 36}, Row{70, 9},
                         Row{74, 40}}) {
        ASSERT_NE(t.Find(r.id), nullptr) << r.id;
        // The table stores text, so the values are compared as numbers and the number of decimals
        // written does not matter.
        EXPECT_FLOAT_EQ(std::wcstof(t.Find(r.id)->value.c_str(), nullptr), r.value) << r.id;
    }
    // The question mark stands in for a missing row, so the check fails with a message instead of
    // reading through a null pointer.
    for (int id : {46, 62, 71, 72})
        EXPECT_EQ(t.Find(id) ? t.Find(id)->value : L"?", L"1") << id;
    for (int id : {68, 73})
        EXPECT_EQ(t.Find(id) ? t.Find(id)->value : L"?", L"0") << id;
    // These rows come only with a selected house; SelectionRowsAndProperties expects the same five
    // from GetProps.
    for (int id : {61, 75, 76, 77, 78})
        EXPECT_EQ(t.Find(id), nullptr) << id;
    // The rows in the order the panel shows them.
    const int order[] = {11, 12, 35, 36, 45, 46, 47, 56, 57, 58, 64, 62, 63, 59, 60, 65, 66, 67, 69, 70, 68, 71, 72, 73, 74};
    int previous = -1;
    for (int id : order) {
        // The whole table is searched for each id, and -1 marks a row that is not there. Other
        // rows may stand between the listed ones, since only the relative order counts.
        int at = -1;
        for (int i = 0; i < int(t.size()); ++i)
            if (t[size_t(i)].id == id)
                at = i;
        ASSERT_GE(at, 0) << id;
        EXPECT_GT(at, previous) << id;
        previous = at;
    }
}

TEST(Building, SelectionRowsAndProperties)
{
    Building b;
    b.InitFromPoints(kRect);
    PropList first;
    b.GetProps(first);
    ASSERT_NE(first.Find(11), nullptr);
    EXPECT_EQ(first.Find(11)->value, L"House");
    for (int id : {61, 75, 76, 77, 78})
        EXPECT_NE(first.Find(id), nullptr) << id;
    Building second;
    second.InitFromPoints(kRect);
    PropList alone;
    // A list that already holds a row makes this house count as a later one in the selection, and
    // the title is added only for the first.
    alone.Set(Prop(57, 4, L"1"));
    second.GetProps(alone);
    EXPECT_EQ(alone.Find(11), nullptr) << "a second building adds no title";

    // The mask is cleared before each step, so the bits read afterwards come from that one
    // SetProperty call. An id the house does not know, 80 here, must leave it at 0.
    b.ClearChangeMask();
    b.SetProperty(64, L"255");
    EXPECT_EQ(b.TrimColor, 255u);
    EXPECT_EQ(b.GetChangeMask(), 1u);
    b.ClearChangeMask();
    b.SetProperty(80, L"12");
    EXPECT_EQ(b.GetChangeMask(), 0u);
    std::wstring text;
    b.GetProperty(64, text);
    EXPECT_EQ(text, L"255");
    b.SetProperty(73, L"1");
    b.GetProperty(73, text);
    EXPECT_EQ(text, L"1");
    b.SetProperty(57, L"96.5");
    b.GetProperty(57, text);
    // Float properties come back with six decimals, while switches and colours come back as plain
    // integers.
    EXPECT_EQ(text, L"96.500000");
}

// ---- Moves and roof kinds ----

TEST(Building, VerticalDragSnapsToGroundAndWallTop)
{
    struct Case
    {
        float offset;
        float expected;
    };
    // With the default wall height of 120, offset 8 snaps down to 0 and 115 up to 120, while 20 is
    // too far from both and stays. Offsets of 5000 either way are held at 3600.
    for (const Case& c : {Case{8, 0}, Case{115, 120}, Case{5000, 3600}, Case{20, 20}, Case{-5000, -3600}}) {
        // A fresh house for each case, because Translate starts from the elevation the house
        // already has.
        Building b;
        b.InitFromPoints(kRect);
        b.Translate(kIdentityMatrix, {0, 0, 0}, {0, c.offset, 0}, true, true);
        EXPECT_EQ(b.Elevation, c.expected) << c.offset;
    }
    Building b;
    b.InitFromPoints(kRect);
    b.Translate(kIdentityMatrix, {0, 0, 0}, {0, 8, 0}, true, false);
    EXPECT_EQ(b.Elevation, 8.0f) << "no snapping without the snap flag";
    // With the vertical flag off the move goes into the transform, whose elements 12 and 14 hold x
    // and z.
    b.Translate(kIdentityMatrix, {0, 0, 0}, {30, 0, -20}, false, false);
    EXPECT_EQ(b.GetTransform()[12], 30.0f);
    EXPECT_EQ(b.GetTransform()[14], -20.0f);
}

TEST(Building, RoofKindCycles)
{
    Building b;
    b.InitFromPoints(kRect);
    Curve& c = *b.GetShape()->curves[0];
    const int id = SubObjectId::Make(0, 0, 0); // the point as the roof type tool names it
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        b.CycleRoofKind(id);
        seen.push_back(c.points[0].data[0]);
    }
    // The fifth step wraps round from kind 4 to 0. The old mesher knows only kinds 0 and 1, so
    // below a single step from 1 is already back at 0.
    EXPECT_EQ(seen, (std::vector<float>{1, 2, 3, 4, 0}));
    b.UseLegacy = true;
    c.points[0].data[0] = 1;
    b.CycleRoofKind(id);
    EXPECT_EQ(c.points[0].data[0], 0.0f);
}

// ---- Walls for wall objects ----

TEST(Building, FindWallAtAndWallFrame)
{
    Building b;
    b.InitFromPoints(kRect);
    // Sets the order again, so that point 0 surely starts the wall at z = 0 whichever way
    // InitFromPoints turned the outline.
    SetFootprintAsGiven(b, kRect);
    const std::vector<CurvePoint>& cps = b.GetShape()->curves[0]->points;
    HostLink link;
    Vec3 nearest{0, 0, 0};
    // The query point lies 10 in front of that wall and level with its middle: the distance is 10,
    // and Dist is the fraction 50 / 100 = 0.5 along the wall.
    EXPECT_NEAR(b.FindWallAt({50, 0, -10}, &link, nullptr, &nearest), 10.0f, 1e-5f);
    EXPECT_EQ(link.ID, cps[0].id);
    EXPECT_NEAR(link.Dist, 0.5f, 1e-6f);
    EXPECT_EQ(link.Index, b.Handle().Index);
    EXPECT_NEAR(nearest.x, 50.0f, 1e-5f);

    // A quarter of the 100 long wall puts the frame at x = 25, and the elevation of 30 becomes its
    // y.
    link.Dist = 0.25f;
    Mat4 m;
    ASSERT_TRUE(b.GetWallFrame(m, link, 30.0f, {1, 1, 1}));
    EXPECT_NEAR(m[12], 25.0f, 1e-4f);
    EXPECT_NEAR(m[13], 30.0f, 1e-4f);
    EXPECT_NEAR(m[14], 0.0f, 1e-4f);
    // The local x axis runs along the wall.
    EXPECT_NEAR(std::fabs(m[0]), 1.0f, 1e-5f);
    HostLink unknown = link;
    unknown.ID = 123456;
    EXPECT_FALSE(b.GetWallFrame(m, unknown, 0.0f, {1, 1, 1}));
    // On failure the matrix is reset: the 25 from the call before must not remain in it.
    EXPECT_EQ(m[12], 0.0f);

    // Above the change of pitch a wall of kind 3 stands back by the run of its sloped part.
    b.GetShape()->curves[0]->points[0].data[0] = 3;
    b.UpperOffset = 36;
    b.WallHeight = 96;
    // At 45 degrees rise and run are equal, so an upper offset of 36 gives a set-back of 36.
    // Elevation 140 lies above 96 + 36 = 132 and 120 lies below it.
    b.RoofPitch = 45;
    struct Case
    {
        float elevation, setBack;
    };
    for (const Case& c : {Case{140, 36}, Case{120, 0}}) {
        ASSERT_TRUE(b.GetWallFrame(m, link, c.elevation, {1, 1, 1}));
        EXPECT_NEAR(std::fabs(m[14]), c.setBack, 1e-3f) << c.elevation;
    }
    // A house without wall height has no wall to find, and the huge distance is the answer for
    // that.
    b.WallHeight = 0;
    EXPECT_EQ(b.FindWallAt({50, 0, -10}, &link, nullptr, nullptr), 9999999.0f);
}

TEST(Building, RemovingAWallObjectNotListedChangesNothing)
{
    Building b;
    // One entry is listed twice, so the size of 3 also shows that a removal without a match does
    // not thin out duplicates.
    b.WallObjects = {{3, 7}, {4, 8}, {3, 7}};
    Building other;
    b.RemoveWallObject(&other);
    b.RemoveWallObject(nullptr);
    EXPECT_EQ(b.WallObjects.size(), 3u);
}

TEST(Building, HostLinksKeepOnlyHostsReadFromTheSameStream)
{
    Building host(ObjectHandle{12, 34});
    struct Case
    {
        const wchar_t* record;
        int index;
        uint32_t magic;
    };
    // The file's handle 5/77 stands for the building read from it; 5/78 and 6/77 for nothing.
    for (const Case& c : {Case{L"Index=5\nMagic=77\nID=502\nDist=0.25\n", 12, 34},
                          Case{L"Index=5\nMagic=78\nID=502\nDist=0.25\n", -1, 0},
                          Case{L"Index=6\nMagic=77\nID=502\nDist=0.25\n", -1, 0}}) {
        PersistStream in(c.record);
        // Filled by hand as if the host had been read earlier from this stream: the key is the
        // handle in the file, the value the live building with handle 12/34.
        in.ObjectMap()[ObjectHandle{5, 77}] = &host;
        HostLink link;
        HostLink::Load(link, in);
        EXPECT_EQ(link.Index, c.index);
        EXPECT_EQ(link.Magic, c.magic);
        // The wall id and the distance are kept even when the host is not found; only the handle
        // falls back to -1 and 0.
        EXPECT_EQ(link.ID, 502);
        EXPECT_FLOAT_EQ(link.Dist, 0.25f);
    }
}

TEST(Building, AnOwnPlanShadowOffsetStartsAtTheOutlinesEdge)
{
    struct Case
    {
        bool own, custom;
        int lineType;
        float width, expected;
    };
    // Half the outline's width is added to the 10: 10 + 6 / 2 = 13, and 10 + 0.1 / 2 = 10.05. Line
    // type 0 or a look that is not custom adds nothing.
    for (const Case& c : {Case{true, true, 1, 6, 13}, Case{true, true, 0, 6, 10}, Case{true, false, 1, 6, 10},
                          Case{true, true, 1, 0.1f, 10.05f}}) {
        Building b;
        b.PlanShadowOffset = 10;
        if (c.own)
            b.AdvFlags |= Object::AdvCustomShadowOffset;
        b.RoofLook.CustomView = c.custom;
        b.RoofLook.PlanLineStyle.type = c.lineType;
        b.RoofLook.PlanLineStyle.width = c.width;
        EXPECT_NEAR(b.GetPlanShadowOffset(), c.expected, 1e-5f) << c.lineType << " " << c.width;
    }
}
