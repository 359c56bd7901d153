// The 3D text: its keys, the placement on the ground, moves, scaling, mirroring that keeps it
// readable, and where it is drawn with the walkthrough flag off.
#include "app/App.h"
#include "core/TextConv.h"
#include "document/PersistStream.h"
#include "document/tests/DesignFixture.h"
#include "objects/ClassIds.h"
#include "objects/properties/PropList.h"
#include "plan/objects/Text.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/RText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Ground at height 10 west of x = 500 and at 20 east of it.
class StepGround : public Object
{
public:
    StepGround() { SetStateBits(StateGroundLike, true); }
    Box3 GetBounds3D() const override { return {-5000, -100, -5000, 5000, 100, 5000}; }
    Box3 GetCullBounds() const override { return GetBounds3D(); }
    void IntersectRay(PickQuery& q) override
    {
        // The ray is taken as pointing straight down: its direction is not read, and the distance
        // is the drop from start to hit. A start at (100, 1000, 50) hits y = 10 with distance 990,
        // and x = 500 exactly already counts as the higher ground.
        const Vec3 hit{q.Start.x, q.Start.x < 500.0f ? 10.0f : 20.0f, q.Start.z};
        PickQuery::RecordHit(q, this, hit, {0, 1, 0}, q.Start.y - hit.y, -1, 0);
    }
};

class Texts3D : public DesignFixture
{
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        Text::InitDefaultProps();
    }
    void TearDown() override
    {
        // The fixture owns the ground while the scene holds a plain pointer to it, so it leaves
        // the scene before the base class takes the scene down. In tests without AddGround the
        // pointer is null.
        if (ground && ground->HasState(Object::StateInList))
            scene->RemoveObject(ground.get());
        DesignFixture::TearDown();
    }
    Text* NewText(const std::wstring& characters = L"Oak")
    {
        auto* text = static_cast<Text*>(App::CreateControl(125));
        EXPECT_NE(text, nullptr);
        text->SetupFromDefaults({100, 0, 50});
        // Replaces the default characters but keeps the font of the first run; a text without runs
        // takes font index 0.
        text->Rich->SetText(characters, text->Rich->runs.empty() ? 0 : text->Rich->runs[0]->font, 0,
                            RTextAlignLeft, Text::kDefaultColour, false);
        scene->AddObject(text);
        Settle();
        return text;
    }
    void AddGround()
    {
        ground = std::make_unique<StepGround>();
        scene->AddObject(ground.get());
        Settle();
    }
    static float BaseY(Text& text) { return text.GetBounds3D().minY; }
    // Measures the block in its own frame: with an identity root matrix, position and tilt drop
    // out of the bounds. UpdatePlacement then puts the real matrix back, so later checks in the
    // same test still see the placed text.
    static Box3 BlockAtIdentity(Text& text)
    {
        Model* model = text.GetModel();
        model->Root()->local = kIdentityMatrix;
        model->MarkChanged();
        const Box3 b = model->GetBounds();
        text.UpdatePlacement();
        return b;
    }
    std::unique_ptr<StepGround> ground;
};

} // namespace

TEST_F(Texts3D, KeysInTheirOrderAndReopenedEqual)
{
    Text* text = NewText();
    PersistStream out;
    text->Save(out);
    const std::wstring saved = out.Text();
    size_t last = saved.find(L"FileVersion=101");
    ASSERT_NE(last, std::wstring::npos) << WideToUtf8(saved);
    for (const wchar_t* key : {L"Pos=100,0,50", L"NumBytes=", L"Height=48", L"Depth=12",
                               L"Angle=0", L"Tilt=90", L"Elevation=0", L"ShowRoamview=1", L"LineSpacing=1"}) {
        // The search starts at the front of the record, so a key that also turns up before its
        // place fails the order check too.
        const size_t at = saved.find(key);
        ASSERT_NE(at, std::wstring::npos) << WideToUtf8(key);
        EXPECT_GT(at, last) << WideToUtf8(key);
        last = at;
    }
    Text again;
    PersistStream in(saved);
    again.Load(in);
    PersistStream twice;
    again.Save(twice);
    // Whatever the record holds before FileVersion= is cut off and takes no part in the
    // comparison.
    auto body = [](const std::wstring& record) { return record.substr(record.find(L"FileVersion=")); };
    EXPECT_EQ(body(twice.Text()), body(saved));
    EXPECT_EQ(again.Rich->GetColor(), 0xFFFF8000u);
}

