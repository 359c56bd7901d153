// Patios and their stairs in a design: drawn with their tools, carrying accents on their top.
#include "app/App.h"
#include "document/Cmd.h"
#include "document/ObjectList.h"
#include "document/GroundProbes.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/regions/AccentShape.h"
#include "hardscape/regions/AddPatioStairsTool.h"
#include "hardscape/regions/AddPatioTool.h"
#include "hardscape/regions/Patio.h"
#include "hardscape/regions/PatioStairs.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/MeshData.h"
#include "core/Box3.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "terrain/Terrain.h"
#include "platform/window/WindowMessages.h"
#include "shape/Curve.h"
#include "shape/SubObjectId.h"
#include "tools/CopingTool.h"
#include "tools/tests/FakeToolHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// One row of the material list as the host received it; the texture field holds the row's
// description text.
struct SceneRow
{
    int item;
    std::wstring texture;
    float quantity;
    int category = 0, kind = 0, unit = 0;
};

// The nested hosts have no pointer to the fixture, so the scene, the finished commands and the
// held keys are static members they can reach. SetUp resets them for each case.
class PatioScene : public DesignFixture
{
protected:
    // The case's design; commands are done and kept.
    struct Design : FakeDesignHost
    {
        Scene* OpenDesign() override { return s_scene; }
        // Each command is carried out at once and then kept, so a test can count the steps and
        // undo them later.
        void DoCommand(std::unique_ptr<Cmd> command) override
        {
            command->Do();
            s_done.push_back(std::move(command));
        }
        // The design's material list as rows the test reads.
        void AddMaterialListRow(int category, int item, std::wstring_view description, float quantity, int kind,
                                int unit) override
        {
            rows().push_back({item, std::wstring(description), quantity, category, kind, unit});
        }
    };
    // The case's keys; objects come from the object table.
    struct Tools : TableToolHost
    {
        // True when any of the asked modifier bits is set in s_modifiers, which a test writes to
        // hold a key down.
        bool KeyHeld(unsigned modifier) override { return (s_modifiers & modifier) != 0; }
    };
    Design m_design;
    Tools m_tools;
    // Optional, so that the hosts are installed in SetUp and removed in TearDown, not for the
    // fixture's whole lifetime.
    std::optional<ScopedHost<DesignHost>> m_designGuard;
    std::optional<ScopedHost<ToolHost>> m_toolGuard;

    void SetUp() override
    {
        // The base sets up first, because the scene pointer copied on the next line is its member.
        DesignFixture::SetUp();
        s_scene = scene;
        s_done.clear();
        s_modifiers = 0;
        rows().clear();
        m_designGuard.emplace(m_design);
        m_toolGuard.emplace(m_tools);
    }
    void TearDown() override
    {
        // The guards go in the reverse of the order they were installed. The commands are
        // destroyed before the base tears down, while the design they acted on is still there.
        m_toolGuard.reset();
        m_designGuard.reset();
        s_done.clear();
        DesignFixture::TearDown();
    }
    static std::vector<SceneRow>& rows()
    {
        // One list serves all cases, so SetUp has to empty it.
        static std::vector<SceneRow> list;
        return list;
    }
    template <class Class>
    std::vector<Class*> All()
    {
        std::vector<Class*> found;
        for (Object* o : scene->GetObjectList().UpdateOrder())
            if (o->ClassId() == Class::kClassId)
                found.push_back(static_cast<Class*>(o));
        return found;
    }
    static std::vector<Vec3> Square(float x, float z, float side)
    {
        return {{x, 0, z}, {x + side, 0, z}, {x + side, 0, z + side}, {x, 0, z + side}};
    }

    inline static Scene* s_scene = nullptr;
    inline static std::vector<std::unique_ptr<Cmd>> s_done;
    inline static unsigned s_modifiers = 0;
};

} // namespace

