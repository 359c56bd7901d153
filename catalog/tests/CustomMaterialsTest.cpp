// Material substitutions of one object: slots by appearance, applying to a model copy, the
// design keys, the binary form of property values and its damaged forms.
#include "catalog/CustomMaterials.h"
#include "app/App.h"
#include "core/Box3.h"
#include "core/Mat4.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

Material Colour(float r, float g, float b, float a = 1)
{
    Material m;
    m.SetShader(MeshShader);
    m.SetColor(r, g, b, a);
    return m;
}

// A model of one box mesh per material, in the order given, on the root.
std::unique_ptr<Model> ModelOf(const std::vector<Material>& materials, const wchar_t* path = L"data\\m.bfm")
{
    auto model = std::make_unique<Model>(path);
    model->ResetParts();
    for (const Material& material : materials) {
        Mesh mesh;
        mesh.AddBox({0, 0, 0, 1, 1, 1}, kIdentityMatrix, 1.0f, true);
        std::vector<ModelMesh*> made;
        mesh.Finish(made, material, true, true);
        model->Root()->AddMeshes(made);
    }
    return model;
}

const Material& MeshMaterial(const Model& model, size_t i) { return model.Root()->meshes[i]->material; }

// The design keys of one pair per material, the one at changed replaced by grey.
std::wstring SavedKeys(const std::vector<Material>& materials, size_t changed)
{
    CustomMaterials saved;
    for (const Material& m : materials)
        saved.pairs.push_back({m, m});
    saved.pairs[changed].replacement = Colour(0.5f, 0.5f, 0.5f);
    PersistStream out;
    saved.Save(out);
    return out.Text();
}

TEST(CustomMaterials, SlotsByAppearanceAndApplying)
{
    const Material red = Colour(1, 0, 0), green = Colour(0, 1, 0);
    Material redNoCull = red;
    redNoCull.Cull = 0; // culling differs, so it is a slot of its own
    auto model = ModelOf({red, green, red, redNoCull});
    CustomMaterials list;
    list.ApplyToModel(*model);
    EXPECT_EQ(list.modelName, model->GetPath());
    EXPECT_EQ(MeshMaterial(*model, 0).matchKey, 0);
    EXPECT_EQ(MeshMaterial(*model, 1).matchKey, 1);
    EXPECT_EQ(MeshMaterial(*model, 2).matchKey, 0);
    EXPECT_EQ(MeshMaterial(*model, 3).matchKey, 2);

    // Green shows blue on a fresh copy; the red meshes stay.
    list.pairs = {{red, red}, {green, Colour(0, 0, 1)}};
    list.pairs[1].replacement.Cull = 0;
    auto copy = ModelOf({red, green, red, redNoCull});
    list.ApplyToModel(*copy);
    EXPECT_FLOAT_EQ(MeshMaterial(*copy, 1).GetColor()[2], 1.0f);
    EXPECT_EQ(MeshMaterial(*copy, 1).Cull, green.Cull) << "the mesh keeps its own culling";
    EXPECT_EQ(MeshMaterial(*copy, 1).matchKey, 1);
    EXPECT_FLOAT_EQ(MeshMaterial(*copy, 0).GetColor()[0], 1.0f);
    EXPECT_EQ(list.CountChanged(), 1);
    EXPECT_EQ(list.FindPair(green), 1);
    EXPECT_EQ(list.FindPair(Colour(0.5f, 0.5f, 0.5f)), -1);

    // The editor's slots: one per distinct material of the shared model, the copy's meshes in them.
    MaterialSlotList slots;
    CollectMaterialSlots(*model, *copy, slots);
    ASSERT_EQ(slots.slots.size(), 3u);
    EXPECT_EQ(slots.slots[0].meshes.size(), 2u);
    EXPECT_FLOAT_EQ(slots.slots[1].replacement.GetColor()[2], 1.0f);

    // Substitutions never move to another model.
    auto other = ModelOf({green}, L"data\\other.bfm");
    list.ApplyToModel(*other);
    EXPECT_TRUE(list.pairs.empty());
    EXPECT_EQ(list.modelName, L"data\\other.bfm");
    EXPECT_EQ(list.TextureHash(), 0u);
}

