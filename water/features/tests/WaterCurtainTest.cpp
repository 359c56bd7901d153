// Water curtains: keys, class defaults, properties, the emitters along the line, the tracing of
// the falling water and the drawing tool.
#include "core/Random.h"
#include "document/PersistStream.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Model.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "tools/Tool.h"
#include "tools/ToolTable.h"
#include "water/features/AddWaterCurtainTool.h"
#include "water/features/WaterCurtain.h"
#include "water/features/WaterCurtainPropDlg.h"
#include "water/features/WaterPool.h"
#include "water/features/tests/WaterFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

using waterfixture::ClockHost;

std::string CurtainNarrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// A curtain along straight lines through the points, at the height above flat ground 0 (the
// elevation taken as absolute, so no ground is asked).
std::unique_ptr<WaterCurtain> CurtainAlong(const std::vector<Vec3>& points, int pattern, float spacing,
                                           bool closed = false)
{
    auto c = std::make_unique<WaterCurtain>();
    c->InitFromPoints(points, std::vector<int>(points.size(), CurvePoint::Line), closed, 96);
    c->AdvFlags |= Object::AdvAbsoluteElevation;
    c->pattern = pattern;
    c->spacing = spacing;
    c->Rebuild();
    return c;
}

TEST(WaterCurtainKeysTest, KeysFollowTheObjectsInOrderAndReadBackUnchanged)
{
    WaterCurtain::InitDefaultProps();
    auto c = CurtainAlong({{0, 0, 0}, {120, 0, 0}}, 1, 3);
    c->product = L"Pump A";
    c->color = 0xFF0000FFu;
    c->direction = 30;
    c->flowRate = 5;
    c->onTime = 2;
    c->effect = 3;
    c->effectOffset = 1.5f;
    c->AdvFlags &= ~Object::AdvAbsoluteElevation;
    PersistStream out;
    c->Save(out);
    const std::wstring text = out.Text();
    size_t at = 0;
    for (const wchar_t* key : {L"Product=", L"Elevation=0", L"Color=4294901760", L"Dir=30", L"Spacing=3",
                               L"FlowRate=5", L"Pattern=1", L"OnTime=2", L"Brightness=100", L"Temperature=6500",
                               L"Effect=3", L"EffectSpeed=100", L"EffectOffset=1.5",
                               L"LineStyle=1,2.0000,1,C4278190080"}) {
        const size_t next = text.find(key, at);
        ASSERT_NE(next, std::wstring::npos) << CurtainNarrow(key);
        at = next;
    }
    WaterCurtain back;
    PersistStream in{std::wstring_view(text)};
    back.Load(in);
    EXPECT_EQ(back.color, 0xFF0000FFu);
    EXPECT_EQ(back.product, L"Pump A");
    EXPECT_EQ(back.pattern, 1);
    EXPECT_FLOAT_EQ(back.direction, 30);
    PersistStream settled;
    back.Save(settled);
    EXPECT_EQ(settled.Text(), text);
}

TEST(WaterCurtainKeysTest, MissingSpacingFlowAndDirectionReadAsZero)
{
    WaterCurtain c;
    c.onTime = 3;
    c.brightness = 40;
    PersistStream in{std::wstring_view(L"Pattern=0\r\n")};
    c.Load(in);
    EXPECT_EQ(c.spacing, 0);
    EXPECT_EQ(c.flowRate, 0);
    EXPECT_EQ(c.direction, 0);
    EXPECT_EQ(c.color, 0u);
    // The light keys keep what the object holds.
    EXPECT_EQ(c.onTime, 3);
    EXPECT_EQ(c.brightness, 40);
    // A flow rate of 0 still throws water at an inch a second.
    EXPECT_EQ(c.ThrowSpeed(), 1);
}

