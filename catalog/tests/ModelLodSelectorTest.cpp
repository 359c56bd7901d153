#include "catalog/ModelLodSelector.h"

#include <gtest/gtest.h>

namespace {

// A model whose levels are flags and fade values, its bounds a cube of the given half size.
struct FakeModel : ModelLodParts
{
    explicit FakeModel(float half) : half(half) {}
    void GetLodBounds(Vec3* lo, Vec3* hi) const override
    {
        *lo = {-half, -half, -half};
        *hi = {half, half, half};
    }
    bool IsLevelVisible(int level) const override { return visible[level]; }
    void SetLevelVisible(int level, bool on) override { visible[level] = on; }
    void SetLevelMeshFade(int level, float value) override { fade[level] = value; }
    float half;
    bool visible[3] = {true, false, false};
    float fade[3] = {1, 1, 1};
};

ModelLodPass ViewAt(float distance)
{
    ModelLodPass pass;
    pass.eye = {distance, 0, 0};
    return pass;
}

} // namespace

TEST(ModelLodSelector, LevelForDistance)
{
    FakeModel model(10);
    ModelLodSelector lod(&model);
    EXPECT_EQ(lod.LevelForDistance(100, 0), 0);
    EXPECT_EQ(lod.LevelForDistance(100, 87), 0);
    EXPECT_EQ(lod.LevelForDistance(100, 88), 1);
    EXPECT_EQ(lod.LevelForDistance(100, 292), 1);
    EXPECT_EQ(lod.LevelForDistance(100, 293), 2);
    EXPECT_EQ(lod.LevelForDistance(100, 1e9f), 2);
}

// A small model counts as 120 units: level 0 up to about 105 units beyond its size.
TEST(ModelLodSelector, SmallModelsAndJumps)
{
    FakeModel model(1);
    ModelLodSelector lod(&model);
    ModelLodTime time{1.0f, 1, false};
    lod.Apply(ViewAt(120 + 104), time);
    EXPECT_EQ(lod.Current(), 0);
    lod.Restore();
    time.frame = 2;
    lod.Apply(ViewAt(120 + 5000), time); // far in one step: coarsest at once, no fade
    EXPECT_EQ(lod.Current(), 2);
    EXPECT_EQ(lod.Target(), 2);
    EXPECT_TRUE(model.visible[2]);
    EXPECT_FALSE(model.visible[0]);
    EXPECT_FLOAT_EQ(model.fade[2], 1);
    lod.Restore();
    EXPECT_TRUE(model.visible[0]);
    EXPECT_FALSE(model.visible[2]);
    EXPECT_FLOAT_EQ(model.fade[0], 1);
}

// A slow move across a threshold fades the new level in, then the old one out.
TEST(ModelLodSelector, SlowMovesCrossFade)
{
    FakeModel model(1);
    ModelLodSelector lod(&model);
    float distance = 120 + 90; // level 0
    ModelLodTime time{5.0f, 1, false};
    lod.Apply(ViewAt(distance), time);
    lod.Restore();
    ASSERT_EQ(lod.Current(), 0);
    distance = 120 + 110; // level 1 now, a small step
    time = {5.2f, 2, false};
    lod.Apply(ViewAt(distance), time);
    EXPECT_EQ(lod.Current(), 0);
    EXPECT_EQ(lod.Target(), 1);
    EXPECT_TRUE(model.visible[0] && model.visible[1]);
    lod.Restore();
    time = {5.2f + 0.1875f, 3, false};
    lod.Apply(ViewAt(distance), time);
    EXPECT_FLOAT_EQ(model.fade[0], 1);
    EXPECT_NEAR(model.fade[1], 0.5f, 1e-4);
    lod.Restore();
    time = {5.2f + 0.5625f, 4, false};
    lod.Apply(ViewAt(distance), time);
    EXPECT_NEAR(model.fade[0], 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(model.fade[1], 1);
    lod.Restore();
    time = {5.2f + 0.8f, 5, false};
    lod.Apply(ViewAt(distance), time);
    EXPECT_EQ(lod.Current(), 1);
    EXPECT_FALSE(model.visible[0]);
    EXPECT_FLOAT_EQ(lod.Weight(0), 0);
    lod.Restore();
    // After any draw the model shows level 0 only, with fade 1.
    EXPECT_TRUE(model.visible[0]);
    EXPECT_FALSE(model.visible[1]);
    EXPECT_FLOAT_EQ(model.fade[0], 1);
}

// Passes other than the main one draw a fixed level and leave the selector as it was.
TEST(ModelLodSelector, FixedLevelPasses)
{
    FakeModel model(1);
    ModelLodSelector lod(&model);
    ModelLodTime time{1.0f, 1, false};
    lod.Apply(ViewAt(5000), time);
    lod.Restore();
    ASSERT_EQ(lod.Current(), 2);
    struct Case
    {
        uint32_t passWord;
        int purpose;
        bool offline;
        int level;
    };
    const Case cases[] = {{0x20, 0, false, 0}, {0x400, 0, false, 0}, {2, 2, false, 0},
                          {2, 0, true, 0},     {2, 0, false, 2},     {4, 1, false, 2}};
    for (const Case& c : cases) {
        ModelLodPass pass = ViewAt(10);
        pass.passWord = c.passWord;
        pass.purpose = c.purpose;
        lod.Apply(pass, {1.0f, 1, c.offline});
        EXPECT_EQ(lod.Current(), c.level) << c.passWord;
        EXPECT_TRUE(model.visible[c.level]);
        lod.Restore();
        EXPECT_EQ(lod.Current(), 2);
    }
    // Shadows follow the view they belong to.
    ModelLodPass view = ViewAt(10), shadow = ViewAt(10);
    view.passWord = 0x20;
    shadow.passWord = 0x01000000;
    shadow.parent = &view;
    lod.ApplyForShadow(shadow, time);
    EXPECT_EQ(lod.Current(), 0);
    lod.Restore();
}
