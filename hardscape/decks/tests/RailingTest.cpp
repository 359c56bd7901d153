/*
 * Follows a Railing from its layout to its records. RailingBuilder::LayoutSections turns a line
 * into sections between posts, and its tests check those sections without a railing object; others
 * rebuild a Railing over a sloping ground, or send its style through records, style files and
 * property rows. The test host computes the ground from two globals, keeps a list of the messages,
 * panel edits and material rows it is asked for, and answers the save dialog from a queue. SetUp
 * puts the globals back to 0, so a test sets them in its own body before it calls Rebuild.
 */
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/TextCompare.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/decks/ModelListMgr.h"
#include "hardscape/decks/RailProfileCatalog.h"
#include "hardscape/decks/Railing.h"
#include "hardscape/decks/RailingBuilder.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Ground height at x = 0. The host reads both globals at each call, so a test may change them
// after the railing is made.
float g_ground = 0.0f;
float g_slope = 0.0f;  // rise per inch along x

// Overrides the host calls these tests need and records what was asked instead of showing it, so
// that a test can compare the lists afterwards.
struct RailingDesign : FakeDesignHost
{
    // Only a flat ground at height 0 counts as level here; a flat ground at 17 does not.
    bool SurfaceIsLevel(int) override { return g_ground == 0.0f && g_slope == 0.0f; }
    bool SurfaceHeight(float x, float, int, float& y) override
    {
        // With a ground of 17 and a slope of 0.25, x = 100 gives 17 + 25 = 42.
        y = g_ground + g_slope * x;
        return true;
    }
    float GroundHeight(float x, float) override { return g_ground + g_slope * x; }
    void ErrorBoxRes(int stringId, std::wstring_view, WindowHandle) override { errors.push_back(stringId); }
    int MessageBoxRes(int stringId, std::wstring_view, uint32_t, WindowHandle) override
    {
        // Both kinds of box go into one list, in the order they came. The return value 1 is that
        // of the OK button.
        errors.push_back(stringId);
        return 1;
    }
    bool ShowSaveStyleDialog(std::wstring& path, const std::wstring&) override
    {
        // An empty queue counts as a cancelled dialog, so a caller that keeps asking until the
        // path suits it comes to an end.
        if (answers.empty())
            return false;
        path = answers.front();
        answers.erase(answers.begin());
        return true;
    }
    // The edit is only recorded and does not reach the railing, so a test can tell a row edit from
    // a direct change.
    void SetPanelRowText(int rowId, const std::wstring& text) override { panelEdits.push_back({rowId, text}); }
    void AddMaterialListRow(int category, int item, std::wstring_view description, float quantity, int kind,
                            int) override
    {
        // The description arrives as a view, so it is copied into a string that outlives the call.
        rows.push_back({category, item, std::wstring(description), quantity, kind});
    }
    struct Row
    {
        int category, item;
        std::wstring description;
        float quantity;
        int kind;
    };
    std::vector<int> errors;
    std::vector<std::wstring> answers;
    std::vector<std::pair<int, std::wstring>> panelEdits;
    std::vector<Row> rows;
};

class RailingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        SetProgramFolder(FromNativePath(source));
        SuperFileMgr::Create();
        // The globals carry over between tests in one process, so each test starts from flat
        // ground at 0.
        g_ground = 0.0f;
        g_slope = 0.0f;
    }
    // The host is declared before its guard, so the guard is gone before the host is.
    RailingDesign design;
    ScopedHost<DesignHost> guard{design};
};

// Keeps the order of the points, so a reversed section shows as falling values.
std::vector<float> Xs(const RailSection& s)
{
    std::vector<float> xs;
    for (const Vec3& p : s.Points)
        xs.push_back(p.x);
    return xs;
}

