// The property panel over real objects of the object table: the merge of a selection, edits as
// undoable property changes (a drag as one step), objects deleted while shown, the width drag's
// snap, the multi-class panel, and the rows on the screen.
#include "app/App.h"
#include "document/Scene.h"
#include "document/SetPropCmd.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "objects/ObjectMaterial.h"
#include "objects/ViewMaterial.h"
#include "objects/properties/PropList.h"
#include "ui/MultiPropDlg.h"
#include "ui/PropDlg.h"
#include "ui/ShapePropDlg.h"
#include "ui/Tabbar.h"
#include "ui/UITabbar.h"
#include "ui/UIToggle.h"
#include "ui/UICheckbox.h"
#include "ui/UIFloat.h"
#include "ui/UISlider.h"
#include "ui/UIStatic.h"
#include "ui/UITitle.h"
#include "ui/tests/PanelDesignHost.h"
#include "ui/tests/UiTestHost.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// An object of the table with a title, a group, a number, a check box and a plant-name row; it
// counts its edits and remembers the undo data it is handed back.
class RowObject : public Object
{
public:
    explicit RowObject(std::wstring name = L"Abc") : Object(App::AllocHandle()), name(std::move(name))
    {
        App::AdoptControl(this);
    }
    void GetProps(PropList& props) const override
    {
        props.Set(Prop(1, 0, L"Row Object"));
        props.Set(Prop(2, L"Size", 1, L"", L"", L"", 0, 0));
        props.Set(Prop(3, L"" + name, 3, L"Name", L"", L"", 0, 0));
        props.Set(Prop::MakeFloat(4, 0, width, 2, 0, 100, L"Width"));
        props.Set(Prop::MakeChoice(5, visible, L"Visible"));
        props.Set(Prop(6, plants, 19, L"", L"", L"", 0, 0));
        props.Set(Prop(7, height, 4, L"0,2,0,100,0,100,Height", L"1", L"", 0, 0));
        // A read-only value whose field the object colours by the scheme shown, as a pool's area
        // is: 0xFFDAA8, 0x8D6837 while the dark scheme is.
        if (schemeArea) {
            const bool dark = GetUiTheme() && GetUiTheme()->themeIndex == 2;
            props.Set(Prop(8, L"12 sq ft", 2, L"Area", std::to_wstring(dark ? 0x8D6837u : 0xFFDAA8u), L"", 0, 0));
        }
    }
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override
    {
        handedBack = undo ? *undo : PropUndoData{};
        gotUndo = undo != nullptr;
        switch (id) {
        case 3: name = value; break;
        case 4: width = std::wcstof(value.c_str(), nullptr); break;
        case 5: visible = std::wcstol(value.c_str(), nullptr, 10); break;
        case 6: plants = value; break;
        case 7: height = value; break;
        default: break;
        }
    }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override
    {
        PropList rows;
        GetProps(rows);
        value = rows.ValueOf(id);
        if (undo && giveUndo)
            *undo = {{}, {7, 8}};
    }
    void BeginEdit() override
    {
        ++begins;
        Object::BeginEdit();
    }
    int EndEdit() override
    {
        ++ends;
        return Object::EndEdit();
    }

    std::wstring name;
    float width = 2;
    int visible = 1;
    std::wstring plants = L"Oak\nElm";
    std::wstring height = L"5";
    bool giveUndo = false;
    bool schemeArea = false;
    PropUndoData handedBack;
    bool gotUndo = false;
    int begins = 0;
    int ends = 0;
};

class PropDlgTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        App::ClearCommands();
    }
    void TearDown() override
    {
        panel.reset();
        App::ClearCommands();
        for (RowObject* object : objects)
            if (Object::FromHandle(object->Handle()) == object)
                App::DestroyControl(object);
        App::SetScene(nullptr);
        UiTest::TearDown();
    }
    // A design for the cases that switch edit-points mode.
    Scene* OpenDesign()
    {
        auto* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->ResetDesign();
        return scene;
    }
    RowObject* Make(std::wstring name = L"Abc")
    {
        objects.push_back(new RowObject(std::move(name)));
        return objects.back();
    }
    void Show(std::vector<Object*> selection)
    {
        panel = std::make_unique<PropDlg>();
        panel->InitForSelection(selection);
        panel->Create(host.get());
        panel->MoveWindow({0, 0, 300, 360});
        panel->ShowWindow(true);
        panel->Refresh();
        panel->Layout();
    }
    std::wstring Shown(int id) const { return panel->Rows()->ValueOf(id); }

    PanelDesignHost design;
    ScopedHost<DesignHost> guard{design};
    std::vector<RowObject*> objects;
    std::unique_ptr<PropDlg> panel;
};

} // namespace

TEST_F(PropDlgTest, MergesTheSelectionRowByRow)
{
    RowObject* a = Make(L"Abc");
    RowObject* b = Make(L"abc");
    a->height = Prop::kNoSel;
    b->height = L"5";
    a->width = -9999999.0f;  // "(NOSEL)" on both: nothing to show
    b->width = -9999999.0f;
    a->plants = L"a\nb";
    b->plants = L"A\nc";
    b->visible = 0;
    Show({a, b});
    EXPECT_EQ(Shown(3), L"Abc");  // letter case alone is no difference
    EXPECT_EQ(Shown(7), L"5");    // the row one object has no value for takes the other's
    EXPECT_EQ(Shown(4), L"");
    EXPECT_EQ(Shown(6), L"a\n");
    EXPECT_EQ(Shown(5), L"");      // values that really differ show nothing
    auto* box = dynamic_cast<UICheckbox*>(panel->FindControl(5));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->box.state, 2);
    EXPECT_EQ(panel->ClassIdShown(), a->ClassId());

    b->plants = L"a";
    panel->SetSelection({a, b});
    EXPECT_EQ(Shown(6), L"");
}

TEST_F(PropDlgTest, ADragIsOneUndoStepAndAnEditRunsOncePerObject)
{
    RowObject* a = Make();
    RowObject* b = Make();
    a->width = 2;
    b->width = 3;
    Show({a, b});
    panel->OnControl(4, L"10", false);
    EXPECT_FLOAT_EQ(a->width, 10);  // live, without an undo step
    EXPECT_FLOAT_EQ(b->width, 10);
    EXPECT_EQ(App::CommandCount(), 0);
    panel->OnControl(4, L"20", false);
    panel->OnControl(4, L"30", false);
    panel->OnControl(4, L"40", true);
    EXPECT_FLOAT_EQ(a->width, 40);
    EXPECT_FLOAT_EQ(b->width, 40);
    ASSERT_EQ(App::CommandCount(), 1);
    EXPECT_EQ(App::GetCommand(0)->Name(), L"Property Change");
    for (RowObject* object : {a, b}) {
        EXPECT_EQ(object->begins, 1);
        EXPECT_EQ(object->ends, 1);
        EXPECT_EQ(object->GetEditDepth(), 0);
    }
    App::UndoCommand();
    EXPECT_FLOAT_EQ(a->width, 2);  // from before the drag, not an intermediate value
    EXPECT_FLOAT_EQ(b->width, 3);
    App::RedoCommand();
    EXPECT_FLOAT_EQ(a->width, 40);

    // The text the row already has, with nothing pending, makes no command; a typed value is
    // one final change and one step without an edit bracket.
    panel->OnControl(3, L"Abc", true);
    EXPECT_EQ(App::CommandCount(), 1);
    panel->OnControl(3, L"Deck", true);
    EXPECT_EQ(App::CommandCount(), 2);
    EXPECT_EQ(a->name, L"Deck");
    EXPECT_EQ(a->begins, 1);
}

