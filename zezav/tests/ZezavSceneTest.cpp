// The photo scene block: the layout the export writes, the import of both layouts, and the
// blocks the import refuses.
#include "zezav/ZezavScene.h"

#include "catalog/Accessory.h"
#include "catalog/tests/BoxModelFile.h"
#include "core/LittleEndian.h"
#include "core/TextConv.h"
#include "document/DynMemStream.h"
#include "core/tests/TempFolder.h"
#include "document/MemStream.h"
#include "document/Scene.h"
#include "document/tests/DesignFixture.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Shape.h"
#include "water/pools/Pond.h"
#include "water/pools/Pool.h"
#include "app/App.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> SceneReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void ScenePut32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

void ScenePutF(std::vector<uint8_t>& out, float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    ScenePut32(out, bits);
}

// A water record of the older layout: one triangle of the given height, moved by the offset.
std::vector<uint8_t> SceneWaterChunk(float height, Vec3 move, uint32_t rgba)
{
    std::vector<uint8_t> out;
    ScenePut32(out, 0x15891223u);
    ScenePut32(out, 101);
    ScenePut32(out, 0);
    ScenePut32(out, 0);
    ScenePut32(out, 1); // one 12-byte record after the indices
    ScenePut32(out, rgba);
    out.insert(out.end(), 12, 0);
    ScenePutF(out, move.x);
    ScenePutF(out, move.y);
    ScenePutF(out, move.z);
    // The geometry chunk as model files of version 104 hold it.
    ScenePut32(out, 0x44444444u);
    ScenePut32(out, 3);
    ScenePut32(out, 1);
    ScenePut32(out, 0);
    ScenePut32(out, 0x33333333u);
    out.insert(out.end(), 512, 0);
    for (float c : {1.0f, 1.0f, 1.0f, 1.0f})
        ScenePutF(out, c);
    const float points[3][3] = {{0, 0, 0}, {1, height, 0}, {0, 0, 1}};
    for (const auto& p : points) {
        for (float f : p)
            ScenePutF(out, f);
        for (float f : {0.0f, 1.0f, 0.0f, 0.0f, 0.0f})
            ScenePutF(out, f);
    }
    for (uint16_t i : {0, 1, 2}) {
        out.push_back(uint8_t(i));
        out.push_back(0);
    }
    ScenePut32(out, 3);
    out.insert(out.end(), 4 * 3, 0);
    out.insert(out.end(), 12, 0);
    return out;
}

std::vector<uint8_t> SceneModelBytes()
{
    Model model(L"block");
    model.ResetParts();
    AddBoxMesh(*model.Root(), {-10, 0, -10, 10, 20, 10}, PlainMaterial(0.5f, 0.5f, 0.5f));
    DynMemStream out;
    EXPECT_TRUE(model.Write(out, nullptr));
    return out.Bytes();
}

const std::vector<uint8_t> kDesign = {'d', 'e', 's', 'i', 'g', 'n', '!', '\n'};

// A block of the newer layout around the model bytes; endShort leaves the design that much short.
std::vector<uint8_t> SceneBlock(uint32_t magic, uint32_t version, size_t endShort = 0)
{
    const std::vector<uint8_t> model = SceneModelBytes();
    std::vector<uint8_t> out;
    const uint32_t designAt = uint32_t(24 + model.size());
    for (uint32_t v : {magic, version, 24u, designAt, uint32_t(kDesign.size()), designAt + uint32_t(kDesign.size())})
        ScenePut32(out, v);
    out.insert(out.end(), model.begin(), model.end());
    out.insert(out.end(), kDesign.begin(), kDesign.end() - long(endShort));
    return out;
}

bool SceneImport(ZezavScene& scene, const std::vector<uint8_t>& bytes)
{
    MemStream stream;
    stream.Attach(bytes.data(), bytes.size(), TextEncoding::Raw);
    return scene.Import(stream);
}

