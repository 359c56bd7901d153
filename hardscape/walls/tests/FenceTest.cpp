#include "app/App.h"
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/MeshVertex.h"
#include "core/PickQuery.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "hardscape/decks/PostCapMgr.h"
#include "hardscape/walls/AddFenceTool.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/FenceBuilder.h"
#include "hardscape/walls/FencePropDlg.h"
#include "objects/ObjectMaterial.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/SceneRenderer.h"
#include "render/Texture.h"
#include "render/tests/ForwardView.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/ShapeViewState.h"
#include "shape/tests/FakeShapeHost.h"
#include "shape/tests/PlanDrawing.h"
#include "tools/tests/FakeToolHost.h"
#include "objects/tests/ProbedSurfaceHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

namespace {

bool g_sloped = false;

// Level ground at 0, or rising by one inch every twelve along x; the fence's material-list rows
// are kept.
struct GroundDesign : MaterialRowsDesignHost
{
    bool SurfaceIsLevel(int) override { return false; }
    bool SurfaceHeight(float x, float, int, float& y) override
    {
        y = g_sloped ? x / 12.0f : 0.0f;
        return true;
    }
};

class FenceTest : public ::testing::Test
{
protected:
    GroundDesign design;
    ScopedHost<DesignHost> guard{design};

    void SetUp() override
    {
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        // The program's own data (styles, models) is read where it is checked in; nothing is
        // written there.
        SetProgramFolder(FromNativePath(source));
        SuperFileMgr::Create();
        g_sloped = false;
        Fence::InitDefaultProps();
    }
    FakeDesignHost m_noGround;

    Fence* NewFence(const std::vector<Vec3>& points)
    {
        auto* fence = static_cast<Fence*>(App::CreateControl(Fence::kClassId));
        fence->InitFromPoints(points);
        return fence;
    }
    // The layout of the fence as its last rebuild left it.
    static FenceBuilder Layout(Fence& fence)
    {
        fence.Rebuild();
        FenceBuilder builder;
        float length = 0.0f;
        builder.Build(nullptr, nullptr, nullptr, nullptr, nullptr, *fence.GetShape(), fence.PostHeight,
                      fence.BaseHeight, fence.IsAbsoluteElevation(), nullptr, fence.BoardWidth, fence.BoardHeight,
                      fence.BoardSpacing, fence.BoardOffset, fence.PostSpacing, fence.RailOffset, fence.RailStyle,
                      fence.Stepped, fence.SwitchSides, fence.ShadowBox, fence.NumRails, fence.Gates, nullptr, length);
        EXPECT_FLOAT_EQ(length, fence.FenceLength);
        return builder;
    }
    static std::vector<float> PostXs(const FenceBuilder& b)
    {
        std::vector<float> xs;
        for (const Vec3& p : b.postBases)
            xs.push_back(p.x);
        return xs;
    }
};

} // namespace

TEST_F(FenceTest, NewFenceTakesTheDefaultStyle)
{
    Fence* fence = NewFence({{0, 0, 0}, {96, 0, 0}});
    EXPECT_EQ(fence->Elevation, 0.0f);
    EXPECT_EQ(fence->Style, Fence::kDefaultStyle);
    EXPECT_EQ(fence->PostSpacing, 96.0f);
    EXPECT_EQ(fence->BoardWidth, 6.0f);
    EXPECT_EQ(fence->BoardStyle, 2);
    EXPECT_EQ(PostCapMgr::Get().names[size_t(fence->CapStyle + 1)], L"Pyramid1");
    EXPECT_EQ(fence->TextureName, Fence::kDefaultStyleTexture);
    EXPECT_EQ(fence->StyleTexture, Fence::kDefaultStyleTexture);
    // Convert to Custom Model and the model wizard are offered for a fence.
    EXPECT_EQ(static_cast<const Object*>(fence)->GetItemCount(), 1u);
}

TEST_F(FenceTest, PostsStandAtTheSpacingAndTheEnd)
{
    struct Case
    {
        std::vector<Vec3> points;
        std::vector<float> postXs;
        int posts;
        float length;
    } cases[] = {
        {{{0, 0, 0}, {201, 0, 0}}, {0, 96, 192, 201}, 4, 201},
        // The last 8 inches get no post of their own.
        {{{0, 0, 0}, {200, 0, 0}}, {0, 96, 192}, 3, 192},
        // A closed square: no post doubled where the line returns to its start.
        {{{0, 0, 0}, {96, 0, 0}, {96, 0, 96}, {0, 0, 96}, {0, 0, 0}}, {0, 96, 96, 0, 0}, 4, 384},
    };
    for (const Case& c : cases) {
        Fence* fence = NewFence(c.points);
        const FenceBuilder b = Layout(*fence);
        EXPECT_EQ(PostXs(b), c.postXs);
        EXPECT_EQ(b.postCount, c.posts);
        EXPECT_FLOAT_EQ(fence->FenceLength, c.length);
    }
}

// The pick surface follows the last build, however many builds came before the first pick.
TEST_F(FenceTest, PickingFindsTheFenceWhereItsLastBuildPutIt)
{
    Fence* fence = NewFence({{0, 0, 0}, {201, 0, 0}});
    const auto hits = [fence](float x) {
        PickQuery query;
        PickQuery::Init(query, {x, 40, -100}, {x, 40, 100}, 0, nullptr, nullptr, nullptr, 3);
        fence->IntersectRay(query);
        return query.Hit && query.HitObject == fence;
    };
    fence->Rebuild();
    EXPECT_TRUE(hits(50));
    EXPECT_FALSE(hits(300));
    fence->GetShape()->SetFromPoints(kIdentityMatrix, {{250, 0, 0}, {450, 0, 0}}, {0, 0}, false);
    fence->Rebuild();
    fence->Rebuild();
    EXPECT_FALSE(hits(50));
    EXPECT_TRUE(hits(300));
}

// Too short, or read from a damaged design far beyond any lot (building that welded for minutes).
TEST_F(FenceTest, TooShortAFenceBuildsNothing)
{
    for (const std::vector<Vec3>& points :
         {std::vector<Vec3>{{0, 0, 0}}, std::vector<Vec3>{{0, 0, 0}, {8, 0, 0}},
          std::vector<Vec3>{{0, 0, 0}, {2e6f, 0, 0}},
          std::vector<Vec3>{{0, 0, 0}, {0, 0, -3e38f}}}) {
        Fence* fence = NewFence(points);
        const FenceBuilder b = Layout(*fence);
        EXPECT_EQ(b.postCount, 0);
        EXPECT_TRUE(b.sections.empty());
        EXPECT_EQ(fence->FenceLength, 0.0f);
    }
}

TEST_F(FenceTest, SpacingBelowAFootIsRaisedByTheBuild)
{
    Fence* fence = NewFence({{0, 0, 0}, {96, 0, 0}});
    fence->PostSpacing = 5;
    fence->Rebuild();
    EXPECT_EQ(fence->PostSpacing, 12.0f);
}

TEST_F(FenceTest, BoardsRailsAndSides)
{
    Fence* fence = NewFence({{0, 0, 0}, {96, 0, 0}});
    FenceBuilder b = Layout(*fence);
    ASSERT_EQ(b.boards.size(), 13u);
    EXPECT_NEAR(b.boards[0].fraction, 0.029426f, 1e-6f);
    EXPECT_NEAR(b.boards[1].fraction - b.boards[0].fraction, 0.073289f, 1e-6f);
    EXPECT_EQ(b.railHeights, (std::vector<float>{9.75f, 62.25f}));
    for (const FenceBuilder::BoardPlace& board : b.boards)
        EXPECT_EQ(board.side, 1.0f);

    fence->SetProperty(16, L"1");
    b = Layout(*fence);
    EXPECT_EQ(b.boards[0].side, -1.0f);

    // Shadow box: sides alternate, the count running on into the next section.
    Fence* box = NewFence({{0, 0, 0}, {192, 0, 0}});
    box->SetProperty(15, L"1");
    b = Layout(*box);
    ASSERT_EQ(b.boards.size(), 26u);
    for (size_t i = 0; i < 13; ++i)
        EXPECT_EQ(b.boards[i].side, i % 2 ? -1.0f : 1.0f);
    EXPECT_EQ(b.boards[13].side, -1.0f);

    Fence* shortOne = NewFence({{0, 0, 0}, {9, 0, 0}});
    EXPECT_TRUE(Layout(*shortOne).boards.empty());

    Fence* ranch = NewFence({{0, 0, 0}, {96, 0, 0}});
    ranch->SetProperty(22, L"1");
    b = Layout(*ranch);
    EXPECT_TRUE(b.boards.empty());
    EXPECT_EQ(b.railHeights.size(), 2u);
}

