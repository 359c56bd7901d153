// The click-to-place tools of the plan: a preview follows the cursor, a click adds it in one
// step named by the tool's command; the text tools ask for the text first; the embedded
// document tool never starts; the plant label tool adds its label when the leader ends.
#include "app/App.h"
#include "core/Host.h"
#include "core/StringTable.h"
#include "document/Cmd.h"
#include "document/Scene.h"
#include "document/tests/FakeDocumentHost.h"
#include "objects/ClassIds.h"
#include "plan/objects/AddCadOleTool.h"
#include "plan/objects/AddCadPlantLabelTool.h"
#include "plan/objects/AddCadSymbolTool.h"
#include "plan/objects/AddCadTextTool.h"
#include "plan/objects/AddTextTool.h"
#include "plan/objects/CadOle.h"
#include "plan/objects/CadPlantLabel.h"
#include "plan/objects/CadSymbol.h"
#include "plan/objects/CadText.h"
#include "plan/objects/Text.h"
#include "plan/print/CadPlantLegend.h"
#include "plan/print/CadQLegend.h"
#include "render/RText.h"
#include "tools/tests/DrawingToolFixture.h"

#include <string>
#include <vector>

namespace {

// The undo steps by the names their commands give them.
inline std::vector<std::wstring> s_stepNames;

// Made is the class of object a test reads back through Objects(), and Index is the number of the
// tool under test. Two hosts stand between the tool and the program: one notes the name of each
// command, the other plays the user's answers and counts deletions.
template <class Made, int Index> class PlaceToolFixture : public DrawingToolFixture<Made, Index>
{
protected:
    using Base = DrawingToolFixture<Made, Index>;
    void SetUp() override
    {
        StringTable::LoadProgram("designer");
        // The list is shared by all the tests in the file, so it is emptied here; otherwise the
        // size checks would count steps of an earlier test.
        s_stepNames.clear();
        Base::SetUp();
        // Both hosts are put in place before SetTool, so what the tool asks for while starting
        // already reaches them. The base depends on the template's parameters, so its members need
        // "this->" to be found.
        this->UseHost(m_named);
        this->UseHost(m_owned);
        this->m_tools->SetTool(Index, 0);
    }
    struct Named : Base::CountedAdds
    {
        void DoCommand(std::unique_ptr<Cmd> command) override
        {
            // The name has to be read before the move below, which leaves the pointer empty. A
            // null command gets no name but is still passed on.
            if (command)
                s_stepNames.push_back(command->Name());
            Base::CountedAdds::DoCommand(std::move(command));
        }
    };
    // The text dialog answers with the case's text (none: cancelled); dropped objects leave
    // the case's list.
    struct Owned : Base::MadeHere
    {
        void DeleteObject(Object* object) override
        {
            Base::MadeHere::DeleteObject(object);
            ++deleted;
        }
        bool EditRichText(std::wstring& text, bool allowEmpty) override
        {
            asked = true;
            // Noted before the cancel check, so a test can see what the tool asked for even when
            // the dialog is refused.
            emptyAllowed = allowEmpty;
            // An empty answer stands for Cancel: the caller's text stays as it was and false is
            // returned.
            if (typed.empty())
                return false;
            // The text passed in is in RText's string form, so the plain words are wrapped in an
            // RText and written out from it.
            RText rich;
            rich.SetText(typed, 0, 0, 0, 0xFF000000u, false);
            rich.ToString(text);
            return true;
        }
        // True when any bit of the asked modifier is held, so a test presses Ctrl by setting held
        // to MK_CONTROL.
        bool KeyHeld(unsigned modifier) override { return (held & modifier) != 0; }
        std::wstring typed;
        unsigned held = 0;
        // emptyAllowed starts as true, so a check for false passes only after the dialog was
        // really asked with false.
        bool asked = false, emptyAllowed = true;
        int deleted = 0;
    };
    Named m_named;
    Owned m_owned;
};

class PlanTextTool : public PlaceToolFixture<CadText, 114>
{
};
class SolidTextTool : public PlaceToolFixture<Text, 93>
{
};
class EmbeddedDocumentTool : public PlaceToolFixture<CadOle, 120>
{
protected:
    // The panels the tools show, counted.
    struct Panels : FakeDocumentHost
    {
        // A null panel is not counted. The panel is owned by the parameter, so it is gone once the
        // call is over.
        void ShowPropertyPanel(std::unique_ptr<PropDlg> panel) override { shown += panel ? 1 : 0; }
        int shown = 0;
    };
    void TearDown() override
    {
        // The base is torn down while the scene is still set, and only then is App left without
        // one for the next test.
        PlaceToolFixture::TearDown();
        App::SetScene(nullptr);
    }
};
class PlantLabelTool : public PlaceToolFixture<CadPlantLabel, 117>
{
};
class PlantLegendTool : public PlaceToolFixture<CadPlantLegend, 116>
{
};
class ProductLegendTool : public PlaceToolFixture<CadQLegend, 47>
{
};
class SymbolTool : public PlaceToolFixture<CadSymbol, 118>
{
protected:
    // The default path is looked up and saved before the base's SetUp, which comes before the tool
    // starts. m_path points into the class's shared defaults, so a test that writes through it
    // changes what every later preview would take.
    void SetUp() override
    {
        CadSymbol::InitDefaultProps();
        m_path = CadSymbol::DefaultProps().Find(13);
        ASSERT_NE(m_path, nullptr);
        m_saved = m_path->value;
        PlaceToolFixture::SetUp();
    }
    void TearDown() override
    {
        // Puts the shared default back, or a path set by one test would carry over into the next.
        m_path->value = m_saved;
        PlaceToolFixture::TearDown();
    }
    Prop* m_path = nullptr;
    std::wstring m_saved;
};

std::wstring PlainOf(const RText& text)
{
    std::wstring plain;
    text.GetPlainText(plain);
    return plain;
}

} // namespace

