// The drawing tools of ponds, pools and pool parts and the pool accessory tool: their table, the
// objects they make from drawn points, their panels and refusals, and one undo per object.
#include "app/App.h"
#include "core/CurvePoint.h"
#include "core/StringTable.h"
#include "document/Cmd.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "document/tests/FakeDocumentHost.h"
#include "objects/ClassIds.h"
#include "objects/properties/PropList.h"
#include "platform/window/MessageBox.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "tools/ToolTable.h"
#include "tools/tests/ToolFixture.h"
#include "ui/PropDlg.h"
#include "water/features/AddPondTool.h"
#include "water/features/AddPoolAccessoryTool.h"
#include "water/features/AddPoolDeckingTool.h"
#include "water/features/AddPoolShapeTool.h"
#include "water/features/AddPoolTool.h"
#include "water/features/AddPoolWallTool.h"
#include "water/pools/Pond.h"
#include "water/pools/PondPropDlg.h"
#include "water/pools/Pool.h"
#include "water/pools/PoolAccessory.h"
#include "water/pools/PoolAccessoryPropDlg.h"
#include "water/pools/PoolDecking.h"
#include "water/pools/PoolDeckingPropDlg.h"
#include "water/pools/PoolPropDlg.h"
#include "water/pools/PoolSeat.h"
#include "water/pools/PoolSeatPropDlg.h"
#include "water/pools/PoolStairs.h"
#include "water/pools/PoolStairsPropDlg.h"
#include "water/pools/PoolWall.h"
#include "water/pools/PoolWallPropDlg.h"
#include "water/pools/PoolWater.h"
#include "water/pools/PoolWaterPropDlg.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <optional>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The hosts of the fixture and the case bodies share these three: a case sets the keys, the hosts
// read them and fill in the warnings and the panel. SetUp clears them so that nothing carries over
// between cases.
unsigned g_poolToolKeys = 0;
std::vector<int> g_poolToolWarnings;
std::unique_ptr<PropDlg> g_poolToolPanel;

// A 240 x 480 rectangle, counter-clockwise in plan.
const std::vector<Vec3> kPoolToolRect{{0, 0, 0}, {0, 0, 480}, {240, 0, 480}, {240, 0, 0}};

// What one tool index is expected to give. The first case compares a newly made tool with it, and
// the refusal case uses its index and class.
struct PoolToolRow
{
    int index;
    int classId;
    int commandId;
    uint32_t pickFlags;
    int elevationMode; // 0: the pond, drawn as a region is
    // Id of the defaults row that holds the curve point type given to newly drawn points.
    int typeRow;
    // Compared for tools that derive from AddPoolShapeTool; the pond's value is not looked at.
    size_t pointsNeeded;
    // A function rather than a reference, so that the class table is initialized when a case asks
    // for it. The lambdas return std::ref because a plain return would deduce a PropList by value
    // and hand back a copy, and both the address checks and the row overrides need the table
    // itself.
    std::function<PropList&()> defaults;
    std::function<bool(const PropDlg*)> isPanel;
};

// Hides the panel type behind one signature so that panels of different classes fit in the same
// table. A null panel gives false, since dynamic_cast of null is null.
template <class Panel> std::function<bool(const PropDlg*)> PoolToolPanelIs()
{
    return [](const PropDlg* p) { return dynamic_cast<const Panel*>(p) != nullptr; };
}