TEST_F(FenceTest, ElevationAndAbsoluteElevation)
{
    Fence* fence = NewFence({{0, 0, 0}, {96, 0, 0}});
    fence->SetProperty(26, L"10");
    FenceBuilder b = Layout(*fence);
    EXPECT_FLOAT_EQ(fence->BaseHeight, 9.5f);
    for (const Vec3& p : b.postBases)
        EXPECT_FLOAT_EQ(p.y, 9.5f);

    fence->AdvFlags |= Object::AdvAbsoluteElevation;
    b = Layout(*fence);
    EXPECT_FLOAT_EQ(fence->BaseHeight, 9.5f);
    for (const Vec3& p : b.postBases)
        EXPECT_FLOAT_EQ(p.y, 10.0f);
}

TEST_F(FenceTest, SteppedSectionsAreLevelAtTheirHighestGround)
{
    g_sloped = true;
    Fence* fence = NewFence({{0, 0, 0}, {192, 0, 0}});
    fence->SetProperty(14, L"1");
    const FenceBuilder b = Layout(*fence);
    ASSERT_EQ(b.sections.size(), 2u);
    EXPECT_FLOAT_EQ(b.sections[0].stepHeight, 8.0f);
    EXPECT_FLOAT_EQ(b.sections[1].stepHeight, 16.0f);
    std::vector<float> tops;
    for (size_t i = 0; i < b.postBases.size(); ++i)
        tops.push_back(b.postBases[i].y + b.postHeights[i]);
    EXPECT_EQ(tops, (std::vector<float>{80, 88, 88}));
    ASSERT_GE(b.railHeights.size(), 2u);
    EXPECT_FLOAT_EQ(b.railHeights[0], 17.75f);
    EXPECT_FLOAT_EQ(b.railHeights[1], 70.25f);
}

TEST_F(FenceTest, GatesCutOpeningsAndStandClearOfTheEnds)
{
    Fence* fence = NewFence({{0, 0, 0}, {96, 0, 0}});
    auto* gate = static_cast<FenceGate*>(App::CreateControl(FenceGate::kClassId));
    const ObjectHandle host = fence->Handle();
    gate->SetHost(&host);
    gate->hostLink.ID = fence->GetShape()->curves[0]->points[0].id;
    gate->hostLink.Dist = 0.5f;
    fence->AddGate(gate);
    fence->AddGate(gate);
    EXPECT_EQ(fence->Gates.size(), 1u);

    const FenceBuilder b = Layout(*fence);
    const std::vector<float> xs = PostXs(b);
    const std::vector<float> expected{0, 28.25f, 67.75f, 96};
    ASSERT_EQ(xs.size(), expected.size());
    for (size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], expected[i], 1e-4f);
    ASSERT_EQ(b.sections.size(), 3u);
    EXPECT_TRUE(b.sections[1].gap);
    // Three boards on each side of the opening: the fractions start again in the third section.
    ASSERT_EQ(b.boards.size(), 6u);
    EXPECT_LT(b.boards[0].fraction, b.boards[2].fraction);
    EXPECT_FLOAT_EQ(b.boards[3].fraction, b.boards[0].fraction);
    EXPECT_FLOAT_EQ(fence->FenceLength, 56.5f);

    HostLink link = gate->hostLink;
    link.Dist = 10.0f / 96.0f;
    Mat4 m;
    ASSERT_TRUE(fence->GetGateMatrix(m, link, 36));
    EXPECT_NEAR(m.m[12], 26.0f, 1e-4f);
    EXPECT_NEAR(link.Dist, 26.0f / 96.0f, 1e-6f);
    fence->PostHeight = 48;
    ASSERT_TRUE(fence->GetGateMatrix(m, link, 36));
    EXPECT_NEAR(m.m[5], 2.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(m.m[12], 26.0f, 1e-4f);

    // The last point starts no segment; a segment without length has no place for a gate.
    link.ID = fence->GetShape()->curves[0]->points[1].id;
    EXPECT_FALSE(fence->GetGateMatrix(m, link, 36));
    Fence* point = NewFence({{5, 0, 5}, {5, 0, 5}});
    link.ID = point->GetShape()->curves[0]->points[0].id;
    EXPECT_FALSE(point->GetGateMatrix(m, link, 36));
    gate->SetHost(nullptr);
    const ObjectHandle pointHost = point->Handle();
    gate->SetHost(&pointHost);
    gate->hostLink.ID = link.ID;
    point->AddGate(gate);
    EXPECT_EQ(Layout(*point).postCount, 0);

    fence->RemoveGate(gate);
    EXPECT_TRUE(fence->Gates.empty());
}

TEST_F(FenceTest, RowsBoundTheirValues)
{
    Fence* fence = NewFence({{0, 0, 0}, {96, 0, 0}});
    fence->SetProperty(25, L"40");
    EXPECT_FLOAT_EQ(fence->RailOffset, 32.5f);
    fence->SetProperty(26, L"-10");
    EXPECT_EQ(fence->Elevation, 0.0f);
    fence->AdvFlags |= Object::AdvAbsoluteElevation;
    fence->SetProperty(26, L"-10");
    EXPECT_EQ(fence->Elevation, -10.0f);
    fence->SetProperty(33, L"20");
    fence->SetProperty(31, L"10");
    EXPECT_EQ(fence->BoardHeight, 20.0f);

    fence->ClearChangeMask();
    fence->SetProperty(13, L"DATA\\deck_fence\\fence_style\\FENCE STYLE3.STY");
    EXPECT_EQ(fence->GetChangeMask(), 0u);

    Mat4 mirror = kIdentityMatrix;
    Mat4Scale(mirror, -1, 1, 1);
    fence->TransformShape(mirror);
    EXPECT_TRUE(fence->SwitchSides);
    Mat4 move = kIdentityMatrix;
    Mat4Translate(move, 10, 0, 0);
    fence->TransformShape(move);
    EXPECT_TRUE(fence->SwitchSides);

    PropList rows;
    fence->GetProps(rows);
    std::vector<int> ids;
    for (const Prop& row : rows)
        ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 13, 21, 14, 15, 16, 17, 18, 19, 20, 26, 22, 23, 24, 25, 27, 28, 29, 30, 31,
                                     32, 33, 34, 35, 36}));
    EXPECT_EQ(rows.Find(28)->params.substr(rows.Find(28)->params.find(L',') + 1), L"None,Flat1,Pyramid1");
}

TEST_F(FenceTest, DesignKeysAndTheStyleBlock)
{
    Fence* fence = NewFence({{0, 0, 0}, {96, 0, 0}});
    fence->SetProperty(24, L"48");
    fence->SetProperty(21, L"data\\deck_fence\\other.jpg");
    PersistStream out;
    fence->Save(out);
    const std::wstring text = out.Text();
    size_t at = 0;
    for (const wchar_t* key : {L"Style=", L"Texture=", L"Elevation=", L"Stepped=", L"SwitchSides=",
                               L"StylePropsPresent=1", L"PostHeight=", L"PostSpacing=48", L"CapStyle=Pyramid1",
                               L"Texture=data\\deck_fence\\other.jpg", L"ShadowBox="}) {
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::wstring::npos) << key;
        at = found;
    }

    // The design's values beat the file's; the design's texture stays.
    auto* loaded = static_cast<Fence*>(App::CreateControl(Fence::kClassId));
    PersistStream in{std::wstring_view(text)};
    loaded->Load(in);
    EXPECT_EQ(loaded->PostSpacing, 48.0f);
    EXPECT_EQ(loaded->TextureName, L"data\\deck_fence\\other.jpg");
    EXPECT_EQ(loaded->StyleTexture, L"data\\deck_fence\\other.jpg");

    // Without the block, the file's values.
    std::wstring old = text.substr(0, text.find(L"StylePropsPresent"));
    auto* older = static_cast<Fence*>(App::CreateControl(Fence::kClassId));
    PersistStream oldIn{std::wstring_view(old)};
    older->Load(oldIn);
    EXPECT_EQ(older->PostSpacing, 96.0f);
    EXPECT_EQ(older->TextureName, L"data\\deck_fence\\other.jpg");
}

