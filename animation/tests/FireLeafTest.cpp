/*
 * Checks flames, falling leaves and the reader for coloured meshes. Flames are built from key and
 * value pairs, and their sizes and light are read back. Leaves run on the global simulation clock,
 * which their fixture sets before a test and puts back to zero after it; a step helper moves the
 * clock and then the leaf. The mesh tests write a record byte by byte into memory and then damage
 * single fields, so each refusal can be traced to one cause.
 */
#include "animation/FireEffect.h"
#include "animation/Leaf.h"
#include "animation/ReadColoredMesh.h"

#include "app/App.h"
#include "core/FrameTiming.h"
#include "core/Random.h"
#include "document/MemStream.h"
#include "animation/tests/RandomSteps.h"
#include "document/tests/DesignFixture.h"
#include "render/LightEmitter.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// A design object whose placement scales by the factor.
class ScaledThing : public Object
{
public:
    ScaledThing(const ObjectHandle& handle, float s) : Object(handle), scale(s) {}
    // The flame learns its owner's scale from this matrix, so overriding it is enough to test
    // scaling.
    Mat4 GetTransform() const override
    {
        Mat4 m = kIdentityMatrix;
        Mat4Scale(m, scale, scale, scale);
        return m;
    }
    float scale;
};

EffectDefinition Keys(const std::vector<std::pair<std::wstring, std::wstring>>& keys)
{
    EffectDefinition d;
    for (const auto& [k, v] : keys)
        d.emplace(k, v);
    return d;
}

class Fires : public DesignFixture
{
protected:
    FireEffect* Make(const EffectDefinition& d, const Object* owner = nullptr)
    {
        auto* fire = static_cast<FireEffect*>(App::CreateControl(ClassIds::FireEffect));
        // The owner has to be set before Init, which multiplies the sizes by the owner's scale.
        fire->SetOwner(owner);
        fire->Init(d, {10, 0, 0});
        return fire;
    }
};

class Leaves : public DesignFixture
{
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        // Without a running walkthrough a leaf ends in its next step, so nothing else about it
        // could be tested.
        scene->walkthroughRunning = true;
        settings->FallingLeavesEnabled = true;
        SimTime = 10;
        // A quarter of a second is exact in binary, so the summed times in these tests carry no
        // rounding error.
        SimDt = 0.25f;
    }
    void TearDown() override
    {
        // The clock is shared by the whole program and would otherwise carry over into the next
        // test.
        SimTime = 0;
        DesignFixture::TearDown();
    }
    Leaf* Make(const Vec3& start)
    {
        auto* leaf = static_cast<Leaf*>(App::CreateControl(ClassIds::Leaf));
        leaf->Init(nullptr, start, {1, 1, 1});
        return leaf;
    }
    static void Step(Leaf* leaf)
    {
        // The clock moves first, so the first step after SetUp sees 10.25 and not 10.
        SimTime += SimDt;
        leaf->Step();
    }
};

} // namespace

TEST_F(Fires, DefinitionKeysSizeTheFlameAndItsLight)
{
    // With only a type given, the flame has no size and no light, but it still turns to face and
    // has a picture rate of 0.1.
    FireEffect* bare = Make(Keys({{L"Type", L"Fire"}}));
    EXPECT_FLOAT_EQ(bare->width, 0);
    EXPECT_FLOAT_EQ(bare->height, 0);
    EXPECT_FALSE(bare->pullForward);
    EXPECT_FLOAT_EQ(bare->frameRate, 0.1f);
    EXPECT_EQ(bare->light, nullptr);
    EXPECT_TRUE(bare->facing);

    FireEffect* lit = Make(Keys({{L"Size", L"24,36"}, {L"TexAnimFps", L"12"}, {L"LightColor", L"255,128,0"},
                                 {L"LightRange", L"240"}, {L"LightBrightness", L"800"}, {L"Pos", L"0,5,0"},
                                 {L"Facing", L"0"}}));
    EXPECT_FLOAT_EQ(lit->frameRate, 12);
    EXPECT_TRUE(lit->pullForward);
    EXPECT_FALSE(lit->facing);
    EXPECT_NEAR(lit->lightColour.x, 1, 1e-5);
    // Colour bytes go through a power of 2.2: 128 / 255 is 0.502, and 0.502 to that power is about
    // 0.2195. 0 and 255 stay 0 and 1.
    EXPECT_NEAR(lit->lightColour.y, 0.2195f, 1e-4);
    EXPECT_NEAR(lit->lightColour.z, 0, 1e-6);
    ASSERT_NE(lit->light, nullptr);
    // The light a quarter up the flame from its base point (attachment + Pos).
    EXPECT_FLOAT_EQ(lit->light->Position.y, 5 + 36 / 4.0f);
    EXPECT_FLOAT_EQ(lit->light->Position.x, 10);
    // Bounds hold the flame and grow to the light's reach.
    EXPECT_LE(lit->bounds.minY, 5 - 240 + 9 + 1e-3f);
}