// The tool table of the pool and pond tools, as the tools' table gives it.
std::vector<PoolToolRow> PoolToolRows()
{
    return {
        {56, Pond::kClassId, 1526, 0x10000, 0, 41, 3, [] { Pond::InitDefaultProps(); return std::ref(Pond::DefaultProps()); },
         PoolToolPanelIs<PondPropDlg>()},
        {48, Pool::kClassId, 1542, 0x20000, 2, 20, 3, [] { Pool::InitDefaultProps(); return std::ref(Pool::DefaultProps()); },
         PoolToolPanelIs<PoolPropDlg>()},
        {51, PoolDecking::kClassId, 1543, 0x10000, 1, 41, 3,
         [] { PoolDecking::InitDefaultProps(); return std::ref(PoolDecking::DefaultProps()); },
         PoolToolPanelIs<PoolDeckingPropDlg>()},
        {49, PoolSeat::kClassId, 1546, 0x20000, 2, 40, 3,
         [] { PoolSeat::InitDefaultProps(); return std::ref(PoolSeat::DefaultProps()); },
         PoolToolPanelIs<PoolSeatPropDlg>()},
        {50, PoolStairs::kClassId, 1545, 0x20000, 2, 43, 3,
         [] { PoolStairs::InitDefaultProps(); return std::ref(PoolStairs::DefaultProps()); },
         PoolToolPanelIs<PoolStairsPropDlg>()},
        {52, PoolWall::kClassId, 1544, 0x20000, 2, 29, 2,
         [] { PoolWall::InitDefaultProps(); return std::ref(PoolWall::DefaultProps()); },
         PoolToolPanelIs<PoolWallPropDlg>()},
        {53, PoolWater::kClassId, 1605, 0x40000, 3, 19, 3,
         [] { PoolWater::InitDefaultProps(); return std::ref(PoolWater::DefaultProps()); },
         PoolToolPanelIs<PoolWaterPropDlg>()},
    };
}

// Sets a defaults row for the case (null: takes it out) and puts the table back after it.
class PoolToolRowValue
{
public:
    // Copies the whole table before touching it, not just the one row, so that a row taken out or
    // added here is undone as well as a changed value.
    PoolToolRowValue(PropList& table, int id, const wchar_t* value) : m_table(table), m_saved(table)
    {
        if (!value) {
            // The remaining rows are gathered in a second list and assigned back, so the table is
            // not altered while it is being walked and stays the same object for code that holds
            // its address.
            PropList kept;
            for (const Prop& row : table)
                if (row.id != id)
                    kept.Set(row);
            table = kept;
        } else if (Prop* row = table.Find(id)) {
            // An existing row keeps its other fields; just the text changes.
            row->value = value;
        } else {
            table.Set(Prop(id, 0, value));
        }
    }
    // Each instance restores the table as it found it, including changes made by instances before
    // it. Several on one table must therefore end in reverse order, which local variables do, for
    // the original to come back.
    ~PoolToolRowValue() { m_table = m_saved; }

private:
    // Borrowed: the table has to outlive this object, because the destructor writes to it.
    PropList& m_table;
    PropList m_saved;
};

// The name of the last command on the undo stack.
std::wstring PoolToolLastCommand()
{
    // An empty stack has no last index, so the count is tested first and the name comes back
    // empty.
    const Cmd* last = App::CommandCount() > 0 ? App::GetCommand(App::CommandCount() - 1) : nullptr;
    return last ? last->Name() : std::wstring();
}

} // namespace

// Runs the cases on a newly reset scene with App's command stack. Three hosts replace the
// surroundings of the tools: one passes on commands and records warnings, one makes objects and
// reports keys, one catches the property panel.
class PoolTools : public ToolFixture
{
protected:
    // The program's undo stack; warning boxes are kept.
    struct Design : ToolFixture::Design
    {
        void DoCommand(std::unique_ptr<Cmd> command) override { App::DoCommand(std::move(command)); }
        int MessageBoxRes(int stringId, std::wstring_view argument, uint32_t type, WindowHandle owner) override
        {
            // The exact comparison takes plain warnings with a single OK button. A box with other
            // buttons or another icon needs a real answer and goes to the base fixture.
            if (type != (MB_OK | MB_ICONWARNING))
                return ToolFixture::Design::MessageBoxRes(stringId, argument, type, owner);
            g_poolToolWarnings.push_back(stringId);
            // The answer the single button would give, so the tool carries on without a window.
            return IDOK;
        }
    };
    // Objects made as the program makes them; the case's keys.
    struct Tools : TableToolHost
    {
        // True if a bit of the asked modifier is set, so a case can hold several keys at once by
        // combining their masks.
        bool KeyHeld(unsigned modifier) override { return (g_poolToolKeys & modifier) != 0; }
    };
    // The panel the tool shows is kept for the case to look at.
    struct Document : FakeDocumentHost
    {
        // Takes ownership, and a panel kept from an earlier activation is destroyed by the
        // assignment.
        void ShowPropertyPanel(std::unique_ptr<PropDlg> panel) override { g_poolToolPanel = std::move(panel); }
    };

