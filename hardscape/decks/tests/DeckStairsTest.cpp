// Deck stairs in a design: their keys, their counts of treads and risers, how they follow their
// deck, the openings they cut in the deck's railing and their material-list rows.
#include "app/App.h"
#include "document/ObjectList.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/decks/AddDeckStairsTool.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/decks/DeckStairs.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "objects/tests/FakeDesignHost.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/ShapeEditRecords.h"
#include "shape/SubObjectId.h"
#include "water/pools/Pool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

class StairsScene : public DesignFixture
{
protected:
    struct Design : MaterialRowsDesignHost
    {
        Scene* OpenDesign() override { return s_scene; }
        int MessageBoxRes(int stringId, std::wstring_view argument, uint32_t, WindowHandle) override
        {
            warnings.push_back(stringId);
            arguments.emplace_back(argument);
            return 1;
        }
        std::vector<int> warnings;
        std::vector<std::wstring> arguments;
    };
    Design m_design;
    std::optional<ScopedHost<DesignHost>> m_designGuard;

    void SetUp() override
    {
        DesignFixture::SetUp();
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        SetProgramFolder(FromNativePath(source));
        SuperFileMgr::Create();
        s_scene = scene;
        m_designGuard.emplace(m_design);
    }
    void TearDown() override
    {
        m_designGuard.reset();
        DesignFixture::TearDown();
    }

    // A deck of 240 x 120 at the elevation, every edge railed; edge 0 runs along z = 0.
    Deck* AddDeck(float elevation, float x = 0.0f)
    {
        auto* deck = static_cast<Deck*>(App::CreateControl(Deck::kClassId));
        deck->CreateFromPoints({{x, 0, 0}, {x + 240, 0, 0}, {x + 240, 0, 120}, {x, 0, 120}}, {0, 0, 0, 0});
        deck->Elevation = elevation;
        scene->AddObject(deck);
        Settle();
        return deck;
    }
    DeckStairs* AddStairs(Deck* deck, const Vec3& at, float height, float width = 36.0f)
    {
        DeckStairs::InitDefaultProps();
        auto* stairs = static_cast<DeckStairs*>(App::CreateControl(DeckStairs::kClassId));
        stairs->ApplyDefaults(DeckStairs::DefaultProps());
        stairs->AutoHeight = false;
        stairs->Height = height;
        stairs->Width = width;
        HostPosition where;
        Deck::AttachToNearestEdge(*deck, at, &where, nullptr, nullptr);
        stairs->Attach(where);
        scene->AddObject(stairs);
        Settle();
        return stairs;
    }
    // The real riser height: the deck top less the first tread's top.
    static float StepHeight(const Deck& deck, const DeckStairs& stairs)
    {
        return stairs.TreadLines.empty() || stairs.TreadLines[0].points.empty()
                   ? -1.0f
                   : deck.TopHeight - stairs.TreadLines[0].points[0].y;
    }

    inline static Scene* s_scene = nullptr;
};

} // namespace

// The stairs are marked only in the interactive view (render purpose 1), and there while they are
// edited, highlighted or selected.
TEST_F(StairsScene, MarkedOnlyInTheInteractiveViewWhileEditedHighlightedOrSelected)
{
    Deck* deck = AddDeck(24);
    DeckStairs* stairs = AddStairs(deck, {120, 0, 0}, 24);
    EXPECT_FALSE(stairs->IsShownSelected(1)) << "plain";
    stairs->BeginEdit();
    EXPECT_TRUE(stairs->IsShownSelected(1)) << "edited";
    EXPECT_TRUE(stairs->IsMarkedInPlan(1)) << "the object's plan-mark question";
    EXPECT_FALSE(stairs->IsShownSelected(2)) << "edited, but a print";
    stairs->EndEdit();
    stairs->SetStateBits(Object::StateHighlighted, true);
    EXPECT_TRUE(stairs->IsShownSelected(1)) << "highlighted";
    stairs->SetStateBits(Object::StateHighlighted, false);
    stairs->SetStateBits(Object::StateSelected, true);
    EXPECT_TRUE(stairs->IsShownSelected(1)) << "selected";
    EXPECT_FALSE(stairs->IsShownSelected(0)) << "selected, but no interactive view";
}

