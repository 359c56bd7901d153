/*
 * Drives camera paths from their making to their film and checks what comes out: the saved text,
 * the sampled poses, the panel's rows, the caption records and the masks that draw transitions.
 * The fixture builds paths with the drawing tool, puts them in the design's scene and reaches
 * straight into their viewpoints to set up a case. After such an edit the film tests call Settle,
 * then SamplePoses, and only then read Poses or Transitions, which hold the result of the
 * sampling. Loading tests save a path, in some cases change one line of the text, and load it as a
 * second object beside the first. The mask and time tests need no design.
 */
#include "app/App.h"
#include "core/Mat4.h"
#include "core/FormatTimeSpan.h"
#include "core/TargetFromAngles.h"
#include "document/PersistStream.h"
#include "document/tests/DesignFixture.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/RText.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeViewState.h"
#include "shape/SubObjectId.h"
#include "tools/ToolTable.h"
#include "tools/tests/FakeToolHost.h"
#include "walkthrough/AddRoamCamTool.h"
#include "walkthrough/CameraCaption.h"
#include "walkthrough/RoamCam.h"
#include "walkthrough/TransitionMask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float kPiF = 3.14159265358979f;

// Members are destroyed in reverse order of declaration, so a guard goes away while the host it
// refers to still exists. Keep each host declared before its guard.
class RoamCamTest : public DesignFixture
{
protected:
    FakeDesignHost host;
    ScopedHost<DesignHost> guard{host};
    TableToolHost tools;
    ScopedHost<ToolHost> toolGuard{tools};

    // CreateObject only makes the path; adding it to the scene is a separate step, and without it
    // Settle would have nothing of this path to update. Every point gets the same type. The result
    // can be null, in which case nothing is added.
    RoamCam* NewPath(const std::vector<Vec3>& points, bool closed = false, int type = CurvePoint::Line)
    {
        AddRoamCamTool tool;
        tool.points = points;
        tool.pointValues = std::vector<int>(points.size(), type);
        auto* path = static_cast<RoamCam*>(tool.CreateObject(closed));
        if (path)
            scene->AddObject(path);
        return path;
    }
    // Gives the live points of the first curve, so a write here changes the path without going
    // through SetProperty. When points are taken away after a film has been sampled, the test also
    // calls MarkChanged before it settles.
    std::vector<CurvePoint>& Points(RoamCam* path) { return path->GetShape()->curves[0]->points; }
    std::wstring Saved(RoamCam* path)
    {
        PersistStream out;
        path->Save(out);
        return out.Text();
    }
    // Loads before the object joins the scene, so what a test reads right after the call is the
    // outcome of Load alone, with no update in between.
    RoamCam* Loaded(const std::wstring& text)
    {
        auto* back = static_cast<RoamCam*>(App::CreateControl(RoamCam::kClassId));
        PersistStream in{std::wstring_view(text)};
        back->Load(in);
        scene->AddObject(back);
        return back;
    }
    // Swaps the whole line of the first "key=" for the given line. The key is looked for after a
    // line break, so "Name" cannot match inside a longer key, but a key on the very first line is
    // not found either. A missing key leaves the text as it was.
    static std::wstring Replace(std::wstring text, const std::wstring& key, const std::wstring& line)
    {
        const size_t at = text.find(L"\n" + key + L"=");
        // Starting at at + 1 keeps the line break before the key, and the length stops short of
        // the one after it. On a last line without a break the length becomes huge, and replace
        // cuts it at the end of the text.
        if (at != std::wstring::npos)
            text.replace(at + 1, text.find(L'\n', at + 1) - at - 1, line);
        return text;
    }
};

} // namespace

// The text form holds one key per line, so the line break in the name has to be written as another
// character, \b, and turned back on loading.
TEST_F(RoamCamTest, KeysFollowTheObjectsAndReadBack)
{
    RoamCam* path = NewPath({{0, 0, 0}, {240, 0, 0}, {240, 0, 240}});
    path->name = L"Front\nwalk";
    path->reverse = true;
    Settle();
    const std::wstring text = Saved(path);
    size_t at = 0;
    for (const std::wstring key : {L"Version=304", L"Name=Front\bwalk", L"Reverse=1", L"NumCurves=", L"NumText=4",
                                   L"Text0=", L"Text3="}) {
        // Each search starts where the last key was found, so a key that exists but stands too
        // early fails as well. This pins the order of the keys, not just their presence. NumText
        // is 4 for three viewpoints: record 0 and one for each.
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::wstring::npos) << std::string(key.begin(), key.end());
        at = found;
    }
    RoamCam* back = Loaded(text);
    EXPECT_EQ(back->name, L"Front\nwalk");
    EXPECT_TRUE(back->reverse);
    ASSERT_EQ(Points(back).size(), 3u);
    EXPECT_EQ(back->Captions().size(), 4u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(Points(back)[i].position.x, Points(path)[i].position.x, 0.5f);
}

// Only the version line is changed, so the text still carries its caption lines and the fraction
// 0.5. Under version 302 any transition other than 0 becomes 1, a cut, and the captions are passed
// over; the same path loaded under its own version keeps 0.5.
TEST_F(RoamCamTest, OlderVersionsTurnTransitionsIntoCutsAndHaveNoCaptions)
{
    RoamCam* path = NewPath({{0, 0, 0}, {240, 0, 0}});
    Points(path)[0].data[RoamCam::kTransition] = 0;
    Points(path)[1].data[RoamCam::kTransition] = 0.5f;
    Settle();
    const std::wstring text = Replace(Saved(path), L"Version", L"Version=302");
    RoamCam* old = Loaded(text);
    EXPECT_EQ(Points(old)[0].data[RoamCam::kTransition], 0.0f);
    EXPECT_EQ(Points(old)[1].data[RoamCam::kTransition], 1.0f);
    EXPECT_EQ(old->Captions().size(), 1u) << "only record 0";
    RoamCam* current = Loaded(Saved(path));
    EXPECT_EQ(Points(current)[1].data[RoamCam::kTransition], 0.5f);
}