TEST(WaterCurtainDefaultsTest, ClassTableHoldsItsRows)
{
    WaterCurtain::InitDefaultProps();
    const PropList& t = WaterCurtain::DefaultProps();
    ASSERT_GT(t.size(), 0u);
    EXPECT_EQ(t[0].id, 11);
    EXPECT_EQ(t.ValueOf(11), L"Add Water Curtain");
    EXPECT_EQ(t.ValueOf(21), L"1,2.0000,1,C4278190080");
    EXPECT_EQ(t.Find(15)->params, L"Pattern,Rain,Sheet");
    const struct
    {
        int id;
        float value;
    } rows[] = {{15, 0}, {17, 2}, {18, 1}, {16, 0}, {24, 1}, {25, 96}, {27, 0}, {28, 4294967295.0f},
                {29, 100}, {30, 6500}, {31, 0}, {32, 100}, {33, 0}};
    for (const auto& r : rows) {
        ASSERT_TRUE(t.Find(r.id)) << r.id;
        EXPECT_FLOAT_EQ(std::wcstof(t.ValueOf(r.id).c_str(), nullptr), r.value) << r.id;
    }
    // A new curtain takes them, with the line style of the class.
    WaterCurtain c;
    c.InitFromPoints({{0, 0, 0}, {10, 0, 0}}, {0, 0}, false, 96);
    EXPECT_EQ(c.spacing, 2);
    EXPECT_EQ(c.flowRate, 1);
    EXPECT_EQ(c.color, 0xFFFFFFFFu);
    EXPECT_EQ(c.lineStyle.Format(), L"1,2.0000,1,C4278190080");
    EXPECT_EQ(c.shape.curves[0]->points[1].data[0], 96);
    // One made by hand keeps the thin line.
    EXPECT_EQ(WaterCurtain().lineStyle.Format(), L"1,0.1000,1,C4278190080");
}