// The post positions of a layout: the ends of the sections that draw them.
std::vector<Vec3> Posts(const std::vector<RailSection>& sections)
{
    // Neighbouring sections share an end point. A post drawn by both would appear twice here, and
    // one drawn by neither would be missing, which is how the tests find both mistakes.
    std::vector<Vec3> posts;
    for (const RailSection& s : sections) {
        if (s.PostAtStart)
            posts.push_back(s.Points.front());
        if (s.PostAtEnd)
            posts.push_back(s.Points.back());
    }
    return posts;
}

// The style block alone, as text, so that two styles can be compared in everything they write.
std::wstring StyleText(const Railing& r)
{
    PersistStream out;
    r.WriteStyle(out);
    return out.Text();
}

// The whole record: the railing's own keys first, then the style block.
std::wstring RecordText(Railing& r)
{
    PersistStream out;
    r.Save(out);
    return out.Text();
}

} // namespace

TEST_F(RailingTest, StraightRunsAreHalvedToTheSpacing)
{
    struct Case
    {
        float spacing;
        std::vector<float> posts;
    };
    // A run longer than the spacing is halved until the pieces fit. At 96, 200 becomes 100 and
    // then 50, so posts stand every 50; at 100 one halving is enough, and at 200 none is needed,
    // as a run equal to the spacing fits. At the bound of 24, 25 is still too long and becomes
    // 12.5.
    const Case cases[] = {
        {96, {0, 50, 100, 150, 200}},
        {100, {0, 100, 200}},
        {200, {0, 200}},
        // Missing from a file (0) or tiny: bounded at 24, so 200 ends in runs of 12.5.
        {0, {0, 12.5f, 25, 37.5f, 50, 62.5f, 75, 87.5f, 100, 112.5f, 125, 137.5f, 150, 162.5f, 175, 187.5f, 200}},
        {0.001f, {0, 12.5f, 25, 37.5f, 50, 62.5f, 75, 87.5f, 100, 112.5f, 125, 137.5f, 150, 162.5f, 175, 187.5f, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        // After the points come a flag for each, 1 for a control point and 0 for a sampled one,
        // then closed, the spacing, stepped and switched sides.
        const std::vector<RailSection> sections =
            RailingBuilder::LayoutSections({{0, 0, 0}, {200, 0, 0}}, {1, 1}, false, c.spacing, false, false);
        // An open line has one post more than it has sections.
        ASSERT_EQ(sections.size(), c.posts.size() - 1);
        std::vector<float> posts;
        for (const Vec3& p : Posts(sections))
            posts.push_back(p.x);
        // Posts come in the order of the sections, so they are sorted before they are compared by
        // position.
        std::sort(posts.begin(), posts.end());
        ASSERT_EQ(posts.size(), c.posts.size());
        for (size_t k = 0; k < posts.size(); ++k)
            EXPECT_NEAR(posts[k], c.posts[k], 1e-3f);
        // The rails end only where the open line does.
        EXPECT_TRUE(sections.front().RailEndAtStart);
        EXPECT_TRUE(sections.back().RailEndAtEnd);
    }
}

TEST_F(RailingTest, ClosedSquareDrawsEachCornerPostOnce)
{
    const std::vector<RailSection> sections = RailingBuilder::LayoutSections(
        {{0, 0, 0}, {60, 0, 0}, {60, 0, 60}, {0, 0, 60}}, {1, 1, 1, 1}, true, 96, false, false);
    // Four points give four sections, as the closed line also runs from the last point back to the
    // first.
    ASSERT_EQ(sections.size(), 4u);
    const std::vector<Vec3> posts = Posts(sections);
    ASSERT_EQ(posts.size(), 4u);
    // Each corner is the end of two sections, so a post drawn twice would leave a pair at distance
    // 0. The bound is on the squared distance.
    for (size_t i = 0; i < posts.size(); ++i)
        for (size_t j = i + 1; j < posts.size(); ++j)
            EXPECT_GT(LengthSq(posts[i] - posts[j]), 1.0f);
    for (const RailSection& s : sections) {
        EXPECT_FALSE(s.RailEndAtStart);
        EXPECT_FALSE(s.RailEndAtEnd);
        // The corners are mitred at 45 degrees: scale sqrt 2.
        EXPECT_NEAR(s.MitreScales.front(), std::sqrt(2.0f), 1e-4f);
        EXPECT_NEAR(s.MitreScales.back(), std::sqrt(2.0f), 1e-4f);
    }
}

TEST_F(RailingTest, OpenLineMitresAtTheMiddlePost)
{
    const std::vector<RailSection> sections = RailingBuilder::LayoutSections(
        {{0, 0, 0}, {60, 0, 0}, {60, 0, 60}}, {1, 1, 1}, false, 96, false, false);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(Xs(sections[0]), (std::vector<float>{0, 60}));
    // The second section's start has the lead-in's mitre: the bisector of the corner.
    const Vec3 m = sections[1].MitreDirections.front();
    EXPECT_NEAR(std::fabs(m.x), std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(std::fabs(m.z), std::sqrt(0.5f), 1e-4f);
    EXPECT_FALSE(sections[1].RailEndAtStart);
    EXPECT_TRUE(sections[1].RailEndAtEnd);
    // Its end has no lead-out: a square cut.
    EXPECT_NEAR(sections[1].MitreScales.back(), 1.0f, 1e-5f);
    // Two ends and one corner: the two sections share the middle post.
    EXPECT_EQ(Posts(sections).size(), 3u);
}

TEST_F(RailingTest, CloseSamplesMergeControlPointsStay)
{
    // 0.5 apart: a sampled point goes, two control points both stay.
    const std::vector<RailSection> samples = RailingBuilder::LayoutSections(
        {{0, 0, 0}, {40, 0, 0}, {40.5f, 0, 0}, {80, 0, 0}}, {1, 1, 0, 1}, false, 96, false, false);
    // The sample at 40.5 is dropped, which leaves the runs 0 to 40 and 40 to 80, both within the
    // spacing of 96.
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(Xs(samples[1]).front(), 40.0f);
    const std::vector<RailSection> controls = RailingBuilder::LayoutSections(
        {{0, 0, 0}, {40, 0, 0}, {40.5f, 0, 0}, {80, 0, 0}}, {1, 1, 1, 1}, false, 96, false, false);
    // As a control point 40.5 keeps its post, so a run of 0.5 stands between 0 to 40 and 40.5 to
    // 80.
    ASSERT_EQ(controls.size(), 3u);
    EXPECT_NEAR(controls[1].Points.back().x - controls[1].Points.front().x, 0.5f, 1e-5f);
}

TEST_F(RailingTest, DoubledClickBuildsNoZeroLengthSection)
{
    // Points 0.05 apart become one even though both are control points, unlike the 0.5 in the test
    // above. A section without length would have no direction, and its mitre could not be
    // computed.
    const std::vector<RailSection> sections = RailingBuilder::LayoutSections(
        {{0, 0, 0}, {50, 0, 0}, {50.05f, 0, 0}, {50.05f, 0, 50}}, {1, 1, 1, 1}, false, 96, false, false);
    ASSERT_EQ(sections.size(), 2u);
    for (const RailSection& s : sections) {
        EXPECT_GT(LengthSq(s.Points.back() - s.Points.front()), 1.0f);
        for (const Vec3& m : s.MitreDirections)
            EXPECT_TRUE(std::isfinite(m.x) && std::isfinite(m.z));
        for (float k : s.MitreScales)
            EXPECT_TRUE(std::isfinite(k));
    }
}

TEST_F(RailingTest, SteppedSectionsAreLevelAtTheirHighestPoint)
{
    // Up 10 over each 50 run.
    const std::vector<RailSection> sections = RailingBuilder::LayoutSections(
        {{0, 0, 0}, {50, 10, 0}, {100, 20, 0}, {150, 20, 0}}, {1, 1, 1, 1}, false, 96, true, false);
    ASSERT_EQ(sections.size(), 3u);
    // Each section takes the higher of its two ends: max(0, 10) = 10, max(10, 20) = 20 and max(20,
    // 20) = 20.
    const float levels[] = {10, 20, 20};
    for (size_t k = 0; k < 3; ++k)
        for (const Vec3& p : sections[k].Points)
            EXPECT_FLOAT_EQ(p.y, levels[k]);
    // A step of 10 between the first two: capped rails; equal heights run through.
    EXPECT_TRUE(sections[0].RailEndAtEnd);
    EXPECT_TRUE(sections[1].RailEndAtStart);
    EXPECT_FALSE(sections[1].RailEndAtEnd);
    EXPECT_FALSE(sections[2].RailEndAtStart);
    // The post at the step is the higher section's, down to the lower section's lowest point.
    EXPECT_FALSE(sections[0].PostAtEnd);
    EXPECT_TRUE(sections[1].PostAtStart);
    EXPECT_FLOAT_EQ(sections[1].StartPostBase, 0.0f);
    // Of two equal sections the later one draws the shared post.
    EXPECT_FALSE(sections[1].PostAtEnd);
    EXPECT_TRUE(sections[2].PostAtStart);
}

TEST_F(RailingTest, InclinesAreStraightFromPostToPost)
{
    // A bump in the middle of a run is not followed.
    const std::vector<RailSection> sections = RailingBuilder::LayoutSections(
        {{0, 0, 0}, {20, 8, 0}, {40, 4, 0}}, {1, 0, 1}, false, 96, false, false);
    // The middle point has flag 0, so it makes no post and the run stays whole. At x = 20 the rail
    // is at 2, on the straight rise of 4 over 40, and not at the 8 of the bump.
    ASSERT_EQ(sections.size(), 1u);
    for (const Vec3& p : sections[0].Points)
        EXPECT_NEAR(p.y, p.x * 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(sections[0].StartPostBase, 0.0f);
    EXPECT_FLOAT_EQ(sections[0].EndPostBase, 4.0f);
}

// Checks how far the rails run at an end post, measured from its centre: a positive result goes
// past the centre and a negative one stops short of it.
TEST_F(RailingTest, RailEndsByPostAndProfileWidths)
{
    struct Case
    {
        float c, a, b;
        int cap;
        float top, bottom;
    };
    // In the first row 1.85 is half of 3.5 plus 0.1, and -1.75 is half of 3.5 short of the centre.
    const Case cases[] = {
        {3.5f, 3.5f, 3.5f, 0, 1.85f, -1.75f},   // post over the rail, no cap: the top rail runs over
        {4.0f, 3.5f, 3.5f, 3, -2.0f, -2.0f},    // a cap: both stop 2 short of the centre
        {3.5f, 5.5f, 2.0f, 3, 2.85f, -1.75f},   // a wider top rail runs past the post
        {1.5f, 3.5f, 3.5f, 0, 1.85f, 1.85f},    // slim posts: both rails past the post
    };
    for (const Case& c : cases) {
        // Neither start value is an expected result, so an output that is left unset fails the
        // checks.
        float top = 0, bottom = 0;
        RailEndExtensions(c.c, c.a, c.b, c.cap, top, bottom);
        EXPECT_NEAR(top, c.top, 1e-5f);
        EXPECT_NEAR(bottom, c.bottom, 1e-5f);
    }
}

TEST_F(RailingTest, SwitchSidesReversesTheLine)
{
    const std::vector<RailSection> sections = RailingBuilder::LayoutSections(
        {{0, 0, 0}, {60, 0, 0}}, {1, 1}, false, 96, false, true);
    ASSERT_EQ(sections.size(), 1u);
    // The last argument turns the line round: the section now starts at x = 60 and ends at 0.
    EXPECT_EQ(Xs(sections[0]), (std::vector<float>{60, 0}));
}

TEST_F(RailingTest, RecordKeysFollowTheObjectsAndReadBackEqual)
{
    Railing railing;
    railing.GetShape()->SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {100, 0, 0}, {100, 0, 80}}, {0, 0, 0}, false);
    railing.Style = L"data\\deck_fence\\railing_style\\Railing Style2.sty";
    railing.Stepped = true;
    railing.Elevation = 6;
    railing.SwitchSides = true;
    railing.style.RailPostSpacing = 48;
    railing.style.TopRailIndex = 1;
    const std::wstring text = RecordText(railing);
    // Version, BalusterWidth and BalusterSpacing are listed twice because the record holds them
    // twice. The second Version opens the style block, after the railing's own keys.
    const char* order[] = {"Version=100", "Style=", "Stepped=1", "Elevation=", "SwitchSides=1", "Version=100",
                           "BalusterWidth=", "TopRailHeight=", "BalusterSpacing=", "CapStyle=", "RailPostTexture=",
                           "RailPostSize=", "RailPostSpacing=48", "TopRailTexture=", "TopRailIndex=1",
                           "BottomRailTexture=", "BottomRailIndex=", "DefaultBalusters=1", "BalusterModel=",
                           "BalusterWidth=", "BalusterSpacing=", "PostTrimStyle="};
    size_t at = 0;
    for (const char* key : order) {
        const std::wstring wide(key, key + std::strlen(key));
        // The search goes on from the end of the last match, so the order counts and a repeated
        // key has to be found a second time.
        const size_t found = text.find(wide, at);
        ASSERT_NE(found, std::wstring::npos) << key;
        at = found + wide.size();
    }
    // No baluster material was changed, so the record leaves this key out.
    EXPECT_EQ(text.find(L"BalCustMats"), std::wstring::npos);
    Railing back;
    PersistStream in(text);
    back.Load(in);
    // Writing the loaded railing again and comparing the text covers each key in the record; the
    // checks below show that the values reached the object itself.
    EXPECT_EQ(RecordText(back), text);
    EXPECT_TRUE(back.Stepped && back.SwitchSides);
    EXPECT_EQ(back.Elevation, 6.0f);
    EXPECT_EQ(back.style.RailPostSpacing, 48.0f);
    // The inline block is what counts: loading opens no style file.
    EXPECT_TRUE(design.errors.empty());
}

TEST_F(RailingTest, HandMadeBlocksTakeTheirDefaults)
{
    struct Case
    {
        const wchar_t* text;
        bool defaultBalusters;
        float size, spacing, width, height;
    };
    // Missing keys do not all fall back in the same way: post size and spacing become 0 and
    // DefaultBalusters false, while baluster width and rail height become 1.5 and 36. A value of
    // nan or inf counts as missing.
    const Case cases[] = {
        {L"Version=100\n", false, 0, 0, 1.5f, 36},
        {L"Version=100\nRailPostSize=4\nRailPostSpacing=60\nDefaultBalusters=1\n", true, 4, 60, 1.5f, 36},
        {L"Version=100\nTopRailHeight=nan\nBalusterWidth=inf\nRailPostSize=-nan\n", false, 0, 0, 1.5f, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::wcslen(c.text)));
        Railing r;
        PersistStream in(c.text);
        r.ReadStyle(in);
        EXPECT_EQ(r.style.DefaultBalusters, c.defaultBalusters);
        EXPECT_EQ(r.style.RailPostSize, c.size);
        EXPECT_EQ(r.style.RailPostSpacing, c.spacing);
        EXPECT_EQ(r.style.BalusterWidth, c.width);
        EXPECT_EQ(r.style.TopRailHeight, c.height);
        // None of the texts names a cap, so each ends with the Pyramid1 cap.
        EXPECT_EQ(r.style.CapStyleIndex, GetPostCapList().IndexOf(L"Pyramid1"));
    }
}

TEST_F(RailingTest, NewRailingTakesTheDefaultStyleOrKeepsItsOwn)
{
    {
        Railing r;
        // Creating from points takes the style path from the default properties and loads that
        // file, which gives the size 3.5 and the spacing 96 checked below.
        r.CreateFromPoints({{0, 0, 0}, {100, 0, 0}}, {1, 1}, false);
        EXPECT_TRUE(EqualNoCase(r.Style, Railing::kDefaultStyle));
        EXPECT_TRUE(design.errors.empty());
        EXPECT_EQ(r.style.RailPostSize, 3.5f);
        EXPECT_EQ(r.style.RailPostSpacing, 96.0f);
        EXPECT_TRUE(r.style.DefaultBalusters);
    }
    // A missing default style: the constructor's values and one error box.
    Railing::InitDefaultProps();
    PropList& defaults = Railing::DefaultProps();
    // DefaultProps returns a reference to the list new railings read, so the old value is kept
    // here and put back right after the railing is made. Otherwise later tests would start from
    // the missing file.
    const std::wstring kept = defaults.ValueOf(13);
    defaults.Find(13)->value = L"data\\deck_fence\\railing_style\\Gone.sty";
    Railing r;
    // Set before creation and still 3.5 afterwards: a style file that cannot be loaded leaves the
    // style as it stands.
    r.style.RailPostSize = 3.5f;
    r.CreateFromPoints({{0, 0, 0}, {100, 0, 0}}, {1, 1}, false);
    defaults.Find(13)->value = kept;
    EXPECT_EQ(design.errors, (std::vector<int>{6138}));
    EXPECT_EQ(r.style.RailPostSize, 3.5f);
    EXPECT_EQ(r.style.RailPostSpacing, 96.0f);
    EXPECT_EQ(r.style.TopRailHeight, 36.0f);
    EXPECT_TRUE(r.style.DefaultBalusters);
}

TEST_F(RailingTest, StyleRowSamePathNothingUndoRestoresHandEdits)
{
    Railing r;
    r.Style = L"data\\deck_fence\\railing_style\\Railing Style4.sty";
    r.style.RailPostSpacing = 50;  // a hand edit after the style was chosen
    // The same path in another case is no change, so the file is not loaded again and the
    // hand-edited 50 survives.
    r.SetProperty(13, L"DATA\\deck_fence\\railing_style\\railing style4.STY");
    EXPECT_EQ(r.style.RailPostSpacing, 50.0f);

    // The path alone cannot bring the 50 back, as loading the file again would give the file's own
    // spacing. The undo data therefore carries the style as it stands now.
    PropUndoData undo;
    std::wstring old;
    r.GetProperty(13, old, &undo);
    r.SetProperty(13, L"data\\deck_fence\\railing_style\\Railing Style2.sty");
    // A different path loads its file, which replaces the spacing, the balusters and their model.
    EXPECT_EQ(r.style.RailPostSpacing, 72.0f);
    EXPECT_FALSE(r.style.DefaultBalusters);
    EXPECT_TRUE(EqualNoCase(r.BalusterModelPath, L"data\\deck_fence\\baluster\\Spindle2.bfm"));
    // With the undo data the old style comes back together with the path, including the hand edit.
    r.SetProperty(13, old, &undo);
    EXPECT_EQ(r.style.RailPostSpacing, 50.0f);
    EXPECT_TRUE(r.style.DefaultBalusters);
}

TEST_F(RailingTest, ElevationRowAndAbsoluteElevation)
{
    Railing r;
    // Without the absolute flag an elevation below 0 is held at 0; with it the same text is taken
    // as it is.
    r.SetProperty(18, L"-12");
    EXPECT_EQ(r.Elevation, 0.0f);
    r.AdvFlags |= Object::AdvAbsoluteElevation;
    r.SetProperty(18, L"-12");
    EXPECT_EQ(r.Elevation, -12.0f);

    // The ground now rises from 17 to 42 along the run. With the absolute flag still set, each
    // point lies at 30, whether the ground there is lower or higher.
    g_ground = 17;
    g_slope = 0.25f;
    r.GetShape()->SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {100, 0, 0}}, {0, 0}, false);
    r.SetProperty(18, L"30");
    r.Rebuild();
    // Without points the loop below would pass with nothing checked.
    ASSERT_FALSE(r.GetShape()->poly.points.empty());
    for (const Vec3& p : r.GetShape()->poly.points)
        EXPECT_FLOAT_EQ(p.y, 30.0f);
}