TEST_F(PropDlgTest, ADefaultsPanelOnlyChangesItsRow)
{
    PropList defaults;
    RowObject* a = Make();
    a->GetProps(defaults);
    panel = std::make_unique<PropDlg>();
    panel->InitForDefaults(&defaults, 42);
    panel->Create(host.get());
    panel->OnControl(4, L"9", false);
    panel->OnControl(4, L"12", true);
    EXPECT_EQ(defaults.ValueOf(4), L"12");
    EXPECT_EQ(App::CommandCount(), 0);
    EXPECT_FLOAT_EQ(a->width, 2);
    EXPECT_EQ(a->begins, 0);
    EXPECT_EQ(panel->ClassIdShown(), 42);
}

TEST_F(PropDlgTest, ObjectsDeletedWhileShownDropOut)
{
    RowObject* a = Make();
    RowObject* b = Make();
    Show({a, b});
    panel->OnControl(4, L"10", false);
    App::DestroyControl(a);
    panel->OnControl(4, L"11", false);
    panel->OnControl(4, L"12", true);
    EXPECT_FLOAT_EQ(b->width, 12);
    EXPECT_EQ(b->ends, 1);
    ASSERT_EQ(App::CommandCount(), 1);
    App::UndoCommand();
    EXPECT_FLOAT_EQ(b->width, 2);
    ASSERT_EQ(panel->Selection().size(), 1u);
    panel->SetSelection({b});
    EXPECT_EQ(Shown(4), L"2.000000");
}

TEST_F(PropDlgTest, APanelReplacedMidDragFinishesItsChangeFirst)
{
    RowObject* a = Make();
    Show({a});
    panel->OnControl(4, L"10", false);
    panel.reset();
    ASSERT_EQ(App::CommandCount(), 1);
    EXPECT_EQ(a->ends, 1);
    EXPECT_EQ(a->GetEditDepth(), 0);
    App::UndoCommand();
    EXPECT_FLOAT_EQ(a->width, 2);

    // Another selection mid-drag: the change stays with the objects it started on.
    RowObject* b = Make();
    Show({a});
    panel->OnControl(4, L"20", false);
    panel->SetSelection({b});
    EXPECT_EQ(App::CommandCount(), 1);  // the undone step was dropped for the new one
    EXPECT_FLOAT_EQ(a->width, 20);
    EXPECT_FLOAT_EQ(b->width, 2);
    EXPECT_EQ(a->ends, 2);
}

TEST_F(PropDlgTest, UndoDataGoesBackOnlyToObjectsThatHandedItOut)
{
    RowObject* a = Make();
    RowObject* b = Make();
    a->giveUndo = true;
    Show({a, b});
    panel->OnControl(3, L"New", true);
    EXPECT_FALSE(a->gotUndo);  // Do hands out none
    App::UndoCommand();
    EXPECT_TRUE(a->gotUndo);
    EXPECT_EQ(a->handedBack, (PropUndoData{{}, {7, 8}}));
    EXPECT_FALSE(b->gotUndo);
    EXPECT_EQ(a->name, L"Abc");
}

TEST_F(PropDlgTest, TheEdgeDragSnapsToTheDefaultWidth)
{
    // Unit 8, bar 16: the default is 220 * 8 / 4 - 16 = 424 pixels.
    struct Case
    {
        int dpi, startWidth, moveLeft, expected;
    } cases[] = {
        {96, 400, 1, 424},   // 23 px away: snapped
        {96, 400, 0, 400},   // 24 px away: left alone
        {96, 448, -1, 424},  // 23 px the other side
        {96, 448, 0, 448},
        {144, 388, 1, 424},  // 35 px at 144 DPI
        {144, 388, 0, 388},
        {96, 10, -500, 4},   // clamped to 10 quarter units less the bar
        {96, 1990, 500, 1984},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PropDlg::DragWidth(c.startWidth, 100, 100 - c.moveLeft, 8, 16, c.dpi), c.expected)
            << c.dpi << " " << c.startWidth;
}