TEST(WaterCurtainPropertyTest, EditsOfProductClosedAndElevation)
{
    WaterCurtain c;
    c.InitFromPoints({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, {0, 0, 0}, true, 96);
    c.ClearChangeMask();
    c.SetProperty(14, L"  Pump A  ");
    EXPECT_EQ(c.product, L"Pump A");
    EXPECT_EQ(c.GetChangeMask(), 0u);

    // A hole, then "Closed" 0: the hole goes and the line opens.
    Shape hole;
    hole.SetFromPoints(kIdentityMatrix, {{2, 0, 2}, {4, 0, 2}, {4, 0, 4}}, {0, 0, 0}, true);
    c.shape.curves.push_back(new Curve(*hole.curves[0]));
    c.SetProperty(20, L"0");
    EXPECT_EQ(c.shape.curves.size(), 1u);
    EXPECT_FALSE(c.IsClosed());
    EXPECT_NE(c.GetChangeMask(), 0u);

    std::wstring text;
    c.SetProperty(28, L"4278255360");
    c.GetProperty(28, text);
    EXPECT_EQ(text, L"4278255360");
    c.SetProperty(17, L"  12.5cm");
    c.GetProperty(17, text);
    EXPECT_EQ(text, L"12.500000");
    c.SetProperty(18, L"none");
    EXPECT_EQ(c.flowRate, 0);

    // Vertical moves snap near the ground.
    const struct
    {
        float delta;
        bool snap;
        float elevation;
    } moves[] = {{5.9f, true, 0}, {-6, true, -6}, {5.9f, false, 5.9f}, {5000, false, 3600}};
    for (const auto& m : moves) {
        c.Translate(kIdentityMatrix, {0, 0, 0}, {0, m.delta, 0}, true, m.snap);
        EXPECT_FLOAT_EQ(c.elevation, m.elevation) << m.delta;
    }
}

TEST(WaterCurtainEmitterTest, RainAndSheetLayoutsAlongTheLine)
{
    const struct
    {
        float length;
        int pattern;
        float spacing;
        std::vector<float> at;
    } cases[] = {
        {10, 0, 2, {0, 2, 4, 6, 8, 10}},
        {10, 1, 2, {0, 10.0f / 3, 20.0f / 3, 10}},
        {4, 1, 2, {0, 4}},
        {1, 1, 2, {0, 1}},
        // Shorter than the spacing: one stream at the start.
        {1.5f, 0, 2, {0}},
        {10, 0, 0, {}},
        {10, 0, -2, {}},
        {10, 0, std::nanf(""), {}},
        // A stored spacing far below the panel's inch streams as an inch does.
        {10, 0, 1e-6f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {10, 0, 48, {0}},
    };
    for (const auto& k : cases) {
        auto c = CurtainAlong({{0, 0, 0}, {k.length, 0, 0}}, k.pattern, k.spacing);
        EXPECT_NEAR(c->length, k.length, 1e-4f);
        ASSERT_EQ(c->emitters.size(), k.at.size()) << k.length << " " << k.pattern << " " << k.spacing;
        EXPECT_EQ(c->emitterCount, int(k.at.size()));
        for (size_t i = 0; i < k.at.size(); ++i) {
            EXPECT_NEAR(c->emitters[i].x, k.at[i], 1e-3f) << i;
            EXPECT_NEAR(c->emitters[i].y, 96, 1e-3f);
        }
    }
    // Two points on top of each other still make an inch of line.
    auto same = CurtainAlong({{5, 0, 5}, {5, 0, 5}}, 1, 2);
    EXPECT_NEAR(same->length, 1, 1e-4f);
    EXPECT_EQ(same->emitters.size(), 2u);
}

class CurtainWaterTest : public ::testing::Test
{
protected:
    ClockHost host;
    ScopedHost<RenderHost> guard{host};
    float floor = -9999999.0f; // the ground the water lands on
    Water* water = nullptr;     // the water element found there, if any
    int picks = 0;

    void SetUp() override
    {
        host.pick = [this](PickQuery& q) {
            ++picks;
            if (!(q.Start.y >= floor && q.End.y < floor))
                return false;
            const float t = (q.Start.y - floor) / (q.Start.y - q.End.y);
            q.Hit = true;
            q.HitPoint = {q.Start.x + (q.End.x - q.Start.x) * t, floor, q.Start.z + (q.End.z - q.Start.z) * t};
            q.HitObject = nullptr;
            q.HitWater = water;
            return true;
        };
    }
};

TEST_F(CurtainWaterTest, RainLeavesSidewaysAtFourInchesASecondAndFallsAtMost352)
{
    for (float flow : {1.0f, 0.1f}) {
        auto c = CurtainAlong({{0, 0, 0}, {10, 0, 0}}, 0, 10);
        c->flowRate = flow;
        c->BuildWater();
        ASSERT_EQ(c->emitters.size(), 2u);
        ASSERT_FALSE(c->rainVertices.empty());
        const WaterCurtainVertex& first = c->rainVertices[0];
        const float speed = flow == 1.0f ? 4.0f : 1.0f;
        // Direction 0 on a line along +x throws towards -z, turned by at most 2 degrees.
        EXPECT_NEAR(first.dz, -speed, speed * 0.002f) << flow;
        EXPECT_NEAR(first.dx, 0, speed * 0.05f);
        EXPECT_EQ(first.alive, 1);
        // Nothing hit: every stream flies its 512 steps (12.8 s), one pair a step after its first.
        EXPECT_EQ(c->rainVertices.size(), size_t(2 * 2 * (1 + 512) + 2));
        EXPECT_TRUE(c->hitPoints.empty());
        float fastest = 0;
        for (size_t i = 2; i < 2 * 513; i += 2) {
            const float dy = c->rainVertices[i - 2].y - c->rainVertices[i].y;
            fastest = std::max(fastest, dy / 0.025f);
        }
        EXPECT_LE(fastest, 352.0f + 1e-2f);
        EXPECT_GT(fastest, 351.0f);
        EXPECT_FALSE(c->needsWater);
    }
}

TEST_F(CurtainWaterTest, AStreamEndsThreePairsAfterItLandsAndTheSheetFourVertices)
{
    floor = 0;
    auto c = CurtainAlong({{0, 0, 0}, {1, 0, 0}}, 0, 2);
    picks = 0;
    c->BuildWater();
    ASSERT_EQ(c->emitters.size(), 1u);
    ASSERT_EQ(c->hitPoints.size(), 1u);
    // From 96 in, falling from rest: y after n steps = 96 - 9.6 * 0.025 * n (n - 1) / 2 below
    // 0 first at n = 29, so the dying step is j = 28.
    int dying = -1;
    for (size_t i = 0; i < c->rainVertices.size(); i += 2)
        if (c->rainVertices[i].alive == 0) {
            dying = int(c->rainVertices[i].step);
            break;
        }
    EXPECT_EQ(dying, 28);
    EXPECT_EQ(c->rainVertices.size(), size_t(2 * (1 + 29 + 3)));
    EXPECT_EQ(picks, 29); // no picks once the stream is dead

    c->pattern = 1;
    c->Rebuild();
    c->BuildWater();
    ASSERT_EQ(c->sheetColumns, 2);
    // The start, 28 steps before the landing one, then four positions from the landing on.
    EXPECT_EQ(c->sheetRows, 1 + 28 + 4);
}

// Streams landing in a pool within six inches of each other share one splash; on the ground
// none splashes.
TEST_F(CurtainWaterTest, StreamsLandingCloserThanSixInchesShareASplash)
{
    // A pool surface from (-60, 0, -60) to (120, 0, 60), its (s, t) in yards, facing up.
    const std::vector<WaterPoolVertex> v = {
        {-60, 0, -60, -60.0f / 36, -60.0f / 36}, {120, 0, -60, 120.0f / 36, -60.0f / 36},
        {120, 0, 60, 120.0f / 36, 60.0f / 36}, {-60, 0, 60, -60.0f / 36, 60.0f / 36}};
    const uint32_t ix[6] = {0, 2, 1, 0, 3, 2};
    WaterPool pool(v.data(), 4, ix, 6, Box3{-60, 0, -60, 120, 0, 60}, 2, 0xFFFFFFFFu, false);
    floor = 0;
    const struct
    {
        float apart;
        bool inPool;
        size_t splashes;
    } cases[] = {{5, true, 1}, {7, true, 2}, {7, false, 0}};
    for (const auto& k : cases) {
        water = k.inPool ? &pool : nullptr;
        auto c = CurtainAlong({{0, 0, 0}, {k.apart, 0, 0}}, 0, k.apart);
        c->BuildWater();
        ASSERT_EQ(c->emitters.size(), 2u) << k.apart;
        ASSERT_EQ(c->hitPoints.size(), 2u) << "both streams land";
        EXPECT_NEAR(c->hitPoints[1].x - c->hitPoints[0].x, k.apart, 0.2f);
        EXPECT_EQ(c->splashes.splashes.size(), k.splashes) << k.apart << (k.inPool ? " in the pool" : " on the ground");
    }
    water = nullptr;
}

TEST_F(CurtainWaterTest, ALineOfOnePlaceHasItsTubeAndNoWater)
{
    for (const std::vector<Vec3>& points :
         {std::vector<Vec3>{{3, 0, 3}}, std::vector<Vec3>{{3, 0, 3}, {3.001f, 0, 3}, {3, 0, 3.002f}}}) {
        auto c = CurtainAlong(points, 0, 2);
        c->BuildWater();
        EXPECT_TRUE(c->rainVertices.empty()) << points.size();
        EXPECT_EQ(c->sheet, nullptr);
        for (const Vec3& e : c->emitters)
            EXPECT_TRUE(std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.z));
    }
}

TEST_F(CurtainWaterTest, TheSameCurtainBuildsTheSameRainAndGivesTheGeneratorBack)
{
    auto c = CurtainAlong({{0, 0, 0}, {20, 0, 0}}, 0, 2);
    RandomSeed = 777;
    c->Rebuild();
    c->BeginEdit();
    c->Rebuild();
    const std::vector<WaterCurtainVertex> first = c->rainVertices;
    c->Rebuild();
    c->EndEdit();
    EXPECT_EQ(RandomSeed, 777u);
    ASSERT_EQ(first.size(), c->rainVertices.size());
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0].dx, c->rainVertices[0].dx);
    EXPECT_EQ(first[0].v, c->rainVertices[0].v);
}

