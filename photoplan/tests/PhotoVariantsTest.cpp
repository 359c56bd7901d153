// Shared objects, tools and renders as the photo program builds them.
#include "core/Edition.h"
#include "core/Mat4.h"
#include "core/StringTable.h"
#include "objects/ClassIds.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/LightingRecord.h"
#include "render/RenderContext.h"
#include "settings/Settings.h"
#include "tools/MoveTool.h"
#include "ui/ShowHideDlg.h"
#include "ui/TooltipTable.h"
#include "ui/UICurveCmds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// One preset and the light it must give: colour, turn and tilt go in, while x, y, z and strength
// are the expected direction and sun strength. The colours used here are greys, so the test can
// read the lowest byte and not care about channel order.
struct PlanLightCase
{
    const char* name;
    uint32_t colour;
    float turn, tilt;
    float x, y, z;
    float strength;
};

// Gathers the direction from three neighbouring constants. The offsets step by four, the size of
// one float.
Vec3 PlanLightDirection(const RenderContext& c)
{
    return {c.ConstantAt(432), c.ConstantAt(436), c.ConstantAt(440)};
}

} // namespace

TEST(PhotoPlanLight, PresetGivesDirectionColourAndStrength)
{
    const int32_t size[2] = {64, 64};
    // With both angles zero the direction is (0, 1, 0). A tilt of 45 degrees splits it into cosine
    // and sine, 0.7071 each in y and z, and a turn of 90 degrees gives x = -1. Strength is the
    // square of the grey level: 0x80 is 128/255 = 0.502, squared about 0.252. Black ends at 1e-8
    // instead of zero.
    const PlanLightCase cases[] = {
        {"straight down", 0xFFFFFFFF, 0, 0, 0, 1, 0, 1},
        {"tilted a quarter", 0xFFFFFFFF, 0, float(M_PI / 4), 0, 0.7071f, 0.7071f, 1},
        {"turned a half", 0xFFFFFFFF, float(M_PI / 2), 0, -1, 0, 0, 1},
        {"grey weakens", 0xFF808080, 0, 0, 0, 1, 0, 0.502f * 0.502f},
        {"black never dark", 0xFF000000, 0, 0, 0, 1, 0, 1e-8f},
    };
    for (const PlanLightCase& k : cases) {
        SCOPED_TRACE(k.name);
        SettingsValues s;
        s.ZezavTimeOfDay = 0;
        s.ZezavAmbientColor0 = k.colour;
        s.ZezavShadowAngles0[0] = k.turn;
        s.ZezavShadowAngles0[1] = k.tilt;
        // A new context for each case keeps constants of the previous preset from satisfying the
        // checks.
        RenderContext c(0, size);
        c.SetPresetPlanLight(s);
        const Vec3 d = PlanLightDirection(c);
        EXPECT_NEAR(d.x, k.x, 1e-4);
        EXPECT_NEAR(d.y, k.y, 1e-4);
        EXPECT_NEAR(d.z, k.z, 1e-4);
        // The tolerance scales with the expected strength. For black it is 2e-11, so a plain zero
        // fails, which a fixed tolerance such as 1e-4 would let through.
        EXPECT_NEAR(c.ConstantAt(460), k.strength, k.strength * 2e-3);
        // The raw angles are stored beside the direction, in the same two constants that hold the
        // sun's elevation and azimuth in the perspective view.
        EXPECT_FLOAT_EQ(c.ConstantAt(412), k.tilt);
        EXPECT_FLOAT_EQ(c.ConstantAt(428), k.turn);
        EXPECT_NEAR(c.ConstantAt(592), float(k.colour & 255) / 255.0f, 1e-6);
    }
}

TEST(PhotoPlanLight, TimeOfDayOneTakesTheSecondPreset)
{
    const int32_t size[2] = {64, 64};
    SettingsValues s;
    s.ZezavTimeOfDay = 1;
    s.ZezavAmbientColor0 = 0xFFFFFFFF;
    // The two presets differ in both colour and turn, so reading a field from the wrong one shows:
    // preset 0 would give x = 0 and strength 1 instead of -1 and 0.252.
    s.ZezavAmbientColor1 = 0xFF808080;
    s.ZezavShadowAngles0[0] = 0;
    s.ZezavShadowAngles0[1] = 0;
    s.ZezavShadowAngles1[0] = float(M_PI / 2);
    s.ZezavShadowAngles1[1] = 0;
    RenderContext c(0, size);
    c.SetPresetPlanLight(s);
    EXPECT_NEAR(PlanLightDirection(c).x, -1, 1e-4);
    EXPECT_NEAR(c.ConstantAt(592), 128.0f / 255.0f, 1e-6);
    EXPECT_NEAR(c.ConstantAt(460), 0.252f, 1e-3);
}