// The next number is one more than the largest found after "camera" in any letter case. Letters
// after the digits are ignored, so "camera 7b" counts as 7 and gives 8. A name without digits
// counts as nothing, and a number too large for an int stops at 2147483647 instead of wrapping to
// a negative one.
TEST_F(RoamCamTest, NewPathsNumberThemselvesAfterTheLargestCamera)
{
    const struct
    {
        std::vector<std::wstring> existing;
        std::wstring expected;
    } cases[] = {
        {{}, L"Camera 1"},
        {{L"Camera 1", L"camera 7"}, L"Camera 8"},
        {{L"camera 7b"}, L"Camera 8"},
        {{L"Tour", L"camera"}, L"Camera 1"},
        {{L"camera 99999999999"}, L"Camera 2147483647"},
    };
    for (const auto& c : cases) {
        std::vector<RoamCam*> made;
        for (const std::wstring& name : c.existing) {
            made.push_back(NewPath({{0, 0, 0}, {10, 0, 0}}));
            // The name is set after the path was made, replacing the one it gave itself.
            made.back()->name = name;
        }
        RoamCam* fresh = NewPath({{0, 0, 0}, {10, 0, 0}});
        EXPECT_EQ(fresh->name, c.expected);
        made.push_back(fresh);
        // Numbering looks at the paths in the scene, so those of one case must be gone before the
        // next begins.
        for (RoamCam* p : made)
            scene->RemoveObject(p);
    }
    // A name in row 13 of the class defaults takes the place of the numbered one. The defaults are
    // shared by all paths, so the old value is put back before the check; otherwise later paths
    // would also be called "Tour".
    RoamCam::InitDefaultProps();
    PropList& defaults = RoamCam::DefaultProps();
    const std::wstring saved = defaults.ValueOf(13);
    defaults.Find(13)->value = L"Tour";
    RoamCam* tour = NewPath({{0, 0, 0}, {10, 0, 0}});
    defaults.Find(13)->value = saved;
    EXPECT_EQ(tour->name, L"Tour");
}

// "Front" and "front" count as one name, so three paths give two handles, with "back" sorted
// first.
TEST_F(RoamCamTest, PathListsKeepOneOfEveryNameSortedWithoutCase)
{
    for (const wchar_t* name : {L"Front", L"front", L"back"})
        NewPath({{0, 0, 0}, {10, 0, 0}})->name = name;
    std::vector<ObjectHandle> handles;
    ListCameraPaths(handles);
    ASSERT_EQ(handles.size(), 2u);
    EXPECT_EQ(static_cast<RoamCam*>(Object::FromHandle(handles[0]))->name, L"back");
    // Of the two spellings the one the design's list holds first stays.
    std::wstring first;
    // The update order need not be the order in which the paths were added, so the expected
    // spelling is read from the list itself. The last condition skips "back", which has no double.
    for (Object* o : scene->GetObjectList().UpdateOrder())
        if (o->ClassId() == RoamCam::kClassId && first.empty() && static_cast<RoamCam*>(o)->name != L"back")
            first = static_cast<RoamCam*>(o)->name;
    EXPECT_EQ(static_cast<RoamCam*>(Object::FromHandle(handles[1]))->name, first);
    // The search ignores case too and gives the place in the list, or -1 for a name it does not
    // hold.
    EXPECT_EQ(FindCameraPath(handles, L"FRONT"), 1);
    EXPECT_EQ(FindCameraPath(handles, L"side"), -1);
}

TEST_F(RoamCamTest, TheToolMakesPathsLookingAtTheMiddle)
{
    AddRoamCamTool tool;
    EXPECT_EQ(tool.GetPromptId(), 1527);
    EXPECT_EQ(tool.GetClassId(), 103);
    EXPECT_EQ(tool.GetPointValue(), CurvePoint::Spline);
    // MakeTool hands over a new tool, so the unique_ptr must take it to have it deleted.
    std::unique_ptr<Tool> made(MakeTool(100));
    EXPECT_NE(dynamic_cast<AddRoamCamTool*>(made.get()), nullptr);
    // With a single point FinishOutline leaves the outline as it is, so the point is still there
    // for the next click to build on.
    tool.points = {{0, 0, 0}};
    tool.pointValues = {1};
    tool.FinishOutline(false);
    EXPECT_EQ(tool.points.size(), 1u) << "one click makes nothing";

    RoamCam* closed = NewPath({{0, 0, 0}, {240, 0, 0}, {240, 0, 240}}, true);
    EXPECT_TRUE(closed->IsClosed());
    RoamCam* open = NewPath({{0, 0, 0}, {240, 0, 0}, {240, 0, 240}}, false, CurvePoint::Line);
    EXPECT_FALSE(open->IsClosed());
    // Middle of the drawn points' bounds: (120, 0, 120).
    const Vec3 centre{120, 0, 120};
    // The middle of the bounds differs from the mean of the points, which would be (160, 0, 80),
    // so this outline tells the two apart. For the first point the direction to the centre is
    // (0.707, 0, 0.707), which gives a heading of -45 degrees.
    for (const CurvePoint& p : Points(open)) {
        EXPECT_EQ(p.type, CurvePoint::Line);
        EXPECT_EQ(p.data[RoamCam::kElevation], 72.0f);
        EXPECT_EQ(p.data[RoamCam::kSpeed], 4.0f);
        EXPECT_EQ(p.data[RoamCam::kHoldTime], 0.0f);
        EXPECT_EQ(p.data[RoamCam::kBlur], 1.0f);
        // The heading's direction (-sin h, 0, cos h) points at the centre.
        const float h = p.data[RoamCam::kDirection] * kPiF / 180.0f;
        Vec3 d = centre - p.position;
        Vec3Normalize(d);
        EXPECT_NEAR(-std::sin(h), d.x, 1e-4f);
        EXPECT_NEAR(std::cos(h), d.z, 1e-4f);
    }
}

