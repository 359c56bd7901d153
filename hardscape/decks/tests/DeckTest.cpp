/*
 * Builds decks from plain outlines under a fake design host with flat ground and compares heights,
 * framing, skirting, styles, rails and picking with numbers worked out by hand. Most tests give a
 * deck its outline and settings first and then rebuild it, because the heights and areas they read
 * are results of that build. The framing tests run a builder directly on the shape instead, so
 * that they can read its layout of joists, beams and posts. Style tests pass text or files through
 * the same read and write calls a design uses. The ground height is one global that the host
 * answers from, and the fixture resets it before each test.
 */
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/decks/DeckBuilder.h"
#include "hardscape/decks/RailProfileCatalog.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "shape/tests/PlanView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwctype>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Ground at a fixed height everywhere.
float g_ground = 0.0f;
// Every ground question gets the same height whatever the position, and the surface counts as
// level only while that height is 0. Raising g_ground therefore also turns the level answer to
// false.
struct DeckDesign : FakeDesignHost
{
    bool SurfaceIsLevel(int) override { return g_ground == 0.0f; }
    bool SurfaceHeight(float, float, int, float& y) override
    {
        y = g_ground;
        return true;
    }
    float GroundHeight(float, float) override { return g_ground; }
};

// The host is declared before its guard, so the guard is destroyed first and never outlives the
// object it refers to. Keep that order when adding members.
class DeckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The environment must name the source tree. Without it the fatal check ends the set-up
        // and GoogleTest skips the test body.
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        SetProgramFolder(FromNativePath(source));
        SuperFileMgr::Create();
        // A test may leave the ground raised, as the height test does with 30, so the value has to
        // be put back here and not only at its definition.
        g_ground = 0.0f;
    }
    DeckDesign design;
    ScopedHost<DesignHost> guard{design};

    // A deck over the points (a rectangle w x d from the origin when none are given), rebuilt.
    static std::unique_ptr<Deck> MakeDeck(float w, float d, float elevation, std::vector<Vec3> points = {})
    {
        // The width and depth count only when no points are given; callers with their own outline
        // pass 0 for both. The elevation has to be set before the rebuild, which derives the top
        // height from it.
        auto deck = std::make_unique<Deck>();
        if (points.empty())
            points = {{0, 0, 0}, {w, 0, 0}, {w, 0, d}, {0, 0, d}};
        deck->GetShape()->SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), 0), true);
        deck->Elevation = elevation;
        deck->Rebuild();
        return deck;
    }
};

// Gives the style as text without a file, so two decks can be compared by what they would write.
std::wstring StyleText(const Deck& deck)
{
    PersistStream out;
    deck.WriteStyle(out);
    return out.Text();
}

// Reads into the deck as it stands; a test that wants to see defaults should pass a new deck.
void ReadStyleText(Deck& deck, const std::wstring& text)
{
    PersistStream in(text);
    deck.ReadStyle(in);
}

} // namespace

// The values set here differ from each other in kind (number, flag, index, colour), so that the
// round trip covers each way of writing a key.
TEST_F(DeckTest, StyleFileHasNoMarkNoClassLineAndReadsBackEqual)
{
    TempFolder folder;
    Deck deck;
    deck.style.FasciaHeight = 11.25f;
    deck.style.BoardDir = 45;
    deck.style.RailPostInside = true;
    deck.style.TopRailIndex = 1;
    deck.style.AddSkirting = true;
    // The file holds this colour with its lowest and third bytes exchanged: 0xFF0000FF is written
    // as 0xFFFF0000, which is 4294901760 in the text check below.
    deck.style.SkirtingTrimColor = 0xFF0000FFu;
    const std::wstring path = FromNativePath((folder.Path() / "a.sty").string());
    ASSERT_TRUE(deck.WriteStyleFile(path));
    std::ifstream file(NativePath(path), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 24u);
    // The length 4 is given because the expected bytes contain zeros, at which a plain C string
    // would end. A letter followed by a zero byte is UTF-16 with the low byte first.
    EXPECT_EQ(bytes.substr(0, 4), std::string("V\0e\0", 4)) << "no byte-order mark";
    std::wstring text;
    // The cast to uint8_t matters where char is signed: a byte of 0x80 or more would otherwise be
    // sign-extended and spoil the upper half of the character.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += wchar_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8));
    // Thirteen characters are the eleven of the version key plus the carriage return and line
    // feed.
    EXPECT_EQ(text.substr(0, 13), L"Version=201\r\n");
    EXPECT_EQ(text.find(L"[Class]"), std::wstring::npos);
    EXPECT_NE(text.find(L"SkirtingTrimColor=4294901760\r\n"), std::wstring::npos);

    Deck back;
    // LoadStyleFile takes its path from Style, so the path must be set first.
    back.Style = path;
    ASSERT_TRUE(back.LoadStyleFile());
    EXPECT_EQ(back.style, deck.style);
    EXPECT_EQ(StyleText(back), StyleText(deck));
}

