// Jumping jets: keys after the placed model's, the class defaults, the rows and the scale tool's
// flow.
#include "animation/CollectEffectParts.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "document/MemStream.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "animation/ParticleEmitter.h"
#include "core/Random.h"
#include "document/tests/DataFolders.h"
#include "document/tests/DesignFixture.h"
#include "objects/ObjectTable.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "settings/TimeOfDay.h"
#include "tools/ToolTable.h"
#include "tools/tests/FakeToolHost.h"
#include "water/features/JumpingJet.h"
#include "water/features/WaterJet.h"
#include "water/features/tests/WaterFixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string JetNarrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

TEST(JumpingJetKeysTest, KeysFollowTheModelsAndColoursTradeRedAndBlue)
{
    for (const auto& c : {std::pair<uint32_t, const wchar_t*>{0xFF00FF00u, L"Color=4278255360"},
                          std::pair<uint32_t, const wchar_t*>{0xFF0000FFu, L"Color=4294901760"}}) {
        JumpingJet jet;
        jet.onTime = 1.5f;
        jet.offTime = 2;
        jet.startDelay = 5;
        jet.flowRate = 75;
        jet.color = c.first;
        jet.lightOnTime = 3;
        PersistStream out;
        jet.Save(out);
        const std::wstring text = out.Text();
        size_t at = text.find(L"Version=");
        ASSERT_NE(at, std::wstring::npos);
        for (const wchar_t* key : {L"OnTime=1.5", L"OffTime=2", L"StartDelay=5", L"FlowRate=75", c.second,
                                   L"LightOnTime=3", L"Brightness=100", L"Temperature=6500", L"Effect=0",
                                   L"EffectSpeed=100", L"EffectOffset=0"}) {
            const size_t next = text.find(key, at);
            ASSERT_NE(next, std::wstring::npos) << JetNarrow(key);
            at = next;
        }
        JumpingJet back;
        PersistStream in{std::wstring_view(text)};
        back.Load(in);
        EXPECT_EQ(back.color, c.first);
        EXPECT_EQ(back.flowRate, 75);
        EXPECT_EQ(back.lightOnTime, 3);
    }
}

TEST(JumpingJetKeysTest, MissingTimingReadsZeroAndAMissingColourKeepsTheColour)
{
    JumpingJet jet;
    jet.color = 0xFF123456u;
    jet.flowRate = 60;
    jet.onTime = 4;
    PersistStream in{std::wstring_view(L"LightOnTime=1\r\n")};
    jet.Load(in);
    EXPECT_EQ(jet.onTime, 0);
    EXPECT_EQ(jet.offTime, 0);
    EXPECT_EQ(jet.startDelay, 0);
    EXPECT_EQ(jet.flowRate, 0);
    EXPECT_EQ(jet.color, 0xFF123456u);
    EXPECT_EQ(jet.lightOnTime, 1);
    EXPECT_EQ(JumpingJet().color, 0xFFFFFFFFu);
}

TEST(JumpingJetDefaultsTest, ClassTableHoldsTheJetRows)
{
    JumpingJet::InitDefaultProps();
    const PropList& t = JumpingJet::DefaultProps();
    ASSERT_GT(t.size(), 0u);
    EXPECT_EQ(t[0].id, 26);
    EXPECT_EQ(t.ValueOf(26), L"Add Jumping Jet");
    EXPECT_FALSE(t.Find(13));
    EXPECT_FALSE(t.Find(15));
    EXPECT_TRUE(t.Find(12));
    EXPECT_EQ(t.ValueOf(34), L"Lighting");
    const struct
    {
        int id;
        double value;
    } rows[] = {{27, 60}, {16, 0}, {32, 50}, {29, 0}, {30, 1}, {31, 1}, {35, 0}, {36, 4294967295.0},
                {37, 100}, {38, 6500}, {39, 0}, {40, 100}, {41, 0}};
    for (const auto& r : rows) {
        ASSERT_TRUE(t.Find(r.id)) << r.id;
        EXPECT_DOUBLE_EQ(std::wcstod(t.ValueOf(r.id).c_str(), nullptr), r.value) << r.id;
    }
}

