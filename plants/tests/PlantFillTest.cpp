/*
 * Checks how plant fills and plant rows turn an outline or a line into placed plants, and how
 * properties, design text, commands, tools and picking work on the result. Many tests start from
 * the fixture's Fill and Row, which add an object to the scene, give it points and a count, and
 * call Rebuild to lay it out. A property that needs a new layout sets bit 0 of the change mask,
 * and the tests call Rebuild again before they read the new plants. The design cases save to a
 * PersistStream, edit the text and load it back. Commands land on the shared CommandStack, so step
 * counts are compared with a count taken earlier in the same test.
 */
#include "app/App.h"
#include "core/Random.h"
#include "document/CmdObjects.h"
#include "document/CommandStack.h"
#include "document/ObjectList.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "objects/CloneObject.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "objects/tests/SceneFixture.h"
#include "plants/AddPlantFillTool.h"
#include "plants/AddPlantRowTool.h"
#include "tools/tests/FakeToolHost.h"
#include "core/PickQuery.h"
#include "plants/CollectPlants.h"
#include "plants/ExplodePlantFillCmd.h"
#include "plants/Plant.h"
#include "plants/PlantFill.h"
#include "plants/PlantInstance.h"
#include "plants/PlantSymbol.h"
#include "plants/PlantRow.h"
#include "shape/Curve.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Points = std::vector<Vec3>;

// Corners run around the rectangle at height 0, and the first is not repeated at the end. Whether
// the outline closes is decided by the code that takes the points.
Points Rect(float x0, float z0, float x1, float z1) { return {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}}; }

std::vector<int> Lines(size_t n) { return std::vector<int>(n, CurvePoint::Line); }

// Returns the text before the first equals sign of each saved line, in file order. Repeated keys
// are kept, which lets a test count a key that every slot writes; lines without an equals sign are
// skipped.
std::vector<std::wstring> KeyNames(Object& object)
{
    PersistStream out;
    object.Save(out);
    PersistStream in(out.Text());
    std::vector<std::wstring> keys;
    std::wstring line;
    while (in.ReadLine(line))
        if (const size_t eq = line.find(L'='); eq != std::wstring::npos)
            keys.push_back(line.substr(0, eq));
    return keys;
}

// Returns the value of the first line that starts with the key. Searching backwards from position
// 0 can match only at the start of the line, so a longer key that merely ends in the same word is
// not taken. The fallback text differs from an empty result, which means the key is there without
// a value.
std::wstring KeyValue(Object& object, const std::wstring& key)
{
    PersistStream out;
    object.Save(out);
    PersistStream in(out.Text());
    std::wstring line;
    while (in.ReadLine(line))
        if (line.rfind(key + L"=", 0) == 0)
            return line.substr(key.size() + 1);
    return L"(none)";
}

// Commands go to the program's undo stack, as the program's host sends them.
struct CommandHost : FakeDesignHost
{
    void DoCommand(std::unique_ptr<Cmd> command) override { CommandStack::DoCommand(std::move(command)); }
};

class PlantFills : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        m_settings->PlantGrowth = 0;
    }
    // The guard is declared after the host it refers to, so it is destroyed first and never
    // outlives it.
    CommandHost m_design;
    ScopedHost<DesignHost> m_designGuard{m_design};
    // The count goes in as text through property 13, the way a panel sets it, and Rebuild then
    // fills PlacedPlants. Line values are made to match the number of points.
    PlantFill* Fill(const Points& outline, int maxPlants)
    {
        auto* fill = static_cast<PlantFill*>(AddObject(ClassIds::PlantFill));
        fill->InitFromPoints(outline, Lines(outline.size()));
        fill->SetProperty(13, std::to_wstring(maxPlants));
        fill->Rebuild();
        return fill;
    }
    // Unlike Fill, this writes the count straight into the field and so bypasses the bounds that
    // SetProperty applies.
    PlantRow* Row(const Points& line, bool closed, int n)
    {
        auto* row = static_cast<PlantRow*>(AddObject(ClassIds::PlantRow));
        row->InitFromTool(line, Lines(line.size()), closed);
        row->NumPlants = n;
        row->Rebuild();
        return row;
    }
};