TEST(CustomMaterials, BumpScaleStaysWithTheMesh)
{
    // Two materials equal but for their bump scale are one slot; every mesh keeps its own scale
    // through the editor's slot list and a replacement.
    Material smooth = Colour(0.8f, 0.6f, 0.2f), rough = smooth;
    smooth.BumpScale = 0.5f;
    rough.BumpScale = 2.0f;
    const float scales[] = {0.5f, 2.0f, 0.5f};
    auto shared = ModelOf({smooth, rough, smooth});
    auto copy = ModelOf({smooth, rough, smooth});
    CustomMaterials list;
    list.ApplyToModel(*shared);
    list.ApplyToModel(*copy);
    MaterialSlotList slots;
    CollectMaterialSlots(*shared, *copy, slots);
    ASSERT_EQ(slots.slots.size(), 1u);
    ASSERT_EQ(slots.slots[0].meshes.size(), 3u);
    ASSERT_EQ(slots.slots[0].bumpScales.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(slots.slots[0].meshes[i], copy->Root()->meshes[i]);
        EXPECT_FLOAT_EQ(slots.slots[0].bumpScales[i], scales[i]) << i;
    }

    // The pair's replacement carries a scale of its own; the meshes do not take it.
    std::vector<MaterialPair> pairs{{slots.slots[0].source, Colour(0.1f, 0.2f, 0.9f)}};
    pairs[0].replacement.BumpScale = 7.0f;
    list.CopyFrom(pairs);
    auto rebuilt = ModelOf({smooth, rough, smooth});
    list.ApplyToModel(*rebuilt);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(MeshMaterial(*rebuilt, i).GetColor()[2], 0.9f) << i;
        EXPECT_FLOAT_EQ(MeshMaterial(*rebuilt, i).BumpScale, scales[i]) << i;
    }
}