// The same lighting record goes to both kinds of context. The plan one takes its angles from the
// design's preset, the perspective one keeps the record's 0.5 and 0.25.
TEST(PhotoPlanLight, PlanContextsTakeThePresetPerspectiveKeepsItsSun)
{
    const int32_t size[2] = {64, 64};
    LightingRecord lighting{};
    lighting.sunElevation = 0.5f;
    lighting.sunAzimuth = 0.25f;
    // The design's defaults: preset 0, white, so the plan sun keeps full strength.
    RenderContext plan(0, size);
    plan.SetLighting(lighting);
    EXPECT_FLOAT_EQ(plan.ConstantAt(460), 1.0f);
    // The expected tilt is read from the design settings themselves, so this line doesn't depend
    // on the default's value.
    EXPECT_FLOAT_EQ(plan.ConstantAt(412), DesignSettings().ZezavShadowAngles0[1]);

    RenderContext perspective(2, size);
    perspective.SetLighting(lighting);
    EXPECT_FLOAT_EQ(perspective.ConstantAt(412), 0.5f);
    EXPECT_FLOAT_EQ(perspective.ConstantAt(428), 0.25f);
    EXPECT_FLOAT_EQ(perspective.ConstantAt(460), 1.0f);
}

// A sample offset is multiplied by 1.5, and in the plan kinds 0 and 1 also by unitsPerPixel: 0.5 *
// 1.5 * 0.5 = 0.375 and -0.25 * 1.5 * 2 = -0.75. In perspective unitsPerPixel plays no part, so
// 0.5 gives 0.75.
TEST(PhotoAccumulation, SamplesMoveTheViewByPixelWorldWidths)
{
    const int32_t size[2] = {1920, 1080};
    struct Case
    {
        const char* name;
        int viewKind;
        float unitsPerPixel, x, y;
        float moveX, moveY;
    } cases[] = {
        {"first sample keeps the view", 0, 0.5f, 0, 0, 0, 0},
        {"plan, half a unit a pixel", 0, 0.5f, 0.5f, 0, 0.375f, 0},
        {"plan, vertical", 1, 2.0f, 0, -0.25f, 0, -0.75f},
        {"perspective in world units", 2, 0.5f, 0.5f, 0, 0.75f, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RenderContext c(k.viewKind, size);
        c.unitsPerPixel = k.unitsPerPixel;
        c.view = kIdentityMatrix;
        Mat4Translate(c.view, 10, 20, 30);
        // The camera's world matrix is the inverse of its view, so the view's translation of 10
        // stands there as -10.
        c.cameraWorld = c.view;
        Mat4Invert(c.cameraWorld);
        c.projection = kIdentityMatrix;
        // Two entries that differ from the identity make the comparison at the end show that this
        // projection was copied, not a default one.
        c.projection[0] = 1.25f;
        c.projection[11] = 1;
        // A start value that no case expects: the zeros of the first case pass only if the
        // function really writes them.
        float jitter[2] = {-9, -9};
        Camera camera;
        Mat4 projection;
        AccumulationSampleCamera(c, k.x, k.y, jitter, camera, projection);
        EXPECT_FLOAT_EQ(jitter[0], k.moveX);
        EXPECT_FLOAT_EQ(jitter[1], k.moveY);
        EXPECT_NEAR(camera.view[12], 10 + k.moveX, 1e-5);
        EXPECT_NEAR(camera.view[13], 20 + k.moveY, 1e-5);
        EXPECT_FLOAT_EQ(camera.view[14], 30);
        // The inverse has to follow the moved view. With a move of 0.375 the view's x is 10.375
        // and the world's x is -10.375.
        EXPECT_NEAR(camera.world[12], -10 - k.moveX, 1e-5);
        // The shift goes into the view alone; the projection must come through bit for bit.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(projection[i], c.projection[i]) << i;
    }
}

TEST(PhotoHelpTopics, ToolsAndPanelsAnswerThePhotoHelpFile)
{
    // (the 3D program's topic, the photo program's)
    const int cases[][2] = {
        {563, 230}, {564, 231}, {566, 233}, {618, 256}, {619, 257}, {644, 276}, {645, 277}, // tools
        {621, 0},   {620, 0},   {567, 0},   {646, 0},   {647, 0},                           // mirror .. fillet
        {661, 223}, {689, 235}, {692, 236}, {671, 237}, {672, 238}, {687, 239}, {688, 240},
        {679, 241}, {680, 242}, {675, 243}, {676, 244}, {605, 245}, {606, 246}, {681, 247},
        {682, 248}, {731, 251}, {732, 252}, {624, 260},
        {702, 0},   {771, 0},   {677, 0}, // ramp, road, hedge: not offered here
    };
    // A result of 0 means the photo program has no topic for that tool or panel.
    for (const auto& c : cases)
        EXPECT_EQ(EditionHelpTopic(c[0]), c[1]) << c[0];
}

// The argument is the number of objects: none or one gives topic 575, while 2 and 40 give no
// topic.
TEST(PhotoHelpTopics, WithoutToolOrPanelOneObjectAtMostGetsTheOverview)
{
    EXPECT_EQ(GeneralHelpTopic(0), 575);
    EXPECT_EQ(GeneralHelpTopic(1), 575);
    EXPECT_EQ(GeneralHelpTopic(2), 0);
    EXPECT_EQ(GeneralHelpTopic(40), 0);
}

// Loads the program's string table once for the suite, because the labels and tooltips below are
// compared as finished text.
class PhotoTables : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StringTable::LoadProgram("zezavplan")); }
};

