// Sprinkler heads and lines: their class defaults, rows and keys, the spray area a head builds
// from its sweep and radius, its pick, scaling and walkthrough, and a line's length and
// material-list item.
#include "animation/Effect.h"
#include "animation/EffectLibrary.h"
#include "animation/ParticleEmitter.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "document/tests/DataFolders.h"
#include "document/tests/DesignFixture.h"
#include "lights/SprinklerHead.h"
#include "lights/SprinklerHeadPropDlg.h"
#include "lights/SprinklerLine.h"
#include "lights/SprinklerLinePropDlg.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "core/CurvePoints.h"
#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "objects/ObjectTable.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps order and repeats, so that comparing with a written list checks the rows, their order and
// their number together.
std::vector<int> RowIds(const PropList& rows)
{
    std::vector<int> ids;
    for (const Prop& row : rows)
        ids.push_back(row.id);
    return ids;
}

// The keys of a saved text from the first one named on.
std::vector<std::wstring> KeysFrom(const std::wstring& text, const std::wstring& first)
{
    std::vector<std::wstring> keys;
    size_t at = 0;
    bool on = false;
    while (at < text.size()) {
        size_t end = text.find(L'\n', at);
        // The last line may end without a line break; it then runs to the end of the text, and at
        // moves past the end and stops the loop.
        if (end == std::wstring::npos)
            end = text.size();
        const std::wstring line = text.substr(at, end - at);
        const size_t eq = line.find(L'=');
        // Lines without an equals sign are skipped. From the first match the flag stays on, so all
        // later keys are collected, repeated ones included.
        if (eq != std::wstring::npos) {
            const std::wstring key = line.substr(0, eq);
            on = on || key == first;
            if (on)
                keys.push_back(key);
        }
        at = end + 1;
    }
    return keys;
}

// Gives each test a design with a scene, a data folder with the sprinkler model and a store for
// the heads it makes. The heads belong to the fixture and not to the scene, so TearDown has to
// take them out of the scene before it destroys them.
class SprinklerTest : public DesignFixture
{
protected:
    // The head's model of the program's data, in a program folder of the test's own.
    void SetUp() override
    {
        DesignFixture::SetUp();
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        data.WriteProgramFile("data/sprinkler/sprinkler head.bfm",
                              DataFolders::ReadFile(std::string(source) + "/data/sprinkler/sprinkler head.bfm"));
    }
    void TearDown() override
    {
        // The scene is given plain pointers to these heads, so those still in its list leave it
        // first. This runs before the base TearDown, while the scene is still there to remove them
        // from.
        for (auto& h : heads)
            if (h->HasState(Object::StateInList))
                scene->RemoveObject(h.get());
        heads.clear();
        DesignFixture::TearDown();
    }
    SprinklerHead* NewHead(float angle, float radius, Vec3 at = {0, 0, 0})
    {
        heads.push_back(std::make_unique<SprinklerHead>());
        SprinklerHead* h = heads.back().get();
        // The defaults come first, as they would overwrite the angle and radius set below. Rebuild
        // comes last, because it builds the model and the area from those values. The head is not
        // added to the scene here.
        h->ApplyDefaults(at);
        h->angle = angle;
        h->radius = radius;
        h->Rebuild();
        return h;
    }
    DataFolders data;
    // Held through pointers, so that a head returned earlier stays at its address when the vector
    // grows.
    std::vector<std::unique_ptr<SprinklerHead>> heads;
};

} // namespace

