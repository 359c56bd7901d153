/*
 * Checks particle emitters through their whole cycle: definition values become intervals and
 * limits, steps start, move, fade and retire particles from a limited pool, and the live ones are
 * written out as quads of four corners. An emitter can be set up with explicit numbers or from
 * definition keys. Time, step length and random seed are global and fixed before each test, so
 * runs repeat exactly. The clock must move before a step, since births, ages and fading are worked
 * out from it.
 */
#include "animation/ParticleEmitter.h"

#include "app/App.h"
#include "core/FrameTiming.h"
#include "core/Random.h"
#include "animation/tests/RandomSteps.h"
#include "document/tests/DesignFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The defaults give ten particles a second, each living 2 s, from a pool of ten. Minimum and
// maximum are equal, so random draws cannot change the values, and a test alters only what it is
// about.
struct Params
{
    int facing = 0;
    Vec3 direction{0, 10, 0};
    Vec3 acceleration{0, 0, 0};
    float startDistance = 0, cone = 0, minSpeed = 0, maxSpeed = 0, minSize = 1, maxSize = 1;
    float minSizeVel = 0, maxSizeVel = 0, spin = 0, minLife = 2, maxLife = 2, perSecond = 10, fps = 0;
    int most = 10;
};

class Emitters : public DesignFixture
{
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        SimTime = 50;
        SimDt = 0.1f;
        // A fixed seed makes sizes, lives and angles the same in each run.
        RandomSeed = 1234;
    }
    void TearDown() override
    {
        // Later tests would otherwise start with this fixture's time.
        SimTime = 0;
        DesignFixture::TearDown();
    }
    ParticleEmitter* Make(const Params& p)
    {
        auto* e = static_cast<ParticleEmitter*>(App::CreateControl(ClassIds::ParticleEmitter));
        e->Init(nullptr, p.facing, {0, 0, 0}, p.direction, p.acceleration, p.startDistance, p.cone, p.minSpeed,
                p.maxSpeed, p.minSize, p.maxSize, p.minSizeVel, p.maxSizeVel, p.spin, p.minLife, p.maxLife, p.perSecond,
                p.fps, p.most, 1, 1, nullptr, 0);
        return e;
    }
    ParticleEmitter* FromKeys(const std::vector<std::pair<std::wstring, std::wstring>>& keys, Vec3 normal = {0, 1, 0})
    {
        // Takes the path a definition file takes, so missing keys get the emitter's own defaults
        // and not those of Params.
        EffectDefinition d;
        for (const auto& [k, v] : keys)
            d.emplace(k, v);
        auto* e = static_cast<ParticleEmitter*>(App::CreateControl(ClassIds::ParticleEmitter));
        ParticleEmitter::InitFromDefinition(*e, nullptr, d, {0, 0, 0}, normal);
        return e;
    }
    // Frames of the simulation step, each advancing the time first.
    static void Run(ParticleEmitter* e, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            SimTime += SimDt;
            e->Step();
        }
    }
};

} // namespace

TEST_F(Emitters, DefinitionValuesBecomeTheirIntervalsAndLimits)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::wstring, std::wstring>> keys;
        float interval, frameInterval;
        int most;
    };
    // Rates turn into their inverse: 10 a second is 0.1 s, and 4 pictures a second is 0.25 s. A
    // rate of 0.5 would give 2 s but counts as 1. The pool is held between 0 and 10000, and is 0
    // when the key is missing.
    const std::vector<Case> cases = {
        {"no rate: one a hundred seconds", {}, 100, 9999999, 0},
        {"ten a second, 4 frames a second", {{L"ParticlesSec", L"10"}, {L"TexAnimFps", L"4"}, {L"MaxParticles", L"5"}}, 0.1f, 0.25f, 5},
        {"a slow picture rate is raised to one", {{L"TexAnimFps", L"0.5"}}, 100, 1, 0},
        {"a pool of a billion", {{L"MaxParticles", L"1000000000"}}, 100, 9999999, 10000},
        {"a negative pool", {{L"MaxParticles", L"-4"}}, 100, 9999999, 0},
    };
    for (const Case& c : cases) {
        ParticleEmitter* e = FromKeys(c.keys);
        EXPECT_FLOAT_EQ(e->emissionInterval, c.interval) << c.what;
        EXPECT_FLOAT_EQ(e->frameInterval, c.frameInterval) << c.what;
        EXPECT_EQ(e->maxParticles, c.most) << c.what;
    }
}

TEST_F(Emitters, APoolOfNoneNeverEmits)
{
    Params p;
    p.most = 0;
    ParticleEmitter* e = Make(p);
    // Three seconds, time enough for many births at ten a second, so only the empty pool can be
    // holding them back.
    Run(e, 30);
    EXPECT_EQ(e->LiveParticleCount(), 0);
}

