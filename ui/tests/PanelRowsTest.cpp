// Panel rows: the group, buttons, check boxes, dividers, numbers and colours, and the one
// function that makes a property row's control by its type.
#include "app/App.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "objects/properties/Prop.h"
#include "render/RText.h"
#include "ui/PropRow.h"
#include "ui/UIButton.h"
#include "ui/UICheckbox.h"
#include "ui/UICornerType.h"
#include "ui/UICurveCmds.h"
#include "ui/UICurveType.h"
#include "ui/UIFontListBox.h"
#include "ui/UIFontStyle.h"
#include "ui/UIColor.h"
#include "ui/UIDivider.h"
#include "ui/UIFloat.h"
#include "ui/UIFloatEdit.h"
#include "ui/UIGroup.h"
#include "ui/UILineStyle.h"
#include "ui/UITriCheck.h"
#include "ui/UIListBox.h"
#include "ui/UIListBoxString.h"
#include "ui/UIPlantNames.h"
#include "ui/UIRText.h"
#include "ui/UIRoamCam.h"
#include "ui/UIShapeOptions.h"
#include "ui/UIStatic.h"
#include "ui/UIString.h"
#include "ui/UIStringEdit.h"
#include "ui/Tabbar.h"
#include "ui/UITabbar.h"
#include "ui/UIText.h"
#include "ui/UITextAlign.h"
#include "ui/UITitle.h"
#include "ui/ObjectComboBox.h"
#include "platform/draw/DrawContext.h"
#include "ui/TextureOptionsButton.h"
#include "ui/UIIes.h"
#include "ui/UIModel.h"
#include "ui/UIModelPicture.h"
#include "ui/UIStyle.h"
#include "ui/UISymbol.h"
#include "ui/UITexture.h"
#include "catalog/PreviewWindow.h"
#include "ui/UIToggle.h"
#include "core/LineStyle.h"
#include "ui/UISlider.h"
#include "objects/tests/FakeDesignHost.h"
#include "ui/tests/FakeUiHost.h"
#include "ui/tests/UiTestHost.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace {

// Keys are written as "section/key", for example "Settings/UIGroup_Size_Wall". The map outlives a
// single case, so SetUp empties it; without that, a group closed in one case would start closed in
// the next one that uses the same key.
std::map<std::string, int> g_profile;
// The text of the last fatal error. The exception itself carries just "fatal", so a case that
// checks the wording reads it here after the throw.
std::wstring g_fatal;

// A program that keeps its profile in the test's map and turns a fatal error into an
// exception the test catches; each case puts in its dialogs, fonts and frame.
struct RowsProgram : FakeUiHost
{
    // Looks the key up with find and not with operator[], since a read must not add an entry: the
    // plain group case asserts that the map is still empty. A stored 0 is a real answer and comes
    // back as 0, not as the fallback.
    int ProfileInt(const char* section, const char* key, int fallback) override
    {
        const auto it = g_profile.find(std::string(section) + "/" + key);
        return it == g_profile.end() ? fallback : it->second;
    }
    void WriteProfileInt(const char* section, const char* key, int value) override
    {
        g_profile[std::string(section) + "/" + key] = value;
    }
    // A [[noreturn]] function may not come back to its caller, so the throw is the way out that
    // still lets the test go on. The text is saved first, before control leaves.
    [[noreturn]] void FatalError(const std::wstring& text) override
    {
        g_fatal = text;
        throw std::runtime_error("fatal");
    }
    Wnd* MainFrame() override { return frame; }
    int CurrentTool() override { return tool; }
    std::wstring FontListText() override { return fonts; }
    // With no icon function set, a title gets a null bitmap. Cases that compare the picture put
    // their own function in.
    std::unique_ptr<DrawBitmap> MakeClassIcon(int classId, Color background) override
    {
        return icon ? icon(classId, background) : nullptr;
    }
    // An unset dialog answers false, which is also what a cancelled dialog answers, so a case that
    // forgets to set one sees no change from the click.
    bool RunLineStyleDlg(LineStyle& style, bool allowNone) override { return lineStyleDlg && lineStyleDlg(style, allowNone); }
    bool RunTextDlg(Wnd* owner, std::wstring& text) override { return textDlg && textDlg(owner, text); }
    // The array parameter is really a pointer to the first of four strings, which is why the
    // function object below takes std::wstring*.
    bool RunPlantNamesDlg(Wnd* owner, std::wstring lines[4]) override
    {
        return plantNamesDlg && plantNamesDlg(owner, lines);
    }

    // Borrowed, and null unless a case sets it. The curve command case points it at the host
    // window, which records the commands it receives.
    Wnd* frame = nullptr;
    int tool = 0;
    std::wstring fonts;
    std::function<std::unique_ptr<DrawBitmap>(int, Color)> icon;
    std::function<bool(LineStyle&, bool)> lineStyleDlg;
    std::function<bool(Wnd*, std::wstring&)> textDlg;
    std::function<bool(Wnd*, std::wstring*)> plantNamesDlg;
};

// An object of the table that answers every property with its text, and the curve operations
// as a case sets them: rounds, bevels when told, splits after its first point, joins its
// partner.
class AnswerObject : public Object
{
public:
    // The object registers itself with App under a fresh handle, so it is given back through
    // App::DestroyControl in TearDown and not with delete.
    explicit AnswerObject(std::wstring text = L"") : Object(App::AllocHandle()), value(std::move(text))
    {
        App::AdoptControl(this);
    }
    // The property id is ignored, so a row with whatever id reads the same text from this object.
    void GetProperty(int, std::wstring& out) const override { out = value; }
    bool CanRoundCorners() const override { return true; }
    bool CanBevelCorners() const override { return bevel; }
    // Point 0 refuses a split and later points accept it: with the selection {first, 2} the Split
    // button goes on, with {first, 0} it stays off.
    bool CanSplitAt(int id) const override { return id > 0; }
    // The link runs one way. If first->partner is second, first can join second, but second, whose
    // partner is null, joins nothing. The test on other comes first so that a null object does not
    // match a null partner.
    bool CanConnect(int, const Object* other, int) const override { return other && other == partner; }

    std::wstring value;
    bool bevel = false;
    const Object* partner = nullptr;
};

// The design a case opens: its point-editing mode.
struct RowsDesign : FakeDesignHost
{
    bool EditPointsMode() override { return editing; }
    bool editing = false;
};

// A panel that also counts its layouts and the rows' changes, and shows the objects or the
// class defaults a case gives it.
class PanelHost : public HostWnd
{
public:
    int layouts = 0;
    // Row ids in the order the changes arrive, repeats kept: two clicks on row 30 and one on row
    // 33 give {30, 30, 33}. It is kept apart from reports, which hold the texts.
    std::vector<int> changed;
    bool defaults = false;
    // Borrowed pointers. Objects made with MakeObject are destroyed in TearDown, after the panel
    // that lists them has gone.
    std::vector<Object*> shown;
    void Layout() override { ++layouts; }
    void OnControlChanged(int childId) override { changed.push_back(childId); }
    bool ShowsClassDefaults() override { return defaults; }
    std::vector<Object*> ShownObjects() override { return shown; }
};

// Each case builds its rows with Make, drives them through input or messages, and reads the
// results from panel->reports and panel->changed. The hosts are declared before the guards that
// refer to them, and members are destroyed in reverse, so a guard goes before its host.
class PanelRowsTest : public UiTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because the lines below already use host.
        UiTest::SetUp();
        g_profile.clear();
        g_fatal.clear();
        // The panel takes the host's place on the screen, so the pointer finds its rows.
        host->ShowWindow(false);
        panel = std::make_unique<PanelHost>();
        // A failed ASSERT in SetUp makes the test framework skip the case's body, so the cases can
        // use panel without checking it.
        ASSERT_TRUE(panel->CreatePopup(nullptr, {100, 100, 500, 600}, kWndVisible));
    }
    void TearDown() override
    {
        // The panel goes before the objects, since its shown list may still point to them.
        panel.reset();
        for (AnswerObject* object : objects)
            if (Object::FromHandle(object->Handle()) == object)
                App::DestroyControl(object);
        // The curve command case installs a scene; taking it out here keeps it from reaching the
        // next case.
        App::SetScene(nullptr);
        UiTest::TearDown();
    }
    // Makes the row as the panel's build step does: groups under the panel, rows in the group.
    UIControl* Make(const Prop& prop, UIGroup* group = nullptr)
    {
        // Without a group the row's parent is the panel itself, which is how the groups are made.
        // If the type is unknown, FatalError throws from inside this call and the lines below are
        // not reached.
        UIControl* row = CreatePropRow(panel.get(), group, prop);
        // The fixture takes ownership before anything else happens to the row. The pointer
        // returned to the case, and the one given to the group, are borrowed.
        owned.emplace_back(row);
        if (group && row)
            group->AddChild(row);
        return row;
    }
    AnswerObject* MakeObject(std::wstring value = L"")
    {
        // The returned pointer stays valid until TearDown, which walks this list and destroys the
        // objects.
        objects.push_back(new AnswerObject(std::move(value)));
        return objects.back();
    }
    std::vector<AnswerObject*> objects;
    RowsProgram program;
    ScopedHost<UiHost> programGuard{program};
    RowsDesign design;
    ScopedHost<DesignHost> designGuard{design};
    std::unique_ptr<PanelHost> panel;
    std::vector<std::unique_ptr<UIControl>> owned;
};

} // namespace