// An absent key does not simply leave the constructor's value: ShowRoamview starts true in a fresh
// Text, as the walkthrough test below shows, and still has to read false here.
TEST_F(Texts3D, MissingKeysTakeTheReadDefaults)
{
    Text text;
    PersistStream in(std::wstring(L"FileVersion=101\r\nPos=1,2,3\r\nHeight=-5\r\nDepth=nan\r\n"));
    text.Load(in);
    EXPECT_FLOAT_EQ(text.Tilt, 0.0f);        // upright, not the class's 90
    EXPECT_FLOAT_EQ(text.Height, 1.0f);      // a height of no size builds as 1
    EXPECT_FLOAT_EQ(text.Depth, 12.0f);      // not a number keeps the default
    EXPECT_FLOAT_EQ(text.LineSpacing, 1.0f); // absent reads 1
    EXPECT_FALSE(text.ShowRoamview);         // true only when present
}

// The record has neither FileVersion nor a colour key. The backspace character inside Text= stands
// for a line break and comes back from GetPlainText as a newline.
TEST_F(Texts3D, AnOlderTextWithoutColourIsOpaqueBlack)
{
    Text text;
    PersistStream in(std::wstring(L"Pos=0,0,0\r\nText=Oak\bElm\r\nFont=Arial\r\nAlign=2\r\nStyle=2\r\n"
                                  L"Height=24\r\nDepth=6\r\nAngle=30\r\n"));
    text.Load(in);
    EXPECT_EQ(text.Rich->GetColor(), 0xFF000000u);
    EXPECT_EQ(text.Rich->alignment, 2);
    std::wstring plain;
    text.Rich->GetPlainText(plain);
    EXPECT_EQ(plain, L"Oak\nElm");
    EXPECT_FLOAT_EQ(text.Angle, 30.0f);
    // Placed by its cell top once: the anchor moved down by the leading above the letters.
    EXPECT_LE(text.Pos.z, 0.0f);
}

TEST_F(Texts3D, DefaultRowsAndTheModelsFrame)
{
    const PropList& t = Text::DefaultProps();
    std::vector<int> ids;
    for (const Prop& row : t)
        ids.push_back(row.id);
    // The order is part of the check: row 16 comes before 15, so sorting the ids would break it.
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 14, 16, 15, 17, 18, 19, 20, 21, 22, 23, 24}));
    EXPECT_EQ(t.ValueOf(11), L"Add 3D Text");
    EXPECT_EQ(t.ValueOf(23), std::to_wstring(0xFFFF8000u));

    auto* text = static_cast<Text*>(App::CreateControl(125));
    text->SetupFromDefaults({0, 0, 0});
    std::wstring plain;
    text->Rich->GetPlainText(plain);
    EXPECT_EQ(plain, L"3D Text");
    scene->AddObject(text);
    Settle();
    Model* model = text->GetModel();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->Root(), nullptr);
    // In the model's own frame the thickness runs along y, from 0 up to the depth of 12, and the
    // letters start at x = 0.
    const Box3 b = BlockAtIdentity(*text);
    EXPECT_NEAR(b.minY, 0.0f, 1e-3f);
    EXPECT_NEAR(b.maxY, 12.0f, 1e-3f); // the depth
    EXPECT_NEAR(b.minX, 0.0f, 1e-3f);
    ASSERT_EQ(model->Root()->children.Count(), 1);
    EXPECT_EQ(model->Root()->children[0]->meshes.Count(), 1);
}

// The anchor starts at x = 100 over the ground at 10. The move by 600 takes it to 700, past the
// step at 500, so the base must rise to 20.
TEST_F(Texts3D, AFlatTextRestsOnTheGroundUnderItsAnchor)
{
    AddGround();
    Text* text = NewText();
    EXPECT_NEAR(BaseY(*text), 10.0f, 0.01f);
    EXPECT_NEAR(text->Pos.y, 10.0f, 1e-4f);
    // Moved east onto the higher ground: the ground under the new anchor.
    text->Translate(kIdentityMatrix, text->GetMovePivot(), {600, 0, 0}, false, false);
    Settle();
    EXPECT_NEAR(text->Pos.x, 700.0f, 1e-3f);
    EXPECT_NEAR(BaseY(*text), 20.0f, 0.01f);
}