// A byte-order mark at the start is skipped, not taken as part of the first key. The text is short
// on purpose: it also shows what a doubled key does when it occurs once.
TEST_F(DeckTest, StyleFileWithMarkReadsToo)
{
    TempFolder folder;
    const std::wstring path = FromNativePath((folder.Path() / "b.sty").string());
    const std::wstring text = L"Version=201\r\nFasciaHeight=7\r\nBoardDir=30\r\n";
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : text)
        bytes += char(c & 0xFF), bytes += char(c >> 8);
    // The stream is a temporary, so it is closed and its bytes are flushed at the end of this
    // statement, before the deck opens the file.
    std::ofstream(NativePath(path), std::ios::binary) << bytes;
    Deck deck;
    deck.Style = path;
    ASSERT_TRUE(deck.LoadStyleFile());
    EXPECT_FLOAT_EQ(deck.style.BoardDir, 30.0f);
    // Only the first place of the doubled key was there: the second one's default wins.
    EXPECT_FLOAT_EQ(deck.style.FasciaHeight, 9.5f);
}

// Keys are looked up in a fixed order, so a missing or misplaced key falls back to its default
// even when its text stands elsewhere. The cap index shows four outcomes: no key gives 3, an empty
// value 0, "default" 1 and "Flat1" 2.
TEST_F(DeckTest, HandMadeStylesTakeTheirDefaults)
{
    struct Case
    {
        const wchar_t* text;
        float balusterWidth, postSize, postSpacing;
        int capIndex;
        bool defaultFrame;
        float fascia;
    };
    const Case cases[] = {
        // "BalusterWidth" only at its first place.
        {L"Version=201\nBalusterWidth=3\nDefaultRailPosts=1\n", 1.5f, 0, 0, 3, false, 9.5f},
        {L"Version=201\nCapStyle=\nDefaultRailPosts=0\nRailPostSize=4\nRailPostSpacing=60\n", 1.5f, 4, 60, 0, false,
         9.5f},
        {L"Version=201\nCapStyle=default\nDefaultFrame=1\n", 1.5f, 0, 0, 1, true, 9.5f},
        // Reordered: "FasciaHeight" after "BoardDir" is lost at its first place and found at its
        // second; "BoardDir" after "CapStyle" is lost.
        {L"Version=201\nCapStyle=Flat1\nBoardDir=20\nFasciaHeight=5\n", 1.5f, 0, 0, 2, false, 9.5f},
    };
    for (const Case& c : cases) {
        // A new deck for each text, so that no value read from an earlier case can pass for a
        // default.
        Deck deck;
        ReadStyleText(deck, c.text);
        EXPECT_FLOAT_EQ(deck.style.BalusterWidth, c.balusterWidth) << c.text;
        EXPECT_FLOAT_EQ(deck.style.RailPostSize, c.postSize) << c.text;
        EXPECT_FLOAT_EQ(deck.style.RailPostSpacing, c.postSpacing) << c.text;
        EXPECT_EQ(deck.style.DefaultFrame, c.defaultFrame) << c.text;
        EXPECT_FLOAT_EQ(deck.style.FasciaHeight, c.fascia) << c.text;
        EXPECT_FLOAT_EQ(deck.style.BoardDir, 0.0f) << c.text;
        EXPECT_EQ(deck.style.CapStyleIndex, c.capIndex) << c.text;
    }
    Deck deck;
    ReadStyleText(deck, L"Version=201\nDefaultRailPosts=1\n");
    // With DefaultRailPosts=1 the stored size and spacing stay 0, as the first case above expects.
    // Code that needs the real posts has to ask for the effective values, 3.5 and 96.
    EXPECT_FLOAT_EQ(deck.EffectiveRailPostSize(), 3.5f);
    EXPECT_FLOAT_EQ(deck.EffectiveRailPostSpacing(), 96.0f);
    // A number that is not finite must not reach the geometry: an infinite BoardDir reads as 0.
    ReadStyleText(deck, L"Version=201\nFasciaHeight=nan\nBoardDir=inf\n");
    EXPECT_FLOAT_EQ(deck.style.BoardDir, 0.0f);
}