TEST_F(PlanTextTool, ThePreviewSaysTextAndOkAddsOneStep)
{
    ASSERT_EQ(Current().Index(), 114);
    Current().OnMouseMove(300, 200);
    // Objects() holds the preview too. The count is one both here and after the click, so no spare
    // preview is left beside the placed text.
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(PlainOf(*Objects()[0]->Text), L"Text");
    m_owned.typed = L"Front yard";
    Click(300, 200);
    EXPECT_TRUE(m_owned.asked);
    EXPECT_FALSE(m_owned.emptyAllowed); // OK refuses an empty text
    ASSERT_EQ(s_stepNames.size(), 1u);
    EXPECT_EQ(s_stepNames[0], L"Text");
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(PlainOf(*Objects()[0]->Text), L"Front yard");
    EXPECT_EQ(Current().Index(), ToolMgr::kSelectTool);
}

TEST_F(PlanTextTool, CancelLeavesNoTextAndTheSelectTool)
{
    Click(300, 200);
    EXPECT_TRUE(m_owned.asked);
    EXPECT_TRUE(s_stepNames.empty());
    EXPECT_TRUE(Objects().empty());
    // The one deletion is the object made for the placement, dropped because the text was refused.
    EXPECT_EQ(m_owned.deleted, 1);
    EXPECT_EQ(Current().Index(), ToolMgr::kSelectTool);
}

TEST_F(SolidTextTool, OkAddsTheTextWithItsCommand)
{
    Current().OnMouseMove(300, 200);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(PlainOf(*Objects()[0]->Rich), L"3D Text");
    m_owned.typed = L"Welcome";
    Click(300, 200);
    ASSERT_EQ(s_stepNames.size(), 1u);
    EXPECT_EQ(s_stepNames[0], L"3D Text");
    EXPECT_EQ(PlainOf(*Objects()[0]->Rich), L"Welcome");
}

TEST_F(EmbeddedDocumentTool, ActivationFailsAndThePreviousToolStays)
{
    // SetUp has already tried to start tool 120, so the select tool is set here to give the failed
    // start a known tool to stay on.
    m_tools->SetTool(ToolMgr::kSelectTool, 0);
    m_tools->SetTool(120, 0);
    EXPECT_EQ(Current().Index(), ToolMgr::kSelectTool);
    EXPECT_TRUE(Objects().empty());
    EXPECT_TRUE(s_stepNames.empty());
}