TEST_F(Fires, NoBrightnessOrNoRangeGivesNoLight)
{
    // Here and in the next line the other value is the one the lit fire above uses, so the zero is
    // what prevents the light.
    EXPECT_EQ(Make(Keys({{L"LightRange", L"240"}, {L"LightBrightness", L"0"}}))->light, nullptr);
    EXPECT_EQ(Make(Keys({{L"LightRange", L"0"}, {L"LightBrightness", L"800"}}))->light, nullptr);
}

TEST_F(Fires, AScaledOwnerScalesTheFlameAndTheLight)
{
    auto* owner = new ScaledThing(App::AllocHandle(), 2);
    // The object is built by hand, so it has to be registered under its handle before a fire can
    // refer to it.
    ASSERT_NE(App::AdoptControl(owner), nullptr);
    FireEffect* fire = Make(Keys({{L"Size", L"24,36"}, {L"LightRange", L"240"}, {L"LightBrightness", L"800"}}), owner);
    EXPECT_FLOAT_EQ(fire->width, 48);
    EXPECT_FLOAT_EQ(fire->height, 72);
    EXPECT_FLOAT_EQ(fire->lightRange, 480);
    // Brightness grows in proportion to the scale, 800 x 2, just like the lengths, and not with
    // its square.
    EXPECT_FLOAT_EQ(fire->lightBrightness, 1600);
    App::DestroyControl(owner);
}

TEST(FireFade, FullToTwentyFourHundredInchesAndGoneAtTwentyEightEighty)
{
    // The fade is a straight line over 480 inches: 2640 is 240 into it, which leaves 0.5. Beyond
    // 2880 the result stays at 0 and does not go negative.
    const std::pair<float, float> cases[] = {{0, 1}, {2400, 1}, {2640, 0.5f}, {2880, 0}, {5000, 0}};
    for (const auto& [d, alpha] : cases)
        EXPECT_FLOAT_EQ(FireEffect::DistanceAlpha(d), alpha) << d;
}

TEST_F(Leaves, InitTakesFifteenDrawsAndFallsAtThreeHundred)
{
    RandomSeed = 77;
    Leaf* leaf = Make({0, 100, 0});
    // The random generator is shared, so one draw more or less in Init would change whatever is
    // drawn after it. The check covers creating the leaf as well as Init.
    EXPECT_EQ(RandomSeed, Advance(77, 15));
    EXPECT_FLOAT_EQ(leaf->velocity.y, -300);
    EXPECT_LE(leaf->acceleration.y, -500);
    EXPECT_GE(leaf->acceleration.y, -600);
    EXPECT_EQ(leaf->state, Leaf::Waiting);
}

TEST_F(Leaves, WindAmountsGiveTheirDrift)
{
    // The factor does not rise with the amount: 1 gives 1.0, while 0 and 2 both give 0.5.
    const std::pair<int, float> cases[] = {{0, 0.5f}, {2, 0.5f}, {3, 1.5f}, {4, 3.0f}, {1, 1.0f}};
    for (const auto& [amount, factor] : cases)
        EXPECT_FLOAT_EQ(Leaf::WindFactor(amount), factor) << amount;
    // WindAmt 4 drifts six times as far sideways as 2, from the same draws.
    settings->WindAmt = 2;
    // Seeding alike before both leaves gives them the same draws, so the ratio 3.0 / 0.5 = 6 is
    // all that differs.
    RandomSeed = 5;
    const float calm = Make({0, 100, 0})->velocity.x;
    settings->WindAmt = 4;
    RandomSeed = 5;
    EXPECT_FLOAT_EQ(Make({0, 100, 0})->velocity.x, calm * 6);
}