TEST_F(FenceTest, StyleBlockReadsBoundedValues)
{
    struct Case
    {
        const wchar_t* text;
        int cap;
        float width, spacing;
        int rails;
        int railStyle = 0, boardStyle = 0;
    } cases[] = {
        // No "CapStyle": Pyramid1, which is entry 3 of the post-cap list.
        {L"PostHeight=72\r\nBoardWidth=6\r\nBoardHeight=72\r\nBoardSpacing=1\r\n", 2, 6, 1, 0},
        {L"CapStyle=default\r\n", 0, 1, 0.2f, 0},
        {L"PostHeight=72\r\nBoardWidth=0\r\nBoardHeight=72\r\nBoardSpacing=0\r\nBoardOffset=0\r\nPostSpacing=96\r\n"
         L"RailOffset=8\r\nRailStyle=0\r\nBoardStyle=0\r\nCapStyle=nothing\r\nNumRails=2000000000\r\n",
         0, 1, 0.2f, 6},
        // Keys out of order are missing.
        {L"NumRails=3\r\nPostHeight=60\r\n", 2, 1, 0.2f, 3},
        // Styles the lists do not offer build as the first choice: Standard rails, square boards.
        {L"PostHeight=72\r\nBoardWidth=6\r\nBoardHeight=72\r\nBoardSpacing=1\r\nBoardOffset=0\r\nPostSpacing=96\r\n"
         L"RailOffset=8\r\nRailStyle=7\r\nBoardStyle=99\r\n", 2, 6, 1, 0, 0, 0},
        {L"PostHeight=72\r\nBoardWidth=6\r\nBoardHeight=72\r\nBoardSpacing=1\r\nBoardOffset=0\r\nPostSpacing=96\r\n"
         L"RailOffset=8\r\nRailStyle=1\r\nBoardStyle=-3\r\n", 2, 6, 1, 0, 1, 0},
        {L"PostHeight=72\r\nBoardWidth=6\r\nBoardHeight=72\r\nBoardSpacing=1\r\nBoardOffset=0\r\nPostSpacing=96\r\n"
         L"RailOffset=8\r\nRailStyle=0\r\nBoardStyle=6\r\n", 2, 6, 1, 0, 0, 6},
    };
    for (const Case& c : cases) {
        Fence fence;
        PersistStream in{std::wstring_view(c.text)};
        EXPECT_TRUE(fence.ReadStyleProps(in, false));
        EXPECT_EQ(fence.CapStyle, c.cap) << c.text;
        EXPECT_EQ(fence.BoardWidth, c.width) << c.text;
        EXPECT_FLOAT_EQ(fence.BoardSpacing, c.spacing) << c.text;
        EXPECT_EQ(fence.NumRails, c.rails) << c.text;
        EXPECT_EQ(fence.RailStyle, c.railStyle) << c.text;
        EXPECT_EQ(fence.BoardStyle, c.boardStyle) << c.text;
    }
    Fence none;
    none.CapStyle = 0;
    PersistStream block;
    none.WriteStyleProps(block);
    EXPECT_NE(block.Text().find(L"CapStyle=default"), std::wstring::npos);
}

namespace {
// The save dialog answers with the paths in turn, then is cancelled; boxes are counted.
struct StyleDialogs : GroundDesign
{
    bool ShowSaveStyleDialog(std::wstring& path, const std::wstring& folder) override
    {
        folders.push_back(folder);
        if (answers.empty())
            return false;
        path = answers.front();
        answers.erase(answers.begin());
        return true;
    }
    int MessageBoxRes(int stringId, std::wstring_view, uint32_t, WindowHandle) override
    {
        boxes.push_back(stringId);
        return 1;
    }
    void ErrorBoxRes(int stringId, std::wstring_view, WindowHandle) override { boxes.push_back(stringId); }
    std::vector<std::wstring> answers, folders;
    std::vector<int> boxes;
};
} // namespace

TEST_F(FenceTest, SavingAStyleStaysInTheCustomFolder)
{
    TempFolder home;
    home.UseAsHome();
    App::InitDefaultFolders();
    StyleDialogs dialogs;
    ScopedHost<DesignHost> asking(dialogs);
    const std::wstring user = UserDataFolder();
    ASSERT_TRUE(NativePath(user).string().starts_with(home.Path().string())) << NativePath(user);

    Fence* fence = NewFence({{0, 0, 0}, {96, 0, 0}});
    const std::wstring custom = user + L"deck_fence\\fence_style\\Custom\\";
    dialogs.answers = {custom + L"..\\x.sty", user + L"y.sty", custom + L"mine.sty"};
    fence->SaveStyle();
    EXPECT_EQ(dialogs.boxes, (std::vector<int>{6570, 6570}));
    // The dialog opens in the custom folder, again after each refusal.
    EXPECT_EQ(dialogs.folders, std::vector<std::wstring>(3, custom));
    EXPECT_EQ(fence->Style, custom + L"mine.sty");
    std::ifstream file(NativePath(custom + L"mine.sty"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(uint8_t(bytes[0]), 0xFF);
    EXPECT_EQ(uint8_t(bytes[1]), 0xFE);
    EXPECT_FALSE(std::filesystem::exists(NativePath(custom + L"..\\x.sty")));
    // The class line, then the thirteen keys of the style block in their order.
    std::wstring lines;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        lines += wchar_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8));
    size_t at = 0;
    for (const wchar_t* key : {L"[Class]=Fence\r\n", L"PostHeight=", L"BoardWidth=", L"BoardHeight=", L"BoardSpacing=",
                               L"BoardOffset=", L"PostSpacing=", L"RailOffset=", L"RailStyle=", L"BoardStyle=",
                               L"CapStyle=Pyramid1", L"NumRails=", L"Texture=", L"ShadowBox="}) {
        const size_t found = lines.find(key, at);
        ASSERT_NE(found, std::wstring::npos) << key;
        EXPECT_TRUE(found == 0 || lines[found - 1] == L'\n') << key;
        at = found + 1;
    }
    EXPECT_EQ(std::count(lines.begin(), lines.end(), L'='), 14);

    // A path that only passes through another folder on its way into the custom one is in it;
    // so is a folder below it, once that exists.
    std::filesystem::create_directories(NativePath(custom + L"sub"));
    for (const std::wstring& inside : {custom + L"sub\\..\\again.sty", custom + L"sub\\deeper.sty"}) {
        dialogs.boxes.clear();
        dialogs.answers = {inside};
        fence->SaveStyle();
        EXPECT_TRUE(dialogs.boxes.empty()) << NativePath(inside);
        EXPECT_EQ(fence->Style, inside);
    }
    fence->Style = custom + L"mine.sty";

    // A file that cannot be written leaves the style as it was.
    dialogs.boxes.clear();
    std::filesystem::create_directories(NativePath(custom + L"taken.sty"));
    dialogs.answers = {custom + L"taken.sty"};
    fence->SaveStyle();
    EXPECT_EQ(dialogs.boxes, (std::vector<int>{6138}));
    EXPECT_EQ(fence->Style, custom + L"mine.sty");

    // The saved style reads back.
    Fence again;
    again.Style = custom + L"mine.sty";
    EXPECT_TRUE(again.LoadStyleFile(false));
    EXPECT_EQ(again.PostSpacing, fence->PostSpacing);
}