TEST_F(PanelRowsTest, PropTypesMakeTheirRowClassesAndUnknownTypesAreFatal)
{
    // In a Prop the first argument is the id, the second the value and the third the type number.
    // For a group, type 1, the value is its title.
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"Size", 1, L"1", L"Wall", L"", 0, 0)));
    ASSERT_TRUE(group->IsGroup());
    EXPECT_EQ(group->parent, panel.get());
    // The 31 types in this table, the group's type 1 and the four gaps tried below (8, 20, 31 and
    // 32) cover the numbers 0 to 35 exactly. A new type needs a line here and, if it fills a gap,
    // must leave the list below.
    struct Case
    {
        Prop prop;
        // typeid on a polymorphic object gives its exact class, so a row of a derived or a base
        // class would fail the comparison.
        const std::type_info& type;
    } cases[] = {
        {Prop(2, L"1.5", 4, L"0,2,0,10,0,10,Width", L"1", L"0", 0, 0), typeid(UIFloat)},
        {Prop(3, L"Apply", 10, L"1,2", L"", L"", 0, 0), typeid(UIButton)},
        {Prop(4, L"1", 12, L"Visible", L"", L"", 0, 0), typeid(UICheckbox)},
        {Prop(5, L"4278190080", 16, L"Colour", L"", L"", 0, 0), typeid(UIColor)},
        {Prop(6, L"", 24, L"", L"", L"", 0, 0), typeid(UIDivider)},
        {Prop(9, L"Arial", 15, L"", L"", L"", 0, 0), typeid(UIFontListBox)},
        {Prop(10, L"1,0.1000,1,C4278190080", 28, L"1,0,2", L"", L"", 0, 0), typeid(UILineStyle)},
        {Prop(11, L"1,1", 29, L"", L"", L"", 0, 0), typeid(UICurveCmds)},
        {Prop(12, L"1", 23, L"Type,a,b,c,d", L"1,1", L"", 0, 0), typeid(UICurveType)},
        {Prop(13, L"1", 22, L"Sides,a,b,c", L"", L"", 0, 0), typeid(UITriCheck)},
        {Prop(7, L"2", 30, L"Corner,a,b,c", L"", L"", 0, 0), typeid(UICornerType)},
        {Prop(8, L"2121", 33, L"Style,a,b,c,d", L"", L"", 0, 0), typeid(UIFontStyle)},
        {Prop(14, L"Deck", 0, L"", L"", L"", 0, 0), typeid(UITitle)},
        {Prop(15, L"12 ft", 2, L"Area", L"0", L"", 0, 0), typeid(UIStatic)},
        {Prop(16, L"Name", 3, L"Name", L"", L"", 0, 0), typeid(UIString)},
        {Prop(17, L"Lock", 11, L"0,2", L"", L"", 0, 0), typeid(UIToggle)},
        {Prop(18, L"1", 13, L"Kind,a,b", L"", L"", 0, 0), typeid(UIListBox)},
        {Prop(19, L"a", 14, L"Kind,a,b", L"", L"", 0, 0), typeid(UIListBoxString)},
        {Prop(20, L"Note", 17, L"Note", L"", L"", 0, 0), typeid(UIText)},
        {Prop(21, L"", 18, L"Label", L"1", L"0", 0, 0), typeid(UIRText)},
        {Prop(22, L"a\nb\nc\nd", 19, L"", L"", L"", 0, 0), typeid(UIPlantNames)},
        {Prop(23, L"0", 21, L"7255,7256", L"", L"", 0, 0), typeid(UITabbar)},
        {Prop(24, L"", 25, L"", L"", L"", 0, 0), typeid(UIShapeOptions)},
        {Prop(25, L"1", 34, L"Align,l,c,r", L"", L"", 0, 0), typeid(UITextAlign)},
        {Prop(26, L"", 35, L"", L"", L"", 0, 0), typeid(UIRoamCam)},
        {Prop(27, L"bark.jpg", 5, L"Material", L"#material,wood", L"Materials", 1, 2), typeid(UITexture)},
        {Prop(28, L"", 6, L"Model", L"", L"", 0, 0), typeid(UIModel)},
        {Prop(29, L"", 7, L"Model", L"", L"", 0, 0), typeid(UIModelPicture)},
        {Prop(30, L"", 9, L"Style", L"", L"", 0, 0), typeid(UIStyle)},
        {Prop(31, L"", 26, L"Symbol", L"", L"", 0, 0), typeid(UISymbol)},
        {Prop(32, L"", 27, L"Profile", L"", L"", 0, 0), typeid(UIIes)},
    };
    for (const Case& c : cases) {
        UIControl* row = Make(c.prop, group);
        // The null check has to stop the case, because typeid on a dereferenced null pointer
        // throws.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(typeid(*row), c.type) << c.prop.type;
        EXPECT_EQ(row->parent, group);
        EXPECT_EQ(row->id, c.prop.id);
    }
    // Four gaps in the numbering and one number past either end. The loop reads g_fatal after each
    // throw, so a message left from the previous type would not match the number expected.
    for (int type : {8, 20, 31, 32, 36, -1}) {
        EXPECT_THROW(Make(Prop(9, L"", type, L"", L"", L"", 0, 0), group), std::runtime_error);
        EXPECT_EQ(g_fatal, L"Invalid property type " + std::to_wstring(type));
    }
}

TEST_F(PanelRowsTest, CollapsibleGroupKeepsItsStateInTheProfileAndMeasuresItsRows)
{
    // The fourth argument is the state to start in when the profile has none: "0" is closed, "1"
    // is open, and an empty one makes a plain group that cannot be closed. Title and fifth
    // argument together form the profile key.
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"Size", 1, L"0", L"Wall", L"", 0, 0)));
    EXPECT_EQ(group->stateKey, L"UIGroup_Size_Wall");
    EXPECT_FALSE(group->expanded);
    // Closed, the group is as high as its header alone.
    EXPECT_EQ(group->Measure(300), (UiExtent{0, 0, 300, RowHeight()}));
    UIControl* box = Make(Prop(2, L"1", 12, L"Visible", L"", L"", 0, 0), group);
    UIControl* divider = Make(Prop(3, L"", 24, L"", L"", L"", 0, 0), group);
    // The sixth argument "1" marks the row as hidden. It stays in the group, but it must take no
    // room in the height and must not appear when the group opens.
    UIControl* hidden = Make(Prop(4, L"1", 12, L"Secret", L"", L"1", 0, 0), group);
    EXPECT_TRUE(hidden->hidden);

    group->MoveWindow({0, 0, 300, 200});
    group->LayoutRows();
    EXPECT_FALSE(box->GetWnd()->IsWindowVisible());

    // A click on the header opens it, stores 1 and asks the panel for a layout.
    input->Click(&group->header, {10, 5});
    // Posted messages are run here so that the checks see everything the click set going, the
    // layout request included.
    PumpPostedMessages();
    EXPECT_TRUE(group->expanded);
    // Indexing a missing key would add a 0, so this still fails properly if the click stored
    // nothing.
    EXPECT_EQ(g_profile["Settings/UIGroup_Size_Wall"], 1);
    EXPECT_EQ(panel->layouts, 1);
    // Rows are inset by 6 units on either side, so they are measured at the group's width less 12
    // units. Measuring at the full 300 could give another height for a row that wraps or scales
    // with its width.
    const int inner = 300 - BaseUnitsX(12, 4);
    const UiExtent b = box->Measure(inner), d = divider->Measure(inner);
    // The header, a margin of 6 units, then for both visible rows a gap of 3 units, the row's own
    // offset and its height. The hidden row adds neither height nor gap.
    EXPECT_EQ(group->Measure(300).height,
              RowHeight() + BaseUnitsY(6, 8) + BaseUnitsY(3, 8) + b.y + b.height + BaseUnitsY(3, 8) + d.y + d.height);

    group->LayoutRows();
    EXPECT_TRUE(box->GetWnd()->IsWindowVisible());
    EXPECT_FALSE(hidden->GetWnd()->IsWindowVisible());
    const Rect boxRect = box->GetWnd()->GetWindowRect();
    EXPECT_EQ(boxRect.left, BaseUnitsX(6, 4));
    // The first row starts one gap of 3 units under the header; the 6 units of margin in the
    // height do not all lie above it.
    EXPECT_EQ(boxRect.top, RowHeight() + BaseUnitsY(3, 8));
    // The right edge is written as left plus width, since BaseUnitsX(6, 4) is converted on its own
    // and need not equal twice BaseUnitsX(3, 4) after rounding.
    EXPECT_EQ(group->header.GetWindowRect(), (Rect{BaseUnitsX(3, 4), 0, BaseUnitsX(3, 4) + 300 - BaseUnitsX(6, 4), RowHeight()}));
    // The frame under the header, in the divider colour.
    const DrawBitmap picture = group->Grab();
    // The sample is on the left edge, a little below the middle of the header's height. Grabbed
    // pixels hold red in bits 16 to 23 while a Color may order its bytes otherwise, so red is
    // taken out of both before comparing.
    const uint32_t frame = picture.Pixel(0, RowHeight() / 2 + 5);
    EXPECT_EQ(static_cast<int>((frame >> 16) & 255), RedOf(UiColors().DivLineColor));

    // Stored state wins over the default on the next build.
    g_profile["Settings/UIGroup_Size_Wall"] = 0;
    auto* again = static_cast<UIGroup*>(Make(Prop(1, L"Size", 1, L"1", L"Wall", L"", 0, 0)));
    EXPECT_FALSE(again->expanded);
}