// The style values travel in the design's own stream after the deck's keys, so the loaded deck
// gets an equal style record from the text as well as the style's path.
TEST_F(DeckTest, KeysFollowObjectsAndReadBackEqual)
{
    auto deck = MakeDeck(120, 96, 30);
    deck->Style = L"data\\deck_fence\\deck_style\\Nowhere.sty";
    deck->AddJoists = false;
    deck->HideDecking = true;
    PersistStream out;
    deck->Save(out);
    const std::wstring text = out.Text();
    const wchar_t* order[] = {L"Version=201", L"Style=", L"Elevation=30", L"AddJoists=0", L"AddFootings=1",
                              L"AddPostsBeams=1", L"HideDecking=1", L"FasciaHeight=", L"BalusterWidth=",
                              L"FasciaHeight=", L"PostTrimStyle="};
    size_t at = 0;
    for (const wchar_t* key : order) {
        // Each search starts just past the previous find, so the keys must appear in this order.
        // That is also how the doubled FasciaHeight is required twice, once before and once after
        // BalusterWidth.
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::wstring::npos) << key;
        at = found + 1;
    }
    // A deck whose style was left at its defaults does not write this key at all.
    EXPECT_EQ(text.find(L"BalCustMats"), std::wstring::npos);
    Deck back;
    PersistStream in(text);
    back.Load(in);
    EXPECT_EQ(back.Style, deck->Style);
    EXPECT_FLOAT_EQ(back.Elevation, 30.0f);
    EXPECT_FALSE(back.AddJoists);
    EXPECT_TRUE(back.HideDecking);
    EXPECT_EQ(back.style, deck->style);
    ASSERT_EQ(back.GetShape()->curves.size(), 1u);
    EXPECT_EQ(back.GetShape()->curves[0]->points.size(), 4u);

    Deck bare;
    PersistStream none(L"Version=201\nElevation=nan\n");
    // The flags are set to the opposite of what is expected, so the checks below pass only if Load
    // itself assigns a value for each missing key.
    bare.AddJoists = bare.AddFootings = bare.AddPostsBeams = false;
    bare.HideDecking = true;
    bare.Load(none);
    EXPECT_TRUE(bare.AddJoists);
    EXPECT_TRUE(bare.AddFootings);
    EXPECT_TRUE(bare.AddPostsBeams);
    EXPECT_FALSE(bare.HideDecking);
    EXPECT_FLOAT_EQ(bare.Elevation, 0.0f);
    Deck far;
    // Loading limits the elevation to 3600, the same bound a vertical drag stops at, so a file
    // cannot place a deck higher than the user could.
    PersistStream high(L"Version=201\nStyle=\nElevation=5000\n");
    far.Load(high);
    EXPECT_FLOAT_EQ(far.Elevation, 3600.0f);
}

// The surface height is 1 above the top height, 25 over 24. Without AddSkirting the area stays 0
// however high the deck stands.
TEST_F(DeckTest, HeightsAndSkirting)
{
    auto deck = MakeDeck(120, 96, 24);
    EXPECT_FLOAT_EQ(deck->TopHeight, 24.0f);
    EXPECT_FLOAT_EQ(deck->SurfaceHeight, 25.0f);
    EXPECT_FLOAT_EQ(deck->SkirtingArea, 0.0f);
    struct Case
    {
        float elevation;
        float area;
    };
    // Auto height: 24 - 0 - 9.5 = 14.5 all round the 432 in perimeter, 6264 square inches;
    // 10.5 leaves 1.
    for (const Case& c : {Case{24, 6264}, Case{10.5f, 0}}) {
        // MakeDeck would not do here: it rebuilds before returning, and AddSkirting must be on
        // before the rebuild that computes the area. In the second case a strip 1 high would come
        // to 432 square inches, but one that low is dropped and the area is 0.
        auto skirted = std::make_unique<Deck>();
        skirted->GetShape()->SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {120, 0, 0}, {120, 0, 96}, {0, 0, 96}},
                                           {0, 0, 0, 0}, true);
        skirted->Elevation = c.elevation;
        skirted->style.AddSkirting = true;
        skirted->Rebuild();
        EXPECT_NEAR(skirted->SkirtingArea, c.area, 0.01f) << c.elevation;
    }
    // Over ground at 30: on the ground the top is 30 above it, absolute at the elevation.
    g_ground = 30.0f;
    auto raised = MakeDeck(120, 96, 24);
    EXPECT_FLOAT_EQ(raised->TopHeight, 54.0f);
    auto absolute = std::make_unique<Deck>();
    absolute->GetShape()->SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {120, 0, 0}, {120, 0, 96}, {0, 0, 96}},
                                        {0, 0, 0, 0}, true);
    absolute->Elevation = 24;
    // The flag has to be set before the rebuild. With it the ground is ignored, even though this
    // deck's top at 24 then lies 6 below the ground at 30.
    absolute->AdvFlags |= Object::AdvAbsoluteElevation;
    absolute->Rebuild();
    EXPECT_FLOAT_EQ(absolute->TopHeight, 24.0f);
}

// Limits hold both ways, at 3600 and -3600, with or without snapping. A drag to 4 falls back to 0
// when snapping is on and stays at 4 when it is off.
TEST_F(DeckTest, VerticalDragClampsAndSnaps)
{
    struct Case
    {
        float to;
        bool snap;
        float expected;
    };
    for (const Case& c : {Case{4, true, 0}, Case{4, false, 4}, Case{5000, false, 3600}, Case{-5000, true, -3600}}) {
        Deck deck;
        // A new deck starts at elevation 0, so the elevation afterwards is the drag's own result.
        deck.Translate(kIdentityMatrix, {0, 0, 0}, {0, c.to, 0}, true, c.snap);
        EXPECT_FLOAT_EQ(deck.Elevation, c.expected) << c.to;
    }
}