TEST_F(FenceTest, PanelRowsFollowTheirSwitches)
{
    PropList shown;
    shown.Set(Prop(15, 12, L"1"));
    shown.Set(Prop(22, 13, L"1"));
    EXPECT_FALSE(FencePropDlg::IsRowEnabled(16, shown, 0));
    for (int id : {29, 30, 31, 32, 33})
        EXPECT_FALSE(FencePropDlg::IsRowEnabled(id, shown, 1));
    EXPECT_FALSE(FencePropDlg::IsRowEnabled(34, shown, 0));
    shown.Set(Prop(15, 12, L""));
    shown.Set(Prop(22, 13, L"0"));
    EXPECT_TRUE(FencePropDlg::IsRowEnabled(16, shown, 1));
    EXPECT_TRUE(FencePropDlg::IsRowEnabled(30, shown, 1));
    EXPECT_TRUE(FencePropDlg::IsRowEnabled(34, shown, 1));
    EXPECT_FALSE(FencePropDlg::IsRowEnabled(34, shown, 2));
}

TEST_F(FenceTest, ToolNeedsTwoPoints)
{
    AddFenceTool tool;
    tool.points = {{0, 0, 0}};
    tool.pointValues = {0};
    tool.FinishOutline(false);
    EXPECT_EQ(tool.points.size(), 1u);
    EXPECT_EQ(tool.GetPickFlags(), 0x20000u);
    EXPECT_EQ(tool.GetClassId(), Fence::kClassId);
    EXPECT_EQ(tool.GetDefaults()->ValueOf(13), Fence::kDefaultStyle);
}

TEST_F(FenceTest, FarPointsLayOutABoundedFence)
{
    // Points from a damaged design: far apart, or so far out that a post spacing no longer
    // moves a float. The layout ends, with a bounded number of sections.
    FenceBuilder builder;
    std::vector<FenceSection> sections;
    builder.LayOutSections({{0, 0, 0}, {2e6f, 0, 0}}, {0, 0}, 12, false, false, sections);
    EXPECT_EQ(sections.size(), 20000u);
    builder.LayOutSections({{0, 0, 0}, {1e30f, 0, 0}}, {0, 0}, 12, false, false, sections);
    EXPECT_LE(sections.size(), 20000u);
}

// One row of the fence's length, described by its texture as lists show a texture.
TEST_F(FenceTest, MaterialListRowIsTheFenceLength)
{
    const std::vector<MaterialRowsDesignHost::Row>& rows = design.rows;
    Fence* fence = NewFence({{0, 0, 0}, {201, 0, 0}});
    fence->Rebuild();
    fence->AddToMaterialList();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].category, 6064);
    EXPECT_EQ(rows[0].item, 6080);
    EXPECT_EQ(rows[0].kind, 1);
    EXPECT_EQ(rows[0].unit, 0);
    EXPECT_EQ(rows[0].description, Fence::kDefaultStyleTexture);
    EXPECT_FLOAT_EQ(rows[0].quantity, 201.0f);
    fence->TextureName = L"*0*C4278190335";
    fence->AddToMaterialList();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].description, L"Color R=255, G=0, B=0");
}

namespace {

// A model of one box mesh in a material of that name.
std::unique_ptr<Model> BoxModelIn(const Box3& box, const wchar_t* materialName)
{
    auto model = std::make_unique<Model>(L"fence test");
    model->ResetParts();
    Mesh mesh;
    mesh.AddBox(box, kIdentityMatrix, 1.0f / 24.0f, true);
    std::vector<ModelMesh*> made;
    Material material;
    material.name = materialName;
    mesh.Finish(made, material, true, true);
    model->Root()->AddMeshes(made);
    return model;
}

void CollectMeshes(const Part* part, std::vector<const ModelMesh*>& out)
{
    for (const ModelMesh* mesh : part->meshes)
        out.push_back(mesh);
    for (const Part* child : part->children)
        CollectMeshes(child, out);
}

} // namespace

TEST_F(FenceTest, WoodCapsTakeTheFenceTexture)
{
    auto cap = BoxModelIn({-2, 0, -2, 2, 1, 2}, L"Wood");
    {
        Mesh trim;
        trim.AddBox({-2, 1, -2, 2, 2, 2}, kIdentityMatrix, 1.0f / 24.0f, true);
        std::vector<ModelMesh*> made;
        Material metal;
        metal.name = L"metal";
        trim.Finish(made, metal, true, true);
        cap->Root()->AddMeshes(made);
    }
    auto post = BoxModelIn({-1.75f, 0, -1.75f, 1.75f, 72, 1.75f}, L"");
    Model fenceModel(L"fence test");
    Texture texture(L"data\\deck_fence\\wood11.jpg", 0);
    Shape outline;
    outline.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {96, 0, 0}}, {0, 0}, false);
    FenceBuilder builder;
    float length = 0.0f;
    builder.Build(&fenceModel, nullptr, cap.get(), post.get(), nullptr, outline, 72, 0, false, &texture, 6, 72, 1, 0,
                  96, 8, 0, false, false, false, 2, {}, nullptr, length);
    // One cap part on each of the two posts, each with the cap's two meshes sharing its geometry.
    ASSERT_EQ(fenceModel.Root()->children.Count(), 2);
    for (const Part* part : fenceModel.Root()->children) {
        // The cap model's root is not moved: its meshes hang on the cap part itself.
        EXPECT_TRUE(part->children.Empty());
        std::vector<const ModelMesh*> meshes;
        CollectMeshes(part, meshes);
        ASSERT_EQ(meshes.size(), 2u);
        int wood = 0, metal = 0;
        for (const ModelMesh* mesh : meshes) {
            EXPECT_TRUE(mesh->sharesGeometry);
            if (mesh->material.name == L"metal") {
                ++metal;
                EXPECT_NE(mesh->material.GetColorTexture(), &texture);
            } else {
                ++wood;
                EXPECT_EQ(mesh->material.GetColorTexture(), &texture);
            }
        }
        EXPECT_EQ(wood, 1);
        EXPECT_EQ(metal, 1);
    }
}

TEST_F(FenceTest, DesignValuesBeatAChangedStyleFile)
{
    TempFolder home;
    const std::wstring path = FromNativePath((home / "mine.sty").string());
    const auto writeStyle = [&path](int spacing) {
        const std::wstring text = L"[Class]=Fence\r\nPostHeight=72\r\nBoardWidth=6\r\nBoardHeight=72\r\nBoardSpacing=1"
                                  L"\r\nBoardOffset=0\r\nPostSpacing=" + std::to_wstring(spacing) +
                                  L"\r\nRailOffset=8\r\nRailStyle=0\r\nBoardStyle=0\r\nCapStyle=default\r\nNumRails=2"
                                  L"\r\nTexture=data\\deck_fence\\wood11.jpg\r\nShadowBox=0\r\n";
        std::string bytes = "\xff\xfe";
        for (wchar_t c : text) {
            bytes += char(c & 0xFF);
            bytes += char((c >> 8) & 0xFF);
        }
        std::ofstream(NativePath(path), std::ios::binary) << bytes;
    };
    writeStyle(60);
    Fence* fence = NewFence({{0, 0, 0}, {96, 0, 0}});
    fence->SetProperty(13, path);
    ASSERT_EQ(fence->PostSpacing, 60.0f);
    fence->SetProperty(21, L"data\\deck_fence\\other.jpg");
    PersistStream out;
    fence->Save(out);
    const std::wstring text = out.Text();
    writeStyle(30);

    auto* loaded = static_cast<Fence*>(App::CreateControl(Fence::kClassId));
    PersistStream in{std::wstring_view(text)};
    loaded->Load(in);
    EXPECT_EQ(loaded->PostSpacing, 60.0f);
    EXPECT_EQ(loaded->TextureName, L"data\\deck_fence\\other.jpg");

    const std::wstring old = text.substr(0, text.find(L"StylePropsPresent"));
    auto* older = static_cast<Fence*>(App::CreateControl(Fence::kClassId));
    PersistStream oldIn{std::wstring_view(old)};
    older->Load(oldIn);
    EXPECT_EQ(older->PostSpacing, 30.0f);
    EXPECT_EQ(older->TextureName, L"data\\deck_fence\\other.jpg");

    // The object's own keys come first.
    EXPECT_EQ(text.find(L"Index="), 0u);
    EXPECT_LT(text.find(L"PlanShadowOffset="), text.find(L"Style="));
}