TEST_F(PanelRowsTest, PlainGroupHasNoHeaderAndStartsItsRowsNearTheTop)
{
    // An empty fourth argument makes the group plain: it has no header window and no stored state.
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"Options", 1, L"", L"", L"", 0, 0)));
    EXPECT_FALSE(group->collapsible);
    EXPECT_FALSE(group->header.HasWindow());
    UIControl* box = Make(Prop(2, L"0", 12, L"On", L"", L"", 0, 0), group);
    group->MoveWindow({0, 0, 300, 100});
    group->LayoutRows();
    // Without a header the first row is just the gap of 3 units from the top; a collapsible group
    // adds RowHeight() to that.
    EXPECT_EQ(box->GetWnd()->GetWindowRect().top, BaseUnitsY(3, 8));
    // A plain group ignores the request to close, as it has no header by which it could be opened
    // again, and it writes nothing to the profile.
    group->SetExpanded(false);
    EXPECT_TRUE(group->expanded);
    EXPECT_TRUE(g_profile.empty());
}

TEST_F(PanelRowsTest, CheckboxReportsItsClicksAndShowsMixedValues)
{
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"G", 1, L"", L"", L"", 0, 0)));
    auto* row = static_cast<UICheckbox*>(Make(Prop(7, L"", 12, L"Visible", L"", L"", 0, 0), group));
    group->MoveWindow({0, 0, 300, 100});
    group->LayoutRows();
    // The box's states are 0 for ticked, 1 for clear and 2 for mixed. An empty value means that
    // the shown objects differ, so the row starts at 2.
    EXPECT_EQ(row->box.state, 2);
    EXPECT_EQ(row->Measure(200), (UiExtent{0, 0, 200, BaseUnitsY(12, 8)}));

    input->Click(&row->box, {5, 5});
    PumpPostedMessages();
    ASSERT_EQ(panel->reports.size(), 1u);
    EXPECT_EQ(panel->reports[0].id, 7);
    // A click on a mixed box clears it, so the value reported is "0" and not "1".
    EXPECT_EQ(panel->reports[0].text, L"0");
    EXPECT_TRUE(panel->reports[0].isFinal);
    EXPECT_EQ(panel->changed, std::vector<int>{7});

    // The last argument of SetText asks for a report, and false sets the value silently. A number
    // other than 0 counts as ticked, and the row gives it back as "1", so "5" does not survive.
    row->SetText(L"5", true, false);
    EXPECT_EQ(row->box.state, 0);
    EXPECT_EQ(row->GetText(), L"1");
    EXPECT_EQ(panel->reports.size(), 1u);
}

TEST_F(PanelRowsTest, ButtonRowTakesItsColumnAndReportsItsClick)
{
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"G", 1, L"", L"", L"", 0, 0)));
    auto* button = static_cast<UIButton*>(Make(Prop(12, L"Apply", 10, L"0,2", L"", L"", 0, 0), group));
    // The text "0,2" puts the button in column 0 of 2. Comparing with SplitColumn ties the row to
    // the same division that other column rows use.
    EXPECT_EQ(button->Measure(200), SplitColumn(200, RowHeight(), 0, 2));
    group->MoveWindow({0, 0, 300, 100});
    group->LayoutRows();
    const Rect r = button->GetClientRect();
    input->Click(button, {r.Width() / 2, r.Height() / 2});
    PumpPostedMessages();
    // A button has no value to check, so its click is looked for among the changed ids.
    EXPECT_EQ(panel->changed, std::vector<int>{12});
}

TEST_F(PanelRowsTest, DividerIsAGreyLineAtHalfHeightReachingPastTheRows)
{
    // Made directly on the panel with no Prop and no group, so its measure and its painting are
    // checked free of a group's insets.
    UIDivider divider(panel.get(), 3);
    const UiExtent e = divider.Measure(200);
    // The extent starts left of the row area and ends right of it, so that the line crosses the 3
    // unit margin between the rows and the group's frame.
    EXPECT_EQ(e, (UiExtent{1 - BaseUnitsX(3, 4), 0, 200 + BaseUnitsX(3, 4) + 2, BaseUnitsY(4, 8)}));
    divider.MoveWindow({0, 0, e.width, e.height});
    const DrawBitmap picture = divider.Grab();
    // The mask drops the top byte, leaving red, green and blue. The three bytes of this grey are
    // equal, so their order does not matter here.
    EXPECT_EQ(picture.Pixel(10, e.height / 2) & 0xFFFFFF, 0x828282u);
    // The top and bottom pixels must match each other and differ from the grey, which shows that
    // the divider is a thin line and not a filled strip.
    EXPECT_EQ(picture.Pixel(10, 0) & 0xFFFFFF, picture.Pixel(10, e.height - 1) & 0xFFFFFF);
    EXPECT_NE(picture.Pixel(10, 0) & 0xFFFFFF, 0x828282u);
}

TEST_F(PanelRowsTest, NumberRowTypesAndDragsThroughItsEdit)
{
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"G", 1, L"", L"", L"", 0, 0)));
    auto* row = static_cast<UIFloat*>(Make(Prop(20, L"2", 4, L"0,2,0,10,0,10,W", L"1", L"0", 0, 0), group));
    const int W = 300;
    // The group takes 12 units for its insets, so they are added here to leave the row exactly W
    // pixels wide.
    group->MoveWindow({0, 0, W + BaseUnitsX(12, 4), 100});
    group->LayoutRows();
    ASSERT_EQ(row->GetWnd()->GetWindowRect().Width(), W);
    EXPECT_EQ(row->label.GetWindowRect().Width(), BaseUnitsX(60, 4));
    // The label takes 60 units and the edit 40; the slider gets what is left of the 300 pixels.
    EXPECT_EQ(row->slider->GetWindowRect().Width(), W - BaseUnitsX(60, 4) - BaseUnitsX(40, 4));

    row->edit->SetFocus();
    row->edit->SetWindowText(L"7.5");
    input->Key(VK_RETURN, false);
    PumpPostedMessages();
    // The slider runs on its own scale of 0 to 100: 7.5 in a range of 0 to 10 stands at 75.
    EXPECT_FLOAT_EQ(row->slider->value, 75.0f);
    ASSERT_FALSE(panel->reports.empty());
    EXPECT_EQ(panel->reports.back().id, 20);
    // Reports write the number with six decimals, so the text that was typed, "7.5", does not come
    // back as it was.
    EXPECT_EQ(panel->reports.back().text, L"7.500000");
    EXPECT_TRUE(panel->reports.back().isFinal);

    // A drag: live reports while moving, then one final report.
    panel->reports.clear();
    const Rect s = row->slider->GetClientRect();
    const int y = s.Height() / 2;
    // ThumbPosition is the thumb's left edge, so half its width is added to press on its middle. A
    // press beside the thumb would not start the drag that this part is about.
    const int thumb = row->slider->ThumbPosition() + Slider::ThumbWidth() / 2;
    input->MoveTo(row->slider.get(), {thumb, y});
    input->Press(row->slider.get(), {thumb, y});
    // Two moves of different length while the button is down give the slider something to report
    // live; the release is at the last place, so it brings no new value.
    input->MoveTo(row->slider.get(), {thumb - 20, y});
    input->MoveTo(row->slider.get(), {thumb - 30, y});
    input->Release(row->slider.get(), {thumb - 30, y});
    PumpPostedMessages();
    // The number of live reports is left open, as moves may be merged. What is fixed is one final
    // report, standing last, after at least one live one.
    ASSERT_GE(panel->reports.size(), 2u);
    int finals = 0;
    for (const auto& r : panel->reports)
        finals += r.isFinal;
    EXPECT_EQ(finals, 1);
    EXPECT_TRUE(panel->reports.back().isFinal);
    EXPECT_FALSE(panel->reports.front().isFinal);
}