TEST_F(PlantFills, NewFillAndItsKeys)
{
    PlantFill fill;
    EXPECT_EQ(fill.MaxPlants, 200);
    EXPECT_EQ(fill.MinSpacing, 0.0f);
    EXPECT_EQ(fill.RandomSeed, 1);
    EXPECT_TRUE(fill.OffsetRows);
    EXPECT_FALSE(fill.SpaceEvenly);
    EXPECT_EQ(fill.Style.Format(), L"1,0.1000,1,C4280834600");
    // Only slot 0 starts enabled, yet every slot already has a template with a model, so a slot
    // can be switched on without further setup.
    for (int i = 0; i < PlantSlots::kCount; ++i) {
        EXPECT_EQ(fill.Slots().Enabled(i), i == 0);
        ASSERT_TRUE(fill.Slots().Template(i)->Model);
        EXPECT_EQ(fill.Slots().Template(i)->Model->path, L"data\\plant3\\Orange Gerbera Daisy.bfm");
    }
    const std::vector<std::wstring> keys = KeyNames(fill);
    std::vector<std::wstring> own;
    size_t at = 0;
    // Keys that come before the first Version are skipped. The check that at + 9 is still inside
    // the list is what makes the end iterator at + 10 valid.
    while (at < keys.size() && keys[at] != L"Version")
        ++at;
    ASSERT_LT(at + 9, keys.size());
    own.assign(keys.begin() + std::ptrdiff_t(at), keys.begin() + std::ptrdiff_t(at + 10));
    EXPECT_EQ(KeyValue(fill, L"Version"), L"100");
    // Disabled slots are written too: one is on and seven are off, and the key still appears eight
    // times.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), L"Enabled"), 8);
    // The plant's own version follows each slot's "Enabled".
    for (size_t i = 0; i + 1 < keys.size(); ++i)
        if (keys[i] == L"Enabled") {
            EXPECT_EQ(keys[i + 1], L"Version");
        }
    const std::vector<std::wstring> expected = {L"Version", L"LineStyle", L"MaxPlants", L"MinSpacing", L"RandomSeed",
                                                L"CurPlant", L"SpaceEvenly", L"OffsetRows", L"Elevation"};
    EXPECT_EQ(std::vector<std::wstring>(own.begin(), own.begin() + 9), expected);
}

TEST_F(PlantFills, ToolDefaultsAndMissingKeys)
{
    PlantFill::InitDefaultProps();
    EXPECT_EQ(PlantFill::DefaultProps().ValueOf(19), L"0,2.0000,1,C4280834600");
    auto* fill = Fill(Rect(0, 0, 240, 240), 20);
    // An object added to the scene gets line type 0 like the tool defaults above, whereas a bare
    // PlantFill formats its style with a leading 1.
    EXPECT_EQ(fill->Style.type, 0);
    EXPECT_EQ(fill->RandomSeed, 1);
    // A design without "OffsetRows" and "Elevation" reads them as off and 0.
    fill->Elevation = 30;
    PersistStream out;
    fill->Save(out);
    std::wstring text = out.Text();
    for (const wchar_t* key : {L"OffsetRows=1", L"Elevation=30"}) {
        const size_t at = text.find(key);
        ASSERT_NE(at, std::wstring::npos);
        // Removes the whole line with its line feed. For "OffsetRows=1" that is 12 characters plus
        // 1, so 13 are erased and no blank line stays behind.
        text.erase(at, text.find(L'\n', at) - at + 1);
    }
    PersistStream in(text);
    PlantFill loaded;
    loaded.Load(in);
    // A new fill starts with OffsetRows on, so reading false here shows that Load sets a missing
    // key to off and does not leave the constructor's value.
    EXPECT_FALSE(loaded.OffsetRows);
    EXPECT_EQ(loaded.Elevation, 0.0f);
    EXPECT_EQ(loaded.MaxPlants, 20);
}

TEST_F(PlantFills, DesignValuesOutOfRangeAreBounded)
{
    // Each row replaces one key and states both results; the key left alone keeps its default, 200
    // for MaxPlants or 0 for CurPlant. Loading bounds the count to 1 through 500 and the slot to 0
    // through 7, so -40 becomes 1 and 12 becomes 7.
    struct Case { const wchar_t* key; const wchar_t* value; int maxPlants; int curPlant; };
    // MaxPlants within what the panel offers at most (500).
    const Case cases[] = {{L"MaxPlants", L"0", 1, 0},         {L"MaxPlants", L"-40", 1, 0},
                          {L"MaxPlants", L"501", 500, 0},     {L"MaxPlants", L"1000000", 500, 0},
                          {L"MaxPlants", L"2147483647", 500, 0}, {L"CurPlant", L"12", 200, 7},
                          {L"CurPlant", L"-2", 200, 0}};
    for (const Case& c : cases) {
        PlantFill fill;
        PersistStream out;
        fill.Save(out);
        std::wstring text = out.Text();
        const std::wstring key = std::wstring(c.key) + L"=";
        const size_t at = text.find(key);
        ASSERT_NE(at, std::wstring::npos);
        // The replaced length stops before the line feed, so the next key stays on its own line.
        text.replace(at, text.find(L'\n', at) - at, key + c.value);
        PersistStream in(text);
        PlantFill loaded;
        loaded.Load(in);
        EXPECT_EQ(loaded.MaxPlants, c.maxPlants) << c.key << c.value;
        EXPECT_EQ(loaded.CurPlant, c.curPlant) << c.key << c.value;
    }
}