TEST_F(EmbeddedDocumentTool, AFailingActivationShowsNoPanelAndKeepsTheSelection)
{
    auto* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
    App::SetScene(scene);
    scene->ResetDesign();
    // s_scene is pointed at the same scene as App, so that code reading either one works on the
    // same objects.
    s_scene = scene;
    auto* chosen = static_cast<Object*>(App::CreateControl(ClassIds::RoamCam));
    scene->AddObject(chosen);
    chosen->Select(true);
    m_tools->SetTool(ToolMgr::kSelectTool, 0);
    Panels panels;
    // Declared after panels, so the scope ends before the host it refers to is destroyed.
    ScopedHost<DocumentHost> scope(panels);

    m_tools->SetTool(120, 0);
    EXPECT_EQ(Current().Index(), ToolMgr::kSelectTool);
    EXPECT_EQ(panels.shown, 0);
    std::vector<Object*> selected;
    scene->GetSelectedObjects(selected, false);
    EXPECT_EQ(selected, std::vector<Object*>{chosen});
    // A placement tool that starts shows its defaults panel and clears the selection.
    m_tools->SetTool(114, 0);
    EXPECT_EQ(Current().Index(), 114);
    // One in total: the failed start added nothing and the text tool added its own panel.
    EXPECT_EQ(panels.shown, 1);
    // The vector still holds the object from the check above, so it is emptied before the second
    // query.
    selected.clear();
    scene->GetSelectedObjects(selected, false);
    EXPECT_TRUE(selected.empty());
    // Ends the text tool while the panel host and the scene are still there.
    m_tools->SetTool(ToolMgr::kSelectTool, 0);
}

TEST_F(PlantLabelTool, TheLabelIsAddedWhenTheLeaderEndsWithItsPointsOnTheGround)
{
    ASSERT_EQ(Current().Index(), 117);
    Click(300, 200);
    auto& tool = static_cast<AddCadPlantLabelTool&>(Current());
    ASSERT_NE(tool.label, nullptr);
    RightClick(300, 200); // on the only point: nothing made
    EXPECT_TRUE(s_stepNames.empty());
    EXPECT_NE(tool.label, nullptr);
    // The right click adds its own point before it ends the leader: with (300, 200) and (480, 260)
    // the leader has two points.
    RightClick(480, 260);
    ASSERT_EQ(s_stepNames.size(), 1u);
    EXPECT_EQ(s_stepNames[0], L"Plant Label");
    EXPECT_FALSE(m_owned.asked); // no text to ask for
    ASSERT_EQ(Objects().size(), 1u);
    std::vector<Vec3> leader;
    Objects()[0]->shape.GetWorldPoints(leader);
    ASSERT_EQ(leader.size(), 2u);
    for (const Vec3& p : leader)
        EXPECT_EQ(p.y, 0.0f);
}

TEST_F(PlantLabelTool, BackspaceAfterTheFirstPointDropsTheLabel)
{
    Click(300, 200);
    auto& tool = static_cast<AddCadPlantLabelTool&>(Current());
    ASSERT_NE(tool.label, nullptr);
    // Taking back the only point leaves no leader, so the label goes through DeleteObject once and
    // the tool's pointer is cleared.
    Current().OnKeyDown(VK_BACK);
    EXPECT_EQ(tool.label, nullptr);
    EXPECT_EQ(m_owned.deleted, 1);
    EXPECT_TRUE(Objects().empty());
}

TEST_F(SymbolTool, ThePreviewTakesItsNaturalSizeAtTheCursorAndAClickAddsIt)
{
    Current().OnMouseMove(300, 200);
    ASSERT_EQ(Objects().size(), 1u);
    CadSymbol& preview = *Objects()[0];
    EXPECT_FLOAT_EQ(preview.Size[0], preview.NaturalSize[0]);
    EXPECT_FLOAT_EQ(preview.Size[1], preview.NaturalSize[1]);
    // Copied by value, because the preview itself moves with the next mouse move.
    const Vec3 first = preview.Pos;
    Current().OnMouseMove(360, 240);
    EXPECT_GT(preview.Pos.x, first.x); // follows the cursor
    Click(360, 240);
    ASSERT_EQ(s_stepNames.size(), 1u);
    EXPECT_EQ(s_stepNames[0], L"Symbol");
    EXPECT_EQ(Current().Index(), ToolMgr::kSelectTool);
}

TEST_F(SymbolTool, WithCtrlANewPreviewFollowsTheNextMove)
{
    // Set before the click, since the tool has to find Ctrl held when it decides whether to stay
    // active.
    m_owned.held = MK_CONTROL;
    Click(300, 200);
    ASSERT_EQ(s_stepNames.size(), 1u);
    EXPECT_EQ(Current().Index(), 118);
    Current().Update();
    Current().OnMouseMove(400, 220);
    // Two objects: the symbol placed by the click and the new preview at the cursor.
    EXPECT_EQ(Objects().size(), 2u);
}