TEST_F(PatioScene, ToolsNeedThreePatioPointsAndTwoStairPoints)
{
    AddPatioTool patios;
    std::wstring prompt;
    patios.GetPromptText(prompt);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the rest of the prompt open.
    EXPECT_EQ(prompt.rfind(L"Add Patio $BAR $LCLICK to draw patio", 0), 0u) << std::string(prompt.begin(), prompt.end());
    patios.points = {{0, 0, 0}, {240, 0, 0}};
    patios.pointValues = {0, 0};
    patios.FinishOutline(false);
    EXPECT_TRUE(s_done.empty());
    // The two points were kept when finishing failed, so adding a third to the same tool is
    // enough.
    patios.points.push_back({240, 0, 240});
    patios.pointValues.push_back(0);
    patios.FinishOutline(false);
    ASSERT_EQ(All<Patio>().size(), 1u);
    // Coped along every edge, with the class defaults.
    const Patio& patio = *All<Patio>()[0];
    EXPECT_EQ(patio.CopingType, 1u);
    ASSERT_FALSE(patio.GetShape()->curves.empty());
    // The points were given the value 0, so the flag of 1 on each edge comes from the tool and not
    // from the clicks.
    for (const CurvePoint& p : patio.GetShape()->curves[0]->points)
        EXPECT_EQ(p.data[0], 1.0f);

    AddPatioStairsTool stairs;
    EXPECT_EQ(stairs.GetPromptId(), 1523);
    EXPECT_EQ(stairs.GetClassId(), 75);
    stairs.points = {{0, 0, 0}};
    stairs.pointValues = {0};
    stairs.FinishOutline(false);
    // Still the one command of the patio: a single point makes no stairs.
    EXPECT_EQ(s_done.size(), 1u);
    stairs.points = {{0, 0, 0}, {100, 0, 0}};
    stairs.pointValues = {0, 0};
    stairs.FinishOutline(false);
    ASSERT_EQ(s_done.size(), 2u);
    ASSERT_EQ(All<PatioStairs>().size(), 1u);
    const PatioStairs& flight = *All<PatioStairs>()[0];
    EXPECT_EQ(flight.Rise, 7.0f);
    EXPECT_EQ(flight.Run, 11.0f);
    EXPECT_TRUE(flight.AutoTotalRise);
    EXPECT_FALSE(flight.GetShape()->curves[0]->closed);
    // A successful finish empties the tool's points, while a failed one keeps them.
    EXPECT_TRUE(stairs.points.empty());
}

TEST_F(PatioScene, AccentsOnARealPatioShareItsTopInTheMaterialList)
{
    auto* patio = static_cast<Patio*>(App::CreateControl(Patio::kClassId));
    patio->InitFromPoints(Square(0, 0, 240), {0, 0, 0, 0});
    patio->Height = 8;
    scene->AddObject(patio);
    Settle();
    ASSERT_NEAR(patio->top, 8.0f, 1e-4f);
    patio->AddToMaterialList();
    float bareTop = 0;
    for (const SceneRow& r : rows())
        if (r.item == 6091)
            bareTop += r.quantity;
    // The accent will take 60 x 60 = 3600 from this area, so the bare top has to be larger for the
    // difference below to mean anything.
    ASSERT_GT(bareTop, 3600.0f);

    auto* accent = static_cast<AccentShape*>(App::CreateControl(ClassIds::AccentShape));
    accent->InitFromPoints(Square(100, 100, 60), {});
    accent->AddBorder = true;
    accent->BorderWidth = 2;
    scene->AddObject(accent);
    Settle();
    ASSERT_EQ(accent->Hosts.size(), 1u);
    // The accent stores handles to its hosts, so the handle is turned back into an object before
    // comparing.
    EXPECT_EQ(Object::FromHandle(accent->Hosts[0]), patio);
    EXPECT_NEAR(accent->HostTop, 8.0f, 1e-4f);
    EXPECT_TRUE(accent->OwnMeshes.Empty());
    EXPECT_TRUE(patio->HasAccents());

    // The accent lists nothing of its own: the patio lists its share.
    rows().clear();
    accent->AddToMaterialList();
    EXPECT_TRUE(rows().empty());
    patio->AddToMaterialList();
    float top = 0;
    std::vector<float> accentRows;
    for (const SceneRow& r : rows()) {
        if (r.item == 6091)
            top += r.quantity;
        if (r.item == 9184)
            accentRows.push_back(r.quantity);
    }
    // The patio's own top shrinks by just the accent's area, border included, so no part is listed
    // twice.
    EXPECT_NEAR(top, bareTop - 3600.0f, 2.0f);
    ASSERT_EQ(accentRows.size(), 2u);
    // Sorted so the order of the rows doesn't matter. With a border of 2 the inside is 56 x 56 =
    // 3136 and the border 3600 - 3136 = 464.
    std::sort(accentRows.begin(), accentRows.end());
    EXPECT_NEAR(accentRows[0], 464.0f, 1.0f);
    EXPECT_NEAR(accentRows[1], 3136.0f, 1.0f);

    // Rebuilding the patio drops the links; the accent lies on the new top.
    patio->Height = 20;
    // Height was set directly on the field, so the patio is marked as changed for Settle to
    // rebuild it.
    patio->MarkChanged(1);
    Settle();
    EXPECT_NEAR(patio->top, 20.0f, 1e-4f);
    EXPECT_TRUE(patio->HasAccents());
    EXPECT_NEAR(accent->HostTop, 20.0f, 1e-4f);
}