    void SetUp() override
    {
        ToolFixture::SetUp();
        StringTable::LoadProgram("designer");
        m_scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        // The scene is made current before it is reset, and the commands are cleared after that,
        // so a case counts its own commands from zero.
        App::SetScene(m_scene);
        m_scene->ResetDesign();
        s_scene = m_scene;
        App::ClearCommands();
        g_poolToolKeys = 0;
        g_poolToolWarnings.clear();
        g_poolToolPanel.reset();
        UseHost(m_poolDesign);
        UseHost(m_poolTools);
        // Installs the document host for the length of the case; TearDown empties the optional to
        // take it out.
        m_documentScope.emplace(m_document);
    }
    void TearDown() override
    {
        // The panel and the commands go first, while the scene is still current and the hosts are
        // in place. The scene is unset last, after the base fixture has finished with it.
        g_poolToolPanel.reset();
        App::ClearCommands();
        // Ended by hand because member destructors run after TearDown, which would be too late for
        // the base teardown below.
        m_documentScope.reset();
        ToolFixture::TearDown();
        App::SetScene(nullptr);
    }

    std::vector<Object*> OfClass(int classId) const
    {
        // The pointers are borrowed from the scene and the list is a snapshot, so cases call this
        // again after an undo or a tool change instead of reusing an earlier result.
        std::vector<Object*> out;
        for (Object* o : m_scene->GetObjectList().UpdateOrder())
            if (o->ClassId() == classId)
                out.push_back(o);
        return out;
    }
    // The tool of the index made current, with the drawn points.
    AddShapeTool* Drawing(int index, const std::vector<Vec3>& points, int type = CurvePoint::Line)
    {
        // The tool is activated before it is fetched, as the points belong to the instance that is
        // current. If the activation is refused or the index is not a shape tool, the cast gives
        // null, which callers assert against.
        m_tools->SetTool(index, 0);
        auto* tool = dynamic_cast<AddShapeTool*>(m_tools->CurrentTool());
        if (!tool)
            return nullptr;
        tool->points = points;
        // The points are written straight in, without clicks, so the types have to be filled to
        // the same length: one for each point.
        tool->pointValues.assign(points.size(), type);
        return tool;
    }

    Scene* m_scene = nullptr;
    Design m_poolDesign;
    Tools m_poolTools;
    Document m_document;
    std::optional<ScopedHost<DocumentHost>> m_documentScope;
};