// The new heading is the old one less the angle of the rotation, brought into the range from -180
// up to but not including 180. Turning 90 by -90 gives 180, which is stored as -180; the
// comparison is a plain one, so an equivalent +180 would fail.
TEST_F(RoamCamTest, RotatingThePathTurnsEveryHeading)
{
    const struct
    {
        float degrees, heading, expected;
    } cases[] = {
        {90, 0, -90}, {90, 90, 0}, {90, -90, -180}, {90, 180, 90}, {-90, 90, -180}, {-90, 0, 90}, {-90, -45, 45},
    };
    for (const auto& c : cases) {
        RoamCam* path = NewPath({{0, 0, 0}, {240, 0, 0}});
        for (CurvePoint& p : Points(path))
            p.data[RoamCam::kDirection] = c.heading;
        Mat4 m = kIdentityMatrix;
        Mat4RotateY(m, c.degrees * kPiF / 180.0f);
        path->TransformShape(m);
        for (const CurvePoint& p : Points(path))
            EXPECT_NEAR(p.data[RoamCam::kDirection], c.expected, 1e-3f) << c.degrees << " " << c.heading;
        scene->RemoveObject(path);
    }
}

TEST_F(RoamCamTest, CaptionTextFormsAndPlacement)
{
    CameraCaption caption;
    caption.enabled = true;
    caption.text.SetText(L"Garden", 0, 0, 0, 0xFF00FF00u, false);
    caption.fontSize = 33, caption.position = 2, caption.margin = 5, caption.transparency = 40, caption.dropShadow = false;
    CameraCaption back;
    // Comparing the two texts covers every field the form writes; the checks after it make sure
    // that the fields were really read and not just left at equal defaults.
    back.FromText(caption.ToText());
    EXPECT_EQ(back.ToText(), caption.ToText());
    EXPECT_TRUE(back.enabled);
    EXPECT_EQ(back.fontSize, 33);
    EXPECT_EQ(back.position, 2);
    EXPECT_EQ(back.margin, 5);
    EXPECT_EQ(back.transparency, 40);
    EXPECT_FALSE(back.dropShadow);

    CameraCaption older;
    // The older form has ten fields parted by bells. The colour 255 has its red in the lowest byte
    // and no alpha, so it must be turned round and made opaque to become 0xFFFF0000.
    older.FromText(L"Old\a1\aArial\a1\a30\a3\a2\a255\a10\a1");
    EXPECT_EQ(older.text.GetColor(), 0xFFFF0000u) << "COLORREF red is opaque red";
    EXPECT_EQ(older.fontSize, 30);
    EXPECT_EQ(older.position, 3);
    EXPECT_EQ(older.transparency, 10);
    // A reference text with style 2, so the older style number is compared by the flags it ends in
    // rather than by a literal value.
    RText italic;
    italic.SetText(L"Old", 0, 2, 0, 0xFFFF0000u, false);
    EXPECT_EQ(older.text.GetStyleFlags(), italic.GetStyleFlags()) << "style 1 reads as 2";

    CameraCaption eight;
    // Eight fields are not read like the ten above: although the text holds 1, 30 and 3, the
    // caption stays off with size 20 and position 4.
    eight.FromText(L"a\a1\a30\a3\a2\a10\a1\a1");
    EXPECT_FALSE(eight.enabled);
    EXPECT_EQ(eight.fontSize, 20);
    EXPECT_EQ(eight.position, 4);

    CameraCaption placed;
    placed.position = 8;
    // Position 8 is the lower right corner, and the last two arguments are the text's width and
    // height in units of the scale. So x is 1920 - 2 * 54 - 38.4 = 1773.6 and y is 1080 - 54 -
    // 38.4 = 987.6.
    CaptionPlacement at = PlaceCaption(placed, 1920, 1080, 2, 1);
    EXPECT_NEAR(at.scale, 54.0f, 1e-3f);
    EXPECT_NEAR(at.margin, 38.4f, 1e-3f);
    EXPECT_NEAR(at.x, 1773.6f, 1e-2f);
    EXPECT_NEAR(at.y, 987.6f, 1e-2f);
    placed.transparency = 80;
    at = PlaceCaption(placed, 1920, 1080, 2, 1);
    // A transparency of 80 percent leaves an opacity of 0.2. The shadow is fainter still, at three
    // quarters of that, and is offset by a twentieth of the scale of 54.
    EXPECT_NEAR(at.opacity, 0.2f, 1e-5f);
    EXPECT_NEAR(at.shadowOpacity, 0.15f, 1e-5f);
    EXPECT_NEAR(at.shadowOffset, 2.7f, 1e-4f);
}

