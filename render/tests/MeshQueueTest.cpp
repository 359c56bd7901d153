#include "render/MeshQueue.h"
#include "render/tests/ModelTestSupport.h"

#include "core/FrameTiming.h"
#include "core/Mat4.h"
#include "render/MeshData.h"
#include "render/ModelItems.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/shaders/MeshItem.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A shader as the queue sees it: a pool of items, and the draws it was handed (item and the
// instance records uploaded for it).
struct FakeShaders : MeshDrawPass
{
    struct Item : MeshItem
    {
        FakeShaders* owner = nullptr;
        void QueueInShader() override { owner->drawn.push_back(this); }
        void ReturnToPool() override { owner->pool.push_back(this); }
    };

    int32_t MapShaderSlot(int32_t slot) const override { return slot == hiddenSlot ? -1 : slot; }
    MeshItem* TakeItem(int32_t) override
    {
        ++taken;
        if (!pool.empty()) {
            MeshItem* item = pool.back();
            pool.pop_back();
            return item;
        }
        items.push_back(std::make_unique<Item>());
        items.back()->owner = this;
        return items.back().get();
    }
    MeshQueue& Queue() override { return queue; }

    FakeShaders()
    {
        queue.upload = [this](const void* data, uint32_t length) {
            uploads.emplace_back(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + length);
            return BufferRef{nullptr, uint32_t(uploads.size() - 1)};
        };
        SetCurrentMeshDrawPass(this);
    }
    ~FakeShaders() override { SetCurrentMeshDrawPass(nullptr); }

    // The x translation of each instance of a draw, in order.
    std::vector<float> InstanceX(const MeshItem* item) const
    {
        std::vector<float> xs;
        const std::vector<uint8_t>& bytes = uploads[item->instance.offset];
        for (size_t at = 0; at + kInstanceRecordSize <= bytes.size(); at += kInstanceRecordSize) {
            float row[4];
            std::memcpy(row, bytes.data() + at, 16); // first row of the transposed world matrix
            xs.push_back(row[3]);
        }
        return xs;
    }

    MeshQueue queue;
    std::vector<std::unique_ptr<Item>> items;
    std::vector<MeshItem*> pool;
    std::vector<MeshItem*> drawn;
    std::vector<std::vector<uint8_t>> uploads;
    int taken = 0;
    int32_t hiddenSlot = -2;
};

Mat4 At(float x)
{
    Mat4 m = kIdentityMatrix;
    m[12] = x;
    return m;
}

std::unique_ptr<ModelMesh, void (*)(ModelMesh*)> QuadMesh(const Material& material)
{
    const std::vector<MeshVertex> v = {{{0, 0, 0}, {0, 0, 1}, 0, 0}, {{1, 0, 0}, {0, 0, 1}, 1, 0}, {{1, 1, 0}, {0, 0, 1}, 1, 1}};
    return {CreateModelMesh(material, {0, 1, 2}, v, false), &DeleteModelMesh};
}

} // namespace

TEST_F(ModelTest, EqualDrawsWithTheAutomaticKeyBecomeOneInstancedDraw)
{
    FakeShaders shaders;
    const auto mesh = QuadMesh(Material());
    mesh->Draw(nullptr, nullptr, nullptr, At(1), kAutoSortKey);
    mesh->Draw(nullptr, nullptr, nullptr, At(2), kAutoSortKey);
    EXPECT_TRUE(shaders.drawn.empty());
    FlushMeshQueue(shaders.queue);
    ASSERT_EQ(shaders.drawn.size(), 1u);
    EXPECT_EQ(shaders.drawn[0]->instanceCount, 2u);
    EXPECT_EQ(shaders.InstanceX(shaders.drawn[0]), (std::vector<float>{1, 2}));
    // The second item went back to the pool; the queue is empty again.
    EXPECT_EQ(shaders.pool.size(), 1u);
    EXPECT_EQ(shaders.queue.itemCount, 0);

    // A third equal draw follows the head: head, third, second.
    shaders.drawn.clear();
    for (float x : {1.0f, 2.0f, 3.0f})
        mesh->Draw(nullptr, nullptr, nullptr, At(x), kAutoSortKey);
    FlushMeshQueue(shaders.queue);
    ASSERT_EQ(shaders.drawn.size(), 1u);
    EXPECT_EQ(shaders.InstanceX(shaders.drawn[0]), (std::vector<float>{1, 3, 2}));
}