TEST_F(PanelRowsTest, NarrowNumberRowKeepsAUsableSlider)
{
    // The row is made anew for each dpi after the metrics are set, because it takes its sizes from
    // them.
    for (int dpi : {96, 144}) {
        InitUiMetrics(dpi);
        UIFloat row(panel.get(), 1, L"5", 0, 10, 0, 10, 2, L"W", 0, true, 0);
        row.MoveWindow({0, 0, 40, 24});
        // In 40 pixels the label and the edit already want more than there is, so the remainder
        // for the slider would be below zero. It keeps a least width instead: 42 pixels at 96 dpi
        // and 64 at 144.
        EXPECT_EQ(row.slider->GetWindowRect().Width(), dpi == 96 ? 42 : 64);
    }
    // The metrics are shared by the cases that follow. The loop uses EXPECT and not ASSERT, so
    // this line is reached even when a width is wrong.
    InitUiMetrics(96);
}

namespace {
// Copies the toggles' states from first to last, so that a whole row can be compared in one line.
std::vector<bool> Checked(const UIToggleRow& row)
{
    std::vector<bool> states;
    for (const auto& toggle : row.toggles)
        states.push_back(toggle->checked);
    return states;
}
} // namespace

TEST_F(PanelRowsTest, ToggleRowsShowTheirValueAndReportClicks)
{
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"G", 1, L"", L"", L"", 0, 0)));
    // An empty value checks no toggle, which is how a mixed selection or a missing value looks.
    auto* corner = static_cast<UICornerType*>(Make(Prop(30, L"", 30, L"Corner,Sharp,Round,Bevel", L"", L"", 0, 0), group));
    // A font style value has a digit per toggle, 1 for off and 2 for on. "12" is two digits short
    // of the four needed, so the row falls back to "1111", everything off.
    auto* style = static_cast<UIFontStyle*>(Make(Prop(33, L"12", 33, L"Style,Bold,Italic,Under,Strike", L"", L"", 0, 0), group));
    group->MoveWindow({0, 0, 400, 200});
    group->LayoutRows();

    EXPECT_EQ(Checked(*corner), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(corner->label.GetWindowText(), L"Corner");
    ASSERT_NE(corner->toggles[2]->tooltip, nullptr);
    // Toggles follow the label's 60 units at a pitch of 17 units, so the second starts at 60 plus
    // 17.
    EXPECT_EQ(corner->toggles[1]->GetWindowRect().left, BaseUnitsX(60, 4) + BaseUnitsX(17, 4));
    EXPECT_EQ(corner->toggles[1]->GetWindowRect().Width(), 4 * BaseUnitX());
    input->Click(corner->toggles[0].get(), {5, 5});
    PumpPostedMessages();
    ASSERT_EQ(panel->reports.size(), 1u);
    // Corner values count from 1, so the first toggle reports "1". The alignment and curve type
    // rows count from 0; take care not to mix the two.
    EXPECT_EQ(panel->reports[0].text, L"1");
    EXPECT_EQ(Checked(*corner), (std::vector<bool>{true, false, false}));
    // A click on the checked one keeps it checked.
    input->Click(corner->toggles[0].get(), {5, 5});
    PumpPostedMessages();
    EXPECT_EQ(panel->reports.back().text, L"1");
    EXPECT_TRUE(corner->toggles[0]->checked);

    EXPECT_EQ(style->GetText(), L"1111");
    EXPECT_EQ(Checked(*style), (std::vector<bool>{false, false, false, false}));
    input->Click(style->toggles[1].get(), {5, 5});
    PumpPostedMessages();
    EXPECT_EQ(panel->reports.back().id, 33);
    // The report carries a digit for the toggle that was clicked and 0 for those left alone.
    // "0200" thus turns Italic on and leaves Bold, Under and Strike of each object as they were.
    EXPECT_EQ(panel->reports.back().text, L"0200");
    // The second click on the checked corner toggle counts as a change too, hence 30 twice.
    EXPECT_EQ(panel->changed, (std::vector<int>{30, 30, 33}));
    style->SetText(L"2122", true, false);
    EXPECT_EQ(Checked(*style), (std::vector<bool>{true, false, true, true}));

    // Disabling marks the row as disabled while its own window stays enabled, so the window's
    // state cannot be used to ask whether the row is enabled.
    corner->Enable(false);
    EXPECT_FALSE(corner->IsEnabled());
    EXPECT_TRUE(corner->GetWnd()->IsWindowEnabled());
}

TEST_F(PanelRowsTest, FontRowSelectsAndReportsTheFamily)
{
    // The list text starts with a comma. The empty part before it makes no entry, so Arial is
    // index 0 and Courier New index 1.
    program.fonts = L",Arial,Courier New";
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"G", 1, L"", L"", L"", 0, 0)));
    auto* row = static_cast<UIFontListBox*>(Make(Prop(15, L"courier new", 15, L"", L"", L"", 0, 0), group));
    group->MoveWindow({0, 0, 400, 200});
    group->LayoutRows();
    // The value "courier new" finds its entry although the case of the letters differs.
    EXPECT_EQ(row->fonts.GetCurSel(), 1);
    EXPECT_EQ(row->fonts.GetWindowRect().left, BaseUnitsX(60, 4));

    row->SetText(L"courier new", true, true); // unchanged: nothing
    EXPECT_TRUE(panel->reports.empty());
    input->Click(&row->fonts, {5, 5});
    ASSERT_TRUE(row->fonts.GetDroppedState());
    // One pixel plus half an item's height from the top of the dropped list lands in the first
    // entry, Arial.
    input->Click(row->fonts.DroppedList(), {5, 1 + row->fonts.GetItemHeight(0) / 2});
    PumpPostedMessages();
    ASSERT_EQ(panel->reports.size(), 1u);
    EXPECT_EQ(panel->reports[0].text, L"Arial");
    EXPECT_EQ(row->family, L"Arial");
}

TEST_F(PanelRowsTest, LineStyleRowKeepsMixedFieldsTheUserLeftAlone)
{
    LineStyle offered;
    bool offeredFlag = false;
    // Keeps a copy of what the row offered before the style is changed, so that the case can check
    // both the input and the result of the dialog.
    program.lineStyleDlg = [&](LineStyle& style, bool flag) {
        offered = style;
        offeredFlag = flag;
        style.width = 2.0f; // the user changes the width only
        return true;
    };
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"G", 1, L"", L"", L"", 0, 0)));
    auto* row = static_cast<UILineStyle*>(Make(Prop(28, L"", 28, L"1,0,2", L"", L"", 0, 0), group));
    EXPECT_EQ(row->button->GetWindowText(), L"Line Style...");
    group->MoveWindow({0, 0, 400, 200});
    group->LayoutRows();

    // The panel shows two objects that differ in type and colour.
    const std::vector<std::wstring> selection = {L"1,0.5000,1,C4278190335", L"3,0.5000,1,C4278255360"};
    // The shown objects answer with these texts, and the row builds the dialog's starting style
    // from them and not from its own empty value.
    panel->shown = {MakeObject(selection[0]), MakeObject(selection[1])};
    input->Click(row->button.get(), {5, 5});
    PumpPostedMessages();
    EXPECT_TRUE(offeredFlag);
    // Fields in which the objects disagree are marked: types 1 and 3 become -1 and the two colours
    // become 0. Width 0.5 and corner 1 agree and are offered as they are.
    EXPECT_EQ(offered.type, -1);
    EXPECT_EQ(offered.color, 0u);
    EXPECT_FLOAT_EQ(offered.width, 0.5f);
    ASSERT_EQ(panel->reports.size(), 1u);
    EXPECT_EQ(panel->reports[0].text, L"-1,2.0000,1,C0");

    // Each object reads the report keeping its own type and colour.
    LineStyle first;
    first.Parse(selection[0]);
    // Parse works on top of what the style already holds, so the object's own text must be read
    // first. Type -1 and colour C0 then leave 1 and C4278190335 in place, while the width becomes
    // 2.
    first.Parse(panel->reports[0].text);
    EXPECT_EQ(first.Format(), L"1,2.0000,1,C4278190335");

    // A class's defaults (no objects) start from the row's own text; a cancelled dialog
    // reports nothing.
    panel->shown.clear();
    // Set silently, so that the count of reports below still stands at one from the first dialog.
    row->SetText(L"2,0.2500,0,C4278190080", true, false);
    program.lineStyleDlg = [&](LineStyle& style, bool) {
        offered = style;
        return false;
    };
    input->Click(row->button.get(), {5, 5});
    PumpPostedMessages();
    EXPECT_EQ(offered.type, 2);
    EXPECT_FLOAT_EQ(offered.width, 0.25f);
    EXPECT_EQ(offered.corner, 0);
    EXPECT_EQ(offered.color, 4278190080u);
    EXPECT_EQ(panel->reports.size(), 1u);
}