TEST_F(StairsScene, ClassDefaults)
{
    DeckStairs::InitDefaultProps();
    const PropList& t = DeckStairs::DefaultProps();
    struct Row
    {
        int id;
        const wchar_t* value;
    } rows[] = {{13, L"36"}, {14, L"7"}, {15, L"11"}, {16, L"1"}, {17, L"36"}, {18, L"1"}, {19, L"1"}, {20, L"1"},
                {21, L"1"},  {23, L"1"}, {35, L"1"},  {46, L"1"}, {33, L"0"}};
    for (const Row& r : rows) {
        ASSERT_NE(t.Find(r.id), nullptr) << r.id;
        EXPECT_FLOAT_EQ(std::wcstof(t.ValueOf(r.id).c_str(), nullptr), std::wcstof(r.value, nullptr)) << r.id;
    }
    for (int id : {24, 36, 47})
        EXPECT_EQ(t.ValueOf(id), L"data\\deck_fence\\wood8.jpg") << id;
    DeckStairs fresh;
    fresh.ApplyDefaults(t);
    EXPECT_EQ(fresh.Width, 36.0f);
    EXPECT_EQ(fresh.Rise, 7.0f);
    EXPECT_EQ(fresh.Run, 11.0f);
    EXPECT_TRUE(fresh.AutoHeight && fresh.LeftRailing && fresh.RightRailing && fresh.AddSkirting && fresh.RoundNosing);
    EXPECT_TRUE(fresh.TreadUseDeck && fresh.RiserUseDeck && fresh.StringerUseDeck);
    EXPECT_FALSE(fresh.HideGapLines);
    EXPECT_EQ(fresh.treadMaterial.texture, L"data\\deck_fence\\wood8.jpg");
}

TEST_F(StairsScene, CountsOfTreadsAndRisers)
{
    Deck* deck = AddDeck(48.0f);
    struct Case
    {
        float height;
        int treads;
        float step;
    } cases[] = {
        {36, 5, 6.0f},  // trunc(35.99 / 7) = 5 treads, 6 risers of 6
        {35, 4, 7.0f},  // trunc(34.99 / 7) = 4 treads, 5 risers of 7
        {5, 1, 5.0f},   // below one rise: one riser of the whole height
        {7.005f, 1, 7.005f},
    };
    DeckStairs* stairs = AddStairs(deck, {120, 0, 0}, 36);
    for (const Case& c : cases) {
        stairs->Height = c.height;
        stairs->MarkChanged(1);
        Settle();
        EXPECT_EQ(stairs->TreadCount, c.treads) << c.height;
        EXPECT_FLOAT_EQ(stairs->ComputedHeight, c.height);
        EXPECT_NEAR(StepHeight(*deck, *stairs), c.step, 1e-3f) << c.height;
        ASSERT_EQ(stairs->TreadLines.size(), size_t(c.treads)) << c.height;
        // The flight runs out from the deck's south edge (z = 0), one run a tread.
        for (int w = 0; w < c.treads; ++w)
            for (const Vec3& p : stairs->TreadLines[size_t(w)].points)
                EXPECT_NEAR(p.z, -11.0f * float(w + 1), 0.01f) << c.height << " " << w;
    }
}