TEST_F(FenceTest, ClassDefaultsAndPropertyRowsCarryTheirValues)
{
    const PropList& defaults = Fence::DefaultProps();
    std::vector<int> ids;
    for (const Prop& row : defaults)
        ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18}));

    Fence* fence = NewFence({{0, 0, 0}, {96, 0, 0}});
    PropList rows;
    fence->GetProps(rows);
    struct Row
    {
        const PropList* list;
        int id, type;
        const wchar_t *value, *params, *extra1, *extra2;
        int int1, int2;
    } expected[] = {
        {&defaults, 11, 0, L"Add Fence", L"", L"", L"", 0, 0},
        {&defaults, 12, 1, L"Options", L"1", L"Fence", L"", 0, 0},
        {&defaults, 13, 9, Fence::kDefaultStyle, L"Style", Fence::kStyleFolder, L"Fence Styles", Fence::kClassId, 0},
        {&defaults, 14, 12, L"0", L"Stepped", L"", L"0", 0, 0},
        {&defaults, 15, 12, L"0", L"Shadow box", L"", L"0", 0, 0},
        {&defaults, 16, 12, L"0", L"Switch sides", L"", L"0", 0, 0},
        {&defaults, 17, 11, L"Edit Points", L"", L"", L"", 0, 0},
        {&defaults, 18, 25, L"", L"", L"", L"", 0, 0},
        {&rows, 11, 0, L"Fence", L"", L"", L"", 0, 0},
        {&rows, 20, 1, L"Advanced", L"0", L"Fence", L"", 0, 0},
        {&rows, 21, 5, Fence::kDefaultStyleTexture, L"Material", L"#material,data\\deck_fence\\", L"Fencing",
         Fence::kClassId, 1},
        {&rows, 22, 13, L"0", L"Rail style,Standard, Ranch", L"", L"", 0, 0},
        {&rows, 26, 4, L"0.000000", L"1,0,-3600.000000,3600.000000,0.000000,600.000000,Elevation", L"1", L"0", 0, 0},
        {&rows, 24, 4, L"96.000000", L"1,0,12.000000,240.000000,12.000000,240.000000,Post spacing", L"1", L"0", 0, 0},
        {&rows, 27, 4, L"2", L"0,0,0,6,0,6,Number of rails", L"1", L"", 0, 0},
        {&rows, 29, 13, L"2",
         L"Board style,Square, Round, Dog Ear, Gothic, French Gothic, Contemporary, Mediterranean", L"", L"", 0, 0},
        {&rows, 32, 4, L"1.000000", L"1,1,0.200000,72.000000,0.200000,72.000000,Board spacing", L"1", L"0", 0, 0},
        {&rows, 34, 10, L"Save Style...", L"", L"", L"", 0, 0},
        {&rows, 35, 1, L"Information", L"0", L"Fence", L"", 0, 0},
        {&rows, 36, 2, L"", L"Length", L"", L"", 0, 0},
    };
    for (const Row& r : expected) {
        const Prop* row = r.list->Find(r.id);
        ASSERT_NE(row, nullptr) << r.id;
        EXPECT_EQ(row->type, r.type) << r.id;
        if (r.id != 36) {
            EXPECT_EQ(row->value, r.value) << r.id;
        }
        EXPECT_EQ(row->params, r.params) << r.id;
        EXPECT_EQ(row->extra1, r.extra1) << r.id;
        EXPECT_EQ(row->extra2, r.extra2) << r.id;
        EXPECT_EQ(row->int1, r.int1) << r.id;
        EXPECT_EQ(row->int2, r.int2) << r.id;
    }
    EXPECT_FALSE(rows.Find(36)->value.empty());
}

TEST_F(FenceTest, FromAShapeTheFirstCurveOpenedOfLinePoints)
{
    Shape source;
    source.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {96, 0, 0}, {96, 0, 96}, {0, 0, 96}},
                         {CurvePoint::Bezier, CurvePoint::Spline, CurvePoint::Line, CurvePoint::Bezier}, true);
    source.curves.push_back(new Curve(*source.curves[0]));
    for (const PropList* defaults : std::vector<const PropList*>{nullptr, &Fence::DefaultProps()}) {
        auto* fence = static_cast<Fence*>(App::CreateControl(Fence::kClassId));
        fence->InitFromShape(source, 0, defaults);
        const Shape& shape = *fence->GetShape();
        ASSERT_EQ(shape.curves.size(), 1u);
        EXPECT_FALSE(shape.autoOrient);
        const Curve& curve = *shape.curves[0];
        EXPECT_FALSE(curve.closed);
        ASSERT_EQ(curve.points.size(), 5u);
        EXPECT_EQ(curve.points.back().position, curve.points.front().position);
        for (const CurvePoint& p : curve.points)
            EXPECT_EQ(p.type, CurvePoint::Line);
        // The style comes with the defaults only; the built fence returns to its start.
        EXPECT_EQ(fence->Style, defaults ? Fence::kDefaultStyle : L"");
        EXPECT_EQ(fence->TextureName, defaults ? Fence::kDefaultStyleTexture : Fence::kDefaultTexture);
        const FenceBuilder b = Layout(*fence);
        EXPECT_EQ(b.postCount, 4);
        EXPECT_FLOAT_EQ(fence->FenceLength, 384.0f);
    }
}

TEST_F(FenceTest, GatesStandClearOfTheFenceEndsOnly)
{
    struct Case
    {
        std::vector<Vec3> points;
        int segment;
        float dist;     // asked, inches from the segment's start
        float x;        // where the gate stands
        float distOut;  // the link's fraction afterwards
    } cases[] = {
        {{{0, 0, 0}, {96, 0, 0}, {192, 0, 0}, {288, 0, 0}}, 0, 10, 26, 26.0f / 96},
        // Middle segments keep the gate where it was asked.
        {{{0, 0, 0}, {96, 0, 0}, {192, 0, 0}, {288, 0, 0}}, 1, 10, 106, 10.0f / 96},
        // The last segment keeps 26 inches clear of the end.
        {{{0, 0, 0}, {96, 0, 0}, {192, 0, 0}, {288, 0, 0}}, 2, 90, 262, 70.0f / 96},
        // A first segment shorter than the clearance: at its end.
        {{{0, 0, 0}, {20, 0, 0}, {200, 0, 0}}, 0, 5, 20, 1},
    };
    for (const Case& c : cases) {
        Fence* fence = NewFence(c.points);
        fence->Rebuild();
        const std::vector<CurvePoint>& points = fence->GetShape()->curves[0]->points;
        const float length = c.points[size_t(c.segment + 1)].x - c.points[size_t(c.segment)].x;
        HostLink link;
        link.ID = points[size_t(c.segment)].id;
        link.Dist = c.dist / length;
        Mat4 m;
        ASSERT_TRUE(fence->GetGateMatrix(m, link, 36)) << c.segment;
        EXPECT_NEAR(m.m[12], c.x, 1e-3f) << c.segment;
        EXPECT_NEAR(link.Dist, c.distOut, 1e-6f) << c.segment;
    }
}

TEST_F(FenceTest, GateListChangesMarkTheFenceOutsideEdits)
{
    Fence* fence = NewFence({{0, 0, 0}, {96, 0, 0}});
    auto* gate = static_cast<FenceGate*>(App::CreateControl(FenceGate::kClassId));
    auto* other = static_cast<FenceGate*>(App::CreateControl(FenceGate::kClassId));
    fence->ClearChangeMask();
    fence->RemoveGate(gate);
    EXPECT_EQ(fence->GetChangeMask(), 0u) << "a gate that is not listed";
    fence->AddGate(gate);
    EXPECT_NE(fence->GetChangeMask(), 0u);
    fence->ClearChangeMask();
    fence->AddGate(gate);
    EXPECT_EQ(fence->GetChangeMask(), 0u) << "a gate listed already";

    // While the fence or the gate is being dragged, the list changes without marking.
    for (Object* dragged : std::vector<Object*>{fence, other}) {
        dragged->BeginEdit();
        fence->ClearChangeMask();
        fence->AddGate(other);
        fence->RemoveGate(other);
        EXPECT_EQ(fence->GetChangeMask(), 0u);
        dragged->EndEdit();
    }
    fence->RemoveGate(gate);
    EXPECT_NE(fence->GetChangeMask(), 0u);
    EXPECT_TRUE(fence->Gates.empty());
}