TEST(CustomMaterials, DesignKeysFindTheirPairsByMaterial)
{
    const std::vector<Material> colours{Colour(1, 0, 0), Colour(0, 1, 0), Colour(0, 0, 1), Colour(1, 1, 0)};
    const std::wstring text = SavedKeys(colours, 2);
    for (const wchar_t* key : {L"Count=4", L"M0=0", L"M1=0", L"M2=1", L"M3=0"})
        EXPECT_NE(text.find(key), std::wstring::npos) << key;

    // The model now has the blue material first.
    auto model = ModelOf({colours[2], colours[0], colours[1], colours[3]});
    CustomMaterials loaded;
    PersistStream in(text);
    loaded.Load(in, *model, false);
    ASSERT_EQ(loaded.pairs.size(), 4u);
    EXPECT_EQ(loaded.CountChanged(), 1);
    EXPECT_NEAR(loaded.pairs[0].replacement.GetColor()[0], 0.5f, 0.01f); // stored as bytes
    EXPECT_NEAR(MeshMaterial(*model, 0).GetColor()[0], 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(MeshMaterial(*model, 1).GetColor()[0], 1.0f);

    // A model without the stored material drops the pair.
    auto changed = ModelOf({colours[0]});
    CustomMaterials dropped;
    PersistStream again(text);
    dropped.Load(again, *changed, false);
    EXPECT_EQ(dropped.CountChanged(), 0);
}

// The keys read are those of the open design's file version: none before version 12, the
// texture names up to 14, the material pairs after; a variant's 1000 does not count.
TEST(CustomMaterials, TheOpenDesignsVersionChoosesTheKeysRead)
{
    const std::vector<Material> colours{Colour(1, 0, 0), Colour(0, 1, 0)};
    const std::wstring text = SavedKeys(colours, 1);

    auto* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
    ASSERT_NE(scene, nullptr);
    struct Opened : FakeDesignHost
    {
        explicit Opened(Scene* scene) : scene(scene) {}
        Scene* OpenDesign() override { return scene; }
        Scene* scene;
    } host(scene);
    ScopedHost<DesignHost> guard(host);
    const struct
    {
        int version;
        size_t pairs;
        int changed;
    } cases[] = {{511, 0, 0}, {1511, 0, 0}, {514, 2, 0}, {515, 2, 1}, {1515, 2, 1}};
    for (const auto& c : cases) {
        scene->fileVersion = c.version;
        auto model = ModelOf(colours);
        CustomMaterials loaded;
        PersistStream in(text);
        loaded.Load(in, *model, false);
        EXPECT_EQ(loaded.pairs.size(), c.pairs) << c.version;
        EXPECT_EQ(loaded.CountChanged(), c.changed) << c.version;
    }
    App::QueueControlDeletion(scene);
    App::DeletePendingControls();
}

TEST(CustomMaterials, BinaryFormAndItsDamagedForms)
{
    CustomMaterials empty;
    std::vector<std::vector<uint8_t>> blobs;
    empty.WriteBlob(blobs);
    ASSERT_EQ(blobs.size(), 1u);
    const std::vector<uint8_t> bare{1, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(blobs[0], bare);

    // An alpha a percent apart counts as unchanged, yet travels in the binary form.
    CustomMaterials list;
    list.modelName = L"data\\m.bfm";
    list.pairs = {{Colour(1, 0, 0), Colour(0, 1, 0)}, {Colour(0, 0, 1), Colour(0, 0, 1, 0.99f)}};
    EXPECT_EQ(list.CountChanged(), 1);
    list.WriteBlob(blobs);
    CustomMaterials read;
    read.ReadBlob(blobs);
    EXPECT_EQ(read.modelName, L"data\\m.bfm");
    ASSERT_EQ(read.pairs.size(), 2u);
    EXPECT_FLOAT_EQ(read.pairs[0].replacement.GetColor()[1], 1.0f);

    // Cut anywhere, the pairs read up to the cut stay and nothing reads past it.
    const std::vector<uint8_t> whole = blobs[0];
    for (size_t size = 0; size < whole.size(); ++size) {
        std::vector<std::vector<uint8_t>> cut{std::vector<uint8_t>(whole.begin(), whole.begin() + ptrdiff_t(size))};
        CustomMaterials partial;
        partial.ReadBlob(cut);
        EXPECT_LE(partial.pairs.size(), 2u) << size;
    }
    // A name count beyond the blob reads as nothing.
    std::vector<std::vector<uint8_t>> hostile{{0xFF, 0xFF, 0xFF, 0x7F, 0x41, 0}};
    read.ReadBlob(hostile);
    EXPECT_TRUE(read.pairs.empty());
    EXPECT_TRUE(read.modelName.empty());
}

} // namespace

TEST(CustomMaterials, HashSumsBothNamesOfEveryChangedPairInSixtyFourBits)
{
    const float white[4] = {1, 1, 1, 1};
    // Textures held by the materials that name them.
    const auto textured = [&](const std::wstring& name) { return Material(white, new Texture(name, 0), 0, MeshShader, false); };
    struct Case
    {
        const char* what;
        std::wstring from, to;
        uint64_t expected;
    };
    // Character code x position (from 0) x 255, over both names: 1000 letters "a" make
    // 97 x 255 x (0 + 1 + ... + 999) = 97 x 255 x 499500, past 2^32; "ab" adds 98 x 1 x 255.
    const Case cases[] = {
        {"short names", L"ab", L"ba", 98u * 255u + 97u * 255u},
        {"a long name", std::wstring(1000, L'a'), L"ab", 12355132500ull + 24990ull},
    };
    for (const Case& c : cases) {
        CustomMaterials list;
        list.pairs.push_back({textured(c.from), textured(c.to)});
        // A pair that shows its own texture adds nothing.
        Material same = textured(L"zzzz");
        list.pairs.push_back({same, same});
        EXPECT_EQ(list.TextureHash(), c.expected) << c.what;
    }
}