TEST_F(DeckTest, TopOutlineKeepsTheControlPointOfCloseNeighbours)
{
    // The third point lies 0.5 from the second on the same straight edge: one of the two goes.
    auto deck = MakeDeck(0, 0, 24, {{0, 0, 0}, {100, 0, 0}, {100, 0, 0.5f}, {100, 0, 80}, {0, 0, 80}});
    // Five points go in and four come out. The test does not say which of the two close neighbours
    // survives, only that exactly one does.
    const std::vector<Vec3>& top = deck->TopOutline.points;
    ASSERT_EQ(top.size(), 4u);
    int nearOrigin = 0;
    for (const Vec3& p : top) {
        EXPECT_FLOAT_EQ(p.y, 24.0f);
        if (std::fabs(p.x - 100) < 1 && p.z < 1) {
            ++nearOrigin;
            // An exact comparison, because the survivor must be one of the given points. Merging
            // the two into a middle point at 0.25 would fail.
            EXPECT_TRUE(p.z == 0.0f || p.z == 0.5f) << "a control point stays: " << p.z;
        }
    }
    EXPECT_EQ(nearOrigin, 1);
}

// Runs the builder on its own, after rebuilding just the shape, and checks the layout from the top
// down: joists, then the beam under them, then its posts and pads.
TEST_F(DeckTest, FramingOfAFreeStandingDeck)
{
    Deck deck;
    deck.GetShape()->SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {120, 0, 0}, {120, 0, 96}, {0, 0, 96}},
                                   {0, 0, 0, 0}, true);
    deck.Elevation = 24;
    deck.GetShape()->Rebuild(2, 0.0f);
    DeckBuilder builder;
    builder.Build(deck);
    const DeckFramingLayout& layout = builder.layout;
    // Joists at right angles to the longest edge on the lines 16k, the corner one 1.5 in.
    std::vector<float> centres;
    for (const DeckFramingLayout::Member& j : layout.joists) {
        // The mean of the four corners is the joist's centre line, whichever corner the builder
        // starts from.
        centres.push_back((j.corners[0].x + j.corners[1].x + j.corners[2].x + j.corners[3].x) / 4);
        // Joist tops lie 1.5 below the deck top: 24 - 1.5 = 22.5.
        EXPECT_FLOAT_EQ(j.top, 22.5f);
        // Each joist is 7 shorter than the deck's depth of 96, so it measures 89.
        EXPECT_NEAR(std::fabs(j.corners[0].z - j.corners[3].z), 96 - 7, 0.01f);
    }
    // Sorted because the order in which the joists are laid out is not part of the check. The last
    // one is at 112, the highest multiple of 16 below 120.
    std::sort(centres.begin(), centres.end());
    const std::vector<float> expected{1.5f, 16, 32, 48, 64, 80, 96, 112};
    ASSERT_EQ(centres.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(centres[i], expected[i], 0.01f);
    // One beam 36 from the reference edge, top 15, two posts 11 from its ends with a pad each.
    ASSERT_EQ(layout.beams.size(), 1u);
    const DeckFramingLayout::Member& beam = layout.beams[0];
    const float beamZ = (beam.corners[0].z + beam.corners[1].z) / 2;
    // Both 120 edges are equally long, so either can be the reference. Taking the smaller distance
    // accepts a beam at 36 or at 60.
    EXPECT_NEAR(std::min(beamZ, 96 - beamZ), 36.0f, 0.01f);
    EXPECT_FLOAT_EQ(beam.top, 15.0f);
    ASSERT_EQ(layout.posts.size(), 2u);
    std::vector<float> postX{layout.posts[0].x, layout.posts[1].x};
    std::sort(postX.begin(), postX.end());
    // The beam runs from 1 to 119, 1 short of the deck at each end, so posts 11 in from its ends
    // stand at 12 and 108. Its length of 118 is 1.64 times 72, which rounds to two posts.
    EXPECT_NEAR(postX[0], 1 + 11, 0.01f);
    EXPECT_NEAR(postX[1], 119 - 11, 0.01f);
    for (size_t i = 0; i < layout.posts.size(); ++i) {
        EXPECT_FLOAT_EQ(layout.posts[i].y, 7.5f);
        EXPECT_FLOAT_EQ(layout.postGround[i], 0.0f);
    }
    EXPECT_EQ(layout.pads.size(), 2u);

    // A build leaves the outline at the deck top: the next one starts from the ground again.
    deck.Elevation = 8;
    deck.GetShape()->Rebuild(2, 0.0f);
    DeckBuilder low;
    low.Build(deck);
    // The beam top was 9 below the deck top at 24, so for a deck at 8 it comes to -1, under the
    // ground. No post fits there, but the beam is still laid out.
    EXPECT_TRUE(low.layout.posts.empty());
    EXPECT_EQ(low.layout.beams.size(), 1u);
    EXPECT_FLOAT_EQ(low.topHeight, 8.0f);
}

TEST_F(DeckTest, PostsPerBeamAndEdgeOverlap)
{
    // The count is the length over 72, rounded, and at least 1. The half cases go up: 180 / 72 =
    // 2.5 gives 3 and 252 / 72 = 3.5 gives 4, while 54 / 72 = 0.75 gives 1.
    const std::pair<float, int> posts[] = {{54, 1}, {150, 2}, {180, 3}, {252, 4}};
    for (const auto& [length, count] : posts)
        EXPECT_EQ(DeckPostCount(length), count) << length;
    struct Case
    {
        Vec3 c, d;
        float expected;
    };
    // The last argument, 12, is how far the second edge may lie from the first. Case one covers 20
    // to 100 of the edge, so 80. In case two one end is 13 away and the whole overlap becomes 0,
    // not just the far part. Case three runs from -50 to 30 and is cut at 0, leaving 30.
    const Case cases[] = {{{20, 0, 5}, {150, 0, 5}, 80}, {{20, 0, 5}, {150, 0, 13}, 0}, {{-50, 0, -3}, {30, 0, 2}, 30}};
    for (const Case& c : cases)
        EXPECT_NEAR(EdgeOverlapLength({0, 0, 0}, {100, 0, 0}, c.c, c.d, 12), c.expected, 1e-3f);
}