TEST_F(RailingTest, ElevationOverASlopeLiftsOnlyTheLowPart)
{
    g_slope = 0.1f;  // 0 at x = 0, 10 at x = 100
    Railing r;
    r.GetShape()->SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {100, 0, 0}}, {0, 0}, false);
    r.SetProperty(18, L"6");
    r.Rebuild();
    // The slope reaches 6 at x = 60. Before that the line is level at 6, and beyond it the line
    // follows the ground up to 10.
    for (const Vec3& p : r.GetShape()->poly.points)
        EXPECT_NEAR(p.y, std::max(p.x * 0.1f, 6.0f), 1e-3f);
}

TEST_F(RailingTest, BalusterWidthZeroTakesTheModelsExtent)
{
    Railing r;
    // The width stands on both sides of the model key, as in a written record. The second 0 is
    // read when the model is known, so the model's own extent of 2.5 can take its place.
    PersistStream in(L"Version=100\nBalusterWidth=0\nBalusterModel=data\\deck_fence\\baluster\\Metal5.bfm\nBalusterWidth=0\n");
    r.ReadStyle(in);
    EXPECT_NEAR(r.style.BalusterWidth, 2.5f, 1e-4f);
}

// The material editor edits the balusters' materials: the list is the railing's own, of the
// baluster model's materials, and an edited list goes into BalCustMats and the design.
TEST_F(RailingTest, TheBalusterMaterialsAreEditedAsTheRailingsList)
{
    Railing r;
    r.SetBalusterModel(L"data\\deck_fence\\baluster\\Metal5.bfm");
    // The caller owns the list, while its owner field points back to the railing the edits are
    // for.
    std::unique_ptr<MaterialSlotList> list = r.GetMaterialSlots();
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->slots.empty());
    EXPECT_EQ(list->owner, &r);
    EXPECT_TRUE(list->ownsSlots);
    MaterialPair changed = list->slots[0];
    // The replacement is moved 0.5 away from the source so that the pair counts as changed.
    changed.replacement.Pbr[0] = changed.source.Pbr[0] + 0.5f;
    r.SetMaterialPairs({changed});
    EXPECT_EQ(r.BalCustMats.CountChanged(), 1);
    // The key appears in the record now that a material differs.
    EXPECT_NE(RecordText(r).find(L"BalCustMats=1"), std::wstring::npos);
}