TEST_F(StairsScene, AutoHeightFromFlatGround)
{
    // Flat ground at 0 and a deck top 30 (or 120) above it.
    struct Case
    {
        float elevation;
        int treads;
        float step;
    } cases[] = {{30.0f, 4, 6.0f}, {120.0f, 17, 120.0f / 18.0f}};
    for (const Case& c : cases) {
        Deck* deck = AddDeck(c.elevation);
        ASSERT_NEAR(deck->TopHeight, c.elevation, 1e-3f);
        DeckStairs* stairs = AddStairs(deck, {120, 0, 0}, 99);
        stairs->AutoHeight = true;
        stairs->MarkChanged(1);
        Settle();
        EXPECT_NEAR(stairs->ComputedHeight, c.elevation, 0.05f);
        EXPECT_EQ(stairs->TreadCount, c.treads);
        EXPECT_NEAR(StepHeight(*deck, *stairs), c.step, 0.02f);
        // The stored height stays as it was.
        EXPECT_EQ(stairs->Height, 99.0f);
        // Treads, risers and stringers all have meshes.
        Model* model = stairs->GetModel();
        ASSERT_NE(model, nullptr);
        ASSERT_NE(model->Root(), nullptr);
        std::vector<ModelMesh*> meshes;
        model->Root()->CollectMeshes(meshes, true, 0);
        int kinds[3] = {0, 0, 0};
        for (ModelMesh* mesh : meshes)
            if (mesh && mesh->material.type >= 27 && mesh->material.type <= 29)
                ++kinds[mesh->material.type - 27];
        EXPECT_GT(kinds[0], 0) << "treads";
        EXPECT_GT(kinds[1], 0) << "risers";
        EXPECT_GT(kinds[2], 0) << "stringers";
        const Box3 box = stairs->GetBounds3D();
        ASSERT_FALSE(Box3IsEmpty(box));
        EXPECT_NEAR(box.maxX - box.minX, 36.0f, 8.0f);
        EXPECT_NEAR(box.minZ, -11.0f * float(c.treads), 3.0f);
        scene->RemoveObject(stairs);
        scene->RemoveObject(deck);
    }
}

TEST_F(StairsScene, CornerLimitsTheFlight)
{
    // Centred on the convex corner at (240, 0): the side lines meet 18 from the ends, so the
    // limit 18 - 24 tan 45 is below one run and the flight keeps a single tread.
    Deck* deck = AddDeck(120.0f);
    DeckStairs* stairs = AddStairs(deck, {240, 0, 0}, 100);
    EXPECT_GE(stairs->TopEdge.points.size(), 3u);
    EXPECT_EQ(stairs->TreadCount, 1);
    // The same flight mid-edge keeps all its treads: trunc(99.99 / 7) = 14.
    DeckStairs* straight = AddStairs(deck, {120, 0, 0}, 100);
    EXPECT_EQ(straight->TreadCount, 14);
}

TEST_F(StairsScene, TopRiserBelowTheFascia)
{
    Deck* deck = AddDeck(48.0f);
    ASSERT_NEAR(deck->EffectiveFasciaHeight(), 9.5f, 1e-4f);
    DeckStairs* stairs = AddStairs(deck, {120, 0, 0}, 36);
    struct Case
    {
        float height;  // with Rise 7 (M = 6) and Rise 12 (M = 12)
        float rise;
        bool riser;
        float size;
    } cases[] = {{36, 7, false, 0.0f}, {36, 12, true, 2.5f}};
    for (const Case& c : cases) {
        stairs->Rise = c.rise;
        stairs->Height = c.height;
        stairs->TopEdge.points.clear();
        stairs->MarkChanged(1);
        Settle();
        DeckStairsBuilder builder(*stairs, *deck);
        builder.Build();
        EXPECT_EQ(builder.builtTopRiser, c.riser) << c.rise;
        EXPECT_NEAR(builder.topRiserHeight, c.size, 1e-3f) << c.rise;
    }
}

TEST_F(StairsScene, ClosedStairsRunAllRound)
{
    Deck* deck = AddDeck(48.0f);
    // The outline is 720 long: 719 and more wrap it whole.
    DeckStairs* stairs = AddStairs(deck, {120, 0, 0}, 36, 719.5f);
    EXPECT_TRUE(stairs->Closed);
    EXPECT_TRUE(stairs->TopEdge.closed);
    EXPECT_EQ(stairs->RailingLength, 0.0f);
    EXPECT_EQ(stairs->SkirtingArea, 0.0f);
    EXPECT_EQ(stairs->TreadCount, 5);
    // The deck has no railing left on that outline.
    EXPECT_NEAR(deck->RailingLength, 0.0f, 1e-3f);
    stairs->Width = 700;
    stairs->MarkChanged(1);
    Settle();
    EXPECT_FALSE(stairs->Closed);
    EXPECT_GT(stairs->RailingLength, 0.0f);
}