TEST_F(SymbolTool, AChangedPathReloadsButALetterCaseChangeDoesNot)
{
    // Set before the first move, so the preview is made with this path.
    m_path->value = L"data\\symbols\\Oak.sym";
    Current().OnMouseMove(300, 200);
    ASSERT_EQ(Objects().size(), 1u);
    CadSymbol& preview = *Objects()[0];
    EXPECT_EQ(preview.Path, L"data\\symbols\\Oak.sym");
    m_path->value = L"DATA\\Symbols\\oak.SYM";
    Current().OnMouseMove(310, 200);
    // The old spelling shows that nothing was assigned: a reload would have brought in the new
    // letter case.
    EXPECT_EQ(preview.Path, L"data\\symbols\\Oak.sym");
    m_path->value = L"data\\symbols\\Elm.sym";
    Current().OnMouseMove(320, 200);
    // Read through the same reference, so the new path went into the existing preview and not into
    // a second one.
    EXPECT_EQ(preview.Path, L"data\\symbols\\Elm.sym");
}

TEST_F(PlantLegendTool, ThePreviewFollowsTheCursorAndAClickAddsIt)
{
    Current().OnMouseMove(300, 200);
    ASSERT_EQ(Objects().size(), 1u);
    const Vec3 first = Objects()[0]->GetPosition();
    Current().OnMouseMove(400, 200);
    // The cursor went 100 pixels to the right, which has to raise x; how far depends on the view,
    // so only the direction is checked.
    EXPECT_GT(Objects()[0]->GetPosition().x, first.x);
    Click(400, 200);
    ASSERT_EQ(s_stepNames.size(), 1u);
    EXPECT_EQ(s_stepNames[0], L"Plant Legend");
}

TEST_F(ProductLegendTool, ThePreviewFollowsTheCursorAndAClickAddsIt)
{
    Current().OnMouseMove(300, 200);
    ASSERT_EQ(Objects().size(), 1u);
    const Vec3 first = Objects()[0]->GetPosition();
    Current().OnMouseMove(400, 200);
    EXPECT_GT(Objects()[0]->GetPosition().x, first.x);
    Click(400, 200);
    // The two mouse moves before the click recorded nothing, so the click's step is the only one.
    ASSERT_EQ(s_stepNames.size(), 1u);
    EXPECT_EQ(s_stepNames[0], L"Corvane Product Legend");
}

// The photo text tool: the plan text tool, placing a photo text from the photo text's defaults.
#include "zezav/AddZezavTextTool.h"
#include "zezav/ZezavText.h"

namespace {

// Made is the photo text class, so Objects() gives photo texts although the tool itself reports
// the plan text's class.
class PhotoTextTool : public PlaceToolFixture<ZezavText, 128>
{
};

} // namespace

TEST_F(PhotoTextTool, APhotoTextOfHeightSixIsAddedUnderThePlanTextsCommand)
{
    ASSERT_EQ(Current().Index(), 128);
    auto& tool = static_cast<AddZezavTextTool&>(Current());
    EXPECT_EQ(tool.GetPromptId(), 1554);
    // Activated as the plan text tool is: its class and defaults are the plan text's.
    EXPECT_EQ(tool.GetClassId(), CadText::kClassId);
    // The preview's class decides what is placed, which the ClassId check at the end of the test
    // confirms for the added object.
    EXPECT_EQ(tool.PreviewClassId(), ZezavText::kClassId);
    Current().OnMouseMove(300, 200);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(PlainOf(*Objects()[0]->Text), L"Text");
    // The height is read from the preview, before any click, so it comes from the defaults and not
    // from the typed text.
    EXPECT_FLOAT_EQ(Objects()[0]->Height, 6.0f);
    m_owned.typed = L"Hi";
    Click(300, 200);
    ASSERT_EQ(s_stepNames.size(), 1u);
    EXPECT_EQ(s_stepNames[0], L"Text"); // the plan text's add command, 1590
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(PlainOf(*Objects()[0]->Text), L"Hi");
    EXPECT_EQ(Objects()[0]->ClassId(), ZezavText::kClassId);
}

TEST_F(PhotoTextTool, CancelAddsNoStep)
{
    // No text was typed, so the dialog answers with Cancel and the click must leave neither an
    // object nor a step.
    Click(300, 200);
    EXPECT_TRUE(m_owned.asked);
    EXPECT_TRUE(s_stepNames.empty());
    EXPECT_TRUE(Objects().empty());
    EXPECT_EQ(Current().Index(), ToolMgr::kSelectTool);
}