TEST_F(PropDlgTest, SeveralClassesShowOnlyTheirTitle)
{
    panel = std::make_unique<MultiPropDlg>();
    panel->Create(host.get());
    ASSERT_EQ(panel->children.size(), 1u);
    auto* title = dynamic_cast<UITitle*>(panel->children[0]);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->id, 0);
    EXPECT_TRUE(panel->IsMultiTypes());
    EXPECT_EQ(title->GetWindowText(), L"Multiple Types Selected");
}

TEST_F(PropDlgTest, TheRowsReachTheScreenAndAWheelScrollsThem)
{
    std::vector<Object*> selection;
    for (int i = 0; i < 2; ++i)
        selection.push_back(Make());
    Show(selection);
    panel->UpdateWindow();
    auto* width = dynamic_cast<UIFloat*>(panel->FindControl(4));
    ASSERT_NE(width, nullptr);
    EXPECT_TRUE(width->IsWindowVisible());
    const Rect r = width->GetWindowRect();
    const Rect p = panel->GetWindowRect();
    EXPECT_GE(r.left, p.left);
    EXPECT_LE(r.right, p.right);
    const PixelStats stats = Stats(panel->Grab());
    EXPECT_GT(stats.dark, 50);  // the captions' text

    // Short of room the panel scrolls; a wheel outside it does nothing.
    panel->MoveWindow({0, 0, 300, 60});
    panel->Layout();
    ASSERT_GT(panel->ScrollMaximum(), 0);
    input->MoveTo(panel.get(), {100, 30});
    EXPECT_TRUE(panel->ScrollByWheel(-1));
    EXPECT_EQ(panel->ScrollPosition(), std::min(panel->ScrollMaximum(), 12 * BaseUnitY() / 8));
    input->MoveTo(host.get(), {390, 390});
    EXPECT_FALSE(panel->ScrollByWheel(1));
}

namespace {
// Rows of an outline class: a shape-edit toggle, the curve-type row and the curve commands.
PropList ShapeRows()
{
    PropList rows;
    rows.Set(Prop(1, 0, L"Path"));
    rows.Set(Prop(2, L"Shape", 1, L"", L"", L"", 0, 0));
    rows.Set(Prop(19, L"Edit Points", 11, L"0,2", L"", L"", 0, 0));
    rows.Set(Prop(21, L"0", 23, L"Point Type", L"1,1", L"", 0, 0));
    rows.Set(Prop(22, L"1,1", 29, L"", L"", L"", 0, 0));
    return rows;
}
} // namespace

TEST_F(PropDlgTest, ShapePanelsOfferTheCurveTypeByMode)
{
    Scene* scene = OpenDesign();

    PropList defaults = ShapeRows();
    auto shape = std::make_unique<ShapePropDlg>();
    shape->InitForDefaults(&defaults, 7, -1, -1, 19, 21, 22);
    shape->Create(host.get());
    EXPECT_FALSE(shape->FindControl(21)->hidden);
    EXPECT_TRUE(shape->FindControl(22)->hidden);
    EXPECT_FALSE(shape->FindControl(19)->IsEnabled());
    shape.reset();

    // A selection hides the type until the toggle switches edit-points mode on.
    class ShapeObject : public RowObject
    {
    public:
        void GetProps(PropList& props) const override { props = ShapeRows(); }
    };
    auto* a = new ShapeObject;
    objects.push_back(a);
    shape = std::make_unique<ShapePropDlg>();
    shape->InitForSelection({a}, -1, -1, 19, 21, 22);
    shape->Create(host.get());
    EXPECT_TRUE(shape->FindControl(21)->hidden);
    EXPECT_TRUE(shape->FindControl(19)->IsEnabled());
    shape->OnControlChanged(19);
    EXPECT_TRUE(scene->editPointsMode);
    EXPECT_FALSE(shape->FindControl(21)->hidden);
    EXPECT_FALSE(shape->FindControl(22)->hidden);
    EXPECT_EQ(dynamic_cast<UIToggle*>(shape->FindControl(19))->state, 1);
    shape->OnControlChanged(19);
    EXPECT_FALSE(scene->editPointsMode);
    EXPECT_TRUE(shape->FindControl(21)->hidden);
    EXPECT_EQ(dynamic_cast<UIToggle*>(shape->FindControl(19))->state, 0);
}