TEST(JumpingJetScaleTest, TheScaleToolChangesOnlyTheFlow)
{
    const struct
    {
        Vec3 delta;
        float flow;
    } cases[] = {{{0.5f, 0, 0}, 75}, {{2, 0, 0}, 100}, {{-0.8f, -0.8f, -0.8f}, 25}, {{0, 0.2f, 0.1f}, 60}};
    for (const auto& c : cases) {
        JumpingJet jet;
        jet.flowRate = 50;
        const Vec3 size = jet.size;
        const Vec3 start = jet.GetScaleReference();
        jet.Scale(kIdentityMatrix, {0, 0, 0}, {0, 0, 0}, start, c.delta);
        EXPECT_FLOAT_EQ(jet.flowRate, c.flow) << c.delta.x;
        EXPECT_EQ(jet.size.x, size.x);
        EXPECT_EQ(jet.size.y, size.y);
    }
}

TEST(JumpingJetPropertyTest, RowsReadAndWriteTheJet)
{
    JumpingJet jet;
    jet.SetProperty(28, L"12.5");
    EXPECT_FLOAT_EQ(jet.elevation, 12.5f);
    std::wstring text;
    jet.GetProperty(16, text);
    EXPECT_FLOAT_EQ(std::wcstof(text.c_str(), nullptr), 12.5f);
    jet.SetProperty(36, L"4278190335");
    EXPECT_EQ(jet.color, 0xFF0000FFu);
    jet.SetProperty(32, L"80");
    jet.GetProperty(32, text);
    EXPECT_EQ(text, L"80.000000");
    PropList rows;
    jet.ListProperties(rows);
    EXPECT_EQ(rows[0].id, 26);
    EXPECT_EQ(rows.ValueOf(26), L"Jumping Jet");
    EXPECT_TRUE(rows.Find(14));
    for (int id : {13, 15, 17, 18, 19, 20, 21, 22, 23, 24})
        EXPECT_FALSE(rows.Find(id)) << id;
    for (int id = 27; id <= 41; ++id) {
        if (id != 28) {
            EXPECT_TRUE(rows.Find(id)) << id;
        }
    }
    int nameId = 0;
    jet.GetDescription(nameId);
    EXPECT_EQ(nameId, 6455);
    JumpingJetPropDlg defaults;
    defaults.InitForDefaults(&JumpingJet::DefaultProps(), 60);
    EXPECT_EQ(defaults.HelpTopic(), 846);
    std::vector<Object*> one{&jet};
    JumpingJetPropDlg selected;
    selected.InitForSelection(one);
    EXPECT_EQ(selected.HelpTopic(), 847);
}

} // namespace

namespace {

using waterfixture::ClockHost;

// A jet whose nozzle marker lies 96 in above the ground plane y = 0 and points along +x.
class JetArcTest : public ::testing::Test
{
protected:
    ClockHost host;
    ScopedHost<RenderHost> guard{host};
    bool ground = true;

    void SetUp() override
    {
        host.pick = [this](PickQuery& q) {
            if (!ground || !(q.Start.y >= 0 && q.End.y < 0))
                return false;
            const float t = q.Start.y / (q.Start.y - q.End.y);
            q.Hit = true;
            q.HitPoint = {q.Start.x + (q.End.x - q.Start.x) * t, 0, q.Start.z + (q.End.z - q.Start.z) * t};
            q.HitObject = nullptr;
            q.HitWater = nullptr;
            return true;
        };
    }
    JumpingJet& Jet()
    {
        jet.flowRate = 50;
        jet.markers = {{L"jet", {0, 96, 0}, {1, 0, 0}}};
        return jet;
    }
    JumpingJet jet;
};

TEST_F(JetArcTest, TheArcLandsAfter29StepsAndATubeRingsEverySample)
{
    JumpingJet& j = Jet();
    j.BuildJet();
    // Height after n steps 96 - 0.12 n (n - 1): the 29th step crosses the ground.
    EXPECT_EQ(j.pathSamples, 30);
    EXPECT_FLOAT_EQ(j.travelTime, 0.725f);
    EXPECT_TRUE(j.landed);
    EXPECT_NEAR(j.path[28].y, 96 - 0.12f * 28 * 27, 1e-3f);
    EXPECT_NEAR(j.path[28].x, 28 * 5.0f, 1e-3f);
    EXPECT_EQ(j.jetVertices.size(), size_t(9 * 30));
    EXPECT_EQ(j.jetIndices.size(), size_t(48 * 29));
    ASSERT_EQ(j.water.elements.size(), 1u);
    // The jet is the accessory's water: what the accessory draws, picks and bounds, and what
    // the design asks the object for.
    const Accessory& accessory = j;
    EXPECT_EQ(accessory.water.elements.size(), 1u);
    EXPECT_EQ(j.GetWaterList(), &accessory.water);
    // Every ring lies 0.8 in about its sample, across the arc; the normals are unit length.
    for (size_t i = 0; i < 30; ++i)
        for (size_t k = 0; k < 9; ++k) {
            const WaterVertex& w = j.jetVertices[9 * i + k];
            const Vec3 d = Vec3{w.x, w.y, w.z} - j.path[i];
            EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 0.8f, 1e-3f) << i << " " << k;
            EXPECT_NEAR(w.nx * w.nx + w.ny * w.ny + w.nz * w.nz, 1, 1e-3f);
        }
}