TEST_F(RailingTest, BuildsPostsRailsAndLength)
{
    Railing r;
    r.GetShape()->SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {200, 0, 0}}, {0, 0}, false);
    r.Rebuild();
    EXPECT_NEAR(r.RailingLength, 200.0f, 1e-3f);
    Model* model = r.GetRailingModel();
    ASSERT_TRUE(model && model->Root());
    EXPECT_GT(model->Root()->CountMeshes(), 0);
    // Merged by material: the post, rail and baluster meshes share one material here.
    EXPECT_LE(model->Root()->CountMeshes(), 4);
    const Box3 box = model->GetBounds();
    EXPECT_NEAR(box.maxY, 36.0f, 1e-3f);  // posts stop under the top rail without a cap
    // The surface for picking is a model of its own, so it is checked apart from the one that is
    // drawn.
    ASSERT_TRUE(r.GetPickSurfaceModel() && r.GetPickSurfaceModel()->Root());
    EXPECT_GT(r.GetPickSurfaceModel()->Root()->CountMeshes(), 0);

    r.AddToMaterialList();
    // The whole railing gives one row, and its quantity is the length of 200.
    ASSERT_EQ(design.rows.size(), 1u);
    EXPECT_EQ(design.rows[0].category, 6064);
    EXPECT_EQ(design.rows[0].item, 6098);
    EXPECT_NEAR(design.rows[0].quantity, 200.0f, 1e-3f);
    EXPECT_EQ(design.rows[0].kind, 1);

    // Rail indices out of range: no row in the material list.
    design.rows.clear();
    r.style.TopRailIndex = 50;
    // The index is set directly on the style, so the railing is rebuilt before the list is asked
    // for again.
    r.Rebuild();
    r.AddToMaterialList();
    EXPECT_TRUE(design.rows.empty());
}