TEST(SprinklerHeadRows, DefaultTablePlacedRowsAndTheirTexts)
{
    SprinklerHead::InitClassDefaults();
    const PropList& d = SprinklerHead::DefaultProps();
    // The class table has no rows 14 and 32; the rows of a placed head further down add them. Row
    // 32 is the product, which thus belongs to the single head.
    EXPECT_EQ(RowIds(d), (std::vector<int>{26, 12, 28, 29, 16, 31, 33, 27}));
    EXPECT_EQ(d.ValueOf(26), L"Add Sprinkler Head");
    EXPECT_EQ(d.ValueOf(28), L"360.000000");
    EXPECT_EQ(d.ValueOf(29), L"120.000000");
    EXPECT_EQ(d.ValueOf(16), L"0.000000");
    EXPECT_EQ(d.ValueOf(31), L"50.000000");
    EXPECT_EQ(d.ValueOf(33), L"1,1.0000,0,C4282400832");
    EXPECT_EQ(d.ValueOf(27), L"1");

    SprinklerHead head;
    PropList rows;
    head.GetProps(rows);
    EXPECT_EQ(RowIds(rows), (std::vector<int>{26, 12, 14, 28, 29, 16, 31, 32, 33, 27}));
    EXPECT_EQ(rows.ValueOf(26), L"Sprinkler Head");

    // Values are stored as typed; the product never marks the head.
    const struct { int id; const wchar_t* text; const wchar_t* back; } cases[] = {
        {28, L"1e9", L"1000000000.000000"}, {29, L"96", L"96.000000"}, {31, L"0", L"0.000000"},
        {27, L"0", L"0"}, {33, L"1,3.0000,0,C4278190335", L"1,3.0000,0,C4278190335"},
    };
    for (const auto& c : cases) {
        // Cleared before each row, so that a mark left by the row before cannot pass for this
        // one's.
        head.ClearChangeMask();
        head.SetProperty(c.id, c.text);
        EXPECT_NE(head.GetChangeMask(), 0u) << c.id;
        std::wstring value;
        head.GetProperty(c.id, value);
        EXPECT_EQ(value, c.back) << c.id;
    }
    head.ClearChangeMask();
    // The product is trimmed at both ends and keeps its inner space. It does not shape the head,
    // and so leaves the change mask at zero.
    head.SetProperty(32, L"  Rotor 5004 ");
    EXPECT_EQ(head.product, L"Rotor 5004");
    EXPECT_EQ(head.GetChangeMask(), 0u);
    // The sweep builds within its range whatever is stored.
    EXPECT_EQ(head.BuildAngle(), 360.0f);
    head.angle = -5;
    EXPECT_EQ(head.BuildAngle(), 10.0f);
    head.radius = NAN;
    EXPECT_EQ(head.BuildRadius(), 120.0f);
    head.radius = 1e9f;
    EXPECT_EQ(head.BuildRadius(), 2400.0f);

    // The same dialog serves a placed head and the class defaults; InitForDefaults is what changes
    // the help page from 851 to 850.
    SprinklerHeadPropDlg placed;
    EXPECT_EQ(placed.GetHelpTopic(), 851);
    SprinklerHeadPropDlg defaults;
    defaults.InitForDefaults(&SprinklerHead::DefaultProps(), SprinklerHead::kClassId);
    EXPECT_EQ(defaults.GetHelpTopic(), 850);

    // The area colour: a negative component is no colour at all, one above 1 saturates, one that
    // does not parse keeps the built-in one.
    float rgb[3];
    SprinklerHead::ParseAreaColor(L"-0.5,2,x", rgb);
    EXPECT_EQ(rgb[0], 0.0f);
    EXPECT_EQ(rgb[1], 1.0f);
    EXPECT_FLOAT_EQ(rgb[2], 0.9569f);
    SprinklerHead::AreaColor(rgb);
    EXPECT_EQ(int(rgb[0] * 255), 149);
    EXPECT_EQ(int(rgb[1] * 255), 204);
    EXPECT_EQ(int(rgb[2] * 255), 244);
}