std::vector<uint8_t> SceneDesignOf(ZezavScene& scene)
{
    MemStream& d = scene.DesignBytes();
    return d.Data() ? std::vector<uint8_t>(d.Data(), d.Data() + d.GetSize()) : std::vector<uint8_t>();
}

class ZezavScenes : public DesignFixture
{
protected:
    FakeDesignHost m_host;
    ScopedHost<DesignHost> m_guard{m_host};
    TempFolder m_temp;
};

TEST_F(ZezavScenes, TheExportWritesTheHeaderTheModelAndTheDesign)
{
    const std::wstring model = Utf8ToWide((m_temp.Path() / "box.bfm").string());
    ASSERT_TRUE(WriteBoxModelFile(model, {0, 0, 0, 40, 30, 20}));
    Accessory accessory;
    accessory.Setup(model, {100, 0, 50}, {0, 0, 0}, {0, 0, 0}, 0, false, false, true);
    accessory.Rebuild();
    scene->AddObject(&accessory);
    const fs::path target = m_temp.Path() / "exchange" / "design.swd";
    ZezavScene exporter;
    ASSERT_TRUE(exporter.Export(Utf8ToWide(target.string())));
    scene->RemoveObject(&accessory);

    const std::vector<uint8_t> bytes = SceneReadAll(target);
    ASSERT_GT(bytes.size(), 36u);
    const uint8_t head[12] = {0x94, 0x75, 0x38, 0x90, 0x66, 0, 0, 0, 0x18, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes.data(), head, 12), 0);
    EXPECT_EQ(LittleU32(bytes.data() + 24), 0x11111111u);
    EXPECT_EQ(LittleU32(bytes.data() + 28), 107u);
    EXPECT_EQ(LittleU32(bytes.data() + 32), 0u);
    const uint32_t designAt = LittleU32(bytes.data() + 12), designSize = LittleU32(bytes.data() + 16);
    EXPECT_EQ(LittleU32(bytes.data() + 20), bytes.size());
    EXPECT_EQ(designAt + designSize, bytes.size());
    // The model ends where the design starts: 24 plus the model's own length.
    MemStream stream;
    stream.Attach(bytes.data(), bytes.size(), TextEncoding::Raw);
    stream.Seek(24);
    Model back(L"back");
    ASSERT_TRUE(back.Read(stream, nullptr));
    EXPECT_EQ(stream.Tell(), designAt);
    // The merged model stands centred over the origin of its ground: x and z, not y.
    const Box3 b = back.GetBounds();
    EXPECT_NEAR((b.minX + b.maxX) / 2, 0.0f, 1e-3f);
    EXPECT_NEAR((b.minZ + b.maxZ) / 2, 0.0f, 1e-3f);

    ZezavScene imported;
    ASSERT_TRUE(SceneImport(imported, bytes));
    const std::vector<uint8_t> design(bytes.begin() + designAt, bytes.end());
    EXPECT_EQ(SceneDesignOf(imported), design);
    // The design is the design document itself (UTF-16 lines).
    const std::string text(design.begin(), design.end());
    const std::string key("F\0i\0l\0e\0V\0e\0r\0s\0i\0o\0n\0", 22);
    EXPECT_NE(text.find(key), std::string::npos);
    // No pool or pond: no ground volume.
    ASSERT_NE(imported.GetModel(), nullptr);
    std::vector<PartPlacement> clips;
    imported.GetModel()->Root()->FindByPrefix(L"fx_clipmesh", clips, kIdentityMatrix, true);
    EXPECT_TRUE(clips.empty());
}

// A design that shows nothing has nothing for the photograph: the export refuses it, so that the
// round trip reports "0" instead of an empty 3D design.
TEST_F(ZezavScenes, ADesignWithNothingVisibleIsRefused)
{
    const fs::path target = m_temp.Path() / "design.swd";
    EXPECT_FALSE(ExportZezavScene(Utf8ToWide(target.string())));
    EXPECT_TRUE(LogContains("ZezavScene: nothing visible to export"));
    EXPECT_FALSE(fs::exists(target) && SceneReadAll(target).size() >= 4 &&
                 LittleU32(SceneReadAll(target).data()) == 0x90387594u);
}