TEST_F(PlantFills, AHugeCountFromADesignPlacesNoMoreThanThePanelAllows)
{
    PlantFill* fill = Fill(Rect(0, 0, 3000, 3000), 20);
    PersistStream out;
    fill->Save(out);
    std::wstring text = out.Text();
    const size_t at = text.find(L"MaxPlants=");
    ASSERT_NE(at, std::wstring::npos);
    text.replace(at, text.find(L'\n', at) - at, L"MaxPlants=1000000");
    PersistStream in(text);
    fill->Load(in);
    fill->Rebuild();
    EXPECT_EQ(fill->MaxPlants, 500);
    EXPECT_LE(fill->PlacedPlants().size(), 500u);
    // The lower bound shows that the limit does not thin the layout out. With 500 plants on a side
    // of 3000, the step by area is sqrt(9000000 / 500), about 134.2; 22 whole steps fit along a
    // side, and 22 * 22 = 484 lies between the two bounds.
    EXPECT_GT(fill->PlacedPlants().size(), 400u) << "the square holds the most the fill may place";
}

TEST_F(PlantFills, SquareOfTwentyPlantsHoldsSixteen)
{
    // The program-wide seed is set to a known value and compared after the layout: placing plants
    // must leave it as it was, or adding a fill would alter other random results.
    const uint32_t before = RandomSeed = 12345;
    auto* fill = Fill(Rect(0, 0, 240, 240), 20);
    EXPECT_EQ(RandomSeed, before);
    // The step comes from the area for each plant: 57600 / 20 = 2880, whose root is about 53.67.
    // Only four whole steps fit into 240, which gives 4 * 4 = 16 plants and not the 20 asked for.
    // Row 18 reports the number placed.
    EXPECT_NEAR(fill->GridStep, std::sqrt(240.0f * 240.0f / 20.0f), 0.01f);
    ASSERT_EQ(fill->PlacedPlants().size(), 16u);
    PropList rows;
    fill->GetProps(rows);
    EXPECT_EQ(rows.ValueOf(18), L"16");
    for (const PlacedPlant& placed : fill->PlacedPlants()) {
        EXPECT_GT(placed.plant->Pos.x, 0.0f);
        EXPECT_LT(placed.plant->Pos.x, 240.0f);
        EXPECT_GT(placed.plant->Pos.z, 0.0f);
        EXPECT_LT(placed.plant->Pos.z, 240.0f);
        EXPECT_TRUE(placed.plant->TemplateLink == fill->Slots().Template(0)->Handle());
    }
    // Placed again, and read back from a design: the same places, flips and headings.
    std::vector<Vec3> first;
    std::vector<float> headings;
    std::vector<bool> flips;
    for (const PlacedPlant& p : fill->PlacedPlants()) {
        first.push_back(p.plant->Pos);
        headings.push_back(p.plant->Angles[1]);
        flips.push_back(p.plant->FlipHoriz);
    }
    // No property has changed, so the layout bit is set by hand to ask for a second layout. The
    // comparisons below are exact, without a tolerance, because the same fill must give identical
    // places each time.
    fill->MarkChanged(1);
    fill->Rebuild();
    auto* copy = static_cast<PlantFill*>(CloneObject(fill));
    ASSERT_NE(copy, nullptr);
    copy->Rebuild();
    for (PlantFill* f : {fill, copy}) {
        ASSERT_EQ(f->PlacedPlants().size(), first.size());
        for (size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(f->PlacedPlants()[i].plant->Pos.x, first[i].x);
            EXPECT_EQ(f->PlacedPlants()[i].plant->Pos.z, first[i].z);
            EXPECT_EQ(f->PlacedPlants()[i].plant->Angles[1], headings[i]);
            EXPECT_EQ(f->PlacedPlants()[i].plant->FlipHoriz, flips[i]);
        }
    }
}

TEST_F(PlantFills, LongStripCapsTheColumns)
{
    auto* fill = Fill(Rect(0, 0, 20000, 10), 500);
    // By area alone the step would be sqrt(200000 / 500) = 20, or 1000 steps along the strip. The
    // expected 20.04 is slightly wider, about 998 steps, and the tolerance of 0.001 tells the two
    // apart. The strip is narrower than one step and must still hold plants.
    EXPECT_NEAR(fill->GridStep, 20.04f, 0.001f);
    EXPECT_LE(fill->PlacedPlants().size(), 500u);
    EXPECT_GT(fill->PlacedPlants().size(), 0u);
}