TEST_F(PatioScene, GroundHeightIsThePatioTopOverItAndNothingOffTheLot)
{
    auto* patio = static_cast<Patio*>(App::CreateControl(Patio::kClassId));
    patio->InitFromPoints(Square(100, 100, 240), {0, 0, 0, 0});
    patio->Height = 6;
    patio->Elevation = 4;
    scene->AddObject(patio);
    Settle();
    // The top is the elevation plus the height, 4 + 6.
    ASSERT_NEAR(patio->top, 10.0f, 1e-4f);
    // The point is the middle of the square, which runs from 100 to 340; the next one, at 50, lies
    // outside it on bare ground.
    EXPECT_NEAR(GetGroundHeight({220, 0, 220}), 10.0f, 1e-3f);
    EXPECT_NEAR(GetGroundHeight({50, 0, 50}), 0.0f, 1e-3f);
    EXPECT_EQ(GetGroundHeight({-90000, 0, -90000}), 0.0f);
}

TEST_F(PatioScene, StairsListTheirStepsAndPatiosCountAsOneItem)
{
    auto* stairs = static_cast<PatioStairs*>(App::CreateControl(PatioStairs::kClassId));
    // The class table has to be filled before DefaultProps is passed on the next line.
    PatioStairs::InitDefaultProps();
    stairs->InitFromPoints({{0, 0, 0}, {100, 0, 0}}, {0, 0}, false, PatioStairs::DefaultProps());
    // Turned off so that the rise of 36 set by hand is used. It is 5.14 times the default rise of
    // 7, and six steps come out.
    stairs->AutoTotalRise = false;
    stairs->TotalRise = 36;
    scene->AddObject(stairs);
    Settle();
    ASSERT_EQ(stairs->StepCount, 6);
    stairs->AddToMaterialList();
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].category, 6064);
    EXPECT_EQ(rows()[0].item, 6092);
    EXPECT_EQ(rows()[0].quantity, 6.0f);
    EXPECT_EQ(rows()[0].unit, 6105);
    EXPECT_EQ(rows()[0].texture, std::wstring(PatioStairs::kMainTexture));
    // Called through the base class, so the count checked is the one a caller holding just an
    // Object gets.
    EXPECT_EQ(static_cast<const Object*>(stairs)->GetItemCount(), 1u);
    Patio patio;
    EXPECT_EQ(static_cast<const Object*>(&patio)->GetItemCount(), 1u);
}