TEST_F(SprinklerTest, KeysAfterTheAccessorysAndOlderDesigns)
{
    SprinklerHead* head = NewHead(90, 96, {10, 0, 20});
    head->product = L"Spray 12";
    PersistStream out;
    head->Save(out);
    const std::wstring text = out.Text();
    EXPECT_NE(text.find(L"Version=103"), std::wstring::npos);
    // The accessory writes its own "Version" key before the head's, so the text is cut at the
    // head's block first. Otherwise KeysFrom would start at the accessory's keys.
    const size_t own = text.find(L"Version=200");
    ASSERT_NE(own, std::wstring::npos);
    EXPECT_EQ(KeysFrom(text.substr(own), L"Version"),
              (std::vector<std::wstring>{L"Version", L"Angle", L"Radius", L"OnDuringRoamview", L"LineStyle", L"Transp",
                                         L"Product"}));
    PersistStream in(text);
    SprinklerHead loaded;
    loaded.Load(in);
    EXPECT_EQ(loaded.angle, 90.0f);
    EXPECT_EQ(loaded.radius, 96.0f);
    EXPECT_EQ(loaded.product, L"Spray 12");
    EXPECT_EQ(loaded.lineStyle.Format(), L"1,1.0000,0,C4282400832");

    PersistStream old(L"Version=103\nVersion=200\nAngle=180\n");
    SprinklerHead older;
    // Set away from 50 to tell two rules apart: a missing Transp key sets 50 whatever the object
    // held, while a missing Radius key leaves the object's value alone.
    older.transp = 10;
    older.Load(old);
    EXPECT_EQ(older.transp, 50.0f);
    EXPECT_EQ(older.angle, 180.0f);
    EXPECT_EQ(older.radius, 120.0f); // missing: kept
}

TEST_F(SprinklerTest, TheSprayAreaOfTheSweep)
{
    struct Case { float angle; size_t controls; bool centre; };
    // A full circle has nine control points, eight spans of 45 degrees with the last point back on
    // the first. The sweeps of 10, 90 and 100 degrees each have three points, or two spans.
    const Case cases[] = {{360, 9, false}, {10, 3, true}, {90, 3, true}, {100, 3, true}};
    for (const Case& c : cases) {
        std::vector<CurvePoint> points;
        MakeCirclePoints({0, 2, 0}, 120, 0, double(c.angle / 180.0f * kPi), points, 2147483647);
        EXPECT_EQ(points.size(), c.controls) << c.angle;
        SprinklerHead* head = NewHead(c.angle, 120);
        ASSERT_GE(head->area.points.size(), 3u);
        EXPECT_TRUE(head->area.closed);
        const Vec3 first = head->area.points.front(), last = head->area.points.back();
        const float firstDistance = std::hypot(first.x, first.z), lastDistance = std::hypot(last.x, last.z);
        // A partial sweep is a slice: its outline starts and ends at the head. A full circle has
        // no corner at the centre, so all its points lie on the rim, with half an inch allowed for
        // the pieces between the control points.
        if (c.centre) {
            EXPECT_NEAR(firstDistance, 0.0f, 1e-3f) << c.angle;
            EXPECT_NEAR(lastDistance, 0.0f, 1e-3f) << c.angle;
        } else {
            EXPECT_NEAR(firstDistance, 120.0f, 0.01f);
            for (const Vec3& p : head->area.points)
                EXPECT_NEAR(std::hypot(p.x, p.z), 120.0f, 0.5f);
        }
        // The area's plan reach is the radius.
        float reach = 0;
        for (const Vec3& p : head->area.points)
            reach = std::max(reach, std::hypot(p.x, p.z));
        EXPECT_NEAR(reach, 120.0f, 0.5f) << c.angle;
    }
    // 90 degrees: two spans of 45; 100: two of 50.
    std::vector<CurvePoint> quarter, hundred;
    MakeCirclePoints({0, 2, 0}, 120, 0, double(90 / 180.0f * kPi), quarter, 2147483647);
    MakeCirclePoints({0, 2, 0}, 120, 0, double(100 / 180.0f * kPi), hundred, 2147483647);
    // The angle about the vertical axis, from +z towards +x, in degrees. The difference of two
    // neighbouring points is the span between them.
    auto angleOf = [](const CurvePoint& p) { return std::atan2(p.position.x, p.position.z) * 57.29578f; };
    EXPECT_NEAR(angleOf(quarter[1]) - angleOf(quarter[0]), 45.0f, 0.01f);
    EXPECT_NEAR(angleOf(hundred[1]) - angleOf(hundred[0]), 50.0f, 0.01f);
}

