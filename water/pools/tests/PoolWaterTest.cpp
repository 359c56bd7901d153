// Stand-alone pool water and pool accessories: their class tables, keys, plan fill colour, moves
// and the values a build takes of what a file holds.
#include "document/PersistStream.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "water/features/Water.h"
#include "water/pools/PoolAccessory.h"
#include "water/pools/PoolWater.h"
#include "core/tests/TempFolder.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/tests/FakeRenderHost.h"
#include "water/features/WaterPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Finds a key only at the start of a line, so "Color" does not match inside "WaterColor=". The
// index returned is that of the line break before the key, and a key that opens the text is not
// found.
size_t WaterKeyAt(const std::wstring& text, const wchar_t* key, size_t from = 0)
{
    return text.find(std::wstring(L"\n") + key + L"=", from);
}

// A square of 240 in a side whose x range, 600 to 840, is the stretch over which the sloping
// ground below rises.
const std::vector<Vec3> kWaterSquare{{600, 0, 600}, {840, 0, 600}, {840, 0, 840}, {600, 0, 840}};

// Ground that rises from 10 at x 600 to 14 at x 840.
struct PoolWaterSlopeHost : FakeDesignHost
{
    bool SurfaceIsLevel(int) override { return false; }
    bool SurfaceHeight(float x, float, int, float& y) override
    {
        // Halfway, at x 720, this gives 12; outside the stretch the clamp keeps the height at 10
        // or 14.
        y = 10.0f + 4.0f * std::clamp((x - 600.0f) / 240.0f, 0.0f, 1.0f);
        return true;
    }
    // Goes through SurfaceHeight so that both questions about the ground get the same answer.
    float GroundHeight(float x, float z) override
    {
        float y = 0;
        SurfaceHeight(x, z, 0, y);
        return y;
    }
};

} // namespace

TEST(PoolWaterTable, ClassDefaults)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    // The table is filled before DefaultProps is read; the rows looked up below are dereferenced
    // without a null check.
    PoolWater::InitDefaultProps();
    const PropList& t = PoolWater::DefaultProps();
    EXPECT_NE(t.Find(11)->value.find(L"Add Pool Water"), std::wstring::npos);
    EXPECT_FLOAT_EQ(std::wcstof(t.ValueOf(13).c_str(), nullptr), 3.0f);
    // The number is 0xFFFFFFFF, the all-ones colour that PlanFillColour answers with its standard
    // fill.
    EXPECT_EQ(t.ValueOf(14), L"4294967295");
    // The row holds a list index, not the effect. The list starts at "Calm", which is effect 1, so
    // index 1 means effect 2, the one a new pool water gets from the tool.
    EXPECT_EQ(t.ValueOf(15), L"1");
    EXPECT_EQ(t.ValueOf(16), L"0");
    EXPECT_EQ(t.ValueOf(19), L"0");
    // The list offers the effects from "Calm" on.
    EXPECT_EQ(t.Find(15)->params.find(L"No water"), std::wstring::npos);
    EXPECT_NE(t.Find(15)->params.find(L"Calm"), std::wstring::npos);
}

TEST(PoolWaterKeys, KeysInOrderSwappedColourAndMissing)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    PoolWater water;
    water.elevation = 24;
    water.waterColor = 0x00FF8040u;
    water.waterEffect = 4;
    water.addSteam = true;
    PersistStream out;
    water.Save(out);
    const std::wstring text = out.Text();
    EXPECT_NE(text.find(L"Version=100"), std::wstring::npos);
    // 0x00FF8040 with its outer colour bytes exchanged is 0x004080FF, which is 4227327 in decimal.
    EXPECT_NE(text.find(L"WaterColor=4227327"), std::wstring::npos) << "red and blue exchanged";
    size_t at = 0;
    for (const wchar_t* key : {L"Version", L"Elevation", L"WaterColor", L"WaterEffect", L"AddSteam"}) {
        // Each search starts where the last key was found, so the loop proves the order of the
        // keys as well as their presence.
        const size_t next = WaterKeyAt(text, key, at);
        ASSERT_NE(next, std::wstring::npos) << std::string(key, key + wcslen(key));
        at = next;
    }
    EXPECT_EQ(text.find(L"AdvRefl"), std::wstring::npos);
    PoolWater back;
    PersistStream in(text);
    back.Load(in);
    EXPECT_EQ(back.waterColor, 0x00FF8040u);
    EXPECT_EQ(back.waterEffect, 4);
    PersistStream again;
    // Comparing the second text with the first covers every key that is written, including those
    // not checked one by one.
    back.Save(again);
    EXPECT_EQ(again.Text(), text);

    // Missing: 0, 0, 0, false; "AdvRefl" read past; no effect shows as no choice, "Calm" stores 1.
    PoolWater bare;
    PersistStream old(std::wstring(L"AdvRefl=1\n"));
    bare.Load(old);
    EXPECT_FLOAT_EQ(bare.elevation, 0);
    EXPECT_EQ(bare.waterColor, 0u);
    EXPECT_EQ(bare.waterEffect, 0);
    EXPECT_FALSE(bare.addSteam);
    PropList rows;
    bare.GetProps(rows);
    // Effect 0 would be index -1 in a list that starts at effect 1, so the row shows no selection.
    EXPECT_EQ(rows.ValueOf(15), L"(NOSEL)");
    bare.SetProperty(15, L"0");
    EXPECT_EQ(bare.waterEffect, 1);
    // A stored effect past the list is kept, and builds no water.
    bare.waterEffect = 77;
    // The stored number and the one used for building are kept apart: an unknown effect counts as
    // 0 here without overwriting what the file held.
    EXPECT_EQ(bare.WaterEffectInUse(), 0);
    EXPECT_EQ(bare.waterEffect, 77);
}