namespace {

// A profile part: the outline pulled from z = 0 to z = 4, its sides as the triangles whose first
// two corners lie at the back.
Part* ProfilePart(Model& model, const std::wstring& name, const std::vector<Vec2>& outline)
{
    Part* part = new Part(name, &model);
    Mesh mesh(false);
    const size_t n = outline.size();
    // The index wraps at the end, so the last side closes the outline back to its first point.
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = outline[i], q = outline[(i + 1) % n];
        const MeshVertex a{{q.x, q.y, 0}, {0, 0, 1}, 0, 0}, b{{p.x, p.y, 0}, {0, 0, 1}, 0, 0},
            c{{p.x, p.y, 4}, {0, 0, 1}, 0, 0}, d{{q.x, q.y, 4}, {0, 0, 1}, 0, 0};
        // Of a side's two triangles this one has its first two corners, q and p, at z = 0. The
        // other has a single corner there, so each side offers its back edge once.
        mesh.AddTriangle(a, b, c);
        mesh.AddTriangle(a, c, d);
    }
    std::vector<ModelMesh*> made;
    mesh.Finish(made, Material(), true, true);
    part->AddMeshes(made);
    return part;
}

} // namespace

// The parts are added out of order and share one root, so the catalogues must pick their own by
// name and sort by the number in it. Labels count from 1: number 0 is "Top 1".
TEST_F(DeckTest, RailCataloguesSortNameAndSweep)
{
    Model model;
    model.ResetParts();
    model.Root()->AddChild(ProfilePart(model, L"nocol_top1_chrome", {{-1, 0}, {1, 0}, {1, 2}, {-1, 2}}));
    model.Root()->AddChild(ProfilePart(model, L"nocol_top0", {{-2, 0}, {2, 0}, {2, 3}, {-2, 3}}));
    model.Root()->AddChild(ProfilePart(model, L"nocol_bot0", {{-1, -1.5f}, {1, -1.5f}, {1, 0}, {-1, 0}}));
    model.Root()->AddChild(ProfilePart(model, L"nocol_bot1", {{-1, 1}, {1, 1}, {1, 2}, {-1, 2}}));
    RailProfileCatalog top(true);
    top.LoadFromPart(*model.Root());
    ASSERT_EQ(top.profiles.size(), 2u);
    EXPECT_EQ(top.profiles[0].number, 0);
    EXPECT_EQ(top.profiles[1].number, 1);
    EXPECT_EQ(top.profiles[0].label.rfind(L"Top 1", 0), 0u) << top.profiles[0].label;
    EXPECT_EQ(top.profiles[1].label.rfind(L"Top 2", 0), 0u) << top.profiles[1].label;
    EXPECT_EQ(top.profiles[1].name.rfind(L"Chrome", 0), 0u) << top.profiles[1].name;
    EXPECT_TRUE(top.profiles[1].chrome);
    EXPECT_FLOAT_EQ(top.profiles[0].width, 4.0f);
    EXPECT_FLOAT_EQ(top.profiles[0].height, 3.0f);
    // Two points for each of the four sides, since the outline is kept as separate segments.
    EXPECT_EQ(top.profiles[0].outline.size(), 8u);
    EXPECT_EQ(top.Choices().rfind(L"#GDIHANDLE#0#Top 1", 0), 0u);
    RailProfileCatalog bottom(false);
    bottom.LoadFromPart(*model.Root());
    ASSERT_EQ(bottom.profiles.size(), 2u);
    // A bottom profile's height is not simply its extent. The first reaches 1.5 below the rail
    // line and gives 1.5; the second is 1 tall but lies wholly above the line, from 1 to 2, and
    // gives 0.25.
    EXPECT_FLOAT_EQ(bottom.profiles[0].height, 1.5f);
    EXPECT_FLOAT_EQ(bottom.profiles[1].height, 0.25f);

    const std::vector<Vec3> line{{0, 36, 0}, {50, 36, 0}};
    const std::vector<Vec3> square{{0, 0, 1}, {0, 0, 1}};
    std::vector<ModelMesh*> out;
    // With two profiles the valid indices are 0 and 1. An index on either side of that range adds
    // no mesh and must not fail.
    top.BuildRail(out, -1, line, square, {1, 1}, Material(), false, false);
    top.BuildRail(out, 2, line, square, {1, 1}, Material(), false, false);
    EXPECT_TRUE(out.empty());
    top.BuildRail(out, 0, line, square, {1, 1}, Material(), false, false);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_NE(out[0]->data, nullptr);
    // A straight prism: every vertex at x 0 or 50, v grown by 50 / 12.5 from one end to the other.
    float vAt0 = 9999, vAt50 = -9999;
    for (const MeshVertex& v : out[0]->data->vertices) {
        EXPECT_TRUE(std::fabs(v.position.x) < 1e-3f || std::fabs(v.position.x - 50) < 1e-3f) << v.position.x;
        if (std::fabs(v.position.x) < 1e-3f)
            vAt0 = std::min(vAt0, v.v);
        else
            vAt50 = std::max(vAt50, v.v);
    }
    // The texture coordinate follows the distance along the rail, one unit per 12.5, so a rail of
    // 50 spans 4.
    EXPECT_NEAR(vAt50 - vAt0, 50 / 12.5f, 1e-3f);
    // The meshes were never handed to a part or model, so the test has to delete them itself.
    for (ModelMesh* mesh : out)
        DeleteModelMesh(mesh);
}