TEST(WaterCurtainToolTest, ToolMakesCurtainsFromTwoPointsOrMore)
{
    std::unique_ptr<Tool> made(MakeTool(102));
    auto* tool = dynamic_cast<AddWaterCurtainTool*>(made.get());
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->GetPromptId(), 1610);
    EXPECT_EQ(tool->GetClassId(), 128);
    EXPECT_EQ(tool->NewPointType(), 1);
    EXPECT_EQ(tool->GetDefaults()->ValueOf(11), L"Add Water Curtain");

    WaterCurtainPropDlg defaults;
    defaults.InitForDefaults(const_cast<PropList*>(tool->GetDefaults()), 128, -1, -1, WaterCurtain::kToggleRow,
                             WaterCurtain::kCurveTypeRow, -1);
    EXPECT_EQ(defaults.HelpTopic(), 1572);
    WaterCurtain c;
    std::vector<Object*> one{&c};
    WaterCurtainPropDlg selected;
    selected.InitForSelection(one, -1, -1, WaterCurtain::kToggleRow, WaterCurtain::kCurveTypeRow, -1);
    EXPECT_EQ(selected.HelpTopic(), 1602);
    int nameId = 0;
    c.GetDescription(nameId);
    EXPECT_EQ(nameId, 10479);
    EXPECT_TRUE(c.IsKindOf(WaterCurtain::kClassId));
}

} // namespace