// A shape panel over a class with a view material (base 30) and an object material (base 60):
// the default render settings fold the render values away, the custom-view box and the tabs
// choose the plan or the perspective rows, and neither reaches the shape-edit toggle.
TEST_F(PropDlgTest, MaterialPartsShowTheRowsTheirBoxesAndTabsChoose)
{
    Scene* scene = OpenDesign();
    ViewMaterial view;
    view.SetBaseId(30);
    view.material3D.RowFlags = view.planMaterial.RowFlags = 3;
    ObjectMaterial material;
    material.baseId = 60;
    material.RowFlags = 3;
    PropList rows = ShapeRows();
    view.GetProps(rows);
    material.GetProps(rows);

    auto shape = std::make_unique<ShapePropDlg>();
    shape->InitForDefaults(&rows, 7, 30, 60, 19, 21, 22);
    shape->Create(host.get());
    ASSERT_NE(shape->ViewMaterialPanel(), nullptr);
    ASSERT_NE(shape->ObjectMaterialPanel(), nullptr);
    auto hidden = [&](int id) { return shape->FindControl(id)->hidden; };
    // Default render: Metallic, Smoothness and Glow are folded away.
    for (int id = 60; id <= 65; ++id)
        EXPECT_FALSE(hidden(id)) << id;
    for (int id = 66; id <= 68; ++id)
        EXPECT_TRUE(hidden(id)) << id;
    shape->FindControl(65)->SetText(L"0", true, true);
    shape->OnControlChanged(65);
    for (int id = 66; id <= 68; ++id)
        EXPECT_FALSE(hidden(id)) << id;

    // No custom view: no tabs, the perspective rows (less the folded render values), no plan rows.
    EXPECT_TRUE(hidden(31));
    for (int id = 32; id <= 37; ++id)
        EXPECT_FALSE(hidden(id)) << id;
    for (int id = 38; id <= 51; ++id)
        EXPECT_TRUE(hidden(id)) << id;

    // A custom view shows the tabs; outside the plan view the perspective tab is chosen.
    shape->FindControl(30)->SetText(L"1", true, true);
    shape->OnControlChanged(30);
    EXPECT_FALSE(hidden(31));
    EXPECT_FALSE(hidden(32));
    EXPECT_TRUE(hidden(41));
    // The plan tab: plan rows, transparency and line style; the perspective rows go.
    auto* bar = dynamic_cast<UITabbar*>(shape->FindControl(31));
    ASSERT_NE(bar, nullptr);
    bar->tabs->SelectTab(bar->tabs->Tabs()[0].command);
    shape->OnControlChanged(31);
    for (int id = 41; id <= 46; ++id)
        EXPECT_FALSE(hidden(id)) << id;
    EXPECT_FALSE(hidden(50));
    EXPECT_FALSE(hidden(51));
    for (int id = 32; id <= 40; ++id)
        EXPECT_TRUE(hidden(id)) << id;
    EXPECT_FALSE(scene->editPointsMode);
}

TEST_F(PropDlgTest, AValueFieldColouredByTheSchemeTakesTheNewOnesWhileShown)
{
    const struct
    {
        int from, to;
        Color field;
    } cases[] = {{0, 2, 0x8D6837}, {2, 1, 0xFFDAA8}, {1, 2, 0x8D6837}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        LoadUiTheme(c.from, false);
        RowObject* object = Make();
        object->schemeArea = true;
        Show({object});
        auto* area = dynamic_cast<UIStatic*>(panel->FindControl(8));
        ASSERT_NE(area, nullptr);
        EXPECT_NE(area->value.backColor, c.field);
        LoadUiTheme(c.to, false);
        EXPECT_EQ(area->value.backColor, c.field);
        panel.reset();
    }
}