TEST_F(DeckTest, BoardTextureAndBack)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "board");
    // One letter is enough as content: the lookup goes by file names and does not need a readable
    // picture.
    std::ofstream(folder.Path() / "wood8.jpg") << "x";
    const std::wstring plain = FromNativePath((folder.Path() / "wood8.jpg").string());
    EXPECT_EQ(GetBoardTexture(plain), plain) << "no board variant";
    std::ofstream(folder.Path() / "board" / "wood8_boards.jpg") << "x";
    // The same path that had no variant a moment ago now finds one, so an earlier miss must not be
    // remembered.
    const std::wstring board = GetBoardTexture(plain);
    EXPECT_NE(board.find(L"board\\wood8_boards.jpg"), std::wstring::npos) << board;
    EXPECT_EQ(GetBaseTextureOfBoard(board), plain);
    EXPECT_EQ(GetBoardTexture(L""), kDeckWhiteTexture);
}

namespace {

// One recorded material-list row, without the two last arguments of the call, which these tests do
// not check.
struct DeckRow
{
    int category, item;
    std::wstring description;
    float quantity;
};

// Records the material-list rows, the error boxes and the panel row edits; the save dialog
// answers with the paths it is given, one a call.
struct RecordingDesign : DeckDesign
{
    void AddMaterialListRow(int category, int item, std::wstring_view description, float quantity, int,
                            int) override
    {
        rows.push_back({category, item, std::wstring(description), quantity});
    }
    void ErrorBoxRes(int stringId, std::wstring_view, WindowHandle) override { errors.push_back(stringId); }
    int MessageBoxRes(int stringId, std::wstring_view, uint32_t, WindowHandle) override
    {
        // Message boxes and error boxes go into the same list, so a test that counts errors sees
        // both kinds in the order they came.
        errors.push_back(stringId);
        return 1;
    }
    bool ShowSaveStyleDialog(std::wstring& path, const std::wstring&) override
    {
        // Running out of answers acts as a cancelled dialog, which also ends a caller that asks
        // again after refusing a path.
        if (answers.empty())
            return false;
        path = answers.front();
        answers.erase(answers.begin());
        return true;
    }
    void SetPanelRowText(int rowId, const std::wstring& text) override { panelEdits.push_back({rowId, text}); }
    std::vector<DeckRow> rows;
    std::vector<int> errors;
    std::vector<std::wstring> answers;
    std::vector<std::pair<int, std::wstring>> panelEdits;
};

// The base fixture installs its plain host first and this guard puts the recording one in its
// place. Guards are destroyed in reverse order, so the base's guard is released last.
class DeckRecordingTest : public DeckTest
{
protected:
    RecordingDesign recording;
    ScopedHost<DesignHost> recordingGuard{recording};
};

} // namespace

TEST_F(DeckRecordingTest, MaterialRowsOfDeckingAndSkirting)
{
    auto deck = std::make_unique<Deck>();
    deck->GetShape()->SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {120, 0, 0}, {120, 0, 96}, {0, 0, 96}},
                                    {0, 0, 0, 0}, true);
    deck->Elevation = 24;
    deck->style.AddSkirting = true;
    deck->Rebuild();
    deck->AddToMaterialList();
    // The starting value -1 is no possible quantity, so a row that never arrives fails the check
    // instead of passing as 0.
    float decking = -1, skirting = -1;
    int deckRows = 0;
    // Other rows may be present and are checked only for their category. The decking row is
    // counted as well, since a second one would charge the same boards twice.
    for (const DeckRow& row : recording.rows) {
        EXPECT_EQ(row.category, 6064);
        if (row.item == 6076)
            decking = row.quantity, ++deckRows;
        if (row.item == 8404)
            skirting = row.quantity;
    }
    EXPECT_EQ(deckRows, 1);
    // The top of the boards only, 120 x 96; the skirting 432 x 14.5.
    EXPECT_NEAR(decking, 11520.0f, 0.5f);
    EXPECT_NEAR(skirting, 6264.0f, 0.5f);
}