TEST_F(PlantFills, EdgeCasesOfPlacement)
{
    // No template on: nothing placed, the bounds are the outline's.
    auto* none = Fill(Rect(0, 0, 240, 240), 20);
    none->SetProperty(27, L"0");
    none->Rebuild();
    EXPECT_TRUE(none->PlacedPlants().empty());
    EXPECT_EQ(none->GetBounds3D().minX, 0.0f);
    EXPECT_EQ(none->GetBounds3D().maxX, 240.0f);
    // A tiny outline holds one plant at its centre.
    auto* tiny = Fill(Rect(100, 100, 100.5f, 100.5f), 20);
    // By area alone the step would be about 0.11, less than the side of 0.5, so this result comes
    // from the treatment of tiny outlines and not from the usual grid.
    ASSERT_EQ(tiny->PlacedPlants().size(), 1u);
    EXPECT_NEAR(tiny->PlacedPlants()[0].plant->Pos.x, 100.25f, 1e-3f);
    EXPECT_NEAR(tiny->PlacedPlants()[0].plant->Pos.z, 100.25f, 1e-3f);
    // A minimum spacing: no two plants closer than the step.
    auto* darts = Fill(Rect(0, 0, 600, 600), 200);
    // Property 14 is the minimum spacing. The distances are compared with GridStep, the step the
    // fill really used, and not with the 30 typed here. Requiring more than ten plants keeps the
    // pair loop from passing with nothing to compare.
    darts->SetProperty(14, L"30");
    darts->Rebuild();
    const auto& placed = darts->PlacedPlants();
    ASSERT_GT(placed.size(), 10u);
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const float dx = placed[i].plant->Pos.x - placed[j].plant->Pos.x;
            const float dz = placed[i].plant->Pos.z - placed[j].plant->Pos.z;
            EXPECT_GE(std::sqrt(dx * dx + dz * dz), darts->GridStep - 1e-3f);
        }
}

TEST_F(PlantFills, PanelRowsOfTheFill)
{
    auto* fill = Fill(Rect(0, 0, 240, 240), 20);
    struct Case { const wchar_t* value; int slot; };
    for (const Case& c : {Case{L"9", 7}, Case{L"-3", 0}, Case{L"4", 4}}) {
        // Clearing the mask in each round ties the check below to this one change. Choosing a slot
        // only moves what the panel edits: 9 is held at 7, -3 at 0, and 4 stays.
        fill->ClearChangeMask();
        fill->SetProperty(26, c.value);
        EXPECT_EQ(fill->CurPlant, c.slot);
        EXPECT_EQ(fill->GetChangeMask(), 0u) << "no new layout for the current slot";
    }
    // Back to slot 0, the enabled one, so that the next property reaches the plants that are
    // placed. A value of 30 leaves an opacity of 1 - 30 / 100 = 0.7, and it is applied to the
    // existing symbols without a new layout.
    fill->SetProperty(26, L"0");
    fill->SetProperty(45, L"30");
    EXPECT_EQ(fill->GetChangeMask(), 0u);
    for (const PlacedPlant& p : fill->PlacedPlants())
        if (p.plant->PlanSymbol) {
            EXPECT_NEAR(p.plant->PlanSymbol->colour[3], 0.7f, 1e-5f);
        }
    fill->SetProperty(13, L"12");
    EXPECT_NE(fill->GetChangeMask() & 1u, 0u);
    PropList rows;
    fill->GetProps(rows);
    EXPECT_EQ(rows.Find(26)->params.substr(0, 16), L"Current plant,1,");
    EXPECT_NE(rows.Find(26)->params.find(L"2 (disabled)"), std::wstring::npos);
}