TEST_F(Emitters, RangesAreMadeConsistent)
{
    // Both ranges are given upside down. The maximum is raised to the minimum, so lives of 3 to 1
    // become exactly 3, and no size falls below 2.
    ParticleEmitter* e = FromKeys({{L"MinLife", L"3"}, {L"MaxLife", L"1"}, {L"MinStartSize", L"2"},
                                   {L"MaxStartSize", L"1"}, {L"MinSize", L"0"}, {L"ParticlesSec", L"20"},
                                   {L"MaxParticles", L"20"}});
    EXPECT_FLOAT_EQ(e->maxLife, 3);
    Run(e, 10);
    ASSERT_GT(e->LiveParticleCount(), 0);
    for (const Particle* p : e->LiveParticles()) {
        EXPECT_FLOAT_EQ(p->endTime - p->startTime, 3.0f);
        EXPECT_GE(p->size, 2.0f);
    }
}

TEST_F(Emitters, VelocityIsScaledByTheAttachmentNormal)
{
    // Vel 0,50,0 on a part facing sideways: no base velocity.
    ParticleEmitter* e = FromKeys({{L"Vel", L"0,50,0"}, {L"ParticlesSec", L"20"}, {L"MaxParticles", L"4"},
                                   {L"MinLife", L"5"}, {L"MaxLife", L"5"}}, {1, 0, 0});
    // 50 along y meets a normal whose y is 0, so their product is 0. With the default upward
    // normal the speed would remain.
    EXPECT_FLOAT_EQ(e->worldDirection.y, 0);
    Run(e, 3);
    ASSERT_GT(e->LiveParticleCount(), 0);
    const Particle* p = e->LiveParticles()[0];
    EXPECT_FLOAT_EQ(p->velocity.x, 0);
    EXPECT_FLOAT_EQ(p->velocity.y, 0);
    EXPECT_FLOAT_EQ(p->velocity.z, 0);
}

TEST_F(Emitters, AParticleOfOneSecondDoesNotFadeInOneOfOneAndAHalfDoes)
{
    for (float life : {1.0f, 1.5f}) {
        Params p;
        p.minLife = p.maxLife = life;
        // The interval of 0.01 s is shorter than a step, so the first step is sure to start a
        // particle.
        p.perSecond = 100;
        p.most = 1;
        ParticleEmitter* e = Make(p);
        Run(e, 1);
        // With a pool of one, the next step would take this particle back and start it anew, so
        // emission has to stop first.
        e->emitting = false;
        ASSERT_EQ(e->LiveParticleCount(), 1);
        const Particle* q = e->LiveParticles()[0];
        const float start = q->startTime;
        // The clock jumps by 0.2 s while the step length stays 0.1 s, which separates the two
        // parts of the fade: fading in follows the clock, fading out is reduced by the step
        // length.
        SimTime = start + 0.2;
        e->Step();
        // Life fraction after one step of 0.1 s.
        const float fraction = 1 - 0.1f / life;
        // For a life of 1.5 s the fraction is 0.9333 and the fade-in is 2 x 0.2 = 0.4, together
        // about 0.373. For a life of 1 s it is 0.9 alone.
        const float expected = life > 1 ? fraction * std::clamp(2.0f * 0.2f, 0.0f, 1.0f) : fraction;
        EXPECT_NEAR(q->alpha, expected, 1e-4) << life;
    }
}

TEST_F(Emitters, StartDistanceZeroDrawsNothingForTheStartPoint)
{
    for (float distance : {0.0f, 5.0f}) {
        Params p;
        p.startDistance = distance;
        p.perSecond = 100;
        ParticleEmitter* e = Make(p);
        // Read after Make, so that only the draws of the step are counted.
        const uint32_t before = RandomSeed;
        SimTime += SimDt;
        e->Step();
        // Ten intervals of 0.01 s fit into this step, yet one particle starts: a step makes up for
        // no missed births.
        ASSERT_EQ(e->LiveParticleCount(), 1);
        // Two cone angles, speed, life, size, growth, spin rate (0: no spin angle), frame.
        const int draws = 8 + (distance != 0 ? 2 : 0);
        EXPECT_EQ(RandomSeed, Advance(before, draws)) << distance;
    }
}

