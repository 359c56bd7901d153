// The callout label tool: the label is its own preview from the first click, a right click ends
// the leader and asks for the text, Backspace past the first point drops the preview.
#include "plan/objects/AddCadLabelTool.h"
#include "plan/objects/CadLabel.h"
#include "render/RText.h"
#include "shape/Curve.h"
#include "tools/tests/DrawingToolFixture.h"


namespace {

class CadLabelTool : public DrawingToolFixture<CadLabel, 115>
{
protected:
    void SetUp() override
    {
        DrawingToolFixture<CadLabel, 115>::SetUp();
        UseHost(m_owned);
        s_deleted = 0;
    }
    // What the tool drops is given up by the case's list, which owns it; the text dialog answers
    // with the case's text, or cancels.
    struct Owned : MadeHere
    {
        void DeleteObject(Object* object) override
        {
            MadeHere::DeleteObject(object);
            ++s_deleted;
        }
        bool EditRichText(std::wstring& text, bool allowEmpty) override
        {
            emptyAllowed = allowEmpty;
            if (cancel)
                return false;
            if (!typed.empty()) {
                RText rich;
                rich.SetText(typed, 0, 0, 0, 0xFF000000u, false);
                rich.ToString(text);
            }
            return true;
        }
        std::wstring typed;
        bool cancel = false;
        bool emptyAllowed = false;
    };
    Owned m_owned;
    AddCadLabelTool& Tool() { return static_cast<AddCadLabelTool&>(Current()); }
    static std::wstring Plain(const CadLabel& label)
    {
        std::wstring text;
        label.Text->GetPlainText(text);
        return text;
    }
    void Key(int key) { Current().OnKeyDown(key); }

    static inline int s_deleted = 0;
};

TEST_F(CadLabelTool, ThePreviewFollowsTheCursorAndARightClickAddsTheLabelInOneStep)
{
    ASSERT_EQ(Current().Index(), 115);
    EXPECT_EQ(Tool().GetPromptId(), 1591);
    Click(300, 200);
    ASSERT_NE(Tool().label, nullptr);
    CadLabel* label = Tool().label;
    Current().OnMouseMove(450, 260);
    Current().Update();
    EXPECT_EQ(label->shape.CountPoints(), 2); // the placed point and the cursor
    EXPECT_EQ(Plain(*label), L"Text");
    // The added label ends the tool: the selection tool takes over, and the label tool is left
    // holding nothing.
    AddCadLabelTool& tool = Tool();
    RightClick(500, 200);
    EXPECT_EQ(Current().Index(), ToolMgr::kSelectTool);
    EXPECT_EQ(tool.label, nullptr);
    EXPECT_TRUE(tool.points.empty());
    EXPECT_EQ(s_adds, 1);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Objects().back().get(), label);
    std::vector<Vec3> leader;
    label->shape.GetWorldPoints(leader);
    ASSERT_EQ(leader.size(), 2u);
    for (const Vec3& p : leader)
        EXPECT_EQ(p.y, 0.0f);
    EXPECT_FALSE(label->shape.curves[0]->closed);
    EXPECT_FLOAT_EQ(label->TextHeight, 36);
}

TEST_F(CadLabelTool, TheTextDialogGivesTheTextAndCancellingDropsTheLabel)
{
    m_owned.typed = L"Birch";
    Click(300, 200);
    RightClick(500, 300);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Plain(*Objects().back()), L"Birch");
    EXPECT_TRUE(m_owned.emptyAllowed);
    EXPECT_EQ(s_adds, 1);

    m_owned.cancel = true;
    m_tools->SetTool(115, 0); // the add went back to the select tool
    Click(300, 200);
    RightClick(500, 300);
    EXPECT_EQ(s_adds, 1);
    EXPECT_EQ(s_deleted, 1);
    EXPECT_EQ(Objects().size(), 1u);
}

TEST_F(CadLabelTool, BackspacePastTheFirstPointDropsThePreviewAndOnePointMakesNothing)
{
    Click(300, 200);
    ASSERT_NE(Tool().label, nullptr);
    RightClick(300, 200); // on the only point: nothing made, the preview stays
    EXPECT_NE(Tool().label, nullptr);
    EXPECT_EQ(s_adds, 0);
    Key(VK_BACK);
    EXPECT_EQ(Tool().label, nullptr);
    EXPECT_EQ(s_deleted, 1);
    EXPECT_TRUE(Objects().empty());
}

} // namespace