TEST_F(PoolTools, TheTableGivesEachToolItsClassCommandPicksRowAndPanel)
{
    for (const PoolToolRow& row : PoolToolRows()) {
        SCOPED_TRACE(row.index);
        // This instance belongs to the case and is not activated; the activation further down goes
        // through the tool manager.
        std::unique_ptr<Tool> made(MakeTool(row.index));
        auto* tool = dynamic_cast<AddShapeTool*>(made.get());
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(ToolCommandId(row.index), row.commandId);
        EXPECT_EQ(tool->GetPromptId(), row.commandId);
        EXPECT_EQ(tool->GetClassId(), row.classId);
        EXPECT_EQ(tool->GetPickFlags(), row.pickFlags);
        // Addresses are compared, not contents: the tool must read the class's own table, or the
        // row overrides below would not reach it.
        EXPECT_EQ(tool->GetDefaults(), &row.defaults());
        // Tools with traits are checked against them; the other branch accepts nothing but a
        // region tool.
        if (auto* pool = dynamic_cast<AddPoolShapeTool*>(tool)) {
            EXPECT_EQ(pool->GetTraits().elevationMode, row.elevationMode);
            EXPECT_EQ(pool->GetTraits().pointsNeeded, row.pointsNeeded);
        } else {
            EXPECT_NE(dynamic_cast<AddRegionTool*>(tool), nullptr) << "the pond is drawn as a region is";
        }
        // The point type row, and what a value no curve point has reads as.
        for (const auto& [text, type] : std::vector<std::pair<std::wstring, int>>{
                 {L"2", 2}, {L"3", 3}, {L"0", 0}, {L"7", 0}, {L"-1", 0}, {L"spline", 0}, {L"", 0}}) {
            // The table is initialized before the override is put in, and the old row returns at
            // the end of each pass. Thus "2" and "3" read as themselves, while "7", "-1" and
            // "spline" read as 0.
            PoolToolRowValue value(row.defaults(), row.typeRow, text.c_str());
            EXPECT_EQ(tool->GetPointValue(), type) << std::string(text.begin(), text.end());
        }

        // Current: the defaults panel on the class table.
        m_tools->SetTool(row.index, 0);
        ASSERT_EQ(m_tools->GetCurrentTool(), row.index);
        ASSERT_TRUE(g_poolToolPanel);
        EXPECT_TRUE(row.isPanel(g_poolToolPanel.get()));
        EXPECT_TRUE(g_poolToolPanel->IsDefaults());
        EXPECT_EQ(g_poolToolPanel->Rows(), &row.defaults());
        EXPECT_EQ(g_poolToolPanel->ClassIdShown(), row.classId);
        // Leaving the tool and dropping the panel keeps the next row honest: its panel check
        // cannot pass on the panel of this one.
        m_tools->SetTool(ToolMgr::kSelectTool, 0);
        g_poolToolPanel.reset();
    }

    std::unique_ptr<Tool> accessory(MakeTool(55));
    // The accessory tool places a single object instead of drawing an outline, so it has its own
    // checks outside the table.
    auto* place = dynamic_cast<AddPoolAccessoryTool*>(accessory.get());
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->GetPromptId(), 1548);
    EXPECT_EQ(ToolCommandId(55), 1548);
    EXPECT_EQ(place->GetClassId(), PoolAccessory::kClassId);
    m_tools->SetTool(55, 0);
    ASSERT_EQ(m_tools->GetCurrentTool(), 55);
    EXPECT_NE(dynamic_cast<PoolAccessoryPropDlg*>(g_poolToolPanel.get()), nullptr);
    ASSERT_TRUE(g_poolToolPanel);
    EXPECT_EQ(g_poolToolPanel->ClassIdShown(), PoolAccessory::kClassId);

    // Line breaks split the text into name, short help and prompt, and the $ tokens are still
    // unexpanded in what LoadStr returns.
    EXPECT_EQ(LoadStr(1526), L"Pond\nAdd a Pond\nAdd Pond $BAR $LCLICK to draw pond $BAR $RCLICK when done $BAR $BACK "
                          L"to undo last point $BAR hold $SHIFT for 45° constraint $BAR $F1");
    EXPECT_EQ(LoadStr(1545), L"Pool Stairs\nAdd Pool Stairs\nAdd Pool Stairs $BAR $LCLICK to draw top step $BAR $RCLICK "
                          L"when done $BAR $BACK to undo last point $BAR hold $SHIFT for 45° constraint $BAR $F1");
}

TEST_F(PoolTools, AHiddenOrLockedClassOrLayerStartsNoTool)
{
    struct Case
    {
        // The class filter and the layer are varied one at a time: a filter of 0 still lists the
        // class but blocks nothing, which leaves the layer to cause the refusal.
        uint32_t filter;
        bool layerHidden, layerLocked;
        int warning;
    } cases[] = {
        {CreateTool::kFilterLocked, false, false, 7071},
        {CreateTool::kFilterHidden, false, false, 7070},
        {0, false, true, 7069},
        {0, true, false, 7068},
    };
    const int site = m_scene->layers.AddLayer(L"Site");
    m_scene->layers.current = site;
    for (const PoolToolRow& row : PoolToolRows())
        for (const Case& c : cases) {
            // Cleared for each combination, so the comparison below proves exactly one warning for
            // this activation.
            g_poolToolWarnings.clear();
            g_poolToolPanel.reset();
            // A filter entry packs the class id and the hidden or locked flag into one number.
            m_scene->GetObjectList().Filters() = {uint32_t(row.classId) | c.filter};
            // Both layer flags are written each time, so that a flag from the previous case does
            // not linger.
            m_scene->layers.layers[site].hidden = c.layerHidden;
            m_scene->layers.layers[site].locked = c.layerLocked;
            m_tools->SetTool(row.index, 0);
            // A refused tool leaves the select tool current.
            EXPECT_EQ(m_tools->GetCurrentTool(), ToolMgr::kSelectTool) << row.index;
            EXPECT_EQ(g_poolToolWarnings, std::vector<int>{c.warning}) << row.index;
            EXPECT_FALSE(g_poolToolPanel) << row.index;
        }
}