#include "core/Measure.h"
#include "document/tests/DesignFixture.h"
#include "render/DrawQueue.h"
#include "shape/ShapeViewState.h"
#include "shape/tests/PlanView.h"

namespace {

// A 200 inch curtain along +x, 96 above the ground, seen in a plan view of an inch a pixel.
class CurtainPlanTest : public DesignFixture
{
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        view = OnePixelPlanView();
        view.purpose = 1;
        ShapeViewState::Current() = ShapeViewState();
        ActivatePlanView(view);
        curtain = static_cast<WaterCurtain*>(App::CreateControl(128));
        ASSERT_TRUE(curtain);
        curtain->InitFromPoints({{0, 0, 0}, {200, 0, 0}}, {CurvePoint::Line, CurvePoint::Line}, false, 96);
        curtain->AdvFlags |= Object::AdvAbsoluteElevation;
        scene->AddObject(curtain);
        Settle();
        DrawQueue::Clear();
    }
    void TearDown() override
    {
        RenderContext::Activate(nullptr);
        ShapeViewState::Current() = ShapeViewState();
        DrawQueue::Clear();
        DesignFixture::TearDown();
    }
    size_t Count(DrawQueue::Kind kind) const
    {
        size_t n = 0;
        for (const DrawQueue::Item& item : DrawQueue::Items())
            n += item.kind == kind;
        return n;
    }
    std::vector<std::wstring> Texts() const
    {
        std::vector<std::wstring> out;
        for (const DrawQueue::Item& item : DrawQueue::Items())
            if (item.kind == DrawQueue::Kind::Text)
                out.push_back(item.text);
        return out;
    }
    // What the selection's click finds under the screen point (x, z on the ground).
    Object* Clicked(float x, float z)
    {
        PickQuery query;
        PickQuery::Init(query, {x, 7200, z}, {x, -7200, z},
                        PickQuery::SkipHidden | PickQuery::Terrain | PickQuery::FilteredObjects, nullptr, nullptr,
                        nullptr, 1);
        scene->PickRay(query);
        return query.Hit ? query.HitObject : nullptr;
    }
    RenderContext view{};
    WaterCurtain* curtain = nullptr;
};

} // namespace

TEST_F(CurtainPlanTest, AClickOnTheLineSelectsTheCurtainAndOneBesideItDoesNot)
{
    ASSERT_FALSE(curtain->shape.poly.points.empty());
    // On the line, and 10 pixels beside it (within the 14 pixel pick radius): the curtain.
    EXPECT_EQ(Clicked(100, 0), curtain);
    EXPECT_EQ(Clicked(150, 10), curtain);
    // 20 pixels off the line, and past its end: the ground under it.
    EXPECT_NE(Clicked(100, 20), curtain);
    EXPECT_NE(Clicked(230, 0), curtain);
    // The curtain's whole line is one item.
    PickQuery query;
    PickQuery::Init(query, {100, 7200, 0}, {100, -7200, 0}, 0, nullptr, nullptr, nullptr, 1);
    curtain->IntersectRay(query);
    EXPECT_EQ(query.HitObject, curtain);
    EXPECT_EQ(query.HitItem, 0);
    // Water traced by other objects lands on the tube, never on the click's margin beside it.
    PickQuery falling;
    PickQuery::Init(falling, {150, 7200, 10}, {150, -7200, 10}, 0x9000au, nullptr, nullptr, nullptr, 5);
    curtain->IntersectRay(falling);
    EXPECT_NE(falling.HitObject, curtain);
    PickQuery onTube;
    PickQuery::Init(onTube, {100, 7200, 0}, {100, -7200, 0}, 0x9000au, nullptr, nullptr, nullptr, 5);
    curtain->IntersectRay(onTube);
    EXPECT_EQ(onTube.HitObject, curtain);
    EXPECT_NEAR(onTube.HitPoint.y, 96, 2);
}