TEST_F(PlantFills, RowLayouts)
{
    const uint32_t before = RandomSeed = 777;
    auto* open = Row({{0, 0, 0}, {90, 0, 0}}, false, 10);
    EXPECT_EQ(RandomSeed, before);
    // An open row has a plant at both ends, so ten plants leave nine gaps: 90 / 9 = 10, with
    // plants at 0, 10 and so on up to 90.
    EXPECT_NEAR(open->Spacing, 10.0f, 1e-4f);
    ASSERT_EQ(open->PlacedPlants().size(), 10u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_NEAR(open->PlacedPlants()[i].plant->Pos.x, 10.0f * float(i), 1e-3f);
    // Fixed results for the first four plants. A change in how the row draws its random values
    // shows up here even when the spacing stays right.
    const bool flips[4] = {true, true, false, false};
    const float yaws[4] = {-95.19f, -153.23f, -50.39f, 174.70f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(open->PlacedPlants()[size_t(i)].plant->FlipHoriz, flips[i]);
        EXPECT_NEAR(open->PlacedPlants()[size_t(i)].plant->Angles[1], yaws[i], 0.01f);
    }
    auto* square = Row(Rect(0, 0, 100, 100), true, 8);
    // A closed row has as many gaps as plants: 400 / 8 = 50. Dividing by seven, as for an open
    // row, would put the last plant on top of the first, which the check on the last position
    // rules out.
    EXPECT_NEAR(square->Spacing, 50.0f, 1e-3f);
    ASSERT_EQ(square->PlacedPlants().size(), 8u);
    const Vec3 last = square->PlacedPlants().back().plant->Pos;
    EXPECT_FALSE(std::fabs(last.x) < 1e-3f && std::fabs(last.z) < 1e-3f);
    // Slots 0 and 2 take turns.
    auto* turns = Row({{0, 0, 0}, {100, 0, 0}}, false, 5);
    // Property 23 picks the current slot and 24 enables whichever slot is current, so the order of
    // these two calls matters. Slot 1 stays off and is passed over.
    turns->SetProperty(23, L"2");
    turns->SetProperty(24, L"1");
    turns->Rebuild();
    const int slots[5] = {0, 2, 0, 2, 0};
    ASSERT_EQ(turns->PlacedPlants().size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(turns->PlacedPlants()[size_t(i)].templ, turns->Slots().Template(slots[i]));
}

TEST_F(PlantFills, RowValuesAndKeys)
{
    PlantRow row;
    EXPECT_EQ(row.NumPlants, 10);
    EXPECT_EQ(row.Style.Format(), L"1,0.1000,1,C4280834600");
    EXPECT_EQ(row.Slots().Template(3)->Model->path, L"data\\plant2\\Leopards Bane.bfm");
    PlantRow::InitDefaultProps();
    EXPECT_EQ(PlantRow::DefaultProps().ValueOf(11), L"Add Plant Row");
    EXPECT_EQ(PlantRow::DefaultProps().ValueOf(16), L"0,2.0000,1,C4280834600");
    EXPECT_EQ(PlantRow::DefaultProps().ValueOf(20), L"1");
    struct Case { const wchar_t* id; const wchar_t* value; int num; };
    // The row accepts 0 plants, so -5 becomes 0, where a fill loaded from a design has a minimum
    // of 1. The last case leaves 12, which is the count expected after loading below.
    for (const Case& c : {Case{L"13", L"100000", 500}, Case{L"13", L"-5", 0}, Case{L"13", L"12", 12}}) {
        row.SetProperty(std::stoi(c.id), c.value);
        EXPECT_EQ(row.NumPlants, c.num);
    }
    row.SetProperty(23, L"9");
    EXPECT_EQ(row.CurPlant, 7);
    PersistStream out;
    row.Save(out);
    std::wstring text = out.Text();
    const size_t at = text.find(L"CurPlant=7");
    ASSERT_NE(at, std::wstring::npos);
    // The 10 is the length of "CurPlant=7", which is in the text because the 9 set above was held
    // at 7. The out-of-range 12 must come back from Load as 7 again.
    text.replace(at, 10, L"CurPlant=12");
    PersistStream in(text);
    PlantRow loaded;
    loaded.Load(in);
    EXPECT_EQ(loaded.CurPlant, 7);
    EXPECT_EQ(loaded.NumPlants, 12);
    // A closed row of no plants places none and divides nothing.
    auto* empty = Row(Rect(0, 0, 100, 100), true, 0);
    EXPECT_TRUE(empty->PlacedPlants().empty());
    EXPECT_EQ(empty->Spacing, 0.0f);
}

TEST_F(PlantFills, VerticalMoves)
{
    PlantFill fill;
    PlantRow row;
    struct Case { float to; bool snap; float want; };
    // The cases build on each other, since both objects keep their elevation. Snapping takes 4 to
    // 0, a move of -10 stops at the ground even without snapping, and 7 is high enough to stay.
    // The last case starts from 7.
    for (const Case& c : {Case{4, true, 0}, Case{-10, false, 0}, Case{7, true, 7}, Case{-5, true, 0}}) {
        fill.Translate(fill.GetTransform(), {0, 0, 0}, {0, c.to, 0}, true, c.snap);
        row.Translate(row.GetTransform(), {0, 0, 0}, {0, c.to, 0}, true, c.snap);
        EXPECT_EQ(fill.Elevation, c.want);
        EXPECT_EQ(row.Elevation, c.want);
    }
}

TEST_F(PlantFills, ExplodeAndUndo)
{
    auto* fill = Fill(Rect(0, 0, 240, 240), 20);
    fill->Layer = 0;
    const size_t n = fill->PlacedPlants().size();
    ASSERT_EQ(n, 16u);
    std::vector<Vec3> places;
    for (const PlacedPlant& p : fill->PlacedPlants())
        places.push_back(p.plant->Pos);
    std::vector<Plant*> collected;
    std::vector<Object*> owners;
    // Plants and owners are parallel lists: owners[i] is the fill or row that placed collected[i].
    CollectPlants(m_scene, collected, owners, false, false);
    ASSERT_EQ(collected.size(), n);
    EXPECT_EQ(owners[0], fill);
    const int before = CommandStack::CommandCount();
    // Nothing selected, or no fill among the selection: no command, no empty undo step.
    ExplodeSelectedPlantFills();
    EXPECT_EQ(CommandStack::CommandCount(), before);
    Object* other = AddObject(ClassIds::Plant);
    m_scene->SetSelection({other});
    ExplodeSelectedPlantFills();
    EXPECT_EQ(CommandStack::CommandCount(), before);
    m_scene->SetSelection({fill});
    ExplodeSelectedPlantFills();
    ASSERT_EQ(CommandStack::CommandCount(), before + 1);
    // Commands are indexed from 0, so the count taken before the step is the index of the new
    // command.
    const auto* explode = dynamic_cast<const ExplodePlantFillCmd*>(CommandStack::GetCommand(before));
    ASSERT_NE(explode, nullptr);
    std::vector<Object*> selected;
    m_scene->GetSelectedObjects(selected, false);
    ASSERT_EQ(selected.size(), n);
    const std::vector<Object*> made = ResolveObjects(explode->NewPlants());
    ASSERT_EQ(made.size(), n);
    for (size_t i = 0; i < n; ++i) {
        ASSERT_TRUE(made[i]->IsKindOf(Plant::kClassId));
        auto* plant = static_cast<Plant*>(made[i]);
        EXPECT_TRUE(plant->IsSelected());
        EXPECT_EQ(plant->Pos.x, places[i].x);
        EXPECT_EQ(plant->Pos.z, places[i].z);
        EXPECT_EQ(plant->Layer, fill->Layer);
        // An exploded plant stands alone: it keeps its place and takes the fill's layer, but its
        // link to the slot template is cleared, so later edits of that template have no link to
        // follow.
        EXPECT_TRUE(plant->TemplateLink == kNoHandle);
    }
    const auto& order = m_scene->GetObjectList().UpdateOrder();
    // The fill leaves the scene's update order but is not destroyed. Undo brings back the same
    // object, which is why the old pointer can be compared after it.
    EXPECT_EQ(std::find(order.begin(), order.end(), fill), order.end());
    CommandStack::UndoCommand();
    selected.clear();
    m_scene->GetSelectedObjects(selected, false);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], fill);
    CommandStack::RedoCommand();
    selected.clear();
    m_scene->GetSelectedObjects(selected, false);
    ASSERT_EQ(selected.size(), n);
    // The same plant objects come back, not new copies.
    for (Object* plant : made)
        EXPECT_TRUE(plant->IsSelected());
}