TEST_F(PoolTools, TwoPointsMakeAWallButNoPool)
{
    AddShapeTool* pool = Drawing(AddPoolTool::kToolIndex, {{0, 0, 0}, {240, 0, 0}});
    ASSERT_NE(pool, nullptr);
    // The pool needs three points. Two are not enough, so finishing adds no command and both the
    // points and the tool stay.
    pool->FinishOutline(false);
    EXPECT_EQ(pool->points.size(), 2u) << "the points stay for more clicks";
    EXPECT_EQ(App::CommandCount(), 0);
    EXPECT_EQ(m_tools->GetCurrentTool(), AddPoolTool::kToolIndex);

    // The class's default wall height is 36.
    AddShapeTool* wall = Drawing(AddPoolWallTool::kToolIndex, {{0, 0, 0}, {240, 0, 0}});
    ASSERT_NE(wall, nullptr);
    wall->FinishOutline(false);
    EXPECT_TRUE(wall->points.empty());
    // The count is exactly 1 because the pool attempt before it left the stack empty.
    ASSERT_EQ(App::CommandCount(), 1);
    EXPECT_EQ(PoolToolLastCommand(), L"Pool Wall");
    const std::vector<Object*> walls = OfClass(PoolWall::kClassId);
    ASSERT_EQ(walls.size(), 1u);
    const Shape* outline = walls[0]->GetShape();
    ASSERT_EQ(outline->curves.size(), 1u);
    // A wall is an open path, so its two ends are not joined by a return edge.
    EXPECT_FALSE(outline->curves[0]->closed);
    ASSERT_EQ(outline->curves[0]->points.size(), 2u);
    for (const CurvePoint& p : outline->curves[0]->points) {
        EXPECT_EQ(p.data[0], 1.0f);
        EXPECT_EQ(p.data[1], 36.0f);
        EXPECT_EQ(p.data[4], 1.0f);
    }
}

TEST_F(PoolTools, ADrawnPoolHasCopedEdgesItsBoundsAndADepthLineAtTheDefaultDepth)
{
    Pool::InitDefaultProps();
    struct Case
    {
        const wchar_t* depth; // null: the row is missing
        float floor;
    } cases[] = {{L"36", 36}, {nullptr, 0}, {L"nan", 0}, {L"inf", 0}, {L"-inf", 0}};
    for (const Case& c : cases) {
        // A null depth cannot be turned into a string, hence the separate word. The others are
        // plain ASCII, so narrowing them character by character loses nothing.
        SCOPED_TRACE(c.depth ? std::string(c.depth, c.depth + std::wcslen(c.depth)) : "missing");
        {
            // The inner block puts the row back as soon as the pool is made, so the checks below
            // see what the pool kept rather than what the table says.
            PoolToolRowValue depth(Pool::DefaultProps(), 118, c.depth);
            AddShapeTool* tool = Drawing(AddPoolTool::kToolIndex, kPoolToolRect, CurvePoint::Line);
            ASSERT_NE(tool, nullptr);
            tool->FinishOutline(true);
        }
        const std::vector<Object*> pools = OfClass(Pool::kClassId);
        ASSERT_EQ(pools.size(), 1u);
        // The cast relies on OfClass having matched the class id.
        auto* pool = static_cast<Pool*>(pools[0]);
        const Shape& outline = pool->Outline();
        ASSERT_EQ(outline.curves.size(), 1u);
        EXPECT_TRUE(outline.curves[0]->closed);
        ASSERT_EQ(outline.curves[0]->points.size(), 4u);
        for (const CurvePoint& p : outline.curves[0]->points)
            EXPECT_EQ(p.data[1], 1.0f);
        EXPECT_NEAR(pool->bounds.minX, 0, 1e-3f);
        EXPECT_NEAR(pool->bounds.maxX, 240, 1e-3f);
        EXPECT_NEAR(pool->bounds.minZ, 0, 1e-3f);
        EXPECT_NEAR(pool->bounds.maxZ, 480, 1e-3f);
        // The depth line runs across the middle of the bounds, both points at the floor depth.
        const Shape& depth = pool->DepthProfile();
        ASSERT_EQ(depth.curves.size(), 1u);
        const std::vector<CurvePoint>& line = depth.curves[0]->points;
        ASSERT_EQ(line.size(), 2u);
        EXPECT_FALSE(depth.curves[0]->closed);
        for (const CurvePoint& p : line) {
            EXPECT_EQ(p.type, CurvePoint::Spline);
            // Half of the rectangle's 480 depth in z, (0 + 480) / 2.
            EXPECT_NEAR(p.position.z, 240, 1e-3f);
            EXPECT_TRUE(std::isfinite(p.data[0]));
            // "36" gives 36. A missing row and the texts "nan", "inf" and "-inf", which C number
            // parsing accepts, all have to end as 0.
            EXPECT_EQ(p.data[0], c.floor);
        }
        // The line may run in either direction along x, so the smaller and larger ends are
        // compared instead of the first and second.
        EXPECT_NEAR(std::fmin(line[0].position.x, line[1].position.x), 0, 1e-3f);
        EXPECT_NEAR(std::fmax(line[0].position.x, line[1].position.x), 240, 1e-3f);
        // One undo takes it out again.
        App::UndoCommand();
        EXPECT_TRUE(OfClass(Pool::kClassId).empty());
        // Drops the undone command too, so the next depth starts from an empty stack and finds a
        // single pool.
        App::ClearCommands();
    }
}