TEST_F(FenceTest, VerticalMovesSetTheElevation)
{
    struct Case
    {
        bool absolute, snap;
        float pivot, delta, elevation;
    } cases[] = {
        {false, true, 0, 5, 0},      // within 6 inches of 0 with snapping: exactly 0
        {false, false, 0, 5, 5},
        {false, true, 10, -14, 0},
        {false, false, 0, -10, 0},   // never below the ground without absolute elevation
        {true, false, 0, -10, -10},
        {true, false, 0, 5000, 3600},
        {true, false, 0, -5000, -3600},
    };
    for (const Case& c : cases) {
        Fence* fence = NewFence({{0, 0, 0}, {96, 0, 0}});
        if (c.absolute)
            fence->AdvFlags |= Object::AdvAbsoluteElevation;
        const Mat4 before = fence->GetTransform();
        fence->ClearChangeMask();
        fence->Translate(before, {0, c.pivot, 0}, {0, c.delta, 0}, true, c.snap);
        EXPECT_FLOAT_EQ(fence->Elevation, c.elevation) << c.pivot << " " << c.delta;
        EXPECT_TRUE(Mat4NearlyEqual(fence->GetTransform(), before, 1e-6f));
        EXPECT_NE(fence->GetChangeMask(), 0u);
    }
    // A plan move moves the line and leaves the elevation.
    Fence* fence = NewFence({{0, 0, 0}, {96, 0, 0}});
    fence->Translate(fence->GetTransform(), {0, 0, 0}, {10, 0, 20});
    EXPECT_FLOAT_EQ(fence->GetTransform().m[12], 10.0f);
    EXPECT_FLOAT_EQ(fence->GetTransform().m[14], 20.0f);
    EXPECT_EQ(fence->Elevation, 0.0f);
}

namespace {

// The drawing tool with its undoable add caught: what the right click would put in the design.
class CaughtFenceTool : public AddFenceTool
{
public:
    void AddObject(Object* object, int commandId) override
    {
        added.push_back(object);
        command = commandId;
    }
    std::vector<Object*> added;
    int command = 0;
};

} // namespace

TEST_F(FenceTest, FinishingADrawnFenceAddsItOnce)
{
    TableToolHost table;
    ScopedHost<ToolHost> guard(table);
    struct Case
    {
        std::vector<Vec3> clicks;
        bool closed;
        size_t points;  // of the fence made; 0 for none
    } cases[] = {
        {{{0, 0, 0}}, false, 0},
        {{{0, 0, 0}, {96, 0, 0}}, false, 2},
        // Closed: the line returns to its start, once.
        {{{0, 0, 0}, {96, 0, 0}, {96, 0, 96}}, true, 4},
        {{{0, 0, 0}, {96, 0, 0}, {96, 0, 96}, {0, 0, 0}}, true, 4},
    };
    for (const Case& c : cases) {
        CaughtFenceTool tool;
        tool.points = c.clicks;
        tool.pointValues.assign(c.clicks.size(), 0);
        tool.FinishOutline(c.closed);
        if (c.points == 0) {
            EXPECT_TRUE(tool.added.empty());
            continue;
        }
        ASSERT_EQ(tool.added.size(), 1u);
        EXPECT_EQ(tool.command, AddFenceTool::kCommandId);
        EXPECT_TRUE(tool.points.empty());
        auto* fence = static_cast<Fence*>(tool.added[0]);
        const std::vector<CurvePoint>& points = fence->GetShape()->curves[0]->points;
        ASSERT_EQ(points.size(), c.points);
        for (const CurvePoint& p : points)
            EXPECT_EQ(p.type, CurvePoint::Line);
        EXPECT_EQ(fence->Style, Fence::kDefaultStyle);
        if (c.closed) {
            EXPECT_EQ(points.back().position, points.front().position);
            // Four sections (the way back is 136 inches), four posts: none doubled at the start.
            EXPECT_EQ(Layout(*fence).postCount, 4);
        }
    }
}

TEST_F(FenceTest, UndoingAStyleChangeBringsBackTheCustomisedStyle)
{
    Fence* fence = NewFence({{0, 0, 0}, {96, 0, 0}});
    fence->SetProperty(24, L"48");
    fence->SetProperty(21, L"data\\deck_fence\\other.jpg");
    std::wstring before;
    std::vector<std::wstring> blobs;
    fence->GetProperty(13, before, blobs);
    ASSERT_EQ(blobs.size(), 1u);

    fence->SetProperty(13, L"data\\deck_fence\\fence_style\\fence style1.sty");
    EXPECT_EQ(fence->RailStyle, 1);
    EXPECT_EQ(fence->PostSpacing, 96.0f);
    EXPECT_EQ(fence->TextureName, Fence::kDefaultStyleTexture);

    fence->SetProperty(13, before, &blobs);
    EXPECT_EQ(fence->Style, Fence::kDefaultStyle);
    EXPECT_EQ(fence->RailStyle, 0);
    EXPECT_EQ(fence->PostSpacing, 48.0f);
    EXPECT_EQ(fence->TextureName, L"data\\deck_fence\\other.jpg");
}

TEST_F(FenceTest, ScreenRectangleHoldsTheBuiltFence)
{
    // Posts at -96, 0 and 96, 400 inches in front of the eye; the box's near face, 1.75 inches
    // nearer, is where the post edges at x = -97.75 and 97.75 come out widest.
    Fence* fence = NewFence({{-96, 0, 400}, {96, 0, 400}});
    fence->Rebuild();
    RenderContext view = ForwardView();
    // The view asked about, whichever render ran last.
    FakeShapeHost shapes;
    ScopedHost<ShapeHost> shapeScope{shapes};
    ShapeViewState::Current().view = &view;
    ShapeViewState::Current().viewKind = 2;
    const Rect2 rect = fence->GetViewRect();
    ShapeViewState::Current().view = nullptr;
    ShapeViewState::Current().viewKind = -1;
    ASSERT_FALSE(Rect2IsEmpty(rect));
    const float pixelsPerInch = 50.0f / 398.25f;
    EXPECT_NEAR(rect.minX, 50 - 97.75f * pixelsPerInch, 0.1f);
    EXPECT_NEAR(rect.maxX, 50 + 97.75f * pixelsPerInch, 0.1f);
    EXPECT_NEAR(rect.maxY, 50, 0.1f);
    // Up to the post tops and their caps, not only the line on the ground.
    EXPECT_LT(rect.minY, 50 - 72.0f * 50.0f / 401.75f);
}

namespace {

// Whether every vertex of each piece (the vertices in as many equal runs as there are boxes)
// lies on a corner of its box and every corner of the box has a vertex: the pieces stand where
// the boxes are.
void ExpectPiecesOnCorners(const std::vector<MeshVertex>& vertices, const std::vector<std::vector<Vec3>>& corners)
{
    ASSERT_FALSE(corners.empty());
    const size_t per = vertices.size() / corners.size();
    ASSERT_GE(per, 8u);
    ASSERT_EQ(vertices.size(), per * corners.size());
    for (size_t piece = 0; piece < corners.size(); ++piece) {
        std::vector<bool> met(corners[piece].size(), false);
        for (size_t k = piece * per; k < (piece + 1) * per; ++k) {
            const Vec3& p = vertices[k].position;
            bool on = false;
            for (size_t c = 0; c < corners[piece].size(); ++c)
                if (Length(p - corners[piece][c]) < 2e-3f)
                    on = met[c] = true;
            EXPECT_TRUE(on) << "piece " << piece << " vertex at " << p.x << ", " << p.y << ", " << p.z;
        }
        for (size_t c = 0; c < met.size(); ++c)
            EXPECT_TRUE(met[c]) << "piece " << piece << " corner " << c;
    }
}

// The eight corners of the box (x0..x1, y0..y1, z0..z1) turned about y by a (x towards -z for
// a positive a) and moved to p.
std::vector<Vec3> TurnedBox(float x0, float x1, float y0, float y1, float z0, float z1, float a, Vec3 p)
{
    std::vector<Vec3> corners;
    const float c = std::cos(a), s = std::sin(a);
    for (float x : {x0, x1})
        for (float y : {y0, y1})
            for (float z : {z0, z1})
                corners.push_back({p.x + x * c + z * s, p.y + y, p.z - x * s + z * c});
    return corners;
}

} // namespace