TEST_F(SprinklerTest, AreaPartColourTransparencyAndBounds)
{
    struct Case { float transp; bool part; int alpha; };
    // The alpha is cut to a whole step of 255: 50 percent would be 127.5 and gives 127, which the
    // tolerance of 0.01 can tell apart. At 99 no area part is made at all, hence the skip below.
    const Case cases[] = {{0, true, 255}, {50, true, 127}, {99, false, 0}};
    for (const Case& c : cases) {
        heads.push_back(std::make_unique<SprinklerHead>());
        SprinklerHead* head = heads.back().get();
        head->ApplyDefaults({0, 0, 0});
        head->transp = c.transp;
        head->Rebuild();
        ASSERT_NE(head->GetModel(), nullptr);
        EXPECT_EQ(head->areaPart != nullptr, c.part) << c.transp;
        if (!head->areaPart)
            continue;
        std::vector<ModelMesh*> meshes;
        head->areaPart->CollectMeshes(meshes, false, 0);
        ASSERT_EQ(meshes.size(), 1u);
        const float* colour = meshes[0]->material.GetColor();
        EXPECT_NEAR(colour[0] * 255, 149, 0.01f);
        EXPECT_NEAR(colour[1] * 255, 204, 0.01f);
        EXPECT_NEAR(colour[2] * 255, 244, 0.01f);
        EXPECT_NEAR(colour[3] * 255, c.alpha, 0.01f);
        EXPECT_EQ(head->areaPart->sortDepth, 9999997.0f);
    }
    // Off the origin, so that the bounds have to follow the head: x starts at 50 - 96 = -46 and z
    // ends at -20 + 96 = 76. The area reaches far beyond the model and sets the plan size.
    SprinklerHead* head = NewHead(360, 96, {50, 0, -20});
    EXPECT_NEAR(head->GetBounds3D().minX, 50 - 96, 1e-3f);
    EXPECT_NEAR(head->GetBounds3D().maxZ, -20 + 96, 1e-3f);
    EXPECT_NEAR(head->GetBounds3D().maxY - head->GetBounds3D().minY, 2, 1e-3f);
}

// The options file names the area's colour; a component out of 0..1 is held to it.
class AreaColourOptions : public FakeDesignHost
{
public:
    // Answers the area colour with a fixed text and gives other keys back their default. It also
    // remembers the key last asked for, copied into a string because the view may not outlive the
    // call.
    std::wstring OptionString(std::string_view key, std::wstring_view defaultValue) override
    {
        asked = std::string(key);
        return key == "SprinklerAreaColor" ? L"0.2,0.4,-3" : std::wstring(defaultValue);
    }
    std::string asked;
};

TEST_F(SprinklerTest, TheAreaTakesItsColourFromTheOptionsFile)
{
    AreaColourOptions options;
    // Declared after the options, so it is destroyed before them and the host in use never points
    // at an object that is gone.
    ScopedHost<DesignHost> guard{options};
    SprinklerHead* head = NewHead(360, 96);
    EXPECT_EQ(options.asked, "SprinklerAreaColor");
    ASSERT_NE(head->areaPart, nullptr);
    std::vector<ModelMesh*> meshes;
    head->areaPart->CollectMeshes(meshes, false, 0);
    ASSERT_EQ(meshes.size(), 1u);
    const float* colour = meshes[0]->material.GetColor();
    EXPECT_NEAR(colour[0], 0.2f, 1e-5f);
    EXPECT_NEAR(colour[1], 0.4f, 1e-5f);
    // The option's -3 is held to 0, just as ParseAreaColor does with a negative component.
    EXPECT_EQ(colour[2], 0.0f);
}