TEST_F(Leaves, ALeafWaitsItsDelayThenFallsNoFasterThanTheLimit)
{
    Leaf* leaf = Make({0, 100000, 0});
    // Replaces whatever Init left here. The first step is 0.25 s in, short of 0.4, and the second
    // at 0.5 s is past it.
    leaf->delay = 0.4f;
    Step(leaf);
    EXPECT_EQ(leaf->state, Leaf::Waiting);
    Step(leaf);
    EXPECT_EQ(leaf->state, Leaf::Falling);
    for (int i = 0; i < 20; ++i) {
        // Init starts the leaf at -300, so the limit must already hold when this is first checked,
        // right after the fall begins.
        EXPECT_GE(leaf->velocity.y, -90.0f);
        Step(leaf);
    }
}

TEST_F(Leaves, ALeafStillFallingAfterEightSecondsIsFinished)
{
    Leaf* leaf = Make({0, 100000, 0});
    // 33 steps cover 8.25 s. A leaf that starts to fall in its first step has then fallen 32 x
    // 0.25 = 8 s, which is not yet past the limit. The height keeps it from landing first.
    for (int i = 0; i < 33 && leaf->state != Leaf::Finished; ++i)
        Step(leaf);
    EXPECT_EQ(leaf->state, Leaf::Falling); // 8 s of falling, not more
    Step(leaf);
    Step(leaf);
    EXPECT_EQ(leaf->state, Leaf::Finished);
    EXPECT_TRUE(leaf->IsFinished());
}

TEST_F(Leaves, ALandedLeafGoesAMinuteLater)
{
    Leaf* leaf = Make({0, 100, 0});
    // The landed state is set by hand, so no ground is needed; stateTime has to be set with it
    // because the minute is counted from there.
    leaf->state = Leaf::Landed;
    leaf->stateTime = float(SimTime);
    // The two steps fall at 59.5 s and 60.5 s after landing, one on either side of the minute.
    SimTime += 59.5;
    leaf->Step();
    EXPECT_EQ(leaf->state, Leaf::Landed);
    SimTime += 1;
    leaf->Step();
    EXPECT_EQ(leaf->state, Leaf::Finished);
}

TEST_F(Leaves, LeavingTheWalkthroughEndsEveryLeaf)
{
    Leaf* a = Make({0, 100000, 0});
    Leaf* b = Make({0, 100000, 0});
    // One leaf has already been stepped and the other has not, so both a started and an untouched
    // leaf are seen to end.
    Step(a);
    scene->walkthroughRunning = false;
    Step(a);
    b->Step();
    EXPECT_TRUE(a->IsFinished());
    EXPECT_TRUE(b->IsFinished());
}

namespace {

// Writes the lowest byte first, whatever the machine: 0x15891223 becomes 23 12 89 15.
void Put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char((v >> (8 * i)) & 0xFF));
}

void PutF(std::string& out, float f)
{
    uint32_t bits;
    // Copies the bits of the float; a cast to an integer would convert the value and lose its
    // fraction.
    std::memcpy(&bits, &f, 4);
    Put32(out, bits);
}

// A coloured mesh record of one triangle, its translation and its counts.
std::string ColoredRecord(uint32_t version, uint32_t entries, uint32_t vertexWord, Vec3 move, uint32_t rgba)
{
    // The head is 48 bytes: the entry count lies at 16, the colour at 20, the translation at 36.
    // Tests that patch bytes rely on these offsets, so a changed field here moves them.
    std::string out;
    Put32(out, 0x15891223u);
    Put32(out, version);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, entries);
    Put32(out, rgba);
    out.append(12, '\0');
    PutF(out, move.x);
    PutF(out, move.y);
    PutF(out, move.z);
    // The geometry chunk, model-file version 104: head, material block, vertices, 16-bit indices.
    Put32(out, 0x44444444u);
    // The vertex count at offset 52, followed by the triangle count at 56.
    Put32(out, 3);
    Put32(out, 1);
    Put32(out, 0);
    Put32(out, 0x33333333u);
    out.append(512, '\0');
    for (float c : {1.0f, 1.0f, 1.0f, 1.0f})
        PutF(out, c);
    const float points[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    for (const auto& p : points) {
        for (float f : p)
            PutF(out, f);
        // Normal and texture coordinates, which make 8 floats or 32 bytes a vertex.
        for (float f : {0.0f, 1.0f, 0.0f, 0.0f, 0.0f})
            PutF(out, f);
    }
    for (uint16_t i : {0, 1, 2}) {
        out.push_back(char(i));
        out.push_back(0);
    }
    // Repeats the vertex count behind the geometry. A caller can pass a different number to make
    // the two disagree.
    Put32(out, vertexWord);
    // Always sized for the three real vertices, whatever count the record announces.
    out.append(4 * 3, '\0');
    out.append(12 * size_t(entries), '\0');
    return out;
}