// Boards and rails of one section stand where the fence's layout puts them. A board model of
// 6 x 72 x 1 (x -3..3, z -0.5..0.5) becomes a board of the board width and of the board height
// less the offset, from the fence line 1.25 to one side, its near edge at the board's place
// along the section; the places start at the first gap after the 1.75-inch half post and step
// by a gap and a board. Rails of the section's length lie along it at their heights.
TEST_F(FenceTest, BoardsAndRailsStandWhereTheirStepsPutThem)
{
    auto boardModel = BoxModelIn({-3, 0, -0.5f, 3, 72, 0.5f}, L"Wood");
    boardModel->UpdateMatrices();
    const FenceBuilder::Piece piece{boardModel->Root()->meshes[0], boardModel->Root()->world};
    // A section 118.25 along x and 68.25 along z: it heads at -0.52763 about y, to within 1e-4.
    const Vec3 S{12.5f, 3.0f, -7.25f}, E{130.75f, 4.5f, 61.0f};
    const float angle = -0.52763f, w = 5.5f, h = 60.0f, s = 0.75f, f = 2.0f;
    const double L = std::hypot(double(E.x - S.x), double(E.z - S.z)); // 136.5304
    const int n = int((L - s - 3.5) / (w + s));                         // 21
    const double gap = (L - 3.5 - n * w) / (n + 1);
    ASSERT_EQ(n, 21);
    for (const bool shadowBox : {false, true}) {
        SCOPED_TRACE(shadowBox ? "shadow box" : "switched sides");
        FenceBuilder builder;
        builder.boardCounter = 3; // the count runs on from an earlier section
        Mesh built;
        builder.AddBoards(built, {piece}, S, E, angle, w, h, s, f, !shadowBox, shadowBox);
        ASSERT_EQ(builder.boards.size(), size_t(n));
        EXPECT_EQ(builder.boardCounter, 3 + n);
        std::vector<std::vector<Vec3>> boxes;
        for (int i = 0; i < n; ++i) {
            const double u = gap / (L - 3.5) + 1.75 / L + i * (gap + w) / L;
            const float side = shadowBox ? ((3 + i) % 2 ? -1.0f : 1.0f) : -1.0f;
            EXPECT_NEAR(builder.boards[size_t(i)].fraction, u, 1e-5) << i;
            EXPECT_EQ(builder.boards[size_t(i)].side, side) << i;
            const Vec3 at{float(S.x + u * (E.x - S.x)), float(S.y + u * (E.y - S.y) + f), float(S.z + u * (E.z - S.z))};
            boxes.push_back(TurnedBox(0, w, 0, h - f, 1.25f * side - 0.5f, 1.25f * side + 0.5f, angle, at));
        }
        ExpectPiecesOnCorners(built.Vertices(), boxes);
    }

    // Three rails of a 96-inch section heading along (0.6, 0, 0.8), 72 high with an inset of
    // 9.75: at 3 + 9.75, half way, and 72 + 3 - 9.75. The model's 6-inch x becomes 8 inches
    // along the section around the start, its 1-inch z lies across it.
    FenceBuilder builder;
    Mesh built;
    const Vec3 d{0.6f, 0.0f, 0.8f};
    builder.AddRails(built, {piece}, S, 72.0f, 3, d, 96.0f, 9.75f);
    EXPECT_EQ(builder.railHeights, (std::vector<float>{12.75f, 39.0f, 65.25f}));
    const Vec3 across{0.8f, 0.0f, -0.6f}; // up x d: the section's right hand
    std::vector<std::vector<Vec3>> rails;
    for (float y : {12.75f, 39.0f, 65.25f}) {
        std::vector<Vec3> corners;
        for (float a : {-4.0f, 4.0f})
            for (float up : {0.0f, 72.0f})
                for (float c : {-0.5f, 0.5f})
                    corners.push_back(Vec3{S.x, y + up, S.z} + d * a + across * c);
        rails.push_back(corners);
    }
    ExpectPiecesOnCorners(built.Vertices(), rails);
}

// A build whose boards have no meshes to place only records their places;
// every board's place and side is, to the bit, the one the build with a board model gives it
// section by section: sections of many lengths, sides alternating or not.
TEST_F(FenceTest, BoardsOfManySectionsStandAsSectionBySection)
{
    auto boardModel = BoxModelIn({-3, 0, -0.5f, 3, 72, 0.5f}, L"Wood");
    Fence* fence = NewFence({{0.5f, 0, 0.25f}, {301.75f, 0, 12.5f}, {344.1f, 0, 190.3f}, {97.3f, 0, 251.9f},
                             {-20.6f, 0, 130.2f}, {-3.3f, 0, 40.7f}, {0.4f, 0, 8.1f}});
    for (const bool shadowBox : {false, true}) {
        fence->ShadowBox = shadowBox;
        fence->SwitchSides = !shadowBox;
        fence->Rebuild();
        const auto layout = [&](Model* boards) {
            FenceBuilder builder;
            float length = 0.0f;
            builder.Build(nullptr, boards, nullptr, nullptr, nullptr, *fence->GetShape(), fence->PostHeight,
                          fence->BaseHeight, fence->IsAbsoluteElevation(), nullptr, fence->BoardWidth,
                          fence->BoardHeight, fence->BoardSpacing, fence->BoardOffset, 41.0f, fence->RailOffset,
                          fence->RailStyle, fence->Stepped, fence->SwitchSides, fence->ShadowBox, fence->NumRails,
                          fence->Gates, nullptr, length);
            return builder;
        };
        const FenceBuilder placed = layout(nullptr), modelled = layout(boardModel.get());
        ASSERT_GT(placed.sections.size(), 8u);
        ASSERT_EQ(placed.boards.size(), modelled.boards.size());
        ASSERT_GT(placed.boards.size(), 40u);
        EXPECT_EQ(placed.boardCounter, modelled.boardCounter);
        for (size_t i = 0; i < placed.boards.size(); ++i)
            ASSERT_EQ(std::memcmp(&placed.boards[i], &modelled.boards[i], sizeof placed.boards[i]), 0)
                << shadowBox << " " << i;
    }
}

// A fence built after others (the builder's lists kept between builds) builds as it did first.
TEST_F(FenceTest, BuildsAlikeAfterOtherFences)
{
    Fence* box = NewFence({{0, 0, 0}, {150, 0, 40}, {260, 0, -30}});
    box->SetProperty(15, L"1");
    box->Rebuild();
    const Box3 first = box->GetBounds3D();
    const std::vector<Vec3> bases = Layout(*box).postBases;
    Fence* other = NewFence({{0, 0, 0}, {50, 0, 0}});
    other->Rebuild();
    box->Rebuild();
    const Box3 again = box->GetBounds3D();
    EXPECT_EQ(std::memcmp(&first, &again, sizeof(Box3)), 0);
    EXPECT_EQ(Layout(*box).postBases, bases);
}