TEST_F(SprinklerTest, ScalingAndPickingTheArea)
{
    SprinklerHead* head = NewHead(360, 120);
    // The scale of a head is its radius. A change of 1 adds the base once more, so 120 becomes
    // 240; from 2000 it would be 4000, which is held to 2400.
    const Vec3 base = head->GetScale();
    EXPECT_EQ(base.x, 120.0f);
    head->Scale(kIdentityMatrix, {0, 0, 0}, {0, 0, 0}, base, {1, 0, 0});
    EXPECT_EQ(head->radius, 240.0f);
    head->radius = 2000;
    head->Scale(kIdentityMatrix, {0, 0, 0}, {0, 0, 0}, head->GetScale(), {1, 0, 0});
    EXPECT_EQ(head->radius, 2400.0f);

    // A ray down onto the area 60 inches from the head, far off its model.
    head->radius = 120;
    // Setting the radius alone leaves the old area in place; the rebuild makes the one the rays
    // are tested against.
    head->Rebuild();
    PickQuery query{};
    PickQuery::Init(query, {60, 500, 0}, {60, -500, 0}, 0);
    head->IntersectRay(query);
    EXPECT_EQ(query.HitObject, head);
    // A hit on the area reports the head itself with item -1 and a normal straight up. The second
    // ray, at 130, passes outside the radius of 120 and finds nothing.
    EXPECT_EQ(query.HitItem, -1);
    EXPECT_EQ(query.HitNormal.y, 1.0f);
    PickQuery outside{};
    PickQuery::Init(outside, {130, 500, 0}, {130, -500, 0}, 0);
    head->IntersectRay(outside);
    EXPECT_EQ(outside.HitObject, nullptr);
}

TEST_F(SprinklerTest, WalkthroughSpraysSoundsOnceAndPutsTheAreaBack)
{
    // The walkthrough makes its effects from definitions in the scene's library, so the spray and
    // the sound are entered before any head starts.
    scene->GetEffectLibrary().AddDefinition(L"sprn", L"Particle");
    scene->GetEffectLibrary().AddDefinition(L"sound_waterfall_slow", L"Sound");
    struct Case { float angle; size_t sprays; };
    const Case cases[] = {{360, 9}, {90, 3}, {20, 1}};
    for (const Case& c : cases) {
        // The heads stand 1000 inches apart, well beyond the 240 inches within which one head's
        // sound silences another's.
        SprinklerHead* head = NewHead(c.angle, 150, {float(heads.size()) * 1000, 0, 0});
        // Counted before the head joins the scene, so that the check after the rebuild shows it
        // added no effect.
        const size_t none = scene->GetEffectList().size();
        scene->AddObject(head);
        // Rebuilt in the design, the head sprays nothing until the walkthrough starts.
        head->Rebuild();
        EXPECT_EQ(scene->GetEffectList().size(), none);
        ASSERT_NE(head->nozzlePart, nullptr);
        ASSERT_NE(head->areaPart, nullptr);
        EXPECT_FALSE(head->nozzlePart->IsVisible());
        Object& object = *head;
        object.StartWalkthrough();
        size_t sprays = 0;
        // The list holds handles of sprays and of the sound alike. Each is resolved to its object,
        // and the cast picks out the particle emitters, so the sound does not enter the count.
        for (const ObjectHandle& h : head->walkthroughEffects)
            if (auto* emitter = dynamic_cast<ParticleEmitter*>(ObjectTable::ResolveHandle(h)); emitter) {
                ++sprays;
                EXPECT_TRUE(emitter->maxSize >= 0);
            }
        EXPECT_EQ(sprays, c.sprays) << c.angle;
        // Starting swaps the two parts: the nozzle appears and the flat area goes. Stopping has to
        // undo both and empty the list of effects, so that the design looks as it did before.
        EXPECT_TRUE(head->nozzlePart->IsVisible());
        EXPECT_FALSE(head->areaPart->IsVisible());
        object.StopWalkthrough();
        EXPECT_TRUE(head->walkthroughEffects.empty());
        EXPECT_FALSE(head->nozzlePart->IsVisible());
        EXPECT_TRUE(head->areaPart->IsVisible());
    }
    // A second head within 240 inches of the first's sound makes none of its own.
    SprinklerHead* a = NewHead(360, 120, {0, 0, 5000});
    SprinklerHead* b = NewHead(360, 120, {200, 0, 5000});
    scene->AddObject(a);
    scene->AddObject(b);
    const size_t before = scene->GetEffectList().size();
    static_cast<Object&>(*a).StartWalkthrough();
    const size_t afterFirst = scene->GetEffectList().size();
    static_cast<Object&>(*b).StartWalkthrough();
    EXPECT_EQ(afterFirst - before, 10u); // nine sprays and a sound
    EXPECT_EQ(scene->GetEffectList().size() - afterFirst, 9u);
    static_cast<Object&>(*a).StopWalkthrough();
    static_cast<Object&>(*b).StopWalkthrough();
    // After both have stopped the list is back to its old length, so the sprays and the sound were
    // removed from the scene and not merely forgotten by the heads.
    EXPECT_EQ(scene->GetEffectList().size(), before);
}