TEST_F(StairsScene, RailingOpensWhereTheStairsMeetIt)
{
    Deck* deck = AddDeck(48.0f);
    const float whole = deck->RailingLength;
    ASSERT_NEAR(whole, 720.0f, 1.0f);
    DeckStairs* stairs = AddStairs(deck, {120, 0, 0}, 36, 48.0f);
    ASSERT_EQ(deck->AttachedStairs.size(), 1u);
    EXPECT_NEAR(deck->RailingLength, whole - 48.0f, 1.0f);
    // Both stair railings: foot to head along the slope.
    EXPECT_GT(stairs->RailingLength, 2.0f * 5.0f * 11.0f * 0.8f);
}

TEST_F(StairsScene, KeysRoundTripAndMissingKeys)
{
    Deck* deck = AddDeck(48.0f);
    DeckStairs* stairs = AddStairs(deck, {60, 0, 0}, 40, 48.0f);
    stairs->LeftRailing = false;
    stairs->HideGapLines = true;
    stairs->RiserUseDeck = false;
    stairs->MarkChanged(1);
    Settle();
    PersistStream out;
    scene->GetObjectList().Save(out);
    const std::wstring text = out.Text();
    EXPECT_NE(text.find(L"Version=201"), std::wstring::npos);
    EXPECT_NE(text.find(L"Width=48"), std::wstring::npos);
    const std::vector<Object*> loaded = LoadIntoNewDesign(text);
    DeckStairs* back = nullptr;
    Deck* backDeck = nullptr;
    for (Object* o : loaded) {
        if (o->IsKindOf(DeckStairs::kClassId))
            back = static_cast<DeckStairs*>(o);
        else if (o->IsKindOf(Deck::kClassId))
            backDeck = static_cast<Deck*>(o);
    }
    ASSERT_NE(back, nullptr);
    ASSERT_NE(backDeck, nullptr);
    EXPECT_EQ(back->GetHost(), backDeck);
    EXPECT_EQ(backDeck->AttachedStairs.size(), 1u);
    EXPECT_EQ(back->Width, 48.0f);
    EXPECT_EQ(back->Height, 40.0f);
    EXPECT_FALSE(back->LeftRailing);
    EXPECT_TRUE(back->RightRailing);
    EXPECT_TRUE(back->HideGapLines);
    EXPECT_FALSE(back->RiserUseDeck);
    EXPECT_NEAR(back->hostPosition.distance, stairs->hostPosition.distance, 1e-4f);
    EXPECT_EQ(back->hostPosition.edgeId, stairs->hostPosition.edgeId);

}

TEST_F(StairsScene, MissingAndBrokenKeys)
{
    // A design without decks: the stairs keep what the keys say and find no host. A coordinate
    // of the place that is no number stays 0; the others keep what the file says.
    // Missing keys: numbers 0, flags off except the three "use the deck's material", nosing kept.
    struct Case
    {
        const wchar_t* keys;
        float dist;
        float x, y, z;
    } cases[] = {
        {L"Version=201\n", 0.0f, 0.0f, 0.0f, 0.0f},
        {L"Version=201\nIndex=-1\nMagic=0\nID=0\nDist=nan\nPos=nan,0,5\n", 0.0f, 0.0f, 0.0f, 5.0f},
        {L"Version=201\nIndex=-1\nMagic=0\nID=0\nDist=0.5\nPos=nan,5,inf\n", 0.5f, 0.0f, 5.0f, 0.0f},
        {L"Version=201\nIndex=-1\nMagic=0\nID=0\nDist=7\nPos=3,-inf,5\n", 1.0f, 3.0f, 0.0f, 5.0f},
    };
    for (const Case& c : cases) {
        PersistStream in(c.keys);
        DeckStairs bare;
        bare.Load(in);
        EXPECT_EQ(bare.Width, 0.0f);
        EXPECT_EQ(bare.Rise, 0.0f);
        EXPECT_EQ(bare.Run, 0.0f);
        EXPECT_EQ(bare.Height, 0.0f);
        EXPECT_FALSE(bare.AutoHeight || bare.LeftRailing || bare.RightRailing || bare.AddSkirting || bare.HideGapLines);
        EXPECT_TRUE(bare.TreadUseDeck && bare.RiserUseDeck && bare.StringerUseDeck && bare.RoundNosing);
        EXPECT_EQ(bare.hostPosition.distance, c.dist) << c.keys;
        EXPECT_EQ(bare.hostPosition.position.x, c.x) << c.keys;
        EXPECT_EQ(bare.hostPosition.position.y, c.y) << c.keys;
        EXPECT_EQ(bare.hostPosition.position.z, c.z) << c.keys;
        EXPECT_EQ(bare.GetHost(), nullptr);
    }
}