TEST_F(JetArcTest, NoSurfaceFliesSixtySecondsAndTooShortAnArcBuildsNoWater)
{
    ground = false;
    JumpingJet& j = Jet();
    j.BuildJet();
    EXPECT_EQ(j.pathSamples, 2400);
    EXPECT_FLOAT_EQ(j.travelTime, 60);
    EXPECT_FALSE(j.landed);

    // A nozzle at the ground hits at once: no water, the old travel time kept.
    ground = true;
    j.markers = {{L"Jet_1", {0, 0.1f, 0}, {0, -1, 0}}};
    j.BuildJet();
    EXPECT_TRUE(j.water.elements.empty());
    EXPECT_FLOAT_EQ(j.travelTime, 60);
    // No marker of the nozzle, nothing.
    j.markers = {{L"splash", {0, 96, 0}, {1, 0, 0}}};
    j.BuildJet();
    EXPECT_TRUE(j.water.elements.empty());
}

// The plan's mesh is the tube itself, white, and goes when no tube is built.
TEST_F(JetArcTest, ThePlanMeshIsTheTubeInWhite)
{
    JumpingJet& j = Jet();
    j.BuildJet();
    ASSERT_NE(j.planMesh, nullptr);
    const MeshData& data = *j.planMesh->data;
    ASSERT_EQ(data.vertices.size(), size_t(9 * 30));
    ASSERT_EQ(data.indices.size(), size_t(48 * 29));
    for (size_t i = 0; i < data.vertices.size(); ++i) {
        const WaterVertex& w = j.jetVertices[i];
        const MeshVertex& m = data.vertices[i];
        EXPECT_EQ(m.position, (Vec3{w.x, w.y, w.z})) << i;
        EXPECT_EQ(m.normal, (Vec3{w.nx, w.ny, w.nz})) << i;
        EXPECT_EQ(m.u, w.u);
        EXPECT_EQ(m.v, w.v);
    }
    EXPECT_EQ(data.indices[0], 0u);
    EXPECT_EQ(data.indices[1], 9u);
    EXPECT_EQ(data.indices[2], 1u);
    EXPECT_EQ(data.tangents.size(), data.vertices.size());
    EXPECT_EQ(j.planMesh->material.type, 5u);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(j.planMesh->material.GetColor()[c], 1.0f) << c;

    // A nozzle at the ground builds no tube, and the plan shows none.
    j.markers = {{L"jet", {0, 0.1f, 0}, {0, -1, 0}}};
    j.BuildJet();
    EXPECT_TRUE(j.water.elements.empty());
    EXPECT_EQ(j.planMesh, nullptr);
}

// Placed with the nozzle model of the data folder at the class's angle, the jet leaves the spout
// 60 degrees up, forward along +z, and lands on the ground in front of it.
TEST_F(JetArcTest, ThePlacedNozzleAimsTheJetByItsAngle)
{
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string file = std::string(source) + "/data/jumpingjet/jumping_jet.bfm";
    jet.flowRate = 50;
    jet.Setup(std::wstring(file.begin(), file.end()), {0, 0, 0}, {0, 0, 0}, {60, 0, 0}, 0, false, false, true);
    jet.Rebuild();
    ASSERT_EQ(jet.markers.size(), 1u);
    EXPECT_EQ(jet.markers[0].name, L"jet");
    EXPECT_NEAR(jet.markers[0].direction.x, 0, 1e-4f);
    EXPECT_NEAR(jet.markers[0].direction.y, std::sqrt(3.0f) / 2, 1e-4f);
    EXPECT_NEAR(jet.markers[0].direction.z, 0.5f, 1e-4f);
    ASSERT_TRUE(jet.landed);
    EXPECT_EQ(jet.path.front(), jet.markers[0].position);
    EXPECT_NEAR(jet.landing.x, 0, 1e-3f);
    EXPECT_NEAR(jet.landing.y, 0, 1e-3f);
    // 100 in/s forward for a little under a second of flight.
    EXPECT_GT(jet.landing.z, 85);
    EXPECT_LT(jet.landing.z, 105);
    EXPECT_FALSE(jet.water.elements.empty());
}