// The count in a file is not taken at its word, since two billion records could exhaust memory.
// Two viewpoints allow at most three records, and a negative count still leaves record 0.
TEST_F(RoamCamTest, CaptionCountsFromFilesAreBounded)
{
    RoamCam* path = NewPath({{0, 0, 0}, {240, 0, 0}});
    Settle();
    RoamCam* back = Loaded(Replace(Saved(path), L"NumText", L"NumText=2000000000"));
    EXPECT_LE(back->Captions().size(), 3u);
    RoamCam* negative = Loaded(Replace(Saved(path), L"NumText", L"NumText=-5"));
    EXPECT_EQ(negative->Captions().size(), 1u);
}

namespace {

// Eye travel per frame times the rate: the speed the camera had over that frame.
std::vector<float> SpeedsOf(const std::vector<CameraPose>& poses, float rate)
{
    std::vector<float> out;
    // Entry k is the step from pose k to pose k + 1, so the result is one shorter than the poses.
    // Starting at 1 also leaves it empty for no pose or a single one.
    for (size_t i = 1; i < poses.size(); ++i)
        out.push_back(Length(poses[i].eye - poses[i - 1].eye) * rate);
    return out;
}

} // namespace

// The default speed of 4 ft/s is 48 inches per second. The film has three stretches: a ramp up, an
// even run and a slowing towards the last viewpoint.
TEST_F(RoamCamTest, PlaybackAcceleratesCruisesAndSlowsIntoTheEnd)
{
    RoamCam* path = NewPath({{0, 0, 0}, {480, 0, 0}});
    Settle();
    const int count = path->SamplePoses(30);
    ASSERT_GT(count, 100);
    const std::vector<CameraPose>& poses = path->Poses();
    EXPECT_NEAR(poses.front().eye.y, 72.0f, 1e-3f) << "eye height above the ground";
    const std::vector<float> speeds = SpeedsOf(poses, 30);
    // The speed grows by 3.2 inches per second in each frame, so it reaches 48 after 15 frames,
    // half a second.
    for (size_t k = 0; k < 15; ++k)
        EXPECT_NEAR(speeds[k], std::min(3.2f * float(k + 1), 48.0f), 1e-2f) << k;
    EXPECT_NEAR(speeds[40], 48.0f, 1e-2f);
    // Over the last 24 inches the step speed follows the distance still to go.
    for (size_t k = 1; k < speeds.size(); ++k) {
        // The distance is taken from the pose where the step starts. With 12 inches to go the
        // speed is 12 / 24 * 48 = 24. The floor of 1 inch per second matters because a speed that
        // shrinks with the distance would otherwise creep on without arriving.
        const float rest = 480.0f - poses[k].eye.x;
        if (rest < 24.0f && rest > 0.0f && k + 1 < poses.size()) {
            EXPECT_NEAR(speeds[k], std::max(rest / 24.0f * 48.0f, 1.0f), 0.05f) << k;
        }
    }
    EXPECT_LE(poses.back().eye.x, 480.0f);
    EXPECT_GT(poses.back().eye.x, 470.0f) << "the film ends at the end";

    // Sampling again at the same rate must not rebuild the film: the count is equal, and below the
    // poses even lie at the same address.
    const int again = path->SamplePoses(30);
    EXPECT_EQ(again, count);
    const CameraPose* cached = path->Poses().data();
    path->SamplePoses(30);
    EXPECT_EQ(path->Poses().data(), cached) << "the same caches";
    // A new speed makes the kept film stale. Once the scene has updated, the cached rate is back
    // at 0, which makes the next SamplePoses build afresh.
    path->SetProperty(31, L"8");
    Settle();
    EXPECT_EQ(path->CachedRate(), 0.0f);
    EXPECT_LT(path->SamplePoses(30), count) << "twice the speed, a shorter film";
    path->previewPosition = 50;
    const int n = path->SamplePoses(30);
    // Index -1 asks for the slider's place instead of a viewpoint's. The position is a percentage
    // of the film, so 50 gives half the frame count, rounded.
    EXPECT_EQ(path->FrameForViewpoint(-1), int(std::lround(n / 2.0)));
    EXPECT_EQ(path->FrameForViewpoint(0), 0);
}

// A closed path of one viewpoint that cuts or blends back to itself comes round once: its film is
// the hold (less the second the look-ahead runs ahead) and the transition, not the most frames a
// film keeps.
TEST_F(RoamCamTest, ALoneViewpointThatCutsToItselfEndsItsFilm)
{
    for (const float transition : {1.0f, 2.0f}) { // Cut, Fade
        SCOPED_TRACE(transition);
        RoamCam* path = NewPath({{0, 0, 0}, {240, 0, 0}, {240, 0, 240}}, true);
        ASSERT_NE(path, nullptr);
        Points(path).resize(1);
        Points(path)[0].data[RoamCam::kHoldTime] = 5;
        Points(path)[0].data[RoamCam::kTransition] = transition;
        // The points were cut down behind the path's back, so it has to be told before it updates.
        path->MarkChanged(1);
        Settle();
        const int frames = path->SamplePoses(30);
        // A hold of 5 seconds less 1 for the look-ahead leaves about 4 seconds, plus up to 1 for
        // the transition. The limits of 90 and 210 frames leave room for both kinds while catching
        // a film that never ends.
        EXPECT_GE(frames, 3 * 30);
        EXPECT_LE(frames, (5 + 1 + 1) * 30);
    }
}