TEST_F(PhotoTables, ShowHideListsTheTenPhotoObjectsWithoutHeadings)
{
    const std::vector<ShowHideEntry> table = ShowHideDlg::BuildTable();
    const std::pair<int, const wchar_t*> expected[] = {
        {ClassIds::ZezavPlant, L"Plants"},   {ClassIds::ZezavLight, L"Lights"},
        {ClassIds::ZezavRegion, L"Regions"}, {ClassIds::ZezavPicture, L"Pictures"},
        {ClassIds::ZezavAccessory, L"Accessories"}, {ClassIds::ZezavEdging, L"Edging"},
        {ClassIds::ZezavRetWall, L"Retaining Walls"}, {ClassIds::ZezavMask, L"Masks"},
        {ClassIds::ZezavText, L"Text"},      {ClassIds::ZezavDesign, L"3D Designs"},
    };
    // The size is asserted first because the loop uses the table's index on the expected rows. The
    // order is part of the check.
    ASSERT_EQ(table.size(), std::size(expected));
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].classId, expected[i].first) << i;
        EXPECT_EQ(table[i].label, expected[i].second) << i;
    }
}

TEST_F(PhotoTables, TooltipsAreThePhotoProgramsRows)
{
    EXPECT_EQ(TooltipTable().size(), 35u);
    struct Case
    {
        int key;
        const wchar_t* title;
        const wchar_t* body;
        int topic;
    } cases[] = {
        {1716, L"View Height (+ and - keys)", L"Adjust the view height.", 0},
        {8606, L"3D Design Wizard", L"Import a 3D design using the wizard.\nCreate a 3D design and place it over your photo.", 0},
        {10169, L"Edit Plant Names", L"Edit this plant's common and botanical names.", 236},
        {1999, L"Night", L"Toggle between day and night.", 287},
        {57644, L"Redo (Ctrl+Shift+Z)", L"Redo your last undone action or selection.", 266},
    };
    for (const Case& c : cases) {
        const TooltipEntry* entry = FindTooltip(c.key);
        // The assertion stops the test on a missing row, before the pointer is read.
        ASSERT_NE(entry, nullptr) << c.key;
        EXPECT_EQ(entry->title, c.title) << c.key;
        EXPECT_EQ(entry->body, c.body) << c.key;
        EXPECT_EQ(entry->helpTopic, c.topic) << c.key;
    }
    // The 3D program's rows of commands the photo program lacks are not there.
    EXPECT_EQ(FindTooltip(10171), nullptr);
    EXPECT_EQ(FindTooltip(1714), nullptr);
}

// Even a text with both flags set, "1,1", gives two false values, as does an empty one.
TEST(PhotoCurveRow, TheRowOffersOnlyInsertingAndDeleting)
{
    for (const wchar_t* text : {L"1,1", L"1", L"0,1", L""})
        EXPECT_EQ(UICurveCmds::ParseFlags(text), std::make_pair(false, false));
}

TEST(PhotoMoveTool, TheHandleListHasNoHeightArrowAndADragEndZeroesTheOffset)
{
    MoveTool tool;
    tool.selectionRect = {100, 100, 300, 200};
    // All permissions are on, the vertical axis included, so the missing height arrow can't be put
    // down to a flag that was off.
    tool.elevationSupported = tool.planAxesAllowed = tool.verticalAxisAllowed = true;
    tool.scaleHandleAllowed = tool.rotateHandleAllowed = true;
    std::vector<int> handles;
    tool.GetHandleList(handles);
    // The plan arrows stay listed, the pick and the drawing pass over them; the height arrow the
    // 3D program adds in the perspective view never is.
    EXPECT_EQ(handles, (std::vector<int>{kAxisX, kAxisZ, kRotateHandle, kScaleHandle}));

    tool.offset = {12, 3, -4};
    tool.EndTransform();
    EXPECT_FLOAT_EQ(tool.offset.x, 0);
    EXPECT_FLOAT_EQ(tool.offset.y, 0);
    EXPECT_FLOAT_EQ(tool.offset.z, 0);
}