TEST_F(JetArcTest, BurstsFollowTheOnAndOffTimesAndTheFrontReachesTheEnd)
{
    JumpingJet& j = Jet();
    j.onTime = 1;
    j.offTime = 1;
    host.now = 10;
    j.Rebuild();
    EXPECT_TRUE(j.on);
    const struct
    {
        float now;
        bool on;
    } frames[] = {{10.5f, true}, {11.0f, true}, {11.01f, false}, {11.5f, false}, {12.0f, false}, {12.01f, true}};
    // The first frame after the rebuild only starts the period.
    host.now = 10;
    j.FrameUpdate();
    for (const auto& f : frames) {
        host.now = f.now;
        j.FrameUpdate();
        EXPECT_EQ(j.on, f.on) << f.now;
    }

    // The water front: water enters ring 0 at the nozzle with the first step and reaches the
    // last of the 30 rings 29 steps later.
    JumpingJet k;
    k.flowRate = 50;
    k.markers = {{L"jet", {0, 96, 0}, {1, 0, 0}}};
    k.onTime = 100;
    host.now = 0;
    k.Rebuild();
    host.now = 0.001f;
    k.FrameUpdate();
    host.now = 0.025f * 29 + 0.001f;
    k.FrameUpdate();
    EXPECT_EQ(k.jetVertices.back().colour >> 24, 0u);
    EXPECT_EQ(k.jetVertices.front().colour >> 24, 0xFFu);
    EXPECT_EQ(k.jetVertices[9 * 28].colour >> 24, 0xFFu);
    host.now = 0.025f * 30 + 0.001f;
    k.FrameUpdate();
    EXPECT_EQ(k.jetVertices.back().colour >> 24, 0xFFu);
}

// Something moved under the arc re-aims the water where it is in its burst; a rebuild (a
// changed flow rate) starts the burst again. The landing ripples come at most every 0.1 s.
TEST_F(JetArcTest, ANeighbourMovedReaimsWithoutRestartingAndRipplesKeepTheirPace)
{
    JumpingJet& j = Jet();
    j.onTime = 100;
    host.now = 0;
    j.Rebuild();
    host.now = 0.001f;
    j.FrameUpdate();
    std::vector<float> ripples;
    for (int i = 1; i <= 80; ++i) {
        host.now = 0.001f + 0.025f * float(i);
        const float before = j.lastRippleTime;
        j.FrameUpdate();
        if (j.lastRippleTime != before)
            ripples.push_back(j.lastRippleTime);
    }
    ASSERT_GE(ripples.size(), 3u) << "water reaches the end after 30 steps";
    EXPECT_GE(ripples.front(), 0.025f * 29);
    for (size_t i = 1; i < ripples.size(); ++i)
        EXPECT_GT(ripples[i] - ripples[i - 1], 0.1f);

    const float period = j.periodStart;
    const size_t before = j.jetVertices.size();
    ground = false;  // the ground under the arc has gone: it now flies its full 60 s
    j.needsReaim = true;
    j.LateFrameUpdate();
    EXPECT_FALSE(j.needsReaim);
    EXPECT_GT(j.jetVertices.size(), before) << "aimed again";
    EXPECT_EQ(j.periodStart, period) << "the burst goes on";
    EXPECT_TRUE(j.on);

    host.now = 5;
    j.SetProperty(32, L"75");
    j.Rebuild();
    EXPECT_EQ(j.periodStart, 5.0f) << "a new flow starts over";
}

TEST_F(JetArcTest, AStartDelayHoldsTheJetStill)
{
    JumpingJet& j = Jet();
    j.onTime = 1;
    j.offTime = 1;
    j.startDelay = 5;
    host.now = 0;
    j.Rebuild();
    for (float now : {1.0f, 2.5f, 4.9f}) {
        host.now = now;
        j.FrameUpdate();
        EXPECT_EQ(j.jetVertices.front().colour >> 24, 0u) << now;
        EXPECT_GT(j.startTime, 0) << now;
    }
    host.now = 5.0f;
    j.FrameUpdate();
    EXPECT_EQ(j.startTime, 0);
    EXPECT_TRUE(j.on);
}