TEST(SprinklerLineObject, DefaultsKeysLengthAndMaterialList)
{
    // Collects the rows that objects add to the material list. The guard makes it the current host
    // for the length of the test.
    MaterialRowsDesignHost design;
    ScopedHost<DesignHost> guard{design};
    SprinklerLine::InitClassDefaults();
    const PropList& d = SprinklerLine::DefaultProps();
    EXPECT_EQ(RowIds(d), (std::vector<int>{11, 12, 15, 16, 17, 18}));
    EXPECT_EQ(d.ValueOf(11), L"Add Sprinkler Line");
    EXPECT_EQ(d.ValueOf(15), L"1,2.0000,1,C4290141193");
    EXPECT_EQ(d.ValueOf(18), L"0");

    SprinklerLine a;
    // An L of two straight pieces, 100 + 50 = 150. It is left open; closing it would add the way
    // back to the start. The length is worked out by Rebuild, so it is read after that call.
    a.InitNew({{0, 0, 0}, {100, 0, 0}, {100, 0, 50}}, std::vector<int>(3, CurvePoint::Line));
    a.Rebuild();
    EXPECT_FALSE(a.IsClosed());
    EXPECT_NEAR(a.length, 150.0f, 0.01f);
    EXPECT_EQ(a.lineStyle.Format(), L"1,2.0000,1,C4290141193");
    a.product = L"PVC 1/2";

    // Saved and loaded alike; a design without a line style gives the thin black one.
    PersistStream out;
    a.Save(out);
    EXPECT_EQ(KeysFrom(out.Text(), L"Version").front(), L"Version");
    EXPECT_LT(out.Text().find(L"LineStyle="), out.Text().find(L"Product="));
    PersistStream in(out.Text());
    SprinklerLine b;
    b.Load(in);
    b.Rebuild();
    EXPECT_EQ(b.product, L"PVC 1/2");
    EXPECT_NEAR(b.length, 150.0f, 0.01f);
    PersistStream bare(L"Version=100\n");
    SprinklerLine c;
    // The missing key replaces the class's blue style of width 2 and does not keep it, so a design
    // saved before line styles existed looks the way the design says.
    c.Load(bare);
    EXPECT_EQ(c.lineStyle.Format(), L"1,0.1000,1,C4278190080");
    // No curve at all: an empty line.
    c.Rebuild();
    EXPECT_EQ(c.length, 0.0f);

    a.AddMaterialListRows();
    b.AddMaterialListRows();
    ASSERT_EQ(design.rows.size(), 2u);
    for (const auto& row : design.rows) {
        EXPECT_EQ(row.category, 6069);
        EXPECT_EQ(row.item, 6104);
        EXPECT_EQ(row.kind, 1);
        EXPECT_EQ(row.description, L"PVC 1/2");
    }
    // The saved and reloaded line counts like the first, 150 + 150 = 300. The sum is checked, so
    // it does not matter which row came first.
    EXPECT_NEAR(design.rows[0].quantity + design.rows[1].quantity, 300.0f, 0.02f);

    // A spline's length runs along its bends, longer than the straight pieces.
    SprinklerLine bent;
    bent.InitNew({{0, 0, 0}, {100, 0, 100}, {200, 0, 0}}, std::vector<int>(3, CurvePoint::Spline));
    bent.Rebuild();
    // The two straight pieces come to 2 x 141.42 = 282.84; the curve runs through the same three
    // points and cannot be shorter. It is drawn as a finer polyline, hence more than the three
    // points given.
    EXPECT_GT(bent.length, 2 * std::hypot(100.0f, 100.0f) - 1.0f);
    EXPECT_GT(bent.shape.poly.points.size(), 3u);

    // A shape with holes: its first curve alone, opened.
    Shape holed;
    // A closed triangle with a second, closed curve inside it: two things a pipe cannot have, so
    // SetShapeFrom has to drop the one and open the other.
    holed.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, std::vector<int>(3, 0), true);
    auto* hole = new Curve;
    hole->SetLinePoints({{40, 0, 20}, {60, 0, 20}, {60, 0, 40}}, true);
    hole->RenumberIds(2000);
    holed.curves.push_back(hole);
    SprinklerLine taken;
    taken.SetShapeFrom(holed, 0, &d);
    EXPECT_EQ(taken.shape.curves.size(), 1u);
    EXPECT_FALSE(taken.IsClosed());
    taken.Rebuild();
    // The outer curve opened where it started, so the pipe still runs round it once
    // (100 + 100 + 141.42), and nothing of the hole (20 + 20 + 28.28 more).
    EXPECT_NEAR(taken.length, 200.0f + 100.0f * std::sqrt(2.0f), 0.01f);

    int nameId = 0;
    // The line returns no text of its own and gives the number of its name in the argument, which
    // starts at 0 so that a value never written would fail.
    EXPECT_TRUE(a.GetDisplayName(nameId).empty());
    EXPECT_EQ(nameId, 6479);
}