// A deck too large to frame (a damaged design's 900,000 inches a side would put up some 150
// million posts) is built without its framing and says so once, until a deck within the limit
// frames again; a deck of 1,000 a side frames in full.
TEST_F(DeckRecordingTest, ADeckTooLargeToFrameIsBuiltWithoutItsFraming)
{
    // One deck serves all the builds while each build gets a new builder, so the memory that the
    // message was already shown has to outlast the builder.
    Deck deck;
    auto frame = [&](float side) {
        deck.GetShape()->SetFromPoints(kIdentityMatrix,
                                       {{0, 0, 0}, {side, 0, 0}, {side, 0, side}, {0, 0, side}},
                                       {0, 0, 0, 0}, true);
        deck.Elevation = 30;
        // Flat, so that the outline is its four corners: a dropped one is cut at the ground's
        // cells.
        deck.GetShape()->Rebuild(0, 0.0f);
        DeckBuilder builder;
        builder.Build(deck);
        // Returned by value, because the builder ends with this call.
        return builder.layout;
    };
    const DeckFramingLayout huge = frame(900000);
    EXPECT_TRUE(huge.joists.empty());
    EXPECT_TRUE(huge.beams.empty());
    EXPECT_TRUE(huge.posts.empty());
    EXPECT_TRUE(huge.pads.empty());
    EXPECT_EQ(recording.errors, std::vector<int>{kDeckTooLargeToFrameMessage});
    // The second build in a row over the limit stays silent; only after the 1,000 deck below has
    // framed does the message come again.
    frame(900000);
    EXPECT_EQ(recording.errors.size(), 1u);

    // Joists on the lines 16k across 1,000: 63; beams on 36 + 72k: 14, each 998 long on 14
    // posts (nint of 998 / 72).
    const DeckFramingLayout framed = frame(1000);
    // Multiples of 16 below 1,000 run from 16 to 992, which makes 62, and the corner joist is the
    // 63rd. The last beam is at 36 + 72 x 13 = 972; the next would be at 1,044, outside the deck.
    EXPECT_EQ(framed.joists.size(), 63u);
    EXPECT_EQ(framed.beams.size(), 14u);
    EXPECT_EQ(framed.posts.size(), 14u * 14u);
    EXPECT_EQ(recording.errors.size(), 1u);
    frame(900000);
    EXPECT_EQ(recording.errors,
              (std::vector<int>{kDeckTooLargeToFrameMessage, kDeckTooLargeToFrameMessage}));
}

// Property 13 is the style row: setting it to a path reads that file into the style record at
// once.
TEST_F(DeckRecordingTest, StyleRowLoadsKeepsAndUndoes)
{
    TempFolder folder;
    const std::wstring first = FromNativePath((folder.Path() / "First.sty").string());
    {
        Deck source;
        source.style.BoardDir = 30;
        source.style.TopRailHeight = 42;
        ASSERT_TRUE(source.WriteStyleFile(first));
    }
    Deck deck;
    deck.SetProperty(13, first);
    EXPECT_EQ(deck.Style, first);
    EXPECT_FLOAT_EQ(deck.style.BoardDir, 30.0f);
    EXPECT_FLOAT_EQ(deck.style.TopRailHeight, 42.0f);

    // The same path in other letters: nothing read, nothing marked.
    deck.ClearChangeMask();
    std::wstring upper = first;
    for (wchar_t& c : upper)
        c = wchar_t(std::towupper(c));
    deck.SetProperty(13, upper);
    EXPECT_EQ(deck.Style, first);
    EXPECT_EQ(deck.GetChangeMask(), 0u);

    // A missing file: the error, every value kept.
    PropUndoData undo;
    std::wstring old;
    // The undo data takes a copy of the style values along with the path text, which is what makes
    // the last step possible without the file.
    deck.GetProperty(13, old, &undo);
    const std::wstring missing = FromNativePath((folder.Path() / "Missing.sty").string());
    deck.SetProperty(13, missing);
    ASSERT_EQ(recording.errors.size(), 1u);
    EXPECT_EQ(recording.errors[0], 6138);
    EXPECT_FLOAT_EQ(deck.style.BoardDir, 30.0f);

    // Undo brings the old record back from the undo data though the old file is gone.
    std::filesystem::remove(NativePath(first));
    // Changed behind the property's back, so that a BoardDir of 30 afterwards can come only from
    // the undo data.
    deck.style.BoardDir = 5;
    deck.SetProperty(13, old, &undo);
    EXPECT_EQ(deck.Style, first);
    EXPECT_FLOAT_EQ(deck.style.BoardDir, 30.0f);
    EXPECT_FLOAT_EQ(deck.style.TopRailHeight, 42.0f);
    EXPECT_EQ(recording.errors.size(), 1u);
}