// The nozzle model of the data folder: its "fx_jet" marker sits at the spout's tip and faces
// along the jet, level and forward, so that the jet's angle about X raises it.
TEST(JumpingJetModelTest, TheNozzleModelCarriesAJetMarkerFacingAlongTheJet)
{
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::string(source) + "/data/jumpingjet/jumping_jet.bfm", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(bytes.empty());
    MemStream stream;
    stream.Attach(bytes.data(), bytes.size(), TextEncoding::Raw);
    Model model(JumpingJet::kModel);
    ASSERT_TRUE(model.Read(stream, nullptr));
    std::vector<ModelPartEffect> parts;
    CollectEffectParts(model, parts);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].name, L"jet");
    EXPECT_NEAR(parts[0].position.x, 0, 1e-4);
    EXPECT_NEAR(parts[0].position.y, 2, 1e-4);
    EXPECT_NEAR(parts[0].position.z, 5, 1e-4);
    EXPECT_NEAR(parts[0].normal.x, 0, 1e-5);
    EXPECT_NEAR(parts[0].normal.y, 0, 1e-5);
    EXPECT_NEAR(parts[0].normal.z, 1, 1e-5);

    // The class's angle of 60 about X, as a placed model turns it, aims the jet 60 degrees up.
    model.Root()->local = kIdentityMatrix;
    Mat4RotateX(model.Root()->local, -kPi / 3);
    model.MarkChanged();
    CollectEffectParts(model, parts);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_NEAR(parts[0].normal.y, std::sqrt(3.0f) / 2, 1e-4);
    EXPECT_NEAR(parts[0].normal.z, 0.5f, 1e-4);
}

using JetSplashTest = DesignFixture;

// The program's generator as the design program defines it: x * 214013 + 2531011, bits 16..30.
float JetSplashNextRandom(uint32_t& x)
{
    x = x * 214013u + 2531011u;
    return float((x >> 16) & 0x7FFFu) / 32767.0f;
}

// Flat ground at height 0 under every downward segment.
bool JetSplashGroundPick(PickQuery& q)
{
    if (!(q.Start.y >= 0 && q.End.y < 0))
        return false;
    const float t = q.Start.y / (q.Start.y - q.End.y);
    q.Hit = true;
    q.HitPoint = {q.Start.x + (q.End.x - q.Start.x) * t, 0, q.Start.z + (q.End.z - q.Start.z) * t};
    return true;
}

// A nozzle 96 in up, shooting along +x at flow rate 50.
std::unique_ptr<JumpingJet> JetSplashNozzleAt96()
{
    auto jet = std::make_unique<JumpingJet>();
    jet->flowRate = 50;
    jet->markers = {{L"jet", {0, 96, 0}, {1, 0, 0}}};
    return jet;
}