TEST_F(StairsScene, ZeroRiseRunWidthStillBuildBounded)
{
    Deck* deck = AddDeck(48.0f);
    DeckStairs* stairs = AddStairs(deck, {120, 0, 0}, 36);
    struct Case
    {
        float rise, run, width, height;
        int treads;
    } cases[] = {
        {0, 11, 36, 36, 8},     // built with Rise 4: trunc(35.99 / 4) = 8
        {7, 0, 36, 36, 5},
        {7, 11, 0, 36, 5},
        {7, 11, 36, -20, 1},    // no negative flight: one riser of 0
    };
    for (const Case& c : cases) {
        stairs->Rise = c.rise;
        stairs->Run = c.run;
        stairs->Width = c.width;
        stairs->Height = c.height;
        stairs->MarkChanged(1);
        Settle();
        EXPECT_EQ(stairs->TreadCount, c.treads) << c.rise << " " << c.run << " " << c.width;
        EXPECT_TRUE(std::isfinite(stairs->ComputedHeight));
        EXPECT_TRUE(std::isfinite(stairs->RailingLength));
        // The stored values stay as they were.
        EXPECT_EQ(stairs->Rise, c.rise);
        EXPECT_EQ(stairs->Width, c.width);
    }
}

TEST_F(StairsScene, HostingFollowsTheDeck)
{
    Deck* deck = AddDeck(48.0f);
    DeckStairs* stairs = AddStairs(deck, {120, 0, 0}, 36);
    EXPECT_NEAR(stairs->hostPosition.distance, 0.5f, 1e-4f);
    // The move tool offers them none of its handles (move, height, scale, rotate).
    for (int kind = 0; kind <= 4; ++kind)
        EXPECT_FALSE(stairs->AllowsMoveMode(kind)) << kind;
    // A point inserted on another edge: still mid-edge.
    PointInsertRecord record;
    const Vec3 onEast{240, 0, 60};
    deck->InsertShapePoint(onEast, 1, record);
    Settle();
    EXPECT_NEAR(stairs->hostPosition.position.x, 120.0f, 0.01f);
    EXPECT_NEAR(stairs->hostPosition.position.z, 0.0f, 0.01f);
    // FlipSide twice restores the fraction and the railings.
    stairs->LeftRailing = true;
    stairs->RightRailing = false;
    stairs->hostPosition.distance = 0.3f;
    stairs->FlipSide();
    EXPECT_NEAR(stairs->hostPosition.distance, 0.7f, 1e-6f);
    EXPECT_FALSE(stairs->LeftRailing);
    EXPECT_TRUE(stairs->RightRailing);
    stairs->FlipSide();
    EXPECT_NEAR(stairs->hostPosition.distance, 0.3f, 1e-6f);
    EXPECT_TRUE(stairs->LeftRailing);
    EXPECT_FALSE(stairs->RightRailing);
    // Moving slides along the own deck only, even past another deck.
    Deck* other = AddDeck(20.0f, 400.0f);
    Mat4 m = kIdentityMatrix;
    m.m[12] = 420;
    m.m[14] = -10;
    stairs->SetTransform(m);
    EXPECT_EQ(stairs->GetHost(), deck);
    EXPECT_NEAR(stairs->hostPosition.position.x, 240.0f, 0.01f);
    (void)other;
}