TEST_F(FenceTest, AFencesModelOutlivesTheFencesMadeAndDestroyedAroundIt)
{
    Fence* kept = NewFence({{0, 0, 0}, {150, 0, 40}, {260, 0, -30}});
    kept->Rebuild();
    Model* model = kept->GetFenceModel();
    const std::wstring name = model->name;
    const Box3 built = kept->GetBounds3D();
    // Enough fences that the models no fence holds any more are swept several times over.
    for (int round = 0; round < 6; ++round) {
        std::vector<Fence*> passing;
        for (int k = 0; k < 100; ++k)
            passing.push_back(NewFence({{0, 0, 0}, {50, 0, float(k)}}));
        for (Fence* fence : passing)
            App::DestroyControl(fence);
    }
    ASSERT_EQ(kept->GetFenceModel(), model);
    EXPECT_EQ(model->name, name);
    EXPECT_EQ(model->useCount, 1);
    const Box3 again = kept->GetBounds3D();
    EXPECT_EQ(std::memcmp(&built, &again, sizeof(Box3)), 0);
    kept->Rebuild();
    EXPECT_FALSE(model->Root()->meshes.Empty());
    App::DestroyControl(kept);
}

namespace {

// The outline and base a fence's rebuild made from its two samplings, at the elevation and then
// at the base, as the rebuild made them before level ground let it sample once.
struct TwoSamplings
{
    float base;
    Shape* shape;
};

TwoSamplings SampleAtElevationThenBase(Fence& fence)
{
    Shape& shape = *fence.GetShape();
    for (Curve* c : shape.curves)
        for (CurvePoint& p : c->points)
            p.type = CurvePoint::Line;
    shape.Rebuild(2, std::max(fence.Elevation, 0.0f));
    const float base = shape.poly.points.empty() ? 0.0f : Box3Min(shape.poly.GetBounds()).y;
    shape.Rebuild(2, 0.0f, kNone, false, base);
    return {base, &shape};
}

template <typename T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// The points and handles of two curves, to the bit.
bool SamePlaces(const Curve& a, const Curve& b)
{
    if (a.points.size() != b.points.size())
        return false;
    for (size_t i = 0; i < a.points.size(); ++i) {
        const CurvePoint& p = a.points[i];
        const CurvePoint& q = b.points[i];
        const Vec3 ours[3] = {p.position, p.inHandle, p.outHandle};
        const Vec3 theirs[3] = {q.position, q.inHandle, q.outHandle};
        if (std::memcmp(ours, theirs, sizeof ours) != 0 || p.type != q.type)
            return false;
    }
    return true;
}

} // namespace

TEST_F(FenceTest, OneSamplingOnLevelGroundIsTheTwoToTheBit)
{
    Mat4 turned = kIdentityMatrix;
    Mat4RotateY(turned, 0.7f);
    turned.m[12] = 31.25f, turned.m[13] = -4.0f, turned.m[14] = 1e3f;
    Mat4 tilted = kIdentityMatrix;
    Mat4RotateX(tilted, 0.3f);
    const Mat4 transforms[] = {kIdentityMatrix, turned, tilted};
    const float elevations[] = {0.0f, -0.0f, -7.0f, 0.25f, 0.5f, 0.75f, 10.0f, 3599.75f, 5000.0f, 1e30f};
    struct Case
    {
        std::vector<Vec3> points;
        std::vector<int> types;
        bool closed;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {96, 0, 0}}, {CurvePoint::Line, CurvePoint::Line}, false},
        {{{12.5f, 3, -7.25f}, {140.1f, -2, 33.3f}, {211.7f, 0, -80.9f}, {60.4f, 1, -150.2f}, {-20.3f, 0, -60.6f}},
         {CurvePoint::Line, CurvePoint::Line, CurvePoint::Spline, CurvePoint::Line, CurvePoint::Line},
         true},
        {{{0, 0, 0}, {0.001f, 0, 0.002f}, {500, 0, 1}}, {CurvePoint::Line, CurvePoint::Spline, CurvePoint::Line}, false},
        // Heights not finite as drawn.
        {{{0, std::numeric_limits<float>::infinity(), 0}, {96, 0, 0}, {96, std::nanf(""), 80}},
         {CurvePoint::Line, CurvePoint::Line, CurvePoint::Line},
         true},
    };
    for (const bool level : {true, false}) {
        // Level: no surface anywhere, as without a design.
        ScopedHost<DesignHost> ground(level ? static_cast<DesignHost&>(m_noGround) : design);
        g_sloped = !level;
        for (const Case& c : cases)
            for (const Mat4& transform : transforms)
                for (const float elevation : elevations) {
                    SCOPED_TRACE(testing::Message() << "level " << level << " points " << c.points.size()
                                                    << " elevation " << elevation << " m4 " << transform.m[4]);
                    Fence* once = NewFence({{0, 0, 0}, {1, 0, 0}});
                    Fence* twice = NewFence({{0, 0, 0}, {1, 0, 0}});
                    for (Fence* f : {once, twice}) {
                        f->GetShape()->SetFromPoints(kIdentityMatrix, c.points, c.types, c.closed);
                        f->GetShape()->transform = transform;
                        f->Elevation = elevation;
                    }
                    once->Rebuild();
                    const TwoSamplings expected = SampleAtElevationThenBase(*twice);
                    EXPECT_EQ(std::memcmp(&once->BaseHeight, &expected.base, sizeof(float)), 0);
                    const Shape& got = *once->GetShape();
                    EXPECT_TRUE(SameBits(got.poly.points, expected.shape->poly.points));
                    EXPECT_TRUE(SameBits(got.poly.records, expected.shape->poly.records));
                    ASSERT_EQ(got.curves.size(), expected.shape->curves.size());
                    for (size_t k = 0; k < got.curves.size(); ++k)
                        EXPECT_TRUE(SamePlaces(*got.curves[k], *expected.shape->curves[k]));
                    App::DestroyControl(once);
                    App::DestroyControl(twice);
                }
    }
}

// A board fence seen from above is its posts and little else: its line shows in the plan
// whether it is selected or not, in the plan renders of pictures and prints too. Selected, the
// selection outline (white, the selection look, 4 pixels) lies over the line, and the line under
// it is a plain band 4 pixels wider than the outline on each side, so that the fence just picked
// shows no less of its wood than before.
TEST_F(FenceTest, ItsLineShowsInThePlanSelectedOrNot)
{
    ScopedPlanDrawing plan;
    plan.view.purpose = 1;
    Fence* fence = NewFence({{-100, 0, 0}, {100, 0, 0}});
    fence->Rebuild();
    struct Line
    {
        uint32_t colour;
        float width;
        int flag;
        const char* picture; // a band of its own picture; none for the looks the flag chooses
    };
    const auto lines = [fence](bool selected, int purpose) {
        GetSceneRenderer().records.clear();
        RenderContext::Current()->purpose = purpose;
        fence->SetStateBits(Object::StateSelected, selected);
        fence->Draw();
        std::vector<Line> drawn;
        for (const SceneRenderer::Record& r : GetSceneRenderer().records)
            if (r.call == SceneRenderer::Call::ClippedPolyline)
                drawn.push_back({r.colour, r.width, r.flag, r.texture});
        return drawn;
    };
    struct Case
    {
        bool selected;
        int purpose;
        std::vector<Line> expected;
        const char* what;
    } cases[] = {
        {false, 1, {{Fence::kPlanLineColour, 4, 1, nullptr}}, "not selected, on screen"},
        {true, 1, {{Fence::kPlanLineColour, 12, 0, "data\\default\\default_white.dds"}, {0xFFFFFFFFu, 0, 0, nullptr}},
         "selected, on screen: the outline over it"},
        {false, 64, {{Fence::kPlanLineColour, 4, 1, nullptr}}, "a plan picture"},
        {true, 64, {{Fence::kPlanLineColour, 4, 1, nullptr}}, "a plan picture of a selected fence: no marks"},
    };
    for (const Case& c : cases) {
        const std::vector<Line> got = lines(c.selected, c.purpose);
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].colour, c.expected[k].colour) << c.what << ", line " << k;
            EXPECT_EQ(got[k].width, c.expected[k].width) << c.what << ", line " << k;
            EXPECT_EQ(got[k].flag, c.expected[k].flag) << c.what << ", line " << k;
            EXPECT_EQ(std::string(got[k].picture ? got[k].picture : ""),
                      std::string(c.expected[k].picture ? c.expected[k].picture : ""))
                << c.what << ", line " << k;
        }
    }
    fence->SetStateBits(Object::StateSelected, false);
    GetSceneRenderer().records.clear();
}