// Where the arc lands a spray starts, leaning a random way, at half the definition's sizes; it
// runs while water reaches the end of the arc and goes with the next aim.
TEST_F(JetSplashTest, TheSplashStartsWhereTheArcLandsAtHalfItsSizes)
{
    DataFolders folders;
    folders.WriteProgramFile("data/effect/jumpingjet_splash.txt",
                             "Type=Particle\r\nVel=10,20,30\r\nMinStartSize=4\r\nMaxStartSize=8\r\n"
                             "MinSizeVel=2\r\nMaxSizeVel=6\r\nMaxParticles=40\r\nParticlesSec=40\r\n");
    SuperFileMgr::Create();
    scene->GetEffectLibrary().Load();
    waterfixture::ClockHost host;
    ScopedHost<RenderHost> guard(host);
    host.pick = JetSplashGroundPick;
    std::unique_ptr<JumpingJet> jet = JetSplashNozzleAt96();
    scene->AddObject(jet.get());
    RandomSeed = 77;
    uint32_t x = 77;
    const float r1 = JetSplashNextRandom(x), r2 = JetSplashNextRandom(x), r3 = JetSplashNextRandom(x);
    jet->BuildJet();
    ASSERT_TRUE(jet->landed);
    auto* splash =
        static_cast<ParticleEmitter*>(ObjectTable::ResolveHandle(jet->splashHandle, ParticleEmitter::kClassId));
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->Owner, jet->Handle());
    const auto& list = scene->GetEffectList();
    EXPECT_NE(std::find(list.begin(), list.end(), jet->splashHandle), list.end());
    EXPECT_NEAR(splash->position.x, jet->landing.x, 1e-4f);
    EXPECT_NEAR(splash->position.y, 0, 1e-4f);
    // The definition's velocity along (4 r3 - 2, r2 + 1, 4 r1 - 2).
    EXPECT_NEAR(splash->direction.x, 10 * (4 * r3 - 2), 1e-3f);
    EXPECT_NEAR(splash->direction.y, 20 * (r2 + 1), 1e-3f);
    EXPECT_NEAR(splash->direction.z, 30 * (4 * r1 - 2), 1e-3f);
    EXPECT_FLOAT_EQ(splash->minSize, 2);
    EXPECT_FLOAT_EQ(splash->maxSize, 4);
    EXPECT_FLOAT_EQ(splash->minSizeVel, 1);
    EXPECT_FLOAT_EQ(splash->maxSizeVel, 3);
    // No water has reached the end yet: no spray; then a full tube sprays.
    EXPECT_FALSE(splash->emitting);
    std::fill(jet->waterFront.begin(), jet->waterFront.end(), uint8_t(0xFF));
    jet->Animate();
    EXPECT_TRUE(splash->emitting);

    // The next aim replaces it.
    const ObjectHandle first = jet->splashHandle;
    jet->BuildJet();
    EXPECT_EQ(ObjectTable::ResolveHandle(first, ParticleEmitter::kClassId), nullptr);
    ASSERT_NE(ObjectTable::ResolveHandle(jet->splashHandle, ParticleEmitter::kClassId), nullptr);
    EXPECT_EQ(std::count(list.begin(), list.end(), jet->splashHandle), 1);
    // An arc that lands nowhere makes none, and the jet leaving the design takes it away.
    const ObjectHandle second = jet->splashHandle;
    host.pick = nullptr;
    jet->BuildJet();
    EXPECT_FALSE(jet->landed);
    EXPECT_EQ(ObjectTable::ResolveHandle(second, ParticleEmitter::kClassId), nullptr);
    EXPECT_EQ(ObjectTable::ResolveHandle(jet->splashHandle, ParticleEmitter::kClassId), nullptr);
    scene->RemoveObject(jet.get());
    App::DeletePendingControls();
}

// The jet's lamp lights the spray where it lands and the model's own sprays as it lights the
// water: twice a curtain's strength, so 100 % white at 6500 K is twice that temperature's colour.
// Only perspective renders relight them; plan renders leave the last light as it was.
TEST_F(JetSplashTest, TheLampLightsTheLandingSprayTheModelsSpraysAndTheWater)
{
    DataFolders folders;
    folders.WriteProgramFile("data/effect/jumpingjet_splash.txt",
                             "Type=Particle\r\nMinStartSize=4\r\nMaxStartSize=8\r\nMaxParticles=40\r\n");
    SuperFileMgr::Create();
    scene->GetEffectLibrary().Load();
    BuildColorTemperatureTable();
    waterfixture::ClockHost host;
    ScopedHost<RenderHost> guard(host);
    host.pick = JetSplashGroundPick;
    std::unique_ptr<JumpingJet> jet = JetSplashNozzleAt96();
    jet->lightOnTime = 3;
    jet->color = 0xFFFFFFFFu;
    jet->brightness = 100;
    jet->temperature = 6500;
    jet->effect = 0;
    scene->AddObject(jet.get());
    jet->BuildJet();
    auto* landing =
        static_cast<ParticleEmitter*>(ObjectTable::ResolveHandle(jet->splashHandle, ParticleEmitter::kClassId));
    ASSERT_NE(landing, nullptr);
    ASSERT_EQ(jet->water.elements.size(), 1u);
    const auto* stream = dynamic_cast<const WaterJet*>(jet->water.elements[0].get());
    ASSERT_NE(stream, nullptr);
    // A spray of the nozzle model itself, as the model's effects hold it.
    Effect* own = scene->AddEffect(L"jumpingjet_splash", {0, 100, 0}, {0, 1, 0}, jet.get());
    ASSERT_NE(own, nullptr);
    auto* modelSpray = static_cast<ParticleEmitter*>(own);
    jet->effects.push_back(own->Handle());
    for (const float c : landing->lightColor)
        EXPECT_EQ(c, 0.0f) << "no lamp has shone yet";

    const std::array<float, 3> white = ColorOfTemperature(6500);
    {
        waterfixture::CurrentRender render(2, 1);
        render.Context().lighting.hour = 22;
        jet->Draw();
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(landing->lightColor[i], 2 * white[i], 1e-5f) << i;
        EXPECT_NEAR(modelSpray->lightColor[i], 2 * white[i], 1e-5f) << i;
        EXPECT_NEAR(stream->light[i], 2 * white[i], 1e-5f) << i;
    }
    EXPECT_GT(landing->lightColor[1], 0.2f);

    jet->brightness = 50;
    {
        waterfixture::CurrentRender render(2, 1);
        render.Context().lighting.hour = 22;
        jet->Draw();
    }
    EXPECT_NEAR(landing->lightColor[1], white[1], 1e-5f) << "half the brightness, half the light";

    jet->lightOnTime = 0;
    {
        waterfixture::CurrentRender plan(1, 1);
        jet->Draw();
    }
    EXPECT_NEAR(landing->lightColor[1], white[1], 1e-5f) << "a plan render keeps the last light";
    {
        waterfixture::CurrentRender render(2, 1);
        render.Context().lighting.hour = 22;
        jet->Draw();
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(landing->lightColor[i], 0.0f) << "lamp off";
        EXPECT_EQ(modelSpray->lightColor[i], 0.0f);
        EXPECT_EQ(stream->light[i], 0.0f);
    }
    scene->RemoveObject(jet.get());
    App::DeletePendingControls();
}