TEST_F(PanelRowsTest, CurveCommandsShowTheirLinesAndPostToTheMainFrame)
{
    // Commands go to the main frame, so the test's host takes that part and its list shows what
    // was sent.
    program.frame = host.get();
    auto* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
    App::SetScene(scene);
    scene->ResetDesign();

    // The first flag asks for Split and Join, the second for Round and Bevel. A missing first flag
    // counts as off and a missing second one as on, so "" gives the corner tools alone and "1"
    // gives both.
    EXPECT_EQ(UICurveCmds::ParseFlags(L""), std::make_pair(false, true));
    EXPECT_EQ(UICurveCmds::ParseFlags(L"1"), std::make_pair(true, true));
    EXPECT_EQ(UICurveCmds::ParseFlags(L"1,0"), std::make_pair(true, false));

    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"G", 1, L"", L"", L"", 0, 0)));
    auto* cmds = static_cast<UICurveCmds*>(Make(Prop(29, L"1,0", 29, L"", L"", L"", 0, 0), group));
    // With "1,0" the corner toggles are not made at all, so code that touches round or bevel must
    // allow for null.
    EXPECT_EQ(cmds->round, nullptr);
    ASSERT_NE(cmds->splitButton, nullptr);
    // Two lines with a gap between: Insert and Remove, then Split and Join.
    EXPECT_EQ(cmds->Measure(300).height, 2 * RowHeight() + BaseUnitsY(3, 8));
    group->MoveWindow({0, 0, 400, 300});
    group->LayoutRows();
    EXPECT_EQ(cmds->splitButton->GetWindowRect().top, RowHeight() + BaseUnitsY(3, 8));
    // Remove starts at half of the width after the gap of 3 units is allowed for, so both columns
    // come out equally wide.
    EXPECT_EQ(cmds->remove.GetWindowRect().left, (cmds->GetClientRect().Width() + BaseUnitsX(3, 4)) / 2);

    auto click = [&](Wnd* w) {
        input->Click(w, {5, 5});
        PumpPostedMessages();
    };
    click(&cmds->remove);
    click(cmds->splitButton.get());
    click(cmds->joinButton.get());
    EXPECT_EQ(host->commands, (std::vector<int>{1004, 1083, 1085}));

    // Insert stays off outside point editing, and sets the design's mode inside it.
    click(&cmds->insert);
    EXPECT_FALSE(cmds->insert.checked);
    // Outside point editing the click must leave neither the toggle checked nor the scene in its
    // insert mode; the two have to agree.
    EXPECT_FALSE(scene->InsertPointsMode);
    design.editing = true;
    click(&cmds->insert);
    EXPECT_TRUE(cmds->insert.checked);
    EXPECT_TRUE(scene->InsertPointsMode);
    click(&cmds->insert);
    EXPECT_FALSE(cmds->insert.checked);
    EXPECT_FALSE(scene->InsertPointsMode);

    auto* corners = static_cast<UICurveCmds*>(Make(Prop(30, L"0,1", 29, L"", L"", L"", 0, 0), group));
    group->LayoutRows();
    // The commands recorded from the first row are dropped, so that the next list holds the corner
    // tools' alone.
    host->commands.clear();
    click(corners->round.get());
    click(corners->round.get());
    click(corners->bevel.get());
    // The second click on Round sends 1701, the command for the Move tool, in place of 1710, so
    // clicking a corner tool again leaves it. program.tool is not changed by these clicks.
    EXPECT_EQ(host->commands, (std::vector<int>{1710, 1701, 1711}));

    // The corner toggles show the current tool: Round is tool 11, Bevel tool 12; with Round
    // current, Insert switches to the Move tool.
    struct ToolCase
    {
        int tool;
        bool round, bevel;
    } toolCases[] = {{11, true, false}, {12, false, true}, {5, false, false}};
    for (const ToolCase& c : toolCases) {
        program.tool = c.tool;
        // The fake program does not announce a change of tool, so the toggles have to be told to
        // read it again.
        corners->SyncStates();
        EXPECT_EQ(corners->round->checked, c.round) << c.tool;
        EXPECT_EQ(corners->bevel->checked, c.bevel) << c.tool;
    }
    // Point editing is still on from above, which Insert needs; what differs now is that Round is
    // the current tool.
    program.tool = 11;
    host->commands.clear();
    click(&corners->insert);
    EXPECT_EQ(host->commands, std::vector<int>{1701});
}

TEST_F(PanelRowsTest, CurveTypeRowStandsUnderItsCommandsOrOffersTwoTypesForDefaults)
{
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"G", 1, L"", L"", L"", 0, 0)));
    auto* row = static_cast<UICurveType*>(Make(Prop(23, L"2", 23, L"Type,Line,Spline,Bezier,Corner", L"1,0", L"", 0, 0), group));
    ASSERT_NE(row->commands, nullptr);
    // The two command lines and a gap for each stand above the type toggles, so the toggles start
    // this far down.
    const int block = (RowHeight() + BaseUnitsY(3, 8)) * 2;
    EXPECT_EQ(row->Measure(300).height, RowHeight() + 2 * RowHeight() + BaseUnitsY(3, 8));
    group->MoveWindow({0, 0, 400, 300});
    group->LayoutRows();
    EXPECT_EQ(row->toggles[0]->GetWindowRect().top, block);
    // Curve types count from 0, so the value "2" checks the third toggle and a click on the fourth
    // reports "3".
    EXPECT_TRUE(row->toggles[2]->checked);
    input->Click(row->toggles[3].get(), {5, 5});
    PumpPostedMessages();
    EXPECT_EQ(panel->reports.back().text, L"3");

    // This must be set before the row is made, since the row decides while being built whether to
    // have commands. For class defaults there are none, and just the first two of the four types
    // can be chosen.
    panel->defaults = true;
    auto* defaults = static_cast<UICurveType*>(Make(Prop(24, L"0", 23, L"Type,a,b,c,d", L"", L"", 0, 0), group));
    EXPECT_EQ(defaults->commands, nullptr);
    EXPECT_FALSE(defaults->toggles[2]->IsWindowEnabled());
    EXPECT_FALSE(defaults->toggles[3]->IsWindowEnabled());
    EXPECT_EQ(defaults->Measure(300).height, RowHeight());
}

TEST_F(PanelRowsTest, TriCheckShowsAndReportsItsBitMask)
{
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"G", 1, L"", L"", L"", 0, 0)));
    auto* row = static_cast<UITriCheck*>(Make(Prop(22, L"5", 22, L"Sides,Left,Top,Right", L"", L"", 0, 0), group));
    group->MoveWindow({0, 0, 400, 200});
    group->LayoutRows();
    auto ticks = [&] { return std::vector<int>{row->boxes[0].state, row->boxes[1].state, row->boxes[2].state}; };
    // The value is a bit mask, lowest bit first: 5 is 1 + 4, so Left and Right are ticked (state
    // 0) and Top is clear (state 1).
    EXPECT_EQ(ticks(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(row->label.GetWindowRect().Width(), BaseUnitsX(57, 4));
    input->Click(&row->boxes[1], {5, 5});
    PumpPostedMessages();
    ASSERT_EQ(panel->reports.size(), 1u);
    // Ticking Top adds its bit 2 to the mask: 5 + 2 = 7. The whole mask is reported, not just the
    // box that changed.
    EXPECT_EQ(panel->reports[0].text, L"7");
    EXPECT_EQ(panel->changed, std::vector<int>{22});
    // A negative value is not read as a mask, though the bits of -3 would tick Left and Right. The
    // boxes show clear and the text is kept as it came.
    row->SetText(L"-3", true, false);
    EXPECT_EQ(ticks(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(row->GetText(), L"-3");
}

TEST_F(PanelRowsTest, IndexListKeepsAnIndexPastItsEntriesUntilRefilled)
{
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"G", 1, L"", L"", L"", 0, 0)));
    DrawBitmap swatch(8, 8);
    // The first part of the text is the label, so there are three entries with indices 0 to 2.
    // Index 7 fits none of them: it is remembered, but the list shows no selection.
    auto* row = static_cast<UIListBox*>(Make(Prop(30, L"7", 13, L"Kind, a, b, c", L"", L"", 0, 0), group));
    EXPECT_EQ(row->selected, 7);
    EXPECT_EQ(row->list.GetCurSel(), -1);
    // Filling the list brings the index into range, so 7 becomes 2, the last entry, and no report
    // is sent. Pictures may be fewer than entries; an entry without one gets null.
    row->SetItems({L"Flat", L"Round", L"Pointed"}, {&swatch});
    EXPECT_EQ(row->selected, 2);
    EXPECT_EQ(row->list.GetCurSel(), 2);
    EXPECT_EQ(row->list.GetEntry(0)->bitmap, &swatch);
    EXPECT_EQ(row->list.GetEntry(1)->bitmap, nullptr);
    EXPECT_EQ(row->list.GetEntry(1)->text, L"Round");
    EXPECT_TRUE(panel->reports.empty());

    row->list.SetCurSel(0);
    // Setting the selection from code does not send CBN_SELCHANGE, so the message is sent by hand,
    // as a user's choice would send it. The control id goes in the low word and the notification
    // in the high one.
    row->SendMessage(WM_COMMAND, MakeWParam(UIListBox::kListId, CBN_SELCHANGE), 0);
    ASSERT_EQ(panel->reports.size(), 1u);
    EXPECT_EQ(panel->reports[0].text, L"0");
    row->SetText(L"0", true, true); // unchanged index: nothing
    // An empty text is a change of its own: it clears the selection and is reported as empty.
    row->SetText(L"", true, true);
    ASSERT_EQ(panel->reports.size(), 2u);
    EXPECT_EQ(panel->reports[1].text, L"");
    EXPECT_EQ(row->list.GetCurSel(), -1);
}