TEST_F(RoamCamTest, AHoldKeepsTheEyeStill)
{
    RoamCam* path = NewPath({{0, 0, 0}, {480, 0, 0}});
    Points(path)[0].data[RoamCam::kHoldTime] = 2;
    Settle();
    path->SamplePoses(30);
    int still = 0;
    // Even the first accelerating step is about 3.2 / 30 = 0.1 inch, far over the tolerance, so
    // only held frames are counted. Two seconds at 30 frames make about 60 of them; the limits
    // allow for rounding at both ends.
    for (const CameraPose& p : path->Poses())
        still += Length(p.eye - path->Poses().front().eye) < 1e-5f ? 1 : 0;
    EXPECT_GE(still, 59);
    EXPECT_LE(still, 62);
}

// The stored value is the hour plus one, because 0 stands for the current time. From 24 to 2
// therefore means 23 to 1 o'clock, which goes two hours forward through midnight and not 22 hours
// back.
TEST_F(RoamCamTest, TheHourGlidesTheShorterWayRound)
{
    const struct
    {
        float from, to, half, end;
    } cases[] = {{10, 19, 13.5f, 18}, {24, 2, 0, 1}, {2, 24, 0, 23}};
    for (const auto& c : cases) {
        RoamCam* path = NewPath({{0, 0, 0}, {240, 0, 0}});
        Points(path)[0].data[RoamCam::kTimeOfDay] = c.from;
        Points(path)[1].data[RoamCam::kTimeOfDay] = c.to;
        // The glide takes 90 frames after the second viewpoint is reached. A hold of 4 seconds
        // gives 120 frames there, so the film does not end before the glide does.
        Points(path)[1].data[RoamCam::kHoldTime] = 4;
        Settle();
        path->SamplePoses(30);
        const std::vector<CameraPose>& poses = path->Poses();
        size_t entered = 0;
        while (entered < poses.size() && poses[entered].segment != 1)
            ++entered;
        ASSERT_LT(entered + 90, poses.size());
        EXPECT_NEAR(poses[entered].hour, c.from - 1, 1e-3f);
        const float half = poses[entered + 45].hour;
        // Halfway past midnight the hour may come out just under 24 or just over 0. The second
        // term measures the gap the other way round the clock, so 23.99 counts as 0.01 away from
        // 0.
        EXPECT_NEAR(std::min(std::fabs(half - c.half), std::fabs(std::fabs(half - c.half) - 24)), 0, 0.02f) << c.from;
        EXPECT_NEAR(poses[entered + 90].hour, c.end, 0.02f) << c.from;
        scene->RemoveObject(path);
    }
}

TEST_F(RoamCamTest, AFadeGivesOneSecondOfIncomingFrames)
{
    RoamCam* path = NewPath({{0, 0, 0}, {240, 0, 0}, {480, 0, 0}, {720, 0, 0}});
    // Easing is switched off so that the camera runs at an even speed on both sides of the fade.
    for (CurvePoint& p : Points(path))
        p.data[RoamCam::kAccelerate] = p.data[RoamCam::kDecelerate] = 0;
    Points(path)[1].data[RoamCam::kTransition] = 2;
    Settle();
    path->SamplePoses(30);
    std::vector<float> progress;
    // Frames outside a transition hold no entry. The 30 that do hold one start at 0 and end at
    // 29/30: progress never reaches 1 within the fade, as the next frame is already a plain one.
    for (const auto& t : path->Transitions())
        if (t) {
            EXPECT_EQ(t->kind, 2);
            progress.push_back(t->progress);
        }
    ASSERT_EQ(progress.size(), 30u);
    for (size_t k = 0; k < progress.size(); ++k)
        EXPECT_NEAR(progress[k], float(k) / 30.0f, 1e-4f);
}

TEST_F(RoamCamTest, ShortAndHostilePathsStayBounded)
{
    RoamCam* path = NewPath({{0, 0, 0}, {240, 0, 0}});
    Settle();
    std::wstring text = Saved(path);
    // One viewpoint left: a single still pose; none at all: no film.
    RoamCam* lone = Loaded(text);
    Points(lone).pop_back();
    Settle();
    EXPECT_EQ(lone->SamplePoses(30), 1);
    EXPECT_EQ(lone->FrameForViewpoint(-1), 0);
    Points(lone).clear();
    // A film of one pose was sampled just above, so without this mark the path could go on giving
    // out that old film.
    lone->MarkChanged(1);
    Settle();
    EXPECT_EQ(lone->SamplePoses(30), 0);
    // -1 says that there is no frame at all, unlike 0, which is a valid index into the single pose
    // above.
    EXPECT_EQ(lone->FrameForViewpoint(-1), -1);

    // Channels out of their rows' ranges come back inside them.
    Points(path)[0].data[RoamCam::kHoldTime] = 1e9f;
    // NaN fails every comparison, so a simple clamp could let it through. The two checks after
    // loading, one from below and one from above, pass only for a real number.
    Points(path)[0].data[RoamCam::kSpeed] = std::nanf("");
    Points(path)[1].data[RoamCam::kSpeed] = 1e30f;
    RoamCam* hostile = Loaded(Saved(path));
    EXPECT_EQ(Points(hostile)[0].data[RoamCam::kHoldTime], 99.0f);
    EXPECT_GE(Points(hostile)[0].data[RoamCam::kSpeed], 0.1f);
    EXPECT_LE(Points(hostile)[0].data[RoamCam::kSpeed], RoamCam::MaxWalkthruSpeed);
    EXPECT_EQ(Points(hostile)[1].data[RoamCam::kSpeed], RoamCam::MaxWalkthruSpeed);
    Settle();
    // The hold, then 240 inches at 1.2 inches per second, the last 24 at no less than 1.
    const int frames = hostile->SamplePoses(30);
    EXPECT_GT(frames, 99 * 30);
    // At 1.2 inches per second 240 inches take 200 seconds. The final 24 inches at the floor of 1
    // inch per second add at most 24 more, and one second is left for rounding.
    EXPECT_LE(frames, (99 + 200 + 24 + 1) * 30);

    // A film longer than the poses kept stops at their number.
    RoamCam* endless = NewPath({{0, 0, 0}, {60000, 0, 0}});
    for (CurvePoint& p : Points(endless))
        p.data[RoamCam::kSpeed] = 0.1f;
    Settle();
    EXPECT_EQ(size_t(endless->SamplePoses(30)), RoamCam::kMaxPoses);
}