using JumpingJetToolTest = DesignFixture;

// The placing tool: its table entry, panel and prompt, and a preview that takes the class
// defaults wherever it is placed.
TEST_F(JumpingJetToolTest, ThePreviewTakesTheClassDefaultsAtEveryPlace)
{
    TableToolHost tools;
    ScopedHost<ToolHost> guard(tools);
    std::unique_ptr<Tool> made(MakeTool(60));
    auto* tool = dynamic_cast<AddJumpingJetTool*>(made.get());
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->Index(), 60);
    EXPECT_EQ(tool->GetPromptId(), 1516);
    EXPECT_EQ(tool->GetClassId(), 60);
    EXPECT_EQ(tool->GetDefaults()->ValueOf(26), L"Add Jumping Jet");
    JumpingJetPropDlg defaults;
    defaults.InitForDefaults(const_cast<PropList*>(tool->GetDefaults()), 60);
    EXPECT_EQ(defaults.HelpTopic(), 846);

    tool->CreatePreview({100, 0, 50});
    auto* jet = dynamic_cast<JumpingJet*>(tool->preview);
    ASSERT_NE(jet, nullptr);
    EXPECT_EQ(jet->ClassId(), 60);
    EXPECT_TRUE(jet->HasState(Object::StateInList));
    EXPECT_TRUE(jet->IsEditing());
    EXPECT_FALSE(jet->HasState(Object::StateSaved));
    EXPECT_FLOAT_EQ(jet->pos.x, 100);
    EXPECT_FLOAT_EQ(jet->pos.z, 50);
    EXPECT_FLOAT_EQ(jet->angles.x, 60);
    EXPECT_FLOAT_EQ(jet->flowRate, 50);
    EXPECT_FLOAT_EQ(jet->onTime, 1);
    EXPECT_FLOAT_EQ(jet->offTime, 1);
    EXPECT_EQ(jet->color, 0xFFFFFFFFu);

    // A default changed on the panel shows at the next move, on the same preview.
    Prop* flow = JumpingJet::DefaultProps().Find(32);
    ASSERT_NE(flow, nullptr);
    const std::wstring kept = flow->value;
    flow->value = L"75";
    tool->PlacePreview({-20, 0, 30});
    EXPECT_EQ(tool->preview, jet);
    EXPECT_FLOAT_EQ(jet->flowRate, 75);
    EXPECT_FLOAT_EQ(jet->pos.x, -20);
    EXPECT_FLOAT_EQ(jet->pos.z, 30);
    flow->value = kept;

    tool->RemovePreviewObjects();
    EXPECT_EQ(tool->preview, nullptr);
    for (Object* o : scene->GetObjectList().UpdateOrder()) {
        if (!o)
            break;
        EXPECT_FALSE(o->IsKindOf(JumpingJet::kClassId));
    }
}

} // namespace
