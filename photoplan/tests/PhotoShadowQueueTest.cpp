// What a photo object's flat shadow queues: every mesh of its model once, in the shadow slot,
// black at the set's strength and laid down along the light; nothing for a faint shadow.
#include "catalog/tests/BoxModelFile.h"
#include "core/Mat4.h"
#include "render/MeshQueue.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/shaders/MeshItem.h"
#include "settings/Settings.h"
#include "zezav/ZezavObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// The pass as the shadow sees it: each queued draw with the material it was queued under.
struct PhotoShadowPass : MeshDrawPass
{
    struct Queued
    {
        int32_t slot;
        int32_t shader;
        float colour[4];
        float world[16];
    };
    struct Item : MeshItem
    {
        PhotoShadowPass* pass = nullptr;
        void QueueInShader() override
        {
            Queued q{shaderSlot, mesh->material.GetShader(), {}, {}};
            std::memcpy(q.colour, mesh->material.GetColor(), sizeof q.colour);
            std::memcpy(q.world, record.world, sizeof q.world);
            pass->queued.push_back(q);
        }
        void ReturnToPool() override {}
    };
    PhotoShadowPass()
    {
        queue.upload = [](const void*, uint32_t) { return BufferRef{}; };
        SetCurrentMeshDrawPass(this);
    }
    ~PhotoShadowPass() override { SetCurrentMeshDrawPass(nullptr); }
    int32_t MapShaderSlot(int32_t slot) const override { return slot; }
    MeshItem* TakeItem(int32_t) override
    {
        items.push_back(std::make_unique<Item>());
        items.back()->pass = this;
        return items.back().get();
    }
    MeshQueue& Queue() override { return queue; }

    MeshQueue queue;
    std::vector<std::unique_ptr<Item>> items;
    std::vector<Queued> queued;
};

class PhotoShadowObject final : public ZezavObject
{
public:
    PhotoShadowObject() : ZezavObject(kNoHandle) {}
};

} // namespace

TEST(PhotoShadowQueue, EachMeshOnceInTheShadowSlotBlackAtTheSetsStrength)
{
    auto settings = std::make_unique<Settings>();
    settings->ZezavTimeOfDay = 0;
    // A post of 10 x 10 standing 20 above its base line z = 50 in the photo plane.
    Model model(L"post");
    model.ResetParts();
    AddBoxMesh(*model.Root(), {0, 0, 50, 10, 1, 70}, PlainMaterial(0.8f, 0.2f, 0.2f));
    ASSERT_FALSE(model.Root()->meshes.Empty());
    const size_t meshes = size_t(model.Root()->meshes.Count());
    PhotoShadowObject object;

    const struct
    {
        float intensity;
        float angles[2];
        size_t draws;
        float alpha;
    } cases[] = {
        {0.25f, {0, 0}, meshes, 0.25f},
        {1.7f, {0, 0}, meshes, 1.0f},
        {4e-6f, {0, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        settings->ZezavShadowIntensity0 = c.intensity;
        settings->ZezavShadowAngles0[0] = c.angles[0];
        settings->ZezavShadowAngles0[1] = c.angles[1];
        PhotoShadowPass pass;
        object.DrawZezavShadow(model);
        ASSERT_EQ(pass.queued.size(), c.draws) << c.intensity;
        for (const auto& q : pass.queued) {
            EXPECT_EQ(q.slot, 87);
            EXPECT_EQ(q.shader, 87);
            EXPECT_EQ(q.colour[0], 0.0f);
            EXPECT_EQ(q.colour[1], 0.0f);
            EXPECT_EQ(q.colour[2], 0.0f);
            EXPECT_NEAR(q.colour[3], c.alpha, 1e-6f);
        }
        // The model's own materials come back unchanged.
        for (const ModelMesh* mesh : model.Root()->meshes) {
            EXPECT_EQ(mesh->material.GetColor()[0], 0.8f);
            EXPECT_EQ(mesh->material.GetColor()[3], 1.0f);
        }
    }
}