TEST_F(PanelRowsTest, IndexListShowsTheLabelsOfPicturedEntries)
{
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"G", 1, L"", L"", L"", 0, 0)));
    // A pictured entry is written as a marker, a number, another # and then the label; the marker
    // is found whatever the case of its letters. The entry without a closing # and label is kept
    // with an empty text, so the indices after such an entry do not shift.
    auto* row = static_cast<UIListBox*>(
        Make(Prop(30, L"0", 13, L"Arrow style,#GDIHANDLE#0#None,#gdihandle#17#Open Arrow,Plain,#GDIHANDLE#5", L"", L"",
                  0, 0),
             group));
    ASSERT_EQ(row->list.GetCount(), 4);
    EXPECT_EQ(row->list.GetEntry(0)->text, L"None");
    EXPECT_EQ(row->list.GetEntry(1)->text, L"Open Arrow");
    EXPECT_EQ(row->list.GetEntry(2)->text, L"Plain");
    EXPECT_EQ(row->list.GetEntry(3)->text, L"");
    row->list.SetCurSel(1);
    row->SendMessage(WM_COMMAND, MakeWParam(UIListBox::kListId, CBN_SELCHANGE), 0);
    ASSERT_EQ(panel->reports.size(), 1u);
    // The report is the index in the list, not the number inside the marker: Open Arrow gives "1"
    // and not "17".
    EXPECT_EQ(panel->reports[0].text, L"1");
}

TEST_F(PanelRowsTest, TextListShowsAnUnlistedValueInItsCustomEntry)
{
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"G", 1, L"", L"", L"", 0, 0)));
    auto* row =
        static_cast<UIListBoxString*>(Make(Prop(31, L"Slate", 14, L"Kind,Brick,Stone", L"Other...", L"", 0, 0), group));
    // "Other..." adds a third entry behind the two listed ones. "Slate" is not listed, so that
    // entry, index 2, is selected and shows the value as its display text.
    EXPECT_EQ(row->list.GetCount(), 3);
    EXPECT_EQ(row->list.GetCurSel(), 2);
    EXPECT_EQ(row->list.DisplayText(), L"Slate");
    // The entry is found without regard to case, but the value reported is the text as given,
    // "brick" and not "Brick".
    row->SetText(L"brick", true, true);
    EXPECT_EQ(row->list.GetCurSel(), 0);
    EXPECT_EQ(row->list.DisplayText(), L"");
    ASSERT_EQ(panel->reports.size(), 1u);
    EXPECT_EQ(panel->reports[0].text, L"brick");
    // A text that differs from the value in case alone counts as unchanged: nothing is reported
    // and the earlier spelling stays.
    row->SetText(L"BRICK", true, true);
    EXPECT_EQ(panel->reports.size(), 1u);
    EXPECT_EQ(row->GetText(), L"brick");

    // With no custom entry an unlisted value selects nothing. A later choice reports the entry's
    // text, where the index list reports a number.
    auto* plain = static_cast<UIListBoxString*>(Make(Prop(32, L"Slate", 14, L"Kind,Brick,Stone", L"", L"", 0, 0), group));
    EXPECT_EQ(plain->list.GetCurSel(), -1);
    plain->list.SetCurSel(1);
    plain->SendMessage(WM_COMMAND, MakeWParam(UIListBoxString::kListId, CBN_SELCHANGE), 0);
    ASSERT_EQ(panel->reports.size(), 2u);
    EXPECT_EQ(panel->reports[1].text, L"Stone");
}

TEST_F(PanelRowsTest, AlignmentTogglesAndSingleToggleReportClicks)
{
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"G", 1, L"", L"", L"", 0, 0)));
    auto* align = static_cast<UITextAlign*>(Make(Prop(33, L"", 34, L"Align,Left,Centre,Right", L"", L"", 0, 0), group));
    auto* toggle = static_cast<UIToggle*>(Make(Prop(34, L"Lock", 11, L"1,2", L"", L"", 0, 0), group));
    group->MoveWindow({0, 0, 400, 200});
    group->LayoutRows();
    auto checked = [&] {
        return std::vector<bool>{align->toggles[0]->checked, align->toggles[1]->checked, align->toggles[2]->checked};
    };
    EXPECT_EQ(checked(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(align->toggles[1]->GetWindowRect().left, BaseUnitsX(60, 4) + BaseUnitsX(17, 4));
    input->Click(align->toggles[1].get(), {5, 5});
    PumpPostedMessages();
    ASSERT_EQ(panel->reports.size(), 1u);
    // Alignment counts from 0, so the middle toggle reports "1".
    EXPECT_EQ(panel->reports[0].text, L"1");
    EXPECT_EQ(checked(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(panel->changed, std::vector<int>{33});

    EXPECT_EQ(toggle->Measure(200), SplitColumn(200, RowHeight(), 1, 2));
    input->Click(toggle, {5, 5});
    PumpPostedMessages();
    EXPECT_TRUE(toggle->checked);
    EXPECT_EQ(panel->changed, (std::vector<int>{33, 34}));
    // State -1 disables the toggle, while 0 and 1 set it clear or checked. State 1 must also
    // enable it again after a -1.
    toggle->SetState(-1);
    EXPECT_FALSE(toggle->IsWindowEnabled());
    toggle->SetState(0);
    EXPECT_FALSE(toggle->checked);
    toggle->SetState(1);
    EXPECT_TRUE(toggle->IsWindowEnabled());
    EXPECT_TRUE(toggle->checked);
}

TEST_F(PanelRowsTest, LabelRowsTitleStaticTabsAndCameraPreview)
{
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"G", 1, L"", L"", L"", 0, 0)));
    // The label "(Italic)" is a marker and not a caption: the row makes no label and shows its
    // value in italics.
    auto* italic = static_cast<UIStatic*>(Make(Prop(40, L"note", 2, L"(Italic)", L"", L"", 0, 0), group));
    EXPECT_EQ(italic->label, nullptr);
    EXPECT_TRUE(italic->value.GetFont().italic);
    // A report is asked for here, yet a static row has nothing the user can edit and sends none.
    italic->SetText(L"other", true, true);
    EXPECT_EQ(italic->value.GetWindowText(), L"other");
    EXPECT_TRUE(panel->reports.empty());

    auto* title = static_cast<UITitle*>(Make(Prop(41, L"Deck", 0, L"", L"", L"", 0, 0), group));
    ASSERT_NE(title->help, nullptr);
    // The tallest part decides: the 32 pixel icon with 4 pixels of margin, the title's text or an
    // ordinary row. Three pixels are added below it.
    EXPECT_EQ(title->Measure(300).height, std::max({ScalePx(32) + 4, MeasureFont(title->titleFont).height, RowHeight()}) + 3);

    auto* camera = static_cast<UIRoamCam*>(Make(Prop(42, L"", 35, L"", L"", L"", 0, 0), group));
    // The preview does not shrink below 64 pixels, so a row given 48 asks for 64 and may reach
    // past the width it was offered.
    EXPECT_EQ(camera->Measure(48).width, 64);
    camera->MoveWindow({0, 0, 48, camera->Measure(48).height});
    EXPECT_EQ(camera->preview->GetWindowRect().Width(), 64);
    // The height follows from the width in whole numbers: 64 * 1000 / 1333 = 48. Dividing first
    // would give 0.
    EXPECT_EQ(camera->preview->GetWindowRect().Height(), 64 * 1000 / 1333);

    auto* tabs = static_cast<UITabbar*>(Make(Prop(43, L"0", 21, L"7255,7256", L"", L"", 0, 0), group));
    EXPECT_EQ(tabs->tabs->Tabs().size(), 2u);
    EXPECT_EQ(tabs->Measure(200), (UiExtent{1 - BaseUnitsX(6, 4), 0, 3 * BaseUnitX() + 198, 2 * BaseUnitY() + 1}));
    // A tab is chosen by a command whose id is one of the numbers listed in the row's text.
    tabs->SendMessage(WM_COMMAND, MakeWParam(7256, 0), 0);
    EXPECT_EQ(panel->changed, std::vector<int>{43});
}