TEST_F(Emitters, AnInactiveEmitterMovesItsParticlesStartsNoneAndWaitsAFullInterval)
{
    Params p;
    // Not a multiple of the 0.1 s step, so rounding cannot decide whether a birth is due.
    p.perSecond = 1 / 0.45f; // every 0.45 s
    p.minLife = p.maxLife = 30;
    ParticleEmitter* e = Make(p);
    // Puts the last birth a second back so that the first step emits at once.
    e->lastEmission = float(SimTime) - 1;
    Run(e, 1);
    ASSERT_EQ(e->LiveParticleCount(), 1);
    const float y = e->LiveParticles()[0]->position.y;
    e->SetActive(0);
    // One second is more than two intervals, but the count stays at one while the particle goes on
    // rising.
    Run(e, 10);
    EXPECT_EQ(e->LiveParticleCount(), 1);
    EXPECT_GT(e->LiveParticles()[0]->position.y, y);
    e->SetActive(1);
    // The inactive steps moved the last emission along with the clock. Otherwise the waiting time
    // would already be used up and a particle would start in the first active step.
    Run(e, 4); // 0.4 s: less than an interval since the last inactive step
    EXPECT_EQ(e->LiveParticleCount(), 1);
    // The fifth step reaches 0.5 s, past the interval of 0.45 s.
    Run(e, 1);
    EXPECT_EQ(e->LiveParticleCount(), 2);
}

TEST_F(Emitters, AFullPoolTakesBackTheOldestParticle)
{
    Params p;
    // One particle starts in each step, so two steps fill the pool and the third finds it full.
    p.perSecond = 100;
    p.most = 2;
    p.minLife = p.maxLife = 30;
    ParticleEmitter* e = Make(p);
    Run(e, 2);
    ASSERT_EQ(e->LiveParticleCount(), 2);
    // The pointers are kept to show that the same object is used again and no new one is made.
    const Particle* oldest = e->LiveParticles()[0];
    const Particle* second = e->LiveParticles()[1];
    Run(e, 1);
    ASSERT_EQ(e->LiveParticleCount(), 2);
    EXPECT_EQ(e->LiveParticles()[0], second);
    // The reused particle moves to the end, so the live list stays in order of birth and its front
    // is again the oldest.
    EXPECT_EQ(e->LiveParticles()[1], oldest);
    EXPECT_FLOAT_EQ(oldest->startTime, float(SimTime));
}

TEST_F(Emitters, ParticlesPastTheirLifeGoBackToThePool)
{
    Params p;
    p.perSecond = 100;
    p.most = 3;
    p.minLife = p.maxLife = 0.25f;
    ParticleEmitter* e = Make(p);
    Run(e, 3);
    // At the third step the first particle is 0.2 s old, still below its life of 0.25 s, so all
    // three are alive.
    EXPECT_EQ(e->LiveParticleCount(), 3);
    e->emitting = false;
    // The youngest is 0.3 s old by the last of these steps. Emission is off, so none of the places
    // is filled again.
    Run(e, 3);
    EXPECT_EQ(e->LiveParticleCount(), 0);
    EXPECT_EQ(e->FreeParticleCount(), 3u);
}

TEST_F(Emitters, RipplesAreFlatSlowAndFew)
{
    auto* e = static_cast<ParticleEmitter*>(App::CreateControl(ClassIds::ParticleEmitter));
    e->Init(nullptr, 1, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0, 0, 0, 1, 1, 12, 16, 0.0872665f, 2, 4, 2, 30, 8, 1, 1,
            nullptr, 3);
    EXPECT_EQ(e->facing, 1);
    EXPECT_EQ(e->surfaceIndex, 3);
    EXPECT_FLOAT_EQ(e->emissionInterval, 0.5f);
    // Twenty seconds, much longer than the longest life, so particles have both started and
    // expired. Two a second living up to 4 s make at most about eight at once.
    Run(e, 200);
    EXPECT_LE(e->LiveParticleCount(), 8);
    EXPECT_GT(e->LiveParticleCount(), 0);
    for (const Particle* q : e->LiveParticles()) {
        // Start and end are stored as floats near 60, so their difference can be slightly off.
        EXPECT_GE(q->endTime - q->startTime, 2.0f - 1e-4f);
        EXPECT_LE(q->endTime - q->startTime, 4.0f + 1e-4f);
    }
    EffectStats stats;
    e->CountStats(stats);
    // An emitter with facing 1 is counted among the ripples only, not among the ordinary emitters
    // as well.
    EXPECT_EQ(stats.rippleEmitters, 1);
    EXPECT_EQ(stats.rippleParticles, e->LiveParticleCount());
    EXPECT_EQ(stats.emitters, 0);
    // Flat quads: every corner at the particle's height.
    std::vector<ParticleVertex> v(size_t(e->LiveParticleCount()) * 4);
    int count = 0;
    e->AppendQuads(v.data(), count, 1, int(v.size()));
    EXPECT_EQ(count, e->LiveParticleCount() * 4);
    // Quads follow the order of the live list, four vertices each, so vertex i belongs to particle
    // i / 4.
    for (int i = 0; i < count; ++i)
        EXPECT_FLOAT_EQ(v[size_t(i)].y, e->LiveParticles()[size_t(i / 4)]->position.y);
}