TEST(PoolWaterKeys, PlanFillColour)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    PoolWater water;
    struct Case
    {
        uint32_t colour, fill;
    };
    // White gives the standard fill whether its top byte is FF or 00. For other colours the lower
    // three bytes are kept and the top byte becomes C8, so 0xFF102030 turns into 0xC8102030.
    for (const Case& c : {Case{0xFFFFFFFFu, 0xC8FFDC8Cu}, Case{0x00FFFFFFu, 0xC8FFDC8Cu},
                          Case{0xFF102030u, 0xC8102030u}}) {
        water.waterColor = c.colour;
        EXPECT_EQ(water.PlanFillColour(), c.fill) << std::hex << c.colour;
    }
}

TEST(PoolWaterKeys, SnappedVerticalMove)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    PoolWater water;
    const Mat4 m = water.GetTransform();
    water.Translate(m, {0, 0, 0}, {0, 4, 0}, true, true);
    // The first move leaves the elevation at exactly 0, so the result of the second comes from
    // that move alone: a drop of 4000 stops at -3600.
    EXPECT_FLOAT_EQ(water.elevation, 0.0f);
    water.Translate(m, {0, 0, 0}, {0, -4000, 0}, true, false);
    EXPECT_FLOAT_EQ(water.elevation, -3600.0f);
}

TEST(PoolWaterKeys, SurfaceHeights)
{
    PoolWaterSlopeHost design;
    ScopedHost<DesignHost> guard{design};
    PoolWater::InitDefaultProps();
    auto* water = new PoolWater();
    // The class defaults have to be set up before this call, since the new water's effect is
    // expected to match their row 15.
    water->InitFromTool(kWaterSquare, {0, 0, 0, 0});
    EXPECT_EQ(water->waterEffect, 2) << "a new pool water starts with small ripples";
    water->elevation = 24;
    water->Rebuild();
    // The ground under the square runs from 10 to 14, so measuring from its middle would give 36
    // and from its top 38. Only the lowest point gives 34.
    EXPECT_NEAR(water->waterElevation, 34.0f, 1e-3f) << "24 over the lowest ground, 10";
    water->AdvFlags |= PoolWater::kAbsoluteElevation;
    // The flag alone changes nothing in waterElevation; the height is worked out again by Rebuild.
    water->Rebuild();
    EXPECT_NEAR(water->waterElevation, 24.0f, 1e-3f) << "24 whatever the ground";
    EXPECT_FALSE(water->water.elements.empty());
    // Deleted by hand while the design host is still in place. The checks above are EXPECTs, which
    // do not leave the test early, so this line is reached.
    delete water;
}

TEST(PoolWaterKeys, NoOutlineGivesNoWater)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    PoolWater water;
    water.Rebuild();
    EXPECT_TRUE(water.water.elements.empty());
    // Without an outline the bounds have to be an empty box, not a box around the origin, which
    // would count as a place in the design.
    EXPECT_TRUE(Box3IsEmpty(water.bounds));
}