TEST_F(PoolTools, EachPondPointTakesTheTypeOfItsClickAndEveryEdgeStartsWithRocks)
{
    Pond::InitDefaultProps();
    m_tools->SetTool(AddPondTool::kToolIndex, 0);
    auto* tool = dynamic_cast<AddPondTool*>(m_tools->CurrentTool());
    ASSERT_NE(tool, nullptr);
    Plan({120, 0, 240}, 1000);
    const wchar_t* types[] = {L"1", L"0", L"7", L"2"};
    for (size_t i = 0; i < kPoolToolRect.size(); ++i) {
        // The override lasts for one click, so the tool must read the row at each AddPoint and not
        // once at activation.
        PoolToolRowValue type(Pond::DefaultProps(), 41, types[i]);
        tool->cursorPoint = kPoolToolRect[i];
        tool->AddPoint(false);
    }
    // "7" is not a point type and is stored as 0, which makes the third entry equal to the second.
    ASSERT_EQ(tool->pointValues, (std::vector<int>{1, 0, 0, 2}));
    tool->FinishOutline(false);
    // Without Ctrl a finished pond returns to the select tool; the decking case shows the
    // opposite.
    EXPECT_EQ(m_tools->GetCurrentTool(), ToolMgr::kSelectTool);
    const std::vector<Object*> ponds = OfClass(Pond::kClassId);
    ASSERT_EQ(ponds.size(), 1u);
    EXPECT_EQ(PoolToolLastCommand(), L"Pond");
    const Shape* outline = ponds[0]->GetShape();
    ASSERT_EQ(outline->curves.size(), 1u);
    ASSERT_EQ(outline->curves[0]->points.size(), 4u);
    std::vector<int> kept;
    for (const CurvePoint& p : outline->curves[0]->points) {
        kept.push_back(p.type);
        EXPECT_EQ(p.data[0], 1.0f) << "rocks";
    }
    // The outline may keep its points in another order than they were drawn, so the types are
    // compared as a sorted set: 1, 0, 0, 2 becomes 0, 0, 1, 2.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<int>{0, 0, 1, 2}));
    App::UndoCommand();
    EXPECT_TRUE(OfClass(Pond::kClassId).empty());
}