// The three moves give their offset from the same start point. 4 drops to 0, 7 stays 7, and 9000
// stops at 3600 although snapping is off for that call. With no ground added, the base height
// equals the elevation.
TEST_F(Texts3D, VerticalMovesSnapSmallElevationsToTheGround)
{
    Text* text = NewText();
    const Vec3 start = text->GetMovePivot();
    text->Translate(kIdentityMatrix, start, {0, 4, 0}, true, true);
    EXPECT_FLOAT_EQ(text->Elevation, 0.0f); // below 6 snaps back
    text->Translate(kIdentityMatrix, start, {0, 7, 0}, true, true);
    EXPECT_FLOAT_EQ(text->Elevation, 7.0f);
    text->Translate(kIdentityMatrix, start, {0, 9000, 0}, true, false);
    EXPECT_FLOAT_EQ(text->Elevation, 3600.0f);
    Settle();
    EXPECT_NEAR(BaseY(*text), 3600.0f, 0.05f);
}

// The change plus 1 is the factor, applied to the start size passed in and not to the current
// height. From 48 that gives 48 * 2 = 96, then 48 * 10 = 480 held at 240, then 48 * 0.001 held at
// 1. The anchor scales about the pivot as well.
TEST_F(Texts3D, ScalingKeepsTheHeightWithinItsRange)
{
    Text* text = NewText();
    const Vec3 pivot{0, 0, 0};
    text->Scale(kIdentityMatrix, pivot, text->GetMovePivot(), text->GetScale(), {1, 1, 1});
    EXPECT_FLOAT_EQ(text->Height, 96.0f);
    EXPECT_NEAR(text->Pos.x, 200.0f, 1e-3f);
    text->Scale(kIdentityMatrix, pivot, {100, 0, 50}, {48, 48, 48}, {9, 9, 9});
    EXPECT_FLOAT_EQ(text->Height, 240.0f);
    text->Scale(kIdentityMatrix, pivot, {100, 0, 50}, {48, 48, 48}, {-0.999f, -0.999f, -0.999f});
    EXPECT_FLOAT_EQ(text->Height, 1.0f);
}

TEST_F(Texts3D, MirroringKeepsTheTextReadable)
{
    Text* flat = NewText();
    const float width = BlockAtIdentity(*flat).maxX - BlockAtIdentity(*flat).minX;
    ASSERT_GT(width, 10.0f);
    Mat4 leftRight = kIdentityMatrix;
    Mat4Scale(leftRight, -1, 1, 1);
    flat->TransformShape(leftRight);
    EXPECT_EQ(flat->Rich->alignment, RTextAlignRight);
    // The anchor, mirrored to -100, moves by the width along the mirrored reading direction.
    EXPECT_NEAR(flat->Pos.x, -100.0f - width, 0.01f);
    EXPECT_NEAR(std::fabs(flat->Angle), 0.0f, 1e-3f);

    // An upright text mirrored front to back gets a half turn. The mirror leaves its x at 100, so
    // the anchor moves by the width alone to 100 + w, and from there the turned text reads back
    // towards 100.
    Text* standing = NewText();
    standing->Tilt = 0.0f;
    Settle();
    const float w = BlockAtIdentity(*standing).maxX - BlockAtIdentity(*standing).minX;
    Mat4 frontBack = kIdentityMatrix;
    Mat4Scale(frontBack, 1, 1, -1);
    standing->TransformShape(frontBack);
    EXPECT_EQ(standing->Rich->alignment, RTextAlignRight);
    EXPECT_NEAR(standing->Pos.x, 100.0f + w, 0.01f);
    EXPECT_NEAR(standing->Pos.z, -50.0f, 0.01f); // z kept: no move by the block height
    EXPECT_NEAR(standing->Angle, -180.0f, 1e-3f);
}

// Of the four combinations tried, only a first argument of 1 with the second false allows drawing.
// The flag itself starts on, and property 24 carries it as text.
TEST_F(Texts3D, TheWalkthroughFlagLimitsWhereItIsDrawn)
{
    EXPECT_TRUE(Text::DrawnWithoutRoamview(1, false));
    EXPECT_FALSE(Text::DrawnWithoutRoamview(1, true));
    EXPECT_FALSE(Text::DrawnWithoutRoamview(0, false));
    EXPECT_FALSE(Text::DrawnWithoutRoamview(3, false));
    Text text;
    std::wstring value;
    text.GetProperty(24, value);
    EXPECT_EQ(value, L"1");
    EXPECT_TRUE(text.ShowRoamview);
    text.SetProperty(24, L"0");
    EXPECT_FALSE(text.ShowRoamview);
}