// A refused path does not end the save: error 6570 is shown and the dialog asks again, so the
// second answer is the one written.
TEST_F(DeckRecordingTest, CustomStyleGoesInsideTheFolderAndNamesOnlyAWrittenFile)
{
    const std::wstring folder = UserDataFolder() + Deck::kCustomStyleFolder;
    Deck deck;
    // An unusual value, so that reading the file back shows it was this deck's style that was
    // written.
    deck.style.BoardDir = 12;
    // Outside by "..", then inside.
    const std::wstring sneaky = folder + L"..\\x.sty";
    // The first path also begins with the folder's text, so comparing beginnings would accept
    // both. Only resolving the ".." tells them apart.
    const std::wstring inside = folder + L"Mine.sty";
    recording.answers = {sneaky, inside};
    deck.SaveCustomStyle();
    ASSERT_EQ(recording.errors.size(), 1u);
    EXPECT_EQ(recording.errors[0], 6570);
    ASSERT_EQ(recording.panelEdits.size(), 1u);
    EXPECT_EQ(recording.panelEdits[0].first, 13);
    EXPECT_EQ(recording.panelEdits[0].second, inside);
    EXPECT_TRUE(deck.Style.empty()) << "the row edit names the file, undoably";
    Deck back;
    back.Style = inside;
    ASSERT_TRUE(back.LoadStyleFile());
    EXPECT_FLOAT_EQ(back.style.BoardDir, 12.0f);
    // These paths lie in the user data folder and not in a temporary one, so they are removed by
    // hand. Removing a file that does not exist is no error, which covers the refused one.
    std::filesystem::remove(NativePath(inside));
    std::filesystem::remove(NativePath(folder + L"..\\x.sty"));
}

// Reversing the outline reverses its winding, and the faces must not turn with it, or the fascia
// would show its back.
TEST_F(DeckTest, FasciaFacesOutwardWhicheverWayTheOutlineRuns)
{
    for (bool clockwise : {false, true}) {
        std::vector<Vec3> points{{0, 0, 0}, {120, 0, 0}, {120, 0, 96}, {0, 0, 96}};
        if (clockwise)
            std::reverse(points.begin(), points.end());
        auto deck = MakeDeck(0, 0, 24, points);
        Model* model = deck->GetDeckModel();
        ASSERT_TRUE(model && model->Root());
        std::vector<ModelMesh*> meshes;
        model->Root()->CollectMeshes(meshes, true, 0);
        int outward = 0, inward = 0;
        for (const ModelMesh* mesh : meshes) {
            // Material type 25 picks out the fascia among the deck's meshes.
            if (!mesh || mesh->material.type != 25 || !mesh->data)
                continue;
            const std::vector<MeshVertex>& v = mesh->data->vertices;
            const std::vector<uint32_t>& idx = mesh->data->indices;
            for (size_t t = 0; t + 2 < idx.size(); t += 3) {
                const Vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
                Vec3 face = Cross(b - a, c - a);
                // Vec3Normalize returns the length it had, so triangles with no area are skipped,
                // and so are top and bottom faces, whose normals are mostly vertical.
                if (Vec3Normalize(face) < 1e-6f || std::fabs(face.y) > 0.5f)
                    continue;
                const Vec3 mid = (a + b + c) * (1.0f / 3.0f);
                // The outer face lies on the outline, the inner one 3.5 inside it.
                const bool onOutline = mid.x < 0.5f || mid.x > 119.5f || mid.z < 0.5f || mid.z > 95.5f;
                // Points from the deck's middle (60, 48) to the triangle. For one at x = 0 it is
                // (-60, 0, ...), so a normal towards negative x gives a positive product and
                // counts as outward.
                const Vec3 away{mid.x - 60, 0, mid.z - 48};
                const float facing = Dot(face, away);
                if (onOutline)
                    (facing > 0 ? outward : inward) += 1;
            }
        }
        EXPECT_GT(outward, 0) << clockwise;
        EXPECT_EQ(inward, 0) << clockwise;
    }
}

// A click with the select tool (pick kind 1) anywhere on the deck as the plan draws it picks it,
// not only one near its outline; a click well beside it does not. A 24' x 12' deck at 24 in,
// seen from above at 2 in a pixel: its middle is 36 pixels from the nearest edge, beyond the
// 14-pixel reach of an outline.
TEST_F(DeckTest, AClickAnywhereOnTheDeckPicksIt)
{
    auto deck = MakeDeck(288, 144, 24);
    RenderContext plan = PlanViewFromAbove({144, 0, 72}, 2.0f);
    struct Case
    {
        const char* what;
        float x, z;
        bool picked;
    };
    // At 2 inches a pixel the point 100 out is 50 pixels from the deck, well past the outline's
    // reach, while the points at 12 and 6 inside are 6 and 3 pixels from it.
    const Case cases[] = {
        {"the middle", 144, 72, true},
        {"just inside the left edge", 12, 72, true},
        {"near a corner, inside", 6, 6, true},
        {"beside it, 100 in out", -100, 72, false},
    };
    // Has to live through the whole loop, because the picks depend on the plan view it sets up.
    ToolsViewBetweenFrames between(plan);
    for (const Case& c : cases) {
        PickQuery query;
        PickQuery::Init(query, {c.x, 1000, c.z}, {c.x, -1000, c.z}, PickQuery::FilteredObjects, nullptr, nullptr,
                        nullptr, 1);
        deck->IntersectRay(query);
        EXPECT_EQ(query.Hit && query.HitObject == deck.get(), c.picked) << c.what;
        // Its top faces the eye: the hit lies on it, 1000 - 24 from the eye.
        if (c.picked && c.x > 20) {
            // The ray starts at 1000 and runs straight down, so meeting the top at 24 gives 976.
            // Only the middle is measured: the other two picked points lie within the outline's
            // reach.
            EXPECT_NEAR(query.HitDist, 976.0f, 0.5f) << c.what;
        }
    }
}
