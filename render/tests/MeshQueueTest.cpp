#include "render/MeshQueue.h"
#include "render/tests/ModelTestSupport.h"

#include "core/Mat4.h"
#include "render/MeshData.h"
#include "render/ModelItems.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/shaders/MeshItem.h"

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

TEST_F(ModelTest, DetailLevelsChooseWhatAModelDraws)
{
    FakeShaders shaders;
    Model model(L"tree");
    model.ResetParts();
    ModelMesh* levelMeshes[3];
    for (int level = 0; level < 3; ++level) {
        auto* part = new Part(L"level", &model);
        part->flags |= uint32_t(Part::Level0) << level;
        if (level)
            part->flags &= ~Part::Visible;
        levelMeshes[level] = QuadMesh(Material()).release();
        part->AddMeshes({levelMeshes[level]});
        model.Root()->AddChild(part);
    }
    ASSERT_TRUE(model.SetupLod());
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