TEST(PoolAccessoryTable, ClassDefaultsAndKeys)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    PoolAccessory::InitDefaultProps();
    const PropList& t = PoolAccessory::DefaultProps();
    ASSERT_NE(t.Find(26), nullptr);
    EXPECT_NE(t.Find(26)->value.find(L"Add Pool Accessory"), std::wstring::npos);
    EXPECT_EQ(t.Find(15), nullptr) << "no Align to terrain";
    EXPECT_EQ(t.Find(11), nullptr);
    ASSERT_NE(t.Find(13), nullptr);
    EXPECT_EQ(t.Find(13)->value, L"data\\pool\\accessory\\Stairs1.bfm");
    EXPECT_EQ(t.Find(13)->int1, 94);
    EXPECT_EQ(t.Find(13)->int2, 0);

    PoolAccessory accessory;
    EXPECT_EQ(accessory.waterEffect, 3);
    EXPECT_FALSE(accessory.addSteam);
    PropList rows;
    accessory.GetProps(rows);
    // The water rows right after the elevation row.
    int elevationAt = -1, effectAt = -1, steamAt = -1, i = 0;
    // Looking rows up by id would not show where they stand, so the loop notes the position of
    // each of the three.
    for (const Prop& row : rows) {
        if (row.id == 16)
            elevationAt = i;
        if (row.id == 27)
            effectAt = i;
        if (row.id == 28)
            steamAt = i;
        ++i;
    }
    // Asserted first because a missing elevation row would leave -1, and water rows at positions 0
    // and 1 would then pass the two checks below.
    ASSERT_GE(elevationAt, 0);
    EXPECT_EQ(effectAt, elevationAt + 1);
    EXPECT_EQ(steamAt, elevationAt + 2);
    EXPECT_EQ(rows.Find(15), nullptr);

    // Here the row's index is the effect itself, so "0" stores 0. In PoolWater the same text
    // stores 1, because its list leaves out the "No water" entry.
    accessory.SetProperty(27, L"0");
    accessory.SetProperty(28, L"1");
    PersistStream out;
    accessory.Save(out);
    const std::wstring text = out.Text();
    // The version key opens the text with no line break before it, so it is looked for at position
    // 0 and not with WaterKeyAt.
    EXPECT_EQ(text.find(L"PAFileVersion=101"), 0u) << "before the accessory's keys";
    EXPECT_NE(WaterKeyAt(text, L"WaterEffect"), std::wstring::npos);
    PoolAccessory back;
    PersistStream in(text);
    back.Load(in);
    EXPECT_EQ(back.waterEffect, 0);
    EXPECT_TRUE(back.addSteam);
    // A file without the water keys keeps the new object's values.
    PoolAccessory old;
    PersistStream none(std::wstring(L"Elevation=0\nAdvRefl=1\n"));
    old.Load(none);
    // PoolWater differs here: its missing keys load as 0 and false, while an accessory keeps what
    // its constructor set.
    EXPECT_EQ(old.waterEffect, 3);
    EXPECT_FALSE(old.addSteam);
    EXPECT_FALSE(old.hasPoolPart);
}

namespace {

// A spa model: a basin of water in its "fx_pool" part, or the same basin under another name.
std::wstring PoolAccessorySpaModel(const TempFolder& folder, const wchar_t* partName, const char* file)
{
    Model model(L"spa");
    model.ResetParts();
    auto* basin = new Part(partName, &model);
    Mesh mesh;
    // A flat square facing up at height 20, from -30 to 30 both ways. The height and the width of
    // 60 are what the water test expects to find again.
    mesh.AddFanWithNormal({{-30, 20, -30}, {-30, 20, 30}, {30, 20, 30}, {30, 20, -30}}, {0, 1, 0}, kIdentityMatrix);
    std::vector<ModelMesh*> made;
    Material blue;
    blue.SetColor(0.2f, 0.4f, 0.9f, 1);
    // Finish turns the mesh into the model meshes collected in made, so it has to run before they
    // are given to the part.
    mesh.Finish(made, blue, true, true);
    basin->AddMeshes(made);
    model.Root()->AddChild(basin);
    const std::wstring path = (folder / file).wstring();
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this function
    // returns a string.
    EXPECT_TRUE(model.WriteFile(path, nullptr));
    return path;
}

} // namespace

TEST(PoolAccessoryWater, AnFxPoolPartHoldsWaterUnlessTheEffectIsNone)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    FakeRenderHost render;
    ScopedHost<RenderHost> renderGuard{render};
    TempFolder folder;
    // The two models differ only in the part name, so any difference in the water comes from that
    // name. The folder is declared before the accessories and outlives them.
    const std::wstring spa = PoolAccessorySpaModel(folder, L"fx_pool", "spa.bfm");
    const std::wstring plain = PoolAccessorySpaModel(folder, L"basin", "plain.bfm");
    const struct
    {
        const std::wstring* path;
        int effect;
        bool part;
        size_t elements;
    } cases[] = {{&spa, 3, true, 1}, {&spa, 0, true, 0}, {&plain, 3, false, 0}};
    for (const auto& c : cases) {
        PoolAccessory accessory;
        // The effect is set before Setup and Rebuild so that the water is built with it.
        accessory.waterEffect = c.effect;
        accessory.Setup(*c.path, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, false, false, true);
        accessory.Rebuild();
        // With effect 0 the part is still found and the flag stays true; only the list of water
        // elements is empty.
        EXPECT_EQ(accessory.hasPoolPart, c.part) << c.effect;
        ASSERT_EQ(accessory.water.elements.size(), c.elements) << c.effect;
        // The basin's water is the accessory's own: its masks and the list the design asks for.
        const Accessory& base = accessory;
        EXPECT_EQ(base.water.elements.size(), c.elements) << c.effect;
        EXPECT_EQ(accessory.HasMasks(), c.elements > 0) << c.effect;
        EXPECT_EQ(accessory.GetWaterList(), &base.water);
        if (c.elements) {
            // Only the case with one element gets here, so index 0 exists. The list holds a base
            // type, and the cast proves which kind of water was made.
            const auto* pool = dynamic_cast<const WaterPool*>(accessory.water.elements[0].get());
            ASSERT_NE(pool, nullptr) << "the basin's water is a pool surface";
            EXPECT_EQ(pool->effect, 3);
            EXPECT_NEAR(pool->bounds.minY, 20, 1e-3f);
            EXPECT_NEAR(pool->bounds.maxX - pool->bounds.minX, 60, 1e-3f);
        }
    }
}