TEST_F(PanelRowsTest, StringRowCommitsOnEnterAndTab)
{
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"G", 1, L"", L"", L"", 0, 0)));
    auto* name = static_cast<UIString*>(Make(Prop(50, L"Deck", 3, L"Name", L"", L"", 0, 0), group));
    auto* note = static_cast<UIString*>(Make(Prop(51, L"", 3, L"Note", L"", L"", 0, 0), group));
    group->MoveWindow({0, 0, 300, 100});
    group->LayoutRows();
    // Whatever was reported while the rows were made and laid out is dropped, so the counts below
    // start from nothing.
    panel->reports.clear();

    name->edit->SetFocus();
    name->edit->SetWindowText(L"");
    input->Key(VK_RETURN, false);
    PumpPostedMessages();
    ASSERT_EQ(panel->reports.size(), 1u);
    EXPECT_EQ(panel->reports[0].id, 50);
    // A field that the user emptied is reported as a lone newline, so it differs from the empty
    // string, which in these rows can mean that no single value is known.
    EXPECT_EQ(panel->reports[0].text, L"\n");
    EXPECT_TRUE(note->edit->HasFocus());

    input->Key(VK_TAB, false); // unchanged: nothing, but the focus moves on
    PumpPostedMessages();
    EXPECT_EQ(panel->reports.size(), 1u);
    // The focus goes round: Enter moved it from the first string row to the second, and Tab on the
    // last returns to the first.
    EXPECT_TRUE(name->edit->HasFocus());

    // With a report asked for, this call leaves the edit as it is and sends nothing; the same text
    // set silently does replace it.
    name->SetText(L"Pushed", true, true);
    EXPECT_EQ(name->edit->GetWindowText(), L"\n");
    name->SetText(L"Pushed", true, false);
    EXPECT_EQ(name->edit->GetWindowText(), L"Pushed");
    EXPECT_EQ(panel->reports.size(), 1u);
}

TEST_F(PanelRowsTest, TextRowsPreviewTheFirstLineAndEditInTheirDialogs)
{
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"G", 1, L"", L"", L"", 0, 0)));
    // The dots stand for further lines. A long single line is cut to 299 characters and gets no
    // dots, as the next check shows.
    EXPECT_EQ(UITextRow::PreviewText(L"one\ntwo\nthree"), L"one...");
    EXPECT_EQ(UITextRow::PreviewText(std::wstring(400, L'x')), std::wstring(299, L'x'));
    program.textDlg = [](Wnd*, std::wstring& text) {
        text = L"first\nsecond";
        return true;
    };
    auto* text = static_cast<UIText*>(Make(Prop(60, L"a", 17, L"Note", L"", L"", 0, 0), group));
    // A high word of 0 is the button's click notification, so this message does what a click on
    // the row's button does.
    text->SendMessage(WM_COMMAND, MakeWParam(UITextRow::kButtonId, 0), 0);
    EXPECT_EQ(text->preview.GetWindowText(), L"first...");
    EXPECT_EQ(panel->reports.back().text, L"first\nsecond");

    // The rich row shows the first line of the characters its text form holds.
    RText formatted;
    formatted.SetText(L"Front\nwalk", 0, RTextBold, RTextAlignLeft, 0xFF000000u, false);
    // The row's value is the whole formatted text written as a string. The preview must pull the
    // plain characters out of it, while GetText gives back the full form unchanged.
    std::wstring form;
    formatted.ToString(form);
    auto* rich = static_cast<UIRText*>(Make(Prop(61, form, 18, L"Note", L"1", L"0", 0, 0), group));
    EXPECT_EQ(rich->preview.GetWindowText(), L"Front...");
    EXPECT_EQ(rich->GetText(), form);
    EXPECT_EQ(rich->option1, 1);
    EXPECT_EQ(rich->option2, 0);

    int opened = 0;
    program.plantNamesDlg = [&](Wnd*, std::wstring lines[4]) {
        ++opened;
        lines[0] = L"RED MAPLE";
        return true;
    };
    // The value has three lines where the dialog needs four, so the button does nothing and opened
    // stays 0.
    auto* plant = static_cast<UIPlantNames*>(Make(Prop(62, L"Red maple\nAcer rubrum\nx", 19, L"", L"", L"", 0, 0), group));
    const size_t before = panel->reports.size();
    plant->SendMessage(WM_COMMAND, MakeWParam(UIPlantNames::kButtonId, 0), 0);
    EXPECT_EQ(opened, 0);
    // With the fourth line there the dialog opens. The second line is the botanical name.
    plant->SetText(L"Red maple\nAcer rubrum\nx\ny", true, false);
    EXPECT_EQ(plant->botanicalName.GetWindowText(), L"Acer rubrum");
    plant->SendMessage(WM_COMMAND, MakeWParam(UIPlantNames::kButtonId, 0), 0);
    EXPECT_EQ(opened, 1);
    // The dialog answered true, but "RED MAPLE" differs from "Red maple" in case alone, so it
    // counts as unchanged and is not reported.
    EXPECT_EQ(panel->reports.size(), before);
    plant->Enable(false);
    EXPECT_FALSE(plant->button.IsWindowEnabled());
    EXPECT_EQ(plant->Measure(200).height, BaseUnitsY(12, 8) + std::max(BaseUnitsY(12, 8), RowHeight()) + 6);
}

TEST_F(PanelRowsTest, TextureRowCarriesTheAdjustmentPartAndAnswersWholeValues)
{
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"G", 1, L"", L"", L"", 0, 0)));
    auto* row = static_cast<UITexture*>(Make(Prop(70, L"", 5, L"Material", L"#material", L"", 0, 2), group));
    group->MoveWindow({0, 0, 300, 200});
    group->LayoutRows();
    // The row is as high as the label column is wide, whatever width it is offered.
    EXPECT_EQ(row->Measure(250), (UiExtent{0, 0, 250, BaseUnitsX(60, 4)}));
    EXPECT_EQ(row->options->GetWindowRect().left, 2 * BaseUnitsX(60, 4) + BaseUnitsX(6, 4));

    row->SetText(L"wood\\bark.jpg?0.5,1", true, true);
    ASSERT_EQ(panel->reports.size(), 1u);
    // The part from the first ? on is the adjustment. It goes out with the report, but Path leaves
    // it off.
    EXPECT_EQ(panel->reports[0].text, row->Path() + L"?0.5,1");
    EXPECT_EQ(row->Path().find(L'?'), std::wstring::npos);

    // The options button reads whole values, however long.
    const std::wstring longName = std::wstring(400, L'a') + L".jpg";
    row->SetText(longName, true, false);
    EXPECT_EQ(row->options->GetValue(), row->Path());
    // The name has 404 characters. 259 is the most that a buffer of Windows' classic path length
    // holds beside its terminator, so a value read through such a buffer would fail here.
    EXPECT_GT(row->options->GetValue().size(), 259u);

    // Class defaults keep no adjustment part.
    panel->defaults = true;
    const std::wstring sent = L"stone.jpg?0.2,3";
    // The message carries a pointer to the string. SendMessage returns after it has been handled,
    // so a local string lives long enough; a posted message could not be used this way.
    row->SendMessage(TextureOptionsButton::kSetValue, 1, reinterpret_cast<intptr_t>(&sent));
    // Switched back before the copy checks, which are about shown objects and not class defaults.
    panel->defaults = false;
    EXPECT_EQ(panel->reports.back().text, L"stone.jpg");

    // The copy form: with one object shown, the object's answer; otherwise the row's value.
    row->SetText(L"wood\\bark.jpg", true, false);
    std::wstring copied;
    row->SendMessage(TextureOptionsButton::kGetValue, 1, reinterpret_cast<intptr_t>(&copied));
    EXPECT_EQ(copied, row->Path());
    panel->shown = {MakeObject(L"wood\\bark.jpg?0.5,1?3")};
    copied.clear();
    row->SendMessage(TextureOptionsButton::kGetValue, 1, reinterpret_cast<intptr_t>(&copied));
    EXPECT_EQ(copied, L"wood\\bark.jpg?0.5,1?3");
    // With two objects there is no single answer to copy, so the row falls back to its own value
    // without an adjustment part.
    panel->shown.push_back(MakeObject(L"other.jpg"));
    copied.clear();
    row->SendMessage(TextureOptionsButton::kGetValue, 1, reinterpret_cast<intptr_t>(&copied));
    EXPECT_EQ(copied, row->Path());
}

TEST_F(PanelRowsTest, ModelPictureRowShowsThePickerOfTheValuesKind)
{
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"G", 1, L"", L"", L"", 0, 0)));
    // The row holds a picture picker and a model picker, and the file's extension decides which is
    // shown: .jpg picks the texture, .skp the model.
    auto* row = static_cast<UIModelPicture*>(Make(Prop(71, L"tree.jpg", 7, L"Model", L"", L"", 0, 0), group));
    EXPECT_EQ(row->current, row->texture.get());
    EXPECT_FALSE(row->texture->hidden);
    EXPECT_TRUE(row->model->hidden);
    row->SetText(L"oak.skp", true, false);
    EXPECT_EQ(row->current, row->model.get());
    EXPECT_FALSE(row->texture->IsWindowVisible());
    row->SetText(L"", true, false);
    // An empty value has no extension to go by, so the picker shown last stays.
    EXPECT_EQ(row->current, row->model.get());
    // A child's report of the other kind switches before it goes up.
    panel->reports.clear();
    row->model->SetText(L"fence.png", true, true);
    EXPECT_EQ(row->current, row->texture.get());
    ASSERT_EQ(panel->reports.size(), 1u);
    // The report goes up once, under the outer row's id 71, so the panel does not see which of the
    // two pickers sent it.
    EXPECT_EQ(panel->reports[0].id, 71);
}