TEST_F(Emitters, TheFadeReachGrowsWithTheParticlesReachWithinItsLimits)
{
    struct Case
    {
        float life, sizeVel, size, reach;
    };
    const std::vector<Case> cases = {
        {1, 1, 1, 720},      // below 36: 20 x 36
        {2, 20, 10, 1000},   // 2 x 20 + 10 = 50: 20 x 50
        {10, 20, 10, 1920},  // 210: above the largest
    };
    // The reach is 20 times life x growth + size, with that sum held between 36 and 96: the third
    // case has 210, which is cut to 96 and gives 1920.
    for (const Case& c : cases) {
        Params p;
        p.minLife = p.maxLife = c.life;
        p.minSizeVel = p.maxSizeVel = c.sizeVel;
        p.minSize = p.maxSize = c.size;
        EXPECT_FLOAT_EQ(Make(p)->GetFadeReach(), c.reach) << c.life;
    }
}

TEST_F(Emitters, QuadsCarryTheParticleOpacityAndLeaveRoomUnwritten)
{
    Params p;
    p.perSecond = 100;
    p.most = 3;
    p.minLife = p.maxLife = 1;
    ParticleEmitter* e = Make(p);
    Run(e, 3);
    ASSERT_EQ(e->LiveParticleCount(), 3);
    // Room for two and a half quads. A quad is written whole or not at all, so the last two places
    // stay untouched.
    std::vector<ParticleVertex> v(10);
    int count = 0;
    e->AppendQuads(v.data(), count, 0.5f, 10);
    EXPECT_EQ(count, 8); // two quads fit in ten places
    // The fade of 0.5 multiplies the particle's own opacity, and the result is cut, not rounded,
    // to a byte. It goes into the top byte; the lower three stay white.
    const uint32_t alpha = uint32_t(std::trunc(0.5f * e->LiveParticles()[0]->alpha * 255));
    EXPECT_EQ(v[0].colour >> 24, alpha);
    EXPECT_EQ(v[0].colour & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_FLOAT_EQ(v[1].v, 1.0f); // (uMin, vMax) second
}

// The water's rings: each starts at size 1 and grows by 12 to 16 a second, and its quad is a
// level square of that size centred on the particle, whatever it has turned by.
TEST_F(Emitters, RingsGrowFromOneAndLieAsLevelSquaresOfTheirSize)
{
    auto* e = static_cast<ParticleEmitter*>(App::CreateControl(ClassIds::ParticleEmitter));
    e->Init(nullptr, 1, {30, 12, -40}, {0, 0, 0}, {0, 0, 0}, 0, 0, 0, 0, 1, 1, 12, 16, 0.0872665f, 2, 4, 2, 30, 8, 1,
            1, nullptr, 0);
    // 2.5 s, so the live rings have different ages and sizes when they are compared.
    Run(e, 25);
    ASSERT_GT(e->LiveParticleCount(), 0);
    std::vector<ParticleVertex> v(size_t(e->LiveParticleCount()) * 4);
    int count = 0;
    e->AppendQuads(v.data(), count, 1, int(v.size()));
    ASSERT_EQ(count, e->LiveParticleCount() * 4);
    for (size_t i = 0; i < e->LiveParticles().size(); ++i) {
        const Particle* q = e->LiveParticles()[i];
        const float age = float(SimTime) - q->startTime;
        // At an age of 2 s, for example, the size must lie between 25 and 33.
        EXPECT_GE(q->size, 1 + 12 * age - 1e-3f) << i;
        EXPECT_LE(q->size, 1 + 16 * age + 1e-3f) << i;
        float cx = 0, cz = 0;
        for (int k = 0; k < 4; ++k) {
            const ParticleVertex& a = v[i * 4 + size_t(k)];
            // The remainder leads from the last corner back to the first, so all four sides are
            // measured.
            const ParticleVertex& b = v[i * 4 + size_t((k + 1) % 4)];
            EXPECT_FLOAT_EQ(a.y, 12.0f);
            EXPECT_NEAR(std::hypot(b.x - a.x, b.z - a.z), q->size, 1e-3f) << i << " side " << k;
            cx += a.x / 4;
            cz += a.z / 4;
        }
        // Adding a quarter of each corner gives the centre, which must be the emitter's position
        // because these rings have no speed.
        EXPECT_NEAR(cx, 30.0f, 1e-3f);
        EXPECT_NEAR(cz, -40.0f, 1e-3f);
        const ParticleVertex &a = v[i * 4], &c = v[i * 4 + 2];
        // Four equal sides would also fit a slanted rhombus; the diagonal of size x root 2 makes
        // it a square.
        EXPECT_NEAR(std::hypot(c.x - a.x, c.z - a.z), q->size * std::sqrt(2.0f), 1e-3f) << i;
    }
}