TEST_F(StairsScene, NearestDeckPrefersTheLowerOfEquals)
{
    // Two decks equally far from the point, one above the other: the lower wins by 0.01 x Elevation.
    Deck* high = AddDeck(60.0f);
    Deck* low = AddDeck(30.0f, 300.0f);
    DeckStairs stairs;
    const std::vector<Object*> both{high, low};
    stairs.AttachToNearestDeck({270, 0, 60}, nullptr, DeckStairs::kNoDistance, &both);
    EXPECT_EQ(stairs.GetHost(), low);
    const std::vector<Object*> flipped{low, high};
    stairs.AttachToNearestDeck({270, 0, 60}, nullptr, DeckStairs::kNoDistance, &flipped);
    EXPECT_EQ(stairs.GetHost(), low);
    stairs.Detach();
}

TEST_F(StairsScene, DeletedDeckLeavesStairsUnbuiltAndOrphansOnLoad)
{
    Deck* deck = AddDeck(48.0f);
    DeckStairs* stairs = AddStairs(deck, {120, 0, 0}, 36);
    PersistStream out;
    scene->GetObjectList().Save(out);
    std::wstring text = out.Text();
    // The stairs' deck handle made stale: the stairs' keys come last.
    const size_t magic = text.rfind(L"Magic=");
    ASSERT_NE(magic, std::wstring::npos);
    const size_t endOfLine = text.find(L'\n', magic);
    text.replace(magic, endOfLine - magic, L"Magic=4000000000");
    scene->RemoveObject(deck);
    Settle();
    EXPECT_EQ(stairs->GetHost(), nullptr);
    EXPECT_FALSE(stairs->IsValid());
    stairs->TreadCount = 0;
    stairs->MarkChanged(1);
    Settle();
    EXPECT_EQ(stairs->TreadCount, 0);
    // Their deck is not the file's: the nearest visible deck takes them, however far.
    const std::vector<Object*> loaded = LoadIntoNewDesign(text);
    DeckStairs* back = nullptr;
    Deck* backDeck = nullptr;
    for (Object* o : second->GetObjectList().UpdateOrder()) {
        if (o->IsKindOf(DeckStairs::kClassId))
            back = static_cast<DeckStairs*>(o);
        else if (o->IsKindOf(Deck::kClassId))
            backDeck = static_cast<Deck*>(o);
    }
    ASSERT_NE(backDeck, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetHost(), backDeck);
    (void)loaded;
}

TEST_F(StairsScene, MaterialListRows)
{
    Deck* deck = AddDeck(48.0f);
    DeckStairs* stairs = AddStairs(deck, {120, 0, 0}, 36, 48.0f);
    m_design.rows.clear();
    stairs->AddToMaterialList();
    ASSERT_EQ(m_design.rows.size(), 1u);
    EXPECT_EQ(m_design.rows[0].category, 6064);
    EXPECT_EQ(m_design.rows[0].item, 6077);
    EXPECT_EQ(m_design.rows[0].quantity, 5.0f);
    EXPECT_EQ(m_design.rows[0].unit, 6105);
    // The deck's railing row adds the stairs' railings while the stairs are listed.
    auto railingRow = [&]() {
        m_design.rows.clear();
        deck->AddToMaterialList();
        for (const auto& row : m_design.rows)
            if (row.item == 9245)
                return row.quantity;
        return -1.0f;
    };
    stairs->AdvFlags |= 0x1;
    const float with = railingRow();
    stairs->AdvFlags &= ~0x1u;
    const float without = railingRow();
    EXPECT_NEAR(with - without, stairs->RailingLength, 0.01f);
    EXPECT_GT(stairs->RailingLength, 0.0f);
}