TEST_F(CurtainPlanTest, ASelectedCurtainShowsItsPointsAndItsLengthWhilePointsAreEdited)
{
    const std::wstring length = FormatValue(kValueLength, 200, 1);
    struct Case
    {
        bool selected, highlighted, editPoints, autoDim;
        size_t markers;
        bool labelled;
    };
    for (const Case& c : {Case{true, false, true, true, 2, true}, Case{true, false, false, true, 0, false},
                          Case{true, false, true, false, 2, false}, Case{false, true, true, true, 0, false},
                          Case{false, false, true, true, 0, false}}) {
        curtain->Select(c.selected);
        curtain->SetStateBits(Object::StateHighlighted, c.highlighted);
        scene->editPointsMode = c.editPoints;
        ShapeViewState::Current().editPoints = c.editPoints;
        settings->AutoDim = c.autoDim;
        DrawQueue::Clear();
        curtain->Draw();
        const std::vector<std::wstring> texts = Texts();
        EXPECT_EQ(Count(DrawQueue::Kind::WorldSprite), c.markers) << c.selected << c.editPoints << c.autoDim;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), length), c.labelled ? 1 : 0)
            << c.selected << c.editPoints << c.autoDim;
    }
    // A line whose lengths are always shown has them once selected, points edited or not.
    curtain->Select(true);
    curtain->SetStateBits(Object::StateHighlighted, false);
    settings->AutoDim = true;
    scene->editPointsMode = false;
    ShapeViewState::Current().editPoints = false;
    curtain->shape.alwaysShowLengths = true;
    DrawQueue::Clear();
    curtain->Draw();
    const std::vector<std::wstring> texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), length), 1);
    // The line itself, in its style, whether selected or not.
    EXPECT_EQ(Count(DrawQueue::Kind::WideLine), 1u);
    curtain->Select(false);
    DrawQueue::Clear();
    curtain->Draw();
    EXPECT_EQ(Count(DrawQueue::Kind::WideLine), 1u);
    curtain->Select(true);
    // Outside the main window's views (a print, a picture) nothing of it is shown.
    view.purpose = 2;
    DrawQueue::Clear();
    curtain->Draw();
    EXPECT_TRUE(Texts().empty());
}

#include "shape/SubObjectId.h"
#include "tools/SubMoveTool.h"
#include "tools/ToolMgr.h"

TEST_F(CurtainPlanTest, PointHeightsShowWhilePointsAreDraggedUpOrDown)
{
    ToolMgr tools(ObjectHandle{1, 1});
    ToolMgr::SetCurrent(&tools);
    curtain->Select(true);
    curtain->ToggleSubObjectSelected(SubObjectId::Make(0, 0, curtain->shape.slot), true);
    settings->AutoDim = true;
    settings->PlanAutoDimColor = 0xFF00FF00u; // not white: no shadow copy of each label
    scene->editPointsMode = true;
    ShapeViewState::Current().editPoints = true;
    tools.SetTool(WaterCurtain::kPointMoveTool);
    auto* move = dynamic_cast<SubMoveTool*>(tools.CurrentTool());
    ASSERT_NE(move, nullptr);
    const std::wstring height = FormatValue(kValueLength, 96, 1);
    struct Case
    {
        bool editing, vertical;
        int labels;
    };
    for (const Case& c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}}) {
        if (c.editing)
            curtain->BeginEdit();
        move->heightMode = c.vertical;
        DrawQueue::Clear();
        curtain->Draw();
        if (c.editing)
            curtain->EndEdit();
        const std::vector<std::wstring> texts = Texts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), height), c.labels) << c.editing << c.vertical;
    }
    move->heightMode = false;
    ToolMgr::SetCurrent(nullptr);
}
