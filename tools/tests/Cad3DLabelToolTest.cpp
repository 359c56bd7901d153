// The 3D view label tool: the label is its own preview from the first click, its camera 24 in
// towards -z from the first point; a right click ends the leader, asks for the caption and adds
// the label whether the caption is given or not.
#include "plan/dimensions/AddCad3DLabelTool.h"
#include "plan/dimensions/Cad3DLabel.h"
#include "render/RText.h"
#include "shape/Curve.h"
#include "tools/tests/DrawingToolFixture.h"


namespace {

class Cad3DLabelTool : public DrawingToolFixture<Cad3DLabel, 119>
{
protected:
    void SetUp() override
    {
        DrawingToolFixture<Cad3DLabel, 119>::SetUp();
        UseHost(m_owned);
        s_deleted = 0;
    }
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
            RText rich;
            rich.SetText(typed, 0, 0, 0, 0xFF000000u, false);
            rich.ToString(text);
            return true;
        }
        std::wstring typed = L"Garden view";
        bool cancel = false;
        bool emptyAllowed = false;
    };
    Owned m_owned;
    AddCad3DLabelTool& Tool() { return static_cast<AddCad3DLabelTool&>(Current()); }
    static std::wstring Plain(const Cad3DLabel& label)
    {
        std::wstring text;
        label.Text->GetPlainText(text);
        return text;
    }

    static inline int s_deleted = 0;
};

TEST_F(Cad3DLabelTool, TwoClicksAndARightClickMakeTheLeaderTheFrameAndTheCamera)
{
    ASSERT_EQ(Current().Index(), 119);
    EXPECT_EQ(Tool().GetPromptId(), 1595);
    Click(300, 200);
    ASSERT_NE(Tool().label, nullptr);
    Cad3DLabel* label = Tool().label;
    Click(400, 200);
    Current().OnMouseMove(500, 260);
    Current().Update();
    // The placed points, the cursor (the frame centre) and the camera point.
    EXPECT_EQ(label->shape.CountPoints(), 4);
    AddCad3DLabelTool& tool = Tool();
    RightClick(500, 260);
    EXPECT_EQ(tool.label, nullptr);
    EXPECT_EQ(s_adds, 1);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Objects().back().get(), label);
    std::vector<Vec3> outline;
    label->shape.GetWorldPoints(outline);
    ASSERT_EQ(outline.size(), 4u);
    for (const Vec3& p : outline)
        EXPECT_EQ(p.y, 0.0f);
    // The camera stands 24 in towards -z from the arrow tip.
    EXPECT_NEAR(outline[3].x, outline[0].x, 1e-4f);
    EXPECT_NEAR(outline[3].z, outline[0].z - 24.0f, 1e-4f);
    EXPECT_EQ(Plain(*label), L"Garden view");
    EXPECT_TRUE(m_owned.emptyAllowed);
}

TEST_F(Cad3DLabelTool, ACancelledCaptionStillAddsTheLabelReadingText)
{
    m_owned.cancel = true;
    Click(300, 200);
    RightClick(500, 300);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(s_adds, 1);
    EXPECT_EQ(s_deleted, 0);
    EXPECT_EQ(Plain(*Objects().back()), L"Text");
}

TEST_F(Cad3DLabelTool, BackspacePastTheFirstPointDropsThePreviewAndOnePointMakesNothing)
{
    Click(300, 200);
    ASSERT_NE(Tool().label, nullptr);
    RightClick(300, 200); // on the only point: nothing made, the preview stays
    EXPECT_NE(Tool().label, nullptr);
    EXPECT_EQ(s_adds, 0);
    Current().OnKeyDown(VK_BACK);
    EXPECT_EQ(Tool().label, nullptr);
    EXPECT_EQ(s_deleted, 1);
    EXPECT_TRUE(Objects().empty());
}

} // namespace