TEST_F(StairsScene, ToolRefusesWithoutAVisibleDeck)
{
    AddDeckStairsTool tool;
    EXPECT_EQ(tool.GetPromptId(), 1506);
    EXPECT_EQ(tool.GetClassId(), DeckStairs::kClassId);
    // No deck at all, then the only deck hidden (as on a hidden layer): 8453 "... none are
    // currently visible."
    EXPECT_FALSE(tool.Activate());
    Deck* deck = AddDeck(48.0f);
    deck->SetStateBits(Object::StateHidden, true);
    EXPECT_FALSE(tool.Activate());
    // Decks hidden by type: 8454.
    deck->SetStateBits(Object::StateHidden, false);
    scene->GetObjectList().Filters().push_back(uint32_t(Deck::kClassId) | 0x10000u);
    EXPECT_FALSE(tool.Activate());
    ASSERT_EQ(m_design.warnings.size(), 3u);
    EXPECT_EQ(m_design.warnings[0], 8453);
    EXPECT_EQ(m_design.warnings[1], 8453);
    EXPECT_EQ(m_design.warnings[2], 8454);
    EXPECT_EQ(m_design.arguments[0], L"Deck");
}

TEST_F(StairsScene, DeletingTheEdgeStartMovesToTheNearestEdgePoint)
{
    Deck* deck = AddDeck(48.0f);
    DeckStairs* stairs = AddStairs(deck, {120, 0, 0}, 36);
    ASSERT_NEAR(stairs->hostPosition.position.x, 120.0f, 0.01f);
    // The control point that starts the stairs' edge: the edge id names it by its place.
    const std::vector<CurvePoint>& points = deck->GetShape()->curves[0]->points;
    const int start = stairs->hostPosition.edgeId & 0x7FFFFFF;
    ASSERT_LT(size_t(start), points.size());
    const Vec3 gone = points[size_t(start)].position;
    ASSERT_NEAR(gone.z, 0.0f, 0.01f);
    std::vector<PointDeleteRecord> records;
    deck->DeleteShapePoints({SubObjectId::Make(start, 0, deck->GetShape()->slot)}, records);
    Settle();
    ASSERT_EQ(deck->GetShape()->curves[0]->points.size(), 3u);
    // The triangle left has the diagonal from the other south corner to the far north corner;
    // the nearest point to (120, 0) is the foot of the perpendicular on it.
    const bool eastGone = gone.x > 120.0f;
    const float fx = eastGone ? 96.0f : 144.0f;
    EXPECT_EQ(stairs->GetHost(), deck);
    EXPECT_NEAR(stairs->hostPosition.position.x, fx, 0.05f);
    EXPECT_NEAR(stairs->hostPosition.position.z, 48.0f, 0.05f);
}

// Stairs that would run down into a pool: every ray from their top edge meets the water before
// anything to stand on, so the flight is a single rise (7) however deep the pool is.
TEST_F(StairsScene, AutoHeightIntoPoolWaterIsOneRise)
{
    Deck* deck = AddDeck(30.0f);
    // Dry, the flight reaches the ground 30 below.
    DeckStairs* stairs = AddStairs(deck, {120, 0, 0}, 99);
    stairs->AutoHeight = true;
    stairs->MarkChanged(1);
    Settle();
    ASSERT_NEAR(stairs->ComputedHeight, 30.0f, 0.05f);

    // A pool along the deck's south edge, wide and long enough for every ray of the flight.
    auto* pool = static_cast<Pool*>(App::CreateControl(Pool::kClassId));
    Shape drawn;
    drawn.SetFromPoints(kIdentityMatrix, {{-60, 0, -400}, {300, 0, -400}, {300, 0, -4}, {-60, 0, -4}}, {0, 0, 0, 0},
                        true);
    pool->AssignShape(drawn, 0, nullptr);
    pool->Height = 0;
    scene->AddObject(pool);
    Settle();
    stairs->MarkChanged(1);
    Settle();
    EXPECT_NEAR(stairs->ComputedHeight, 7.0f, 1e-3f);
    EXPECT_EQ(stairs->TreadCount, 1);
    EXPECT_EQ(stairs->Height, 99.0f) << "the stored height stays";
}