TEST_F(RailingTest, CustomStyleGoesInsideTheFolderAndNamesOnlyAWrittenFile)
{
    Railing r;
    r.style.RailPostSpacing = 48;
    const std::wstring folder = UserDataFolder() + Railing::kCustomStyleFolder;
    const std::wstring inside = folder + L"Mine.sty";
    // The first answer lies outside the style folder, so it brings error 6570 and the dialog opens
    // again; the second is accepted.
    design.answers = {L"/tmp/outside.sty", inside};
    const std::wstring before = r.Style;
    r.SaveCustomStyle();
    EXPECT_EQ(design.errors, (std::vector<int>{6570}));
    // One edit for two answers: the refused path never reaches the panel row.
    ASSERT_EQ(design.panelEdits.size(), 1u);
    EXPECT_EQ(design.panelEdits[0].first, 13);
    EXPECT_EQ(design.panelEdits[0].second, inside);
    // The railing's own Style changes only through the panel's row edit.
    EXPECT_EQ(r.Style, before);
    Railing back;
    back.Style = inside;
    // Loading succeeds only if the file was really written under the name the panel was given.
    ASSERT_TRUE(back.LoadStyleFile());
    EXPECT_EQ(back.style.RailPostSpacing, 48.0f);
    // The comparison of the whole style text covers more than the spacing checked above.
    EXPECT_EQ(StyleText(back), StyleText(r));
}