TEST_F(PoolTools, DeckingIsCopedWithCornersAndCtrlKeepsTheTool)
{
    // Set before the tool is used and held for the whole case, so the parts drawn later keep their
    // tools as well.
    g_poolToolKeys = MK_CONTROL;
    AddShapeTool* tool = Drawing(AddPoolDeckingTool::kToolIndex, kPoolToolRect);
    ASSERT_NE(tool, nullptr);
    tool->FinishOutline(true);
    EXPECT_EQ(m_tools->GetCurrentTool(), AddPoolDeckingTool::kToolIndex);
    const std::vector<Object*> deckings = OfClass(PoolDecking::kClassId);
    ASSERT_EQ(deckings.size(), 1u);
    const Shape* outline = deckings[0]->GetShape();
    ASSERT_FALSE(outline->curves.empty());
    ASSERT_EQ(outline->curves[0]->points.size(), 4u);
    for (const CurvePoint& p : outline->curves[0]->points) {
        EXPECT_EQ(p.data[0], 1.0f) << "coping";
        EXPECT_EQ(p.data[1], 1.0f) << "corner";
    }
    // Seat, stairs and stand-alone water: one object each, three points needed.
    for (const auto& [index, classId] :
         std::vector<std::pair<int, int>>{{49, PoolSeat::kClassId}, {50, PoolStairs::kClassId}, {53, PoolWater::kClassId}}) {
        // One point short of the three needed, so the first finish must make nothing.
        AddShapeTool* part = Drawing(index, {{60, 0, 60}, {180, 0, 60}});
        ASSERT_NE(part, nullptr);
        part->FinishOutline(false);
        EXPECT_TRUE(OfClass(classId).empty()) << index;
        // The same tool goes on with a third point; the point and its type are added together to
        // keep the two lists equal in length.
        part->points.push_back({120, 0, 180});
        part->pointValues.push_back(0);
        part->FinishOutline(false);
        EXPECT_EQ(OfClass(classId).size(), 1u) << index;
        EXPECT_EQ(OfClass(classId)[0]->GetShape()->curves[0]->points.size(), 3u) << index;
    }
}

TEST_F(PoolTools, TheAccessoryPreviewIsMadeOncePerActivationAndPlacedWithoutSnapAsTheRowsSay)
{
    PoolAccessory::InitDefaultProps();
    PropList& table = PoolAccessory::DefaultProps();
    PoolToolRowValue model(table, 13, L"");
    PoolToolRowValue elevation(table, 16, L"14.5");
    // Asks for alignment on purpose: the preview must stay unaligned, which shows that the row has
    // no effect.
    PoolToolRowValue align(table, 15, L"1");
    m_tools->SetTool(AddPoolAccessoryTool::kToolIndex, 0);
    auto* tool = dynamic_cast<AddPoolAccessoryTool*>(m_tools->CurrentTool());
    ASSERT_NE(tool, nullptr);
    // The preview is a real object in the scene from this call on, so it is counted by OfClass.
    tool->CreatePreview({100, 0, 200});
    Accessory* preview = tool->preview;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(OfClass(PoolAccessory::kClassId).size(), 1u);
    // A different position, yet the same object has to come back; a second one would be left
    // behind in the scene.
    tool->CreatePreview({300, 0, 50});
    EXPECT_EQ(tool->preview, preview) << "one preview per activation";
    // Moves the existing preview and reads the defaults again, which is why a changed elevation
    // row takes effect on the next call.
    tool->PlacePreview({300, 0, 50});
    EXPECT_EQ(OfClass(PoolAccessory::kClassId).size(), 1u);
    EXPECT_EQ(tool->preview, preview);
    EXPECT_NEAR(preview->pos.x, 300, 1e-4f);
    EXPECT_NEAR(preview->pos.z, 50, 1e-4f);
    EXPECT_EQ(preview->angles.x, 0.0f);
    EXPECT_EQ(preview->angles.y, 0.0f);
    EXPECT_EQ(preview->angles.z, 0.0f);
    EXPECT_NEAR(preview->elevation, 14.5f, 1e-5f);
    EXPECT_FALSE(preview->alignToTerrain) << "row 15 is not read";
    EXPECT_FALSE(preview->snapToSurf);
    {
        PoolToolRowValue bad(table, 16, L"nan");
        tool->PlacePreview({300, 0, 50});
        // A value that is not a finite number falls back to 0 instead of keeping the earlier 14.5.
        EXPECT_EQ(preview->elevation, 0.0f);
    }
    // The preview pointer must not be used after this, as the object leaves the scene.
    m_tools->SetTool(ToolMgr::kSelectTool, 0);
    EXPECT_TRUE(OfClass(PoolAccessory::kClassId).empty()) << "the preview leaves with the tool";
}