// A pond hands over its water (flat, in its tint, for the photo water shader), a pool dug into
// the ground its water too, and both cut the ground volume under the design where they lie.
TEST_F(ZezavScenes, PondsAndPoolsHandOverTheirWaterAndCutTheGround)
{
    Pond::InitDefaultProps();
    auto* pond = static_cast<Pond*>(App::CreateControl(Pond::kClassId));
    const std::vector<Vec3> square{{600, 0, 600}, {720, 0, 600}, {720, 0, 720}, {600, 0, 720}};
    pond->InitFromTool(square, {0, 0, 0, 0}, Pond::DefaultProps());
    pond->waterLevel = 90;
    pond->rockBorder = false;
    scene->AddObject(pond);
    auto* pool = static_cast<Pool*>(App::CreateControl(Pool::kClassId));
    Shape drawn;
    drawn.SetFromPoints(kIdentityMatrix, {{900, 0, 600}, {1140, 0, 600}, {1140, 0, 720}, {900, 0, 720}}, {0, 0, 0, 0},
                        true);
    pool->AssignShape(drawn, 0, nullptr);
    scene->AddObject(pool);
    Settle();
    ASSERT_FALSE(pond->water.elements.empty());
    ASSERT_FALSE(pool->water.elements.empty());
    ASSERT_LT(pool->bounds.minY, 0.0f);

    const fs::path target = m_temp.Path() / "design.swd";
    ASSERT_TRUE(ExportZezavScene(Utf8ToWide(target.string())));
    const std::vector<uint8_t> bytes = SceneReadAll(target);
    ZezavScene imported;
    ASSERT_TRUE(SceneImport(imported, bytes));
    Model* model = imported.GetModel();
    ASSERT_NE(model, nullptr);
    // The meshes keep the design's own coordinates: the root's matrix centres them.

    // The water: flat meshes on the root, one over the pond's square and one inside the pool.
    std::vector<Box3> water;
    for (const ModelMesh* mesh : model->Root()->meshes)
        if (mesh->material.GetShader() == 90) {
            Box3 box = kEmptyBox3;
            mesh->AddToBounds(kIdentityMatrix, box, nullptr);
            water.push_back(box);
            EXPECT_LT(box.maxY - box.minY, 0.01f);
        }
    ASSERT_EQ(water.size(), 2u);
    auto holds = [&](float x, float z) {
        return std::count_if(water.begin(), water.end(), [&](const Box3& b) {
            return b.minX <= x && x <= b.maxX && b.minZ <= z && z <= b.maxZ;
        });
    };
    EXPECT_EQ(holds(660, 660), 1) << "the pond's water";
    EXPECT_EQ(holds(1020, 660), 1) << "the pool's water";

    // The ground volume: its top at 0 has holes where the pond and the pool are.
    std::vector<PartPlacement> clips;
    model->Root()->FindByPrefix(L"fx_clipmesh", clips, kIdentityMatrix, true);
    ASSERT_EQ(clips.size(), 1u);
    auto covered = [&](float x, float z) {
        const float px = x, pz = z;
        for (const ModelMesh* mesh : clips[0].part->meshes) {
            const auto& v = mesh->data->vertices;
            const auto& ix = mesh->data->indices;
            for (size_t i = 0; i + 2 < ix.size(); i += 3) {
                const Vec3 a = v[ix[i]].position, b = v[ix[i + 1]].position, c = v[ix[i + 2]].position;
                if (std::fabs(a.y) > 0.01f || std::fabs(b.y) > 0.01f || std::fabs(c.y) > 0.01f)
                    continue;
                const auto side = [&](Vec3 p, Vec3 q) { return (q.x - p.x) * (pz - p.z) - (q.z - p.z) * (px - p.x); };
                const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
                if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0))
                    return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(covered(660, 660)) << "a hole where the pond is";
    EXPECT_FALSE(covered(1020, 660)) << "a hole where the pool is";
    EXPECT_TRUE(covered(810, 660)) << "ground between them";
    scene->RemoveObject(pool);
    scene->RemoveObject(pond);
}

TEST_F(ZezavScenes, ABlockThatCannotBeWrittenIsNoBlock)
{
    const std::wstring model = Utf8ToWide((m_temp.Path() / "box.bfm").string());
    ASSERT_TRUE(WriteBoxModelFile(model, {0, 0, 0, 40, 30, 20}));
    Accessory accessory;
    accessory.Setup(model, {100, 0, 50}, {0, 0, 0}, {0, 0, 0}, 0, false, false, true);
    accessory.Rebuild();
    scene->AddObject(&accessory);
    // The target's folder is a file: neither the folder nor the block can be made.
    std::ofstream(m_temp.Path() / "plain") << "x";
    const fs::path target = m_temp.Path() / "plain" / "design.swd";
    ZezavScene exporter;
    EXPECT_FALSE(exporter.Export(Utf8ToWide(target.string())));
    EXPECT_FALSE(fs::exists(target));
    scene->RemoveObject(&accessory);
}

TEST_F(ZezavScenes, TheImportTakesItsOwnBlockAndRefusesOthers)
{
    {
        ZezavScene scene;
        ASSERT_TRUE(SceneImport(scene, SceneBlock(0x90387594u, 102)));
        EXPECT_EQ(SceneDesignOf(scene), kDesign);
        ASSERT_NE(scene.GetModel(), nullptr);
        EXPECT_FALSE(Box3IsEmpty(scene.GetModel()->GetBounds()));
    }
    struct Case
    {
        uint32_t magic, version;
        const char* what;
    };
    const Case refused[] = {{0x90387595u, 102, "wrong magic"}, {0x90387594u, 103, "a later version"}};
    for (const Case& c : refused) {
        ZezavScene scene;
        EXPECT_FALSE(SceneImport(scene, SceneBlock(c.magic, c.version))) << c.what;
    }
    // Too short for its own header.
    ZezavScene shortScene;
    EXPECT_FALSE(SceneImport(shortScene, {0x94, 0x75, 0x38, 0x90, 0x66, 0, 0, 0}));
}

TEST_F(ZezavScenes, ADesignEndingEarlyIsRefusedWithTheSizes)
{
    // The block is cut short inside its design: the reader copies what there is and names the
    // stated end and the position where the stream ran out.
    {
        const std::vector<uint8_t> cut = SceneBlock(0x90387594u, 102, 3);
        const uint32_t designAt = LittleU32(cut.data() + 12);
        ZezavScene scene;
        EXPECT_FALSE(SceneImport(scene, cut));
        EXPECT_TRUE(
            LogContains("Error reading ZezavScene (expected size=" + std::to_string(designAt + 8) +
                        ", actual size=" + std::to_string(designAt + 5) + ")"));
    }
    // The design fits, but the stated end is further on: the reader says where it stopped.
    std::vector<uint8_t> bytes = SceneBlock(0x90387594u, 102);
    const uint32_t end = LittleU32(bytes.data() + 20);
    const uint32_t later = end + 16;
    for (int i = 0; i < 4; ++i)
        bytes[20 + size_t(i)] = uint8_t(later >> (8 * i));
    bytes.insert(bytes.end(), 16, 0);
    ZezavScene scene;
    EXPECT_FALSE(SceneImport(scene, bytes));
    EXPECT_TRUE(LogContains("Error reading ZezavScene (expected size=" + std::to_string(later) +
                            ", actual size=" + std::to_string(end) + ")"));
}

TEST_F(ZezavScenes, ADesignStatedPastTheBlocksEndIsRefused)
{
    // The import makes the design bytes with the stated size and copies that many from the
    // design offset; the end offset here is the stream's real end, so only a design that is not
    // there whole tells the block is damaged.
    const std::vector<uint8_t> block = SceneBlock(0x90387594u, 102);
    const uint32_t designAt = LittleU32(block.data() + 12), length = uint32_t(block.size());
    struct Case
    {
        const char* what;
        uint32_t offset, size;
    };
    const Case cases[] = {
        {"a design size reaching 100 bytes past the end", designAt, uint32_t(kDesign.size()) + 100},
        {"a design size of 4 GB", designAt, 0xFFFFFFFFu},
        {"a design offset 50 bytes past the end", length + 50, uint32_t(kDesign.size())},
        {"a design offset of 4 GB", 0xFFFFFFF0u, uint32_t(kDesign.size())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = block;
        for (int i = 0; i < 4; ++i) {
            bytes[12 + size_t(i)] = uint8_t(c.offset >> (8 * i));
            bytes[16 + size_t(i)] = uint8_t(c.size >> (8 * i));
        }
        ASSERT_EQ(LittleU32(bytes.data() + 20), length);
        ZezavScene scene;
        EXPECT_FALSE(SceneImport(scene, bytes));
        EXPECT_LE(SceneDesignOf(scene).size(), kDesign.size());
    }
}

TEST_F(ZezavScenes, OldBlocksKeepTheirFlatWaterAndDropTheTallOne)
{
    const std::vector<uint8_t> model = SceneModelBytes();
    const std::vector<uint8_t> tall = SceneWaterChunk(10, {0, 0, 0}, 0xFF0000FFu);
    const std::vector<uint8_t> flat = SceneWaterChunk(2, {5, 6, 7}, 0x80FF4020u);
    std::vector<uint8_t> bytes;
    const uint32_t designAt = uint32_t(40 + model.size() + tall.size() + flat.size());
    for (uint32_t v : {0x90387594u, 101u, 0u, 2u, 0u, 0u, 0u, designAt, uint32_t(kDesign.size()),
                       designAt + uint32_t(kDesign.size())})
        ScenePut32(bytes, v);
    bytes.insert(bytes.end(), model.begin(), model.end());
    bytes.insert(bytes.end(), tall.begin(), tall.end());
    bytes.insert(bytes.end(), flat.begin(), flat.end());
    bytes.insert(bytes.end(), kDesign.begin(), kDesign.end());

    ZezavScene scene;
    ASSERT_TRUE(SceneImport(scene, bytes));
    EXPECT_EQ(SceneDesignOf(scene), kDesign);
    const Part* root = scene.GetModel()->Root();
    std::vector<const ModelMesh*> water;
    for (const ModelMesh* mesh : root->meshes)
        if (mesh->material.GetShader() == 90)
            water.push_back(mesh);
    ASSERT_EQ(water.size(), 1u);
    const ModelMesh& w = *water[0];
    EXPECT_EQ(w.material.type, 5u);
    EXPECT_FLOAT_EQ(w.material.GetColor()[0], 0x20 / 255.0f);
    EXPECT_FLOAT_EQ(w.material.GetColor()[1], 0x40 / 255.0f);
    EXPECT_FLOAT_EQ(w.material.GetColor()[2], 1.0f);
    EXPECT_FLOAT_EQ(w.material.GetColor()[3], 0x80 / 255.0f);
    // (1, 2, 0) moved by (5, 6, 7).
    EXPECT_FLOAT_EQ(w.data->vertices[1].position.x, 6);
    EXPECT_FLOAT_EQ(w.data->vertices[1].position.y, 8);
    EXPECT_FLOAT_EQ(w.data->vertices[1].position.z, 7);

    // A chunk count beyond what the block holds is damage, not a reason to read on.
    std::vector<uint8_t> damaged = bytes;
    for (int i = 0; i < 4; ++i)
        damaged[12 + size_t(i)] = 0xFF;
    ZezavScene refused;
    EXPECT_FALSE(SceneImport(refused, damaged));
}

} // namespace