TEST_F(RailingTest, VerticalMovesSetTheElevation)
{
    struct Case
    {
        float start, delta;
        bool snap, absolute;
        float elevation;
    };
    // The snap takes 5 to 0, the lower bound of 0 gives way only to the absolute flag, and the
    // upper bound turns 9000 into 3600.
    const Case cases[] = {
        {0, 20, false, false, 20},     // raised by the drag
        {0, 5, true, false, 0},        // snapped to 0 within 6
        {0, -30, false, false, 0},     // never below 0 without absolute elevation
        {0, -30, false, true, -30},    // with it, below
        {0, 9000, false, false, 3600}, // clamped
    };
    for (const Case& c : cases) {
        Railing r;
        if (c.absolute)
            r.AdvFlags |= Object::AdvAbsoluteElevation;
        // A vertical move goes into Elevation alone, so the transform has to be the same
        // afterwards.
        const Mat4 before = r.GetTransform();
        r.Translate(before, {0, c.start, 0}, {0, c.delta, 0}, true, c.snap);
        EXPECT_EQ(r.Elevation, c.elevation) << c.delta;
        EXPECT_TRUE(Mat4NearlyEqual(r.GetTransform(), before, 1e-6f));
    }
    // A plan move shifts the outline's placement.
    Railing r;
    r.Translate(kIdentityMatrix, {0, 0, 0}, {12, 0, -5}, false, false);
    // Elements 12 and 14 hold the x and z of the translation.
    EXPECT_FLOAT_EQ(r.GetTransform().m[12], 12.0f);
    EXPECT_FLOAT_EQ(r.GetTransform().m[14], -5.0f);
}