ModelMesh* Read(const std::string& bytes, uint64_t* end = nullptr)
{
    MemStream stream;
    stream.Attach(bytes.data(), bytes.size(), TextEncoding::Raw);
    ModelMesh* mesh = ReadColoredMesh(stream);
    // Reports how far the reader got, also when it refused the record.
    if (end)
        *end = stream.Tell();
    return mesh;
}

} // namespace

TEST(ColoredMesh, AValidRecordIsMovedAndColoured)
{
    ModelMesh* mesh = Read(ColoredRecord(101, 2, 3, {5, 6, 7}, 0xFF0080FFu));
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->data, nullptr);
    ASSERT_EQ(mesh->data->VertexCount(), 3);
    // The translation is added to the stored points: (1, 0, 0) moved by (5, 6, 7) is (6, 6, 7).
    EXPECT_FLOAT_EQ(mesh->data->vertices[1].position.x, 6);
    EXPECT_FLOAT_EQ(mesh->data->vertices[1].position.y, 6);
    EXPECT_FLOAT_EQ(mesh->data->vertices[2].position.z, 8);
    // The colour word, red in its lowest byte, each byte / 255; drawn by the shader 90.
    const float* colour = mesh->material.GetColor();
    // 0xFF0080FF gives 255, 128, 0 and 255, taken from the lowest byte up.
    EXPECT_FLOAT_EQ(colour[0], 1.0f);
    EXPECT_FLOAT_EQ(colour[1], 128 / 255.0f);
    EXPECT_FLOAT_EQ(colour[2], 0.0f);
    EXPECT_FLOAT_EQ(colour[3], 1.0f);
    EXPECT_EQ(mesh->material.GetShader(), 90);
    // The mesh that was read belongs to the caller.
    DeleteModelMesh(mesh);
}

TEST(ColoredMesh, ARecordAnnouncingAMillionVerticesItDoesNotHoldIsRefusedAtOnce)
{
    // The chunk's vertex count and the count word behind it agree on 10^6; the record is small.
    std::string hostile = ColoredRecord(101, 0, 1000000, {}, 0);
    const uint32_t million = 1000000;
    // Skips the head and the chunk's first word to reach the vertex count. The whole record has
    // only 714 bytes.
    std::memcpy(&hostile[48 + 4], &million, 4);
    uint64_t end = 0;
    EXPECT_EQ(Read(hostile, &end), nullptr);
    EXPECT_LE(end, hostile.size());
    // Every 32-bit index word of the triangle count: none either.
    std::string triangles = ColoredRecord(101, 0, 3, {}, 0);
    const uint32_t many = 0x7FFFFFFFu;
    // Three indices for each of these triangles would be 6442450941, more than 32 bits can hold,
    // so a size worked out in 32 bits would wrap.
    std::memcpy(&triangles[48 + 8], &many, 4);
    EXPECT_EQ(Read(triangles), nullptr);
}

TEST(ColoredMesh, OtherVersionsDifferingCountsAndShortRecordsGiveNone)
{
    uint64_t end = 0;
    EXPECT_EQ(Read(ColoredRecord(100, 0, 3, {}, 0), &end), nullptr);
    EXPECT_EQ(end, 48u); // the head alone was read
    // The geometry holds 3 vertices but the word behind it says 4.
    EXPECT_EQ(Read(ColoredRecord(101, 0, 4, {}, 0)), nullptr);
    const std::string whole = ColoredRecord(101, 2, 3, {}, 0);
    // The missing byte belongs to the last 12-byte entry, so the reader has to check the tail of
    // the record too.
    EXPECT_EQ(Read(whole.substr(0, whole.size() - 1)), nullptr);
    // An entry count far beyond the record.
    std::string huge = whole;
    // The entry count, lowest byte first, becomes 0x7FFFFFFF; at 12 bytes an entry that also
    // exceeds 32 bits.
    huge[16] = char(0xFF);
    huge[17] = char(0xFF);
    huge[18] = char(0xFF);
    huge[19] = char(0x7F);
    EXPECT_EQ(Read(huge), nullptr);
    std::string magic = whole;
    magic[0] = 0;
    EXPECT_EQ(Read(magic), nullptr);
}