TEST_F(PanelRowsTest, SymbolAndProfileRowsOfferOptionsOnlyForPictures)
{
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"G", 1, L"", L"", L"", 0, 0)));
    auto* symbol = static_cast<UISymbol*>(Make(Prop(72, L"tree.sym", 26, L"Symbol", L"", L"", 0, 0), group));
    // The extension decides: a .sym value has no picture to adjust, a .png one has.
    EXPECT_FALSE(symbol->options->IsEnabled());
    symbol->SetText(L"tree.png", true, false);
    EXPECT_TRUE(symbol->options->IsEnabled());
    symbol->Enable(false);
    // The value changes while the row is disabled. Enabling it again must look at the present
    // value, bush.sym, and not bring back the state from before, when it was a picture.
    symbol->SetText(L"bush.sym", true, false);
    EXPECT_FALSE(symbol->options->IsEnabled());
    symbol->Enable(true);
    EXPECT_FALSE(symbol->options->IsEnabled());
    // From the options button a symbol value is always final.
    const std::wstring sent = L"rock.png";
    // The first message argument says whether the value is final; here it is 0, and the report is
    // final all the same.
    symbol->SendMessage(TextureOptionsButton::kSetValue, 0, reinterpret_cast<intptr_t>(&sent));
    EXPECT_TRUE(panel->reports.back().isFinal);
    EXPECT_TRUE(symbol->options->IsEnabled());

    auto* profile = static_cast<UIIes*>(Make(Prop(73, L"spot.ies", 27, L"Profile", L"ies", L"", 0, 0), group));
    EXPECT_FALSE(profile->options->IsEnabled());
    profile->SetText(L"glow.png", true, true);
    EXPECT_TRUE(profile->options->IsEnabled());
    EXPECT_EQ(panel->reports.back().text, profile->Path());
    EXPECT_EQ(profile->Measure(100).height, profile->thumbnail->GetClientRect().Height());
}

TEST_F(PanelRowsTest, CurveCommandsEnableWhatTheSelectedPointsAllow)
{
    // Both objects round, only the first bevels; the first joins the second.
    AnswerObject* first = MakeObject();
    AnswerObject* second = MakeObject();
    first->bevel = true;
    first->partner = second;
    panel->shown = {first, second};
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"G", 1, L"", L"", L"", 0, 0)));
    auto* cmds = static_cast<UICurveCmds*>(Make(Prop(29, L"1,1", 29, L"", L"", L"", 0, 0), group));
    // Split needs one point whose index is above 0. Join needs two points, and the first listed
    // must accept the second: {first, second} joins, {second, first} does not, and two points of
    // the same object do not, as first's partner is second. Remove needs at least one point.
    struct Case
    {
        std::vector<std::pair<Object*, int>> points;
        bool remove, split, join;
    } cases[] = {
        {{}, false, false, false},
        {{{first, 2}}, true, true, false},
        {{{first, 0}}, true, false, false},
        {{{first, 1}, {second, 1}}, true, false, true},
        {{{second, 1}, {first, 1}}, true, false, false},
        {{{first, 1}, {first, 2}}, true, false, false},
    };
    for (const Case& c : cases) {
        cmds->UpdateButtons(c.points);
        EXPECT_TRUE(cmds->insert.IsWindowEnabled());
        EXPECT_EQ(cmds->remove.IsWindowEnabled(), c.remove);
        EXPECT_EQ(cmds->splitButton->IsWindowEnabled(), c.split);
        EXPECT_EQ(cmds->joinButton->IsWindowEnabled(), c.join);
        // The corner tools follow the shown objects and not the selected points, so they stay the
        // same through the table: Round is on because both objects allow it, Bevel is off because
        // second does not.
        EXPECT_TRUE(cmds->round->IsWindowEnabled());
        EXPECT_FALSE(cmds->bevel->IsWindowEnabled());
    }
    // With the first object alone both corner tools apply; with none neither does.
    panel->shown = {first};
    cmds->UpdateButtons({});
    EXPECT_TRUE(cmds->round->IsWindowEnabled());
    EXPECT_TRUE(cmds->bevel->IsWindowEnabled());
    // No objects must mean that neither tool applies. A plain "does every object allow it" would
    // answer yes for an empty list.
    panel->shown.clear();
    cmds->UpdateButtons({});
    EXPECT_FALSE(cmds->round->IsWindowEnabled());
    EXPECT_FALSE(cmds->bevel->IsWindowEnabled());
}

TEST_F(PanelRowsTest, TitleDropsItsIconWhenTheRowIsTooNarrow)
{
    program.icon = [](int, Color) {
        auto icon = std::make_unique<DrawBitmap>(ScalePx(32), ScalePx(32));
        DrawContext dc(*icon);
        dc.FillRect({0, 0, icon->Width(), icon->Height()}, Rgb(255, 0, 0));
        return icon;
    };
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"G", 1, L"", L"", L"", 0, 0)));
    // The row is made directly because Make does not pass a class id, the last argument here. It
    // therefore has to be added to owned by hand, and it is not made a child of the group.
    auto* title = static_cast<UITitle*>(CreatePropRow(panel.get(), group, Prop(80, L"Retaining Wall", 0, L"", L"", L"", 0, 0), 7));
    owned.emplace_back(title);
    EXPECT_EQ(title->classId, 7);
    const int height = title->Measure(300).height;
    // The icon stands one base unit from the left and is 32 scaled pixels wide, so its middle is
    // 16 further on, at half the row's height.
    const Point iconMiddle{BaseUnitX() + ScalePx(16), height / 2};
    title->MoveWindow({0, 0, 300, height});
    EXPECT_EQ(title->Grab().Pixel(iconMiddle.x, iconMiddle.y) & 0xFFFFFF, 0xFF0000u);
    // The margins and the icon leave 10 pixels for the title's text, which is too little, so the
    // icon gives way and the pixel is no longer red.
    title->MoveWindow({0, 0, 2 * BaseUnitX() + ScalePx(32) + 10, height});
    EXPECT_NE(title->Grab().Pixel(iconMiddle.x, iconMiddle.y) & 0xFFFFFF, 0xFF0000u);
}

// A dark scheme's palette icons are pale glyphs: the title's icon is composed on the row's own
// ground, so that around the glyph the row shows BackColor and no white tile.
TEST_F(PanelRowsTest, TitleIconStandsOnTheRowsGround)
{
    // The colours are shared by the other cases, so the old value is kept and put back below.
    const Color saved = UiColors().BackColor;
    UiColors().BackColor = Rgb(48, 48, 52);
    std::vector<Color> asked;
    program.icon = [&asked](int, Color background) {
        asked.push_back(background);
        auto icon = std::make_unique<DrawBitmap>(ScalePx(32), ScalePx(32));
        DrawContext dc(*icon);
        // The icon is filled with the ground it was asked for, with a pale square in its middle. A
        // title that asked for another colour, or painted a tile of its own, would show round the
        // square.
        dc.FillRect({0, 0, icon->Width(), icon->Height()}, background);
        dc.FillRect({ScalePx(12), ScalePx(12), ScalePx(20), ScalePx(20)}, Rgb(230, 230, 230));
        return icon;
    };
    auto* group = static_cast<UIGroup*>(Make(Prop(1, L"G", 1, L"", L"", L"", 0, 0)));
    auto* title = static_cast<UITitle*>(CreatePropRow(panel.get(), group, Prop(80, L"Accessory", 0, L"", L"", L"", 0, 0), 7));
    owned.emplace_back(title);
    const int height = title->Measure(300).height;
    title->MoveWindow({0, 0, 300, height});
    const DrawBitmap shown = title->Grab();
    // Put back after the grab, which paints with the dark colour, and before the first ASSERT,
    // which could leave the case early and pass the dark colour on to later ones.
    UiColors().BackColor = saved;
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back() & 0xFFFFFFu, Rgb(48, 48, 52) & 0xFFFFFFu);
    // The icon is centred in the row's height, so the two samples are taken from its own top edge.
    const int top = (height - ScalePx(32)) / 2;
    // Grabbed pixels are 0xRRGGBB.
    EXPECT_EQ(shown.Pixel(BaseUnitX() + 1, top + 1) & 0xFFFFFFu, 0x303034u);
    // Sixteen scaled pixels in from the corner lies inside the pale square, which runs from 12 to
    // 20; 230 is 0xE6.
    EXPECT_EQ(shown.Pixel(BaseUnitX() + ScalePx(16), top + ScalePx(16)) & 0xFFFFFFu, 0xE6E6E6u);
}