// Seconds are rounded before they are split into minutes, so 59.5 reads 1:00 and never 0:60. With
// hours in front the minutes are not padded, but the seconds still are: 3725 is 1:2:05.
TEST(TimeSpans, ElapsedOverTotal)
{
    const struct
    {
        float elapsed, total;
        const wchar_t* text;
    } cases[] = {{5, 10, L"0:05 / 0:10"}, {59.5f, 61, L"1:00 / 1:01"}, {3725, 3725, L"1:2:05 / 1:2:05"}, {0, 0, L"0:00 / 0:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatTimeSpan(c.elapsed, c.total), c.text);
    Vec3 target;
    // The target lies 10 units from the eye. A quarter turn moves it along +x, from 1 to 11, which
    // is the opposite sense to a path's heading, where 90 degrees looks along -x.
    TargetFromAngles(target, {1, 2, 3}, kPiF / 2, 0);
    EXPECT_NEAR(target.x, 11, 1e-4f);
    EXPECT_NEAR(target.z, 3, 1e-4f);
    TargetFromAngles(target, {0, 0, 0}, 0, kPiF / 2);
    EXPECT_NEAR(target.y, -10, 1e-4f) << "a positive pitch looks down";
}

TEST(TransitionMasks, PiecesOnAFullHdFrame)
{
    const struct
    {
        int kind;
        size_t pieces;
        float value;
    } cases[] = {{2, 1, 0.25f}, {3, 77, -0.5f}, {6, 20, 0}, {7, 20, 0}, {8, 252, 0}, {9, 252, 0}, {12, 252, 0}, {11, 220, 0}};
    // Most kinds carry progress in the size or number of their pieces and leave the value at 0.
    // The fade passes progress on as it is, 0.25, and kind 3 stretches it to run from -1 to 1, so
    // 0.25 becomes -0.5.
    for (const auto& c : cases) {
        const TransitionMask mask = MakeTransitionMask(c.kind, 1920, 1080, 0.25f);
        EXPECT_EQ(mask.rects.size(), c.pieces) << c.kind;
        EXPECT_NEAR(mask.value, c.value, 1e-6f) << c.kind;
    }
    // Circles of half size 96p around the cell middles.
    const MaskRect first = MakeTransitionMask(8, 1920, 1080, 0.5f).rects.front();
    EXPECT_EQ(first.left, 48 - 48);
    EXPECT_EQ(first.right, 48 + 48);
    // A wipe at 0 lays its soft edge just left of the frame; at 1 the solid part covers it.
    for (int kind : {4, 5}) {
        const TransitionMask none = MakeTransitionMask(kind, 1920, 1080, 0);
        ASSERT_EQ(none.rects.size(), 1u);
        // Kind 4 moves across and kind 5 moves down, so the edge to look at is the right one for
        // the first and the bottom one for the second.
        EXPECT_LE(kind == 4 ? none.rects[0].right : none.rects[0].bottom, 0);
        const TransitionMask all = MakeTransitionMask(kind, 1920, 1080, 1);
        ASSERT_EQ(all.rects.size(), 2u);
        EXPECT_EQ(kind == 4 ? all.rects[0].right : all.rects[0].bottom, kind == 4 ? 1920 : 1080);
    }
    // A frame without width gives no pieces, so a caller can draw the result without testing the
    // size first.
    EXPECT_TRUE(MakeTransitionMask(3, 0, 1080, 0.5f).rects.empty());
}

namespace {

// Edit-points mode with the listed viewpoints selected, as the panel addresses them.
class SelectedViewpoints
{
public:
    // The edit-points flag belongs to the current view state, not to the path, so it would outlast
    // the test; its old value is kept and given back. The old selection is cleared first so that
    // just the listed viewpoints are addressed.
    SelectedViewpoints(RoamCam* path, std::initializer_list<int> points) : m_was(ShapeViewState::Current().editPoints)
    {
        ShapeViewState::Current().editPoints = true;
        path->GetShape()->selection.clear();
        for (int p : points)
            path->GetShape()->selection.push_back(SubObjectId::Make(p, 0, 0));
    }
    // Only the mode is restored. The path keeps its selected points, which have no effect on the
    // rows once the mode is off.
    ~SelectedViewpoints() { ShapeViewState::Current().editPoints = m_was; }

private:
    bool m_was;
};

std::wstring ValueOf(const RoamCam* path, int id)
{
    std::wstring value;
    path->GetProperty(id, value);
    return value;
}

} // namespace

TEST_F(RoamCamTest, ThePanelListsEveryRowOfThePathItsViewpointsAndCaptions)
{
    RoamCam* path = NewPath({{0, 0, 0}, {240, 0, 0}, {240, 0, 240}});
    Settle();
    PropList props;
    path->GetProps(props);
    const int order[] = {11, 12, 13, 14, 15, 16, 17, 18, 22, 23, 24, 25, 26, 27, 19, 20, 21, 28, 29,
                         30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 45, 46, 43, 44, 47, 48};
    for (int id : order)
        EXPECT_NE(props.Find(id), nullptr) << id;
    EXPECT_EQ(props.Find(15)->params, L"Reverse");
    // The 29 characters end just after the F of the third entry, which fixes the places of "None"
    // as 0 and "Cut" as 1.
    EXPECT_EQ(props.Find(30)->params.substr(0, 29), L"Transition to next,None,Cut,F");
    EXPECT_EQ(props.Find(29)->ParseListParams().items.size(), 25u) << "\"Use current time\" and 24 hours";
    EXPECT_EQ(props.Find(45)->ParseListParams().items.size(), 9u);
    EXPECT_EQ(props.Find(32)->value, L"1") << "a new path slows into its viewpoints";
    EXPECT_EQ(props.Find(34)->value, L"0");

    // All viewpoints are addressed outside edit-points mode: differing values show empty, and
    // depth of field shows on when the viewpoints differ.
    Points(path)[1].data[RoamCam::kDecelerate] = 0;
    Points(path)[1].data[RoamCam::kDepthOfField] = 1;
    Points(path)[2].data[RoamCam::kHoldTime] = 3;
    PropList mixed;
    path->GetProps(mixed);
    EXPECT_EQ(mixed.Find(32)->value, L"");
    EXPECT_EQ(mixed.Find(34)->value, L"1");
    EXPECT_EQ(mixed.Find(28)->value, L"");
    EXPECT_EQ(mixed.Find(30)->value, L"0") << "no viewpoint has a transition";
    // One viewpoint with another transition is enough to make the row mixed. A list row then gives
    // the no-selection value, where a number row gives an empty text.
    Points(path)[1].data[RoamCam::kTransition] = 3.7f;
    PropList lists;
    path->GetProps(lists);
    EXPECT_EQ(lists.Find(30)->value, std::wstring(Prop::kNoSel)) << "a list row of differing viewpoints";
}

TEST_F(RoamCamTest, CaptionRowsChangeTheRecordsOfTheSelectedViewpoints)
{
    RoamCam* path = NewPath({{0, 0, 0}, {240, 0, 0}, {240, 0, 240}});
    Settle();
    ASSERT_EQ(path->Captions().size(), 4u) << "record 0 and one per viewpoint";
    {
        // Without selected viewpoints nothing changes.
        SelectedViewpoints none(path, {});
        path->SetProperty(39, L"1");
        for (const auto& c : path->Captions())
            EXPECT_FALSE(c->enabled);
    }
    // This selection lives until the end of the test, so the reads below are also merged over
    // viewpoints 0 and 2 alone. Their captions are records 1 and 3, since record 0 belongs to no
    // viewpoint.
    SelectedViewpoints two(path, {0, 2});
    path->SetProperty(39, L"1");
    path->SetProperty(43, L"33");
    path->SetProperty(45, L"8");
    RText typed;
    typed.SetText(L"Back lawn", 0, 0, 0, 0xFFFFFFFFu, false);
    std::wstring hex;
    typed.ToString(hex);
    // Bells part the fields of a caption's text form, so one left inside the text would shift all
    // the fields after it when the record is read back.
    path->SetProperty(40, L"  \a" + hex + L"\b \n");
    // The colour after the text: the rich text brings its own runs' colours.
    path->SetProperty(47, L"4278190335");
    const auto& records = path->Captions();
    EXPECT_TRUE(records[1]->enabled);
    EXPECT_FALSE(records[2]->enabled) << "viewpoint 1 was not selected";
    EXPECT_TRUE(records[3]->enabled);
    EXPECT_EQ(records[3]->fontSize, 33);
    EXPECT_EQ(records[3]->position, 8);
    EXPECT_EQ(records[3]->text.GetColor(), 4278190335u);
    std::wstring plain;
    records[1]->text.GetPlainText(plain);
    EXPECT_EQ(plain, L"Back lawn") << "bells, backspaces and the white space around are dropped";
    EXPECT_EQ(ValueOf(path, 43), L"33");
    EXPECT_EQ(ValueOf(path, 39), L"1");

    // Merged over differing records: numbers empty, check boxes on.
    records[3]->fontSize = 12;
    records[3]->dropShadow = false;
    EXPECT_EQ(ValueOf(path, 43), L"");
    EXPECT_EQ(ValueOf(path, 48), L"1");

    // Undo gives every record back from the text forms kept with the old value.
    PropUndoData undo;
    std::wstring old;
    path->GetProperty(46, old, &undo);
    ASSERT_GT(undo.size(), 1u);
    path->SetProperty(46, L"7");
    EXPECT_EQ(records[1]->margin, 7);
    path->SetProperty(46, old, &undo);
    EXPECT_EQ(records[1]->margin, 1);
    // Record 3 keeps its own size of 12 and is not given the 33 of record 1, so the records were
    // restored one by one.
    EXPECT_EQ(records[3]->fontSize, 12);
}

TEST_F(RoamCamTest, DeletingAViewpointAndUndoingBringsItsCaptionBack)
{
    RoamCam* path = NewPath({{0, 0, 0}, {240, 0, 0}, {240, 0, 240}});
    Settle();
    // Record 2 is the caption of viewpoint 1, the one about to be deleted.
    path->Captions()[2]->enabled = true;
    path->Captions()[2]->text.SetText(L"Pond", 0, 0, 0, 0xFFFFFFFFu, false);
    std::vector<PointDeleteRecord> records;
    path->DeleteShapePoints({SubObjectId::Make(1, 0, 0)}, records);
    Settle();
    // With two viewpoints left, index 2 is still a valid record but now stands for the former last
    // viewpoint, whose caption is off.
    ASSERT_EQ(path->ViewpointCount(), 2u);
    EXPECT_FALSE(path->Captions()[2]->enabled) << "the caption went with its viewpoint";
    path->ReinsertShapePoints(records);
    Settle();
    ASSERT_EQ(path->ViewpointCount(), 3u);
    const float index = Points(path)[1].data[RoamCam::kCaption];
    // The viewpoint finds its caption through this channel, so the right record is of no use
    // unless the number also points to it again.
    ASSERT_EQ(index, 2.0f);
    std::wstring plain;
    path->Captions()[2]->text.GetPlainText(plain);
    EXPECT_TRUE(path->Captions()[2]->enabled);
    EXPECT_EQ(plain, L"Pond");

    // Inserting a point and undoing it likewise keeps the captions where they were.
    PointInsertRecord inserted;
    // The new point goes in after viewpoint 0 and pushes the captioned viewpoint back by one.
    // Undoing must move its caption forward again, or "Pond" would end up at the wrong viewpoint.
    path->InsertShapePoint({120, 0, 0}, SubObjectId::Make(0, 0, 0), inserted);
    Settle();
    path->UndoInsertShapePoint(inserted);
    Settle();
    ASSERT_EQ(path->ViewpointCount(), 3u);
    EXPECT_TRUE(path->Captions()[2]->enabled);
}

TEST_F(RoamCamTest, TheMarkerStandsAtTheViewpointOrThePreviewedPose)
{
    RoamCam* path = NewPath({{0, 0, 0}, {480, 0, 0}});
    Settle();
    path->PlaceMarker(1);
    const Mat4& m = path->MarkerMatrix();
    EXPECT_NEAR(m.m[12], 480, 1e-3f);
    EXPECT_NEAR(m.m[13], 72, 1e-3f) << "the eye height above flat ground";
    // The first row of the matrix is the marker's x axis, so its length is the scale.
    EXPECT_NEAR(std::sqrt(m.m[0] * m.m[0] + m.m[1] * m.m[1] + m.m[2] * m.m[2]), 0.5f, 1e-5f) << "half size";
    path->previewPosition = 50;
    // The test never calls SamplePoses itself: placing the marker or asking for the frame has to
    // produce the poses that are read below.
    path->PlaceMarker(-1);
    const int frame = path->FrameForViewpoint(-1);
    ASSERT_GE(frame, 0);
    const CameraPose& pose = path->Poses()[size_t(frame)];
    EXPECT_NEAR(path->MarkerMatrix().m[12], pose.eye.x, 1e-3f);
    // Half the film's time is not half the way, because slowing down takes longer than speeding
    // up. The limits are therefore set wide around the middle at 240.
    EXPECT_GT(pose.eye.x, 100);
    EXPECT_LT(pose.eye.x, 380);
}

TEST(TransitionMasks, EachDrawerLaysItsOwnPieces)
{
    EXPECT_EQ(DissolveMask(1920, 1080, 0.75f).rects.size(), 77u);
    // 2 * 0.75 - 1 = 0.5, the other side of the range from the -0.5 that a progress of 0.25 gives.
    EXPECT_NEAR(DissolveMask(1920, 1080, 0.75f).value, 0.5f, 1e-6f);
    EXPECT_EQ(SquaresMask(1920, 1080, 0.5f).rects.size(), 220u);
    EXPECT_EQ(SquaresMask(1920, 1080, 1).rects.front().right, 96) << "touching squares at 1";
    const TransitionMask stars = ShapeMask(1920, 1080, 1, L"data\\ui\\roamcam\\transition\\star.dds");
    EXPECT_EQ(stars.rects.size(), 252u);
    // At 1 a shape reaches 96 to each side of its middle at 48, twice the width of its cell. The
    // overlap with its neighbours and over the edge fills the corners that a star leaves open.
    EXPECT_EQ(stars.rects.front().left, 48 - 96);
    EXPECT_EQ(HorizontalBlindsMask(1920, 1080, 0.5f).rects[1].top, 54);
    // Twenty blinds share the height of 1080, which makes 54 each. The second starts at 54, and at
    // half progress it is open for 27.
    EXPECT_EQ(HorizontalBlindsMask(1920, 1080, 0.5f).rects[1].bottom, 54 + 27);
    EXPECT_EQ(VerticalBlindsMask(1920, 1080, 1).rects.size(), 20u);
    const TransitionMask fade = FadeMask(1920, 1080, 0.4f);
    ASSERT_EQ(fade.rects.size(), 1u);
    EXPECT_EQ(std::wstring(fade.rects[0].texture), kMaskBlack);
    EXPECT_NEAR(fade.value, 0.4f, 1e-6f);
    EXPECT_EQ(HorizontalWipeMask(1920, 1080, 0).rects.back().right, 0);
    EXPECT_EQ(VerticalWipeMask(1920, 1080, 0.5f).rects.front().bottom, 513) << "(1080 + 54) / 2 - 54";
}