TEST_F(ModelTest, DrawsThatMustNotBeBatchedGoAlone)
{
    FakeShaders shaders;
    Material glass;
    glass.SetShader(AlphaMeshShader);
    const auto plain = QuadMesh(Material());
    const auto other = QuadMesh(Material());
    const auto clear = QuadMesh(glass);
    // Explicit keys are never batched; transparent meshes get a depth key; other geometry or
    // another material is another draw.
    plain->Draw(nullptr, nullptr, nullptr, At(1), -9999999.0f);
    plain->Draw(nullptr, nullptr, nullptr, At(2), -9999999.0f);
    EXPECT_EQ(shaders.drawn.size(), 2u);
    EXPECT_EQ(shaders.drawn[0]->instanceCount, 1u);
    clear->Draw(nullptr, nullptr, nullptr, At(1), kAutoSortKey);
    clear->Draw(nullptr, nullptr, nullptr, At(2), kAutoSortKey);
    EXPECT_EQ(shaders.drawn.size(), 4u);
    EXPECT_NE(shaders.drawn[3]->sortKey, kAutoSortKey);
    plain->Draw(nullptr, nullptr, nullptr, At(1), kAutoSortKey);
    other->Draw(nullptr, nullptr, nullptr, At(2), kAutoSortKey);
    Mat4 mirrored = At(3);
    mirrored[0] = -1;
    plain->Draw(nullptr, nullptr, nullptr, mirrored, kAutoSortKey);
    FlushMeshQueue(shaders.queue);
    EXPECT_EQ(shaders.drawn.size(), 7u);

    // A pass without the shader takes no item.
    shaders.hiddenSlot = MeshShader;
    const int taken = shaders.taken;
    plain->Draw(nullptr, nullptr, nullptr, At(1), kAutoSortKey);
    EXPECT_EQ(shaders.taken, taken);
    // A flush with nothing queued touches no shader.
    shaders.drawn.clear();
    FlushMeshQueue(shaders.queue);
    EXPECT_TRUE(shaders.drawn.empty());
}