TEST(SprinklerHeadRows, OneMaterialListItemEachAndTheLinesHelpPages)
{
    MaterialRowsDesignHost design;
    ScopedHost<DesignHost> guard{design};
    SprinklerHead head;
    head.product = L"Rotor";
    head.AddMaterialListRows();
    // A head counts as one piece: quantity 1 and kind 0, where a line gives its length with kind
    // 1. Both share category 6069 and differ in the item, 6103 for the head and 6104 for the line.
    ASSERT_EQ(design.rows.size(), 1u);
    EXPECT_EQ(design.rows[0].category, 6069);
    EXPECT_EQ(design.rows[0].item, 6103);
    EXPECT_EQ(design.rows[0].description, L"Rotor");
    EXPECT_EQ(design.rows[0].quantity, 1.0f);
    EXPECT_EQ(design.rows[0].kind, 0);

    SprinklerLinePropDlg placed;
    EXPECT_EQ(placed.GetHelpTopic(), 849);
    // The class table is filled before the dialog is given a pointer to it. As with the heads,
    // InitForDefaults changes the help page, here from 849 to 848.
    SprinklerLine::InitClassDefaults();
    SprinklerLinePropDlg defaults;
    defaults.InitForDefaults(&SprinklerLine::DefaultProps(), SprinklerLine::kClassId, -1, -1, SprinklerLine::kToggleRow,
                             SprinklerLine::kCurveTypeRow, -1);
    EXPECT_EQ(defaults.GetHelpTopic(), 848);
}