TEST_F(PlantFills, ExplodeARowOfTen)
{
    auto* row = Row({{0, 0, 0}, {90, 0, 0}}, false, 10);
    // The command takes its rows as an argument, so nothing has to be selected first. Running it
    // selects the ten new plants.
    CommandStack::DoCommand(std::make_unique<ExplodePlantRowCmd>(m_scene, std::vector<Object*>{row}));
    std::vector<Object*> selected;
    m_scene->GetSelectedObjects(selected, false);
    ASSERT_EQ(selected.size(), 10u);
    float far = 0;
    for (Object* plant : selected)
        far = std::max(far, static_cast<Plant*>(plant)->Pos.x);
    EXPECT_NEAR(far, 90.0f, 1e-3f);
}


TEST_F(PlantFills, TwoFillsExplodeInSelectionOrder)
{
    auto* first = Fill(Rect(0, 0, 240, 240), 20);
    auto* second = Fill(Rect(1000, 0, 1240, 240), 20);
    // The command is built but not run: its new plants exist as soon as the constructor is done.
    // The fills are 760 apart, so x < 500 tells which one a plant came from, and the first fill's
    // plants must all come first.
    ExplodePlantFillCmd command(m_scene, {first, second});
    const std::vector<Object*> made = ResolveObjects(command.NewPlants());
    ASSERT_EQ(made.size(), first->PlacedPlants().size() + second->PlacedPlants().size());
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(static_cast<Plant*>(made[i])->Pos.x < 500.0f, i < first->PlacedPlants().size()) << i;
}