TEST_F(ModelTest, TenInstancesAreGatheredWhole)
{
    FakeShaders shaders;
    const auto mesh = QuadMesh(Material());
    for (int i = 0; i < 10; ++i)
        mesh->Draw(nullptr, nullptr, nullptr, At(float(i)), kAutoSortKey);
    FlushMeshQueue(shaders.queue);
    ASSERT_EQ(shaders.drawn.size(), 1u);
    EXPECT_EQ(shaders.uploads.back().size(), 1040u);
    EXPECT_EQ(shaders.InstanceX(shaders.drawn[0]), (std::vector<float>{0, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
}

namespace {
// A model of three detail levels, one quad each, small enough to count as 120 units: level 0
// below 104.5 units beyond its size, level 1 up to 351.5, level 2 beyond; and the main view,
// current while it lives.
struct LevelledModel
{
    FakeShaders shaders;
    Model model{L"tree"};
    ModelMesh* meshes[3] = {};
    RenderContext view;
    bool lodMade = false;

    LevelledModel()
    {
        view.purpose = 1;
        RenderContext::Activate(&view);
        model.ResetParts();
        for (int level = 0; level < 3; ++level) {
            auto* part = new Part(L"level", &model);
            part->flags |= uint32_t(Part::Level0) << level;
            if (level)
                part->flags &= ~Part::Visible;
            meshes[level] = QuadMesh(Material()).release();
            part->AddMeshes({meshes[level]});
            model.Root()->AddChild(part);
        }
        lodMade = model.SetupLod();
    }
    ~LevelledModel() { RenderContext::Activate(nullptr); }
    // The eye at distance d beyond the model's 120 units, along x from its centre (0.5, 0.5, 0).
    static Vec3 EyeAt(float d) { return {0.5f + 120.0f + d, 0.5f, 0.0f}; }
    // The levels whose meshes one draw handed to the shaders.
    std::vector<int> Drawn()
    {
        FlushMeshQueue(shaders.queue);
        std::vector<int> levels;
        for (const MeshItem* item : shaders.drawn)
            for (int level = 0; level < 3; ++level)
                if (item->mesh == meshes[level]) {
                    levels.push_back(level);
                    drawnFade[level] = item->parameters.block.materialScalar;
                }
        shaders.drawn.clear();
        std::sort(levels.begin(), levels.end());
        return levels;
    }
    // One draw of the program's kind with the view's eye at distance d.
    std::vector<int> DrawFrom(float d)
    {
        view.eye = EyeAt(d);
        model.Draw(nullptr);
        return Drawn();
    }
    // The weight each level's item carried to the shader at the last draw; -1 for none.
    float drawnFade[3] = {-1, -1, -1};
    bool ShowsFinestOnly() const
    {
        return model.IsLevelVisible(0) && !model.IsLevelVisible(1) && !model.IsLevelVisible(2) &&
               meshes[0]->material.fade == 1.0f;
    }
};

// The program's clock and frame counter as the frame loop leaves them, put back afterwards.
struct FrameAt
{
    double savedTime = ProgramTime;
    uint32_t savedFrame = FrameCount;
    FrameAt(uint32_t frame, double seconds) { Set(frame, seconds); }
    void Set(uint32_t frame, double seconds)
    {
        FrameCount = frame;
        ProgramTime = seconds;
    }
    ~FrameAt()
    {
        ProgramTime = savedTime;
        FrameCount = savedFrame;
    }
};
} // namespace

TEST_F(ModelTest, DetailLevelsChooseWhatAModelDraws)
{
    LevelledModel m;
    FakeShaders& shaders = m.shaders;
    Model& model = m.model;
    ModelMesh* const* levelMeshes = m.meshes;
    ASSERT_TRUE(m.lodMade);
    ASSERT_NE(model.LodSelector(), nullptr);

    ModelLodPass pass;
    pass.eye = {100000, 0, 0};
    ModelLodTime time;
    time.frame = 1;
    model.Draw(nullptr, &pass, &time);
    FlushMeshQueue(shaders.queue);
    ASSERT_EQ(shaders.drawn.size(), 1u);
    EXPECT_EQ(shaders.drawn[0]->mesh, levelMeshes[2]);
    // Outside the draw the model shows its finest level again.
    EXPECT_TRUE(model.IsLevelVisible(0));
    EXPECT_FALSE(model.IsLevelVisible(2));

    shaders.drawn.clear();
    model.Draw(nullptr);
    FlushMeshQueue(shaders.queue);
    ASSERT_EQ(shaders.drawn.size(), 1u);
    EXPECT_EQ(shaders.drawn[0]->mesh, levelMeshes[0]);
}

// The program's draws name no pass: the level follows the current render, its eye and kind.
TEST_F(ModelTest, DetailLevelsFollowTheCurrentRender)
{
    LevelledModel m;
    FrameAt frame(1, 10.0);

    EXPECT_EQ(m.DrawFrom(300), std::vector<int>{1});
    EXPECT_TRUE(m.ShowsFinestOnly());

    // Within one frame the choice stands, wherever the eye goes.
    EXPECT_EQ(m.DrawFrom(5000), std::vector<int>{1});
    frame.Set(2, 10.02);
    EXPECT_EQ(m.DrawFrom(5000), std::vector<int>{2});

    // A shadow render nested in the view draws the view's level, not one of its own eye.
    frame.Set(3, 10.04);
    m.view.eye = LevelledModel::EyeAt(300);
    RenderContext shadow;
    shadow.purpose = 0x1000000;
    shadow.eye = LevelledModel::EyeAt(0);
    shadow.parent = &m.view;
    RenderContext::Activate(&shadow);
    m.model.DrawShadow(nullptr);
    EXPECT_EQ(m.Drawn(), std::vector<int>{1});
    EXPECT_TRUE(m.ShowsFinestOnly());

    // Other renders show a fixed level and leave the view's choice as it was.
    struct Case
    {
        uint32_t purpose;
        int mode;
        int level;
    };
    for (const Case& c : {Case{0x2, 0, 2}, Case{0x20, 0, 0}, Case{0x400, 0, 0}, Case{0x4, 2, 0}, Case{0x4, 3, 0},
                          Case{0x4, 1, 2}}) {
        SCOPED_TRACE(c.purpose);
        RenderContext other;
        other.purpose = c.purpose;
        other.lighting.mode = c.mode;
        other.eye = LevelledModel::EyeAt(300);
        RenderContext::Activate(&other);
        m.model.Draw(nullptr);
        EXPECT_EQ(m.Drawn(), std::vector<int>{c.level});
        EXPECT_TRUE(m.ShowsFinestOnly());
        EXPECT_EQ(m.model.LodSelector()->Current(), 1);
    }
}

// A slow move over a level's edge cross-fades by the program clock: the new level rises over
// 0.375 s, then the old one falls over the next 0.375 s.
TEST_F(ModelTest, DetailLevelsCrossFadeOverTheProgramClock)
{
    LevelledModel m;
    FrameAt frame(10, 20.0);
    EXPECT_EQ(m.DrawFrom(90), std::vector<int>{0});

    struct Step
    {
        double seconds;
        std::vector<int> levels;
        float weight0, weight1;
    };
    const ModelLodSelector& lod = *m.model.LodSelector();
    uint32_t n = 11;
    for (const Step& s : {Step{21.0, {0, 1}, 1, 0}, Step{21.1875, {0, 1}, 1, 0.5f}, Step{21.5625, {0, 1}, 0.5f, 1},
                          Step{21.75, {1}, 0, 1}}) {
        SCOPED_TRACE(s.seconds);
        frame.Set(n++, s.seconds);
        EXPECT_EQ(m.DrawFrom(110), s.levels);
        EXPECT_FLOAT_EQ(lod.Weight(0), s.weight0);
        EXPECT_FLOAT_EQ(lod.Weight(1), s.weight1);
        if (s.levels.size() == 2) {
            EXPECT_FLOAT_EQ(m.meshes[1]->material.fade, s.weight1);
        }
        // What reaches the shader: each drawn level's item carries its own weight, the level
        // that fades in and the one that fades out alike.
        for (int level : s.levels)
            EXPECT_FLOAT_EQ(m.drawnFade[level], level == 0 ? s.weight0 : s.weight1) << level;
        EXPECT_TRUE(m.ShowsFinestOnly());
    }
}

TEST_F(ModelTest, ModelItemsHandTheModelToTheRender)
{
    FakeShaders shaders;
    Model model(L"bench");
    model.ResetParts();
    // Two meshes on the root, one on a part that casts no shadow.
    model.Root()->AddMeshes({QuadMesh(Material()).release(), QuadMesh(Material()).release()});
    auto* canopy = new Part(L"canopy", &model);
    canopy->flags &= ~Part::CastsShadow;
    canopy->local[13] = 5;
    canopy->AddMeshes({QuadMesh(Material()).release()});
    model.Root()->AddChild(canopy);
    model.MarkChanged();

    ModelItems items(&model);
    EXPECT_TRUE(items.ownShadowCasters);
    EXPECT_TRUE(items.ownMirrors);
    const Box3 bounds = items.GetBounds();
    const Box3& own = model.GetBounds();
    EXPECT_EQ(Box3Min(bounds).y, Box3Min(own).y);
    EXPECT_FLOAT_EQ(Box3Max(bounds).y, 6); // the canopy's quad, raised by 5

    items.Draw();
    FlushMeshQueue(shaders.queue);
    EXPECT_EQ(shaders.taken, 3);
    shaders.drawn.clear();
    const int taken = shaders.taken;
    items.DrawShadow();
    FlushMeshQueue(shaders.queue);
    EXPECT_EQ(shaders.taken - taken, 2); // the canopy casts no shadow
    items.DrawMirrors();                 // nothing of its own

    // A list without a model draws nothing and has no bounds.
    ModelItems empty(nullptr);
    empty.Draw();
    empty.DrawShadow();
    EXPECT_EQ(shaders.taken - taken, 2);
    EXPECT_TRUE(Box3IsEmpty(empty.GetBounds()));
}