TEST_F(PatioScene, CopingToolCtrlClickGivesEveryEdgeTheOppositeInOneStep)
{
    auto* patio = static_cast<Patio*>(App::CreateControl(Patio::kClassId));
    patio->InitFromPoints(Square(0, 0, 240), {0, 0, 0, 0});
    scene->AddObject(patio);
    Settle();
    // A reference to the live points, so each check below reads the flags as the last command or
    // undo left them.
    std::vector<CurvePoint>& points = patio->GetShape()->curves[0]->points;
    ASSERT_EQ(points.size(), 4u);
    points[2].data[0] = 0; // one edge already without coping
    CopingTool tool;
    EXPECT_EQ(tool.GetPromptId(), 1800);
    EXPECT_TRUE(tool.AcceptsClass(Patio::kClassId));
    tool.hoverObject = patio->Handle();
    // The flags start as 1, 1, 0, 1 and each case works on what the one before left. A Ctrl-click
    // takes the opposite of the clicked edge and gives it to all four.
    struct Case
    {
        int edge;
        unsigned modifiers;
        std::vector<float> after;
    } cases[] = {
        {0, MK_CONTROL, {0, 0, 0, 0}}, // a coped edge: coping off everywhere
        {1, MK_CONTROL, {1, 1, 1, 1}}, // an uncoped one: on everywhere
        {3, 0, {1, 1, 1, 0}},          // a plain click: that edge alone
    };
    size_t steps = 0;
    for (const Case& c : cases) {
        s_modifiers = c.modifiers;
        tool.hoverEdge = SubObjectId::Make(c.edge, 0, 0);
        tool.ToggleEdge();
        // A click adds a single command even when it changes four edges, so one undo takes the
        // whole click back.
        ASSERT_EQ(s_done.size(), ++steps) << c.edge;
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(points[i].data[0], c.after[i]) << c.edge << " " << i;
    }
    // Undoing the first Ctrl-click gives every edge back its own flag.
    s_done[2]->Undo();
    // Undone from newest to oldest, as each command puts back the flags it found. Edge 2 returns
    // to 0 and the others to 1, which flipping all four alike could not give.
    s_done[1]->Undo();
    s_done[0]->Undo();
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(points[i].data[0], i == 2 ? 0.0f : 1.0f) << i;
    tool.hoverEdge = -1;
    // With no edge under the cursor the click does nothing, and no empty step is added.
    tool.ToggleEdge();
    EXPECT_EQ(s_done.size(), steps);
}

TEST_F(PatioScene, ConformingPatioIsDrapedAndItsTopIsTheHighestPoint)
{
    settings->TerrainResIndex = 2;
    Settle();
    Terrain* terrain = scene->GetTerrain();
    ASSERT_NE(terrain, nullptr);
    // A ramp rising along x under the patio.
    for (int c = 0; c < 40; ++c)
        for (int r = 0; r < 40; ++r)
            terrain->HeightAt(c, r) = float(c);
    // The heights were written directly through HeightAt, so the bounds are brought up to date
    // before anything is draped.
    terrain->UpdateBounds();
    auto* patio = static_cast<Patio*>(App::CreateControl(Patio::kClassId));
    // From cell 2 the square spans 20 cells along x, so the ramp under it rises from 2 to 22.
    patio->InitFromPoints(Square(2 * Terrain::CellWidth, 2 * Terrain::CellDepth, 20 * Terrain::CellWidth),
                          {0, 0, 0, 0});
    patio->Height = 2;
    patio->Elevation = 30; // not counted while conforming
    patio->ConformToTerrain = true;
    scene->AddObject(patio);
    Settle();
    ASSERT_TRUE(patio->IsConforming());
    const Box3 box = patio->GetModel()->GetBounds();
    ASSERT_FALSE(Box3IsEmpty(box));
    EXPECT_FLOAT_EQ(patio->top, box.maxY);
    // The slab follows the ramp: its top rises by the 20 cells it spans.
    EXPECT_NEAR(box.maxY, 22.0f + 2.0f, 0.5f);
    // The low end lies on ground of about 2, so a slab laid flat at the height of the top would
    // fail here.
    EXPECT_LT(box.minY, 4.0f);
    EXPECT_FALSE(patio->CanChangeElevation());
}