TEST_F(PlantFills, ToolsMakeOneStepEach)
{
    TableToolHost tools;
    ScopedHost<ToolHost> toolGuard(tools);
    AddPlantFillTool fill;
    const size_t objects = m_scene->GetObjectList().UpdateOrder().size();
    const int steps = CommandStack::CommandCount();
    fill.points = {{0, 0, 0}, {100, 0, 0}};
    fill.pointValues = {0, 0};
    // Two points enclose no area, so the tool adds no object and keeps the points. A successful
    // finish, as below, clears them and adds exactly one undo step.
    fill.FinishOutline(false);
    EXPECT_EQ(fill.points.size(), 2u) << "two points make nothing and stay";
    EXPECT_EQ(m_scene->GetObjectList().UpdateOrder().size(), objects);
    fill.points = Rect(0, 0, 100, 100);
    fill.pointValues = Lines(4);
    fill.FinishOutline(false);
    EXPECT_TRUE(fill.points.empty());
    ASSERT_EQ(CommandStack::CommandCount(), steps + 1);
    // This is a reference to the live list, so it also shows the row added later. The row is
    // searched for afresh because adding to the list may invalidate the earlier iterator.
    const auto& order = m_scene->GetObjectList().UpdateOrder();
    auto found = std::find_if(order.begin(), order.end(), [](Object* o) { return o && o->IsKindOf(PlantFill::kClassId); });
    ASSERT_NE(found, order.end());
    EXPECT_TRUE((*found)->GetShape()->curves.at(0)->closed) << "a fill is closed whatever ended it";
    AddPlantRowTool row;
    row.points = Rect(0, 0, 100, 100);
    row.pointValues = Lines(4);
    row.FinishOutline(false);
    ASSERT_EQ(CommandStack::CommandCount(), steps + 2);
    auto rowFound = std::find_if(order.begin(), order.end(), [](Object* o) { return o && o->IsKindOf(PlantRow::kClassId); });
    ASSERT_NE(rowFound, order.end());
    // The same false that a fill overrides is kept by a row, which stays open.
    EXPECT_FALSE((*rowFound)->GetShape()->curves.at(0)->closed);
    EXPECT_EQ(static_cast<PlantRow*>(*rowFound)->NumPlants, 10);
}

TEST_F(PlantFills, PicksInsideAndAbove)
{
    // A square with a square hole, both drawn as curves of the one outline.
    auto* fill = static_cast<PlantFill*>(AddObject(ClassIds::PlantFill));
    Shape shape;
    shape.SetFromPoints(kIdentityMatrix, Rect(0, 0, 300, 300), Lines(4), true);
    Shape hole;
    hole.SetFromPoints(kIdentityMatrix, Rect(100, 100, 200, 200), Lines(4), true);
    // The curve is copied so that the two shapes do not share one Curve object.
    shape.curves.push_back(new Curve(*hole.curves[0]));
    fill->InitFromShape(shape, nullptr);
    fill->Rebuild();
    struct Case { float x, z; bool hit; };
    // The ray drops straight down at each place: 50,50 and 250,40 lie between the two squares,
    // 150,150 lies in the hole, and 400,40 is outside.
    for (const Case& c : {Case{50, 50, true}, Case{150, 150, false}, Case{250, 40, true}, Case{400, 40, false}}) {
        PickQuery query;
        PickQuery::Init(query, {c.x, 500, c.z}, {c.x, -500, c.z}, 0, nullptr, nullptr, nullptr, 1);
        fill->IntersectRay(query);
        // Without a view every outline is near the ray; the area's own hit is sub-object -1.
        EXPECT_EQ(query.Hit && query.HitObject == fill && query.HitItem == -1, c.hit) << c.x << "," << c.z;
    }
    for (const PlacedPlant& p : fill->PlacedPlants())
        EXPECT_FALSE(p.plant->Pos.x > 100 && p.plant->Pos.x < 200 && p.plant->Pos.z > 100 && p.plant->Pos.z < 200);
    // A ray towards the sky never picks a row, not even through one of its plants.
    auto* row = Row({{0, 0, 0}, {90, 0, 0}}, false, 10);
    ASSERT_FALSE(row->PlacedPlants().empty());
    const Vec3 at = row->PlacedPlants()[3].plant->Pos;
    PickQuery sky;
    PickQuery::Init(sky, {at.x - 200, 6, at.z}, {at.x + 2000, 400, at.z}, 0, nullptr, nullptr, nullptr, 1);
    row->IntersectRay(sky);
    EXPECT_FALSE(sky.Hit);
}

TEST_F(PlantFills, RowPanelReachesTheSlotPlant)
{
    auto* row = Row({{0, 0, 0}, {90, 0, 0}}, false, 10);
    Plant* plant = row->CurrentTemplate();
    struct Case { int rowId, plantId; const wchar_t* value; };
    // Each case pairs a row property with the property of the slot's plant behind it. A value set
    // through the row must read the same from both sides and must ask for a new layout.
    const Case cases[] = {{32, 25, L"Mine\nMy botanical\n\n"}, {47, 35, L"LB"}, {48, 36, L"1 gal."},
                          {26, 15, L"33"}, {29, 21, L"1"}, {28, 20, L"1"}, {43, 39, L"150"}, {40, 26, L"2"},
                          {27, 17, L"0"}, {46, 42, L"0"}, {42, 38, L"data\\symbol\\plant\\PlantSymbol02_M01.tga"},
                          {25, 13, L"data\\plant2\\Leopards Bane.bfm"}};
    for (const Case& c : cases) {
        row->ClearChangeMask();
        row->SetProperty(c.rowId, c.value);
        std::wstring own, through;
        plant->GetProperty(c.plantId, own, nullptr);
        row->GetProperty(c.rowId, through);
        EXPECT_EQ(through, own) << c.rowId;
        EXPECT_NE(row->GetChangeMask() & 1u, 0u) << c.rowId;
    }
    // The model was changed last, so these checks also show that the key, size and other values
    // survive a change of model.
    EXPECT_EQ(plant->PlantKey, L"LB");
    EXPECT_EQ(plant->PlantSize, L"1 gal.");
    EXPECT_FLOAT_EQ(plant->Angles[1], 33.0f);
    EXPECT_TRUE(plant->NoLimits);
    EXPECT_FLOAT_EQ(plant->SymScale, 150.0f);
    EXPECT_FALSE(plant->Facing);
    EXPECT_EQ(plant->Symbol, L"data\\symbol\\plant\\PlantSymbol02_M01.tga");
}

TEST_F(PlantFills, CollectPlantsTakesRowsThenFills)
{
    auto* fill = Fill(Rect(0, 0, 240, 240), 20);
    auto* row = Row({{0, 0, 300}, {90, 0, 300}}, false, 10);
    Object* single = AddObject(ClassIds::Plant);
    std::vector<Plant*> plants;
    std::vector<Object*> owners;
    CollectPlants(m_scene, plants, owners, false, false);
    // One single plant, ten from the row and sixteen from the fill. The order goes by kind and not
    // by creation: the fill was added first but comes last. A single plant has a null owner, which
    // callers must expect.
    ASSERT_EQ(plants.size(), 1u + 10u + 16u);
    EXPECT_EQ(plants[0], single);
    EXPECT_EQ(owners[0], nullptr);
    for (size_t i = 1; i <= 10; ++i) {
        EXPECT_EQ(owners[i], row);
        EXPECT_EQ(plants[i], row->PlacedPlants()[i - 1].plant);
    }
    for (size_t i = 11; i < plants.size(); ++i)
        EXPECT_EQ(owners[i], fill);
}

TEST_F(PlantFills, StartingAgeDragGrowsInPlace)
{
    auto* fill = Fill(Rect(0, 0, 240, 240), 20);
    const Vec3 before = fill->PlacedPlants()[0].plant->Pos;
    fill->BeginEdit();
    fill->ClearChangeMask();
    // The typed age is multiplied by twelve: 4 is stored as 48, and the 2 below as 24. Between
    // BeginEdit and EndEdit the value goes straight to the placed plants and the layout bit stays
    // clear, so they do not move during a drag.
    fill->SetProperty(29, L"4");
    EXPECT_EQ(fill->GetChangeMask(), 0u) << "a drag lays nothing out";
    for (const PlacedPlant& p : fill->PlacedPlants())
        EXPECT_FLOAT_EQ(p.plant->StartingAge, 48.0f);
    fill->EndEdit();
    EXPECT_EQ(fill->PlacedPlants()[0].plant->Pos.x, before.x);
    // The same property outside an edit sets the layout bit, so the difference lies in the edit
    // state and not in the value.
    fill->SetProperty(29, L"2");
    EXPECT_NE(fill->GetChangeMask() & 1u, 0u) << "a typed age lays out again";
    EXPECT_FLOAT_EQ(fill->CurrentTemplate()->StartingAge, 24.0f);
    // Disabling the only slot lays out without it.
    fill->SetProperty(27, L"0");
    fill->Rebuild();
    EXPECT_TRUE(fill->PlacedPlants().empty());
}

} // namespace
