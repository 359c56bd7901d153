#include "render/tests/ModelTestSupport.h"

#include "core/Mat4.h"
#include "objects/Object.h"
#include "render/Geom.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"
#include "render/shaders/MeshItem.h"
#include "render/shaders/MeshShaderBase.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using MeshPtr = std::unique_ptr<ModelMesh, void (*)(ModelMesh*)>;

MeshPtr Triangle(const Material& material)
{
    const std::vector<MeshVertex> v = {{{0, 0, 0}, {0, 0, 1}, 0, 0}, {{1, 0, 0}, {0, 0, 1}, 1, 0}, {{1, 1, 0}, {0, 0, 1}, 1, 1}};
    return {CreateModelMesh(material, {0, 1, 2}, v, false), &DeleteModelMesh};
}

Mat4 Scaled(float s, float x)
{
    Mat4 m = kIdentityMatrix;
    Mat4Scale(m, s, s, s);
    Mat4Translate(m, x, 0, 0);
    return m;
}

struct Filled
{
    MeshItem item;
    Filled(const MeshPtr& mesh, const Mat4& world, Object* owner = nullptr, int32_t slot = 8,
           float sortKey = kAutoSortKey)
    {
        item.Fill(slot, owner, nullptr, nullptr, mesh.get(), sortKey, world);
    }
};

} // namespace

TEST_F(ModelTest, AMeshItemFillsFromTheMaterialTheMatrixAndTheObject)
{
    Material material;
    material.SetColor(0.5f, 0.25f, 1, 0.4f);
    material.type = 7;
    const MeshPtr mesh = Triangle(material);
    Filled f(mesh, Scaled(2, 5));
    const MeshItem& item = f.item;
    EXPECT_EQ(item.shaderSlot, 8);
    EXPECT_EQ(item.childIndex, -1);
    EXPECT_EQ(item.depthStencilChoice, 2);
    EXPECT_EQ(item.blendChoice, 0);
    EXPECT_TRUE(item.instanceable);
    EXPECT_EQ(item.instanceCount, 0u);
    EXPECT_EQ(item.geom, static_cast<const RenderGeom*>(mesh->data->gpu));
    EXPECT_EQ(item.cullMode, 1);
    // Linear colour, alpha as it was.
    EXPECT_FLOAT_EQ(item.parameters.block.colour[0], std::pow(0.5f, 2.2f));
    EXPECT_FLOAT_EQ(item.parameters.block.colour[1], std::pow(0.25f, 2.2f));
    EXPECT_FLOAT_EQ(item.parameters.block.colour[3], 0.4f);
    EXPECT_EQ(item.parameters.block.materialCode, 7u);
    EXPECT_EQ(item.parameters.block.zero, 0.0f);
    // Outside a detail-level fade a mesh draws whole: weight 1.
    EXPECT_FLOAT_EQ(item.parameters.block.materialScalar, 1.0f);
    // The record: the world matrix transposed, then the rows of the inverse of its 3 x 3.
    EXPECT_FLOAT_EQ(item.record.world[0], 2);
    EXPECT_FLOAT_EQ(item.record.world[3], 5);
    EXPECT_FLOAT_EQ(item.record.inverseRows[0], 0.5f);
    EXPECT_FLOAT_EQ(item.record.inverseRows[4], 0.5f);
    EXPECT_FLOAT_EQ(item.record.inverseRows[8], 0.5f);
    // Without an object: info 64, and its value in the block.
    EXPECT_EQ(item.InfoByte(), 64);
    EXPECT_FLOAT_EQ(item.parameters.block.infoValue, 64 / 255.0f);
    EXPECT_FALSE(item.highlighted);

    // A mesh in mid-fade hands its weight to the programs, which dither by it.
    Material fading = material;
    fading.fade = 0.25f;
    const MeshPtr fadingMesh = Triangle(fading);
    EXPECT_FLOAT_EQ(Filled(fadingMesh, kIdentityMatrix).item.parameters.block.materialScalar, 0.25f);

    // A covering hands its limit along v to its program in the block's spare float, a plain
    // mesh the share of its colour it gives as its own light (0 to 1: a lit fixture's glass is
    // switched to 1); a mesh of any other program keeps it 0 whatever its own value.
    struct SpareCase {
        int program;
        float value;
        float handed;
    };
    const SpareCase spare[] = {
        {CoveringShader, 0.375f, 0.375f}, {MeshShader, 0.375f, 0.375f}, {MeshShader, 1.0f, 1.0f},
        {MeshShader, 4.0f, 1.0f},         {MeshShader, -2.0f, 0.0f},    {MeshShader, std::nanf(""), 0.0f},
        {MeshLitShader, 0.375f, 0.0f},    {PictureShader, 1.0f, 0.0f},
    };
    for (const SpareCase& c : spare) {
        Material m = material;
        m.SetShader(c.program);
        m.ShaderParm = c.value;
        EXPECT_FLOAT_EQ(Filled(Triangle(m), kIdentityMatrix).item.parameters.block.zero, c.handed)
            << c.program << " " << c.value;
    }

    // The shadow-depth slots need no normals.
    Filled depth(mesh, Scaled(2, 5), nullptr, 71);
    for (float r : depth.item.record.inverseRows)
        EXPECT_EQ(r, 0.0f);

    // Culling: single-sided meshes cull back faces, front faces under a mirroring matrix; double
    // sided ones none.
    Mat4 mirrored = kIdentityMatrix;
    mirrored[0] = -1;
    EXPECT_EQ(Filled(mesh, mirrored).item.cullMode, 2);
    Material twoSided = material;
    twoSided.Cull = 0;
    const MeshPtr leaves = Triangle(twoSided);
    EXPECT_EQ(Filled(leaves, mirrored).item.cullMode, 0);

    // A plant's double-sided mesh tells its instances, not the block.
    PlantItem plant;
    plant.Fill(15, nullptr, nullptr, nullptr, leaves.get(), kAutoSortKey, kIdentityMatrix);
    EXPECT_EQ(plant.InfoByte(), 64 + 0x20);
    EXPECT_FLOAT_EQ(plant.parameters.block.infoValue, 64 / 255.0f);
    plant.Fill(15, nullptr, nullptr, nullptr, mesh.get(), kAutoSortKey, kIdentityMatrix);
    EXPECT_EQ(plant.InfoByte(), 64);
    // The draw queue sets items up through Init, which is the item's own Fill.
    MeshItem& queued = plant;
    queued.Init(15, nullptr, nullptr, nullptr, leaves.get(), kAutoSortKey, kIdentityMatrix);
    EXPECT_EQ(plant.InfoByte(), 64 + 0x20);
}

TEST_F(ModelTest, TheInfoByteAndTheHighlightComeFromTheObject)
{
    const MeshPtr mesh = Triangle(Material());
    struct Case
    {
        const char* what;
        uint32_t stateOff, advOff;
        bool highlighted;
        uint32_t info;
    } cases[] = {
        {"takes snow and receives shadows", 0, 0, false, 0},
        {"no snow on it", 0, Object::AdvReceiveSnow, false, 64},
        {"receives no shadows", Object::StateReceivesShadows, Object::AdvReceiveSnow, false, 68},
        {"shadows switched off, snow on", 0, Object::AdvReceiveShadows, false, 4},
        {"highlighted", 0, 0, true, 0},
    };
    for (const Case& c : cases) {
        Object object;
        object.SetStateBits(c.stateOff, false);
        object.AdvFlags &= ~c.advOff;
        object.SetStateBits(Object::StateHighlighted, c.highlighted);
        Filled f(mesh, kIdentityMatrix, &object);
        EXPECT_EQ(f.item.InfoByte(), c.info) << c.what;
        EXPECT_FLOAT_EQ(f.item.parameters.block.infoValue, float(c.info) / 255.0f) << c.what;
        EXPECT_EQ(f.item.highlighted, c.highlighted) << c.what;
        EXPECT_EQ(f.item.owner, &object) << c.what;
    }
}

TEST_F(ModelTest, OnlyDrawsThatDifferInTheirInstanceShareADraw)
{
    Material red;
    red.SetColor(1, 0, 0, 1);
    Material blue = red;
    blue.SetColor(0, 0, 1, 1);
    Material textured = red;
    textured.SetDetailTexture(FakeTexture(L"detail.png", 0));
    const MeshPtr mesh = Triangle(red), sameShape = Triangle(red), blueMesh = Triangle(blue),
                  texturedMesh = Triangle(textured);
    Object highlighted;
    highlighted.SetStateBits(Object::StateHighlighted, true);
    Object plain;
    Mat4 mirrored = kIdentityMatrix;
    mirrored[0] = -1;

    const Filled head(mesh, Scaled(1, 0));
    struct Case
    {
        const char* what;
        Filled other;
        bool same;
    } cases[] = {
        {"another place and size", Filled(mesh, Scaled(3, 40)), true},
        {"an object (its info byte travels with the instance)", Filled(mesh, Scaled(3, 40), &plain), true},
        {"another geometry", Filled(sameShape, kIdentityMatrix), false},
        {"another colour", Filled(blueMesh, kIdentityMatrix), false},
        {"another texture", Filled(texturedMesh, kIdentityMatrix), false},
        {"mirrored", Filled(mesh, mirrored), false},
        {"highlighted", Filled(mesh, kIdentityMatrix, &highlighted), false},
        {"another slot", Filled(mesh, kIdentityMatrix, nullptr, 9), false},
        {"an explicit sort key", Filled(mesh, kIdentityMatrix, nullptr, 8, 5.0f), false},
    };
    for (Case& c : cases)
        EXPECT_EQ(head.item.Equals(c.other.item), c.same) << c.what;
    // Two objects of the same flags share a draw.
    Object another;
    EXPECT_TRUE(Filled(mesh, kIdentityMatrix, &plain).item.Equals(Filled(mesh, Scaled(3, 40), &another).item));
    // An item that may not be instanced joins nothing.
    Filled single(mesh, Scaled(3, 40));
    single.item.instanceable = false;
    EXPECT_FALSE(head.item.Equals(single.item));
}

// One geometry under two materials: what of the material splits a draw, and what the shadow
// depth draws, which take only the colour, still share.
TEST_F(ModelTest, ShadingValuesAndTexturesSplitDrawsButNotShadowDepth)
{
    const Material base;
    const MeshPtr mesh = Triangle(base);
    Texture* picture = FakeTexture(L"stone_pbr.png", 0);
    struct Case
    {
        const char* what;
        void (*change)(Material&, Texture*);
        bool sameDraw, sameDepth;
    } cases[] = {
        {"nothing", [](Material&, Texture*) {}, true, true},
        {"metallic", [](Material& m, Texture*) { m.Pbr[0] = 1; }, false, true},
        {"smoothness", [](Material& m, Texture*) { m.Pbr[1] = 0.9f; }, false, true},
        {"glow", [](Material& m, Texture*) { m.Pbr[2] = 0.5f; }, false, true},
        {"texture rows", [](Material& m, Texture*) { m.UVMat0[0] = 2; }, false, true},
        {"bump map", [](Material& m, Texture* t) { m.SetBumpTexture(t); }, false, true},
        {"colour", [](Material& m, Texture*) { m.SetColor(1, 0, 0, 1); }, false, false},
        {"shader value", [](Material& m, Texture*) { m.ShaderParm = 3; }, false, false},
        {"bump strength", [](Material& m, Texture*) { m.BumpScale = 2; }, false, false},
        // A detail level in mid-fade draws apart from the same mesh at full weight, its
        // shadow too: the weight is the draw's.
        {"fade weight", [](Material& m, Texture*) { m.fade = 0.5f; }, false, false},
    };
    for (const Case& c : cases) {
        ModelMesh twin;
        twin.sharesGeometry = true;
        twin.data = mesh->data;
        twin.material = base;
        c.change(twin.material, picture);
        EXPECT_EQ(Filled(mesh, kIdentityMatrix).item.Equals(Filled(MeshPtr(&twin, [](ModelMesh*) {}),
                                                                   Scaled(2, 10)).item),
                  c.sameDraw)
            << c.what;
        EXPECT_EQ(Filled(mesh, kIdentityMatrix, nullptr, 71)
                      .item.Equals(Filled(MeshPtr(&twin, [](ModelMesh*) {}), Scaled(2, 10), nullptr, 71).item),
                  c.sameDepth)
            << c.what;
    }

    // A picture's own detail map brings its own values: the material's no longer count, unless
    // the material keeps its detail texture.
    Material mapped = base;
    mapped.SetDetailTexture(picture);
    for (bool keep : {false, true}) {
        mapped.NoPbrTex = keep;
        ModelMesh a, b;
        a.sharesGeometry = b.sharesGeometry = true;
        a.data = b.data = mesh->data;
        a.material = b.material = mapped;
        b.material.Pbr[0] = 1;
        const Filled first(MeshPtr(&a, [](ModelMesh*) {}), kIdentityMatrix);
        const Filled second(MeshPtr(&b, [](ModelMesh*) {}), kIdentityMatrix);
        EXPECT_EQ(first.item.pbr[0], keep ? 0.0f : 1.0f);
        EXPECT_EQ(first.item.pbr[2], 0.0f);
        EXPECT_EQ(first.item.Equals(second.item), !keep) << keep;
    }
}

TEST_F(ModelTest, AResetRecordMatchesNoItem)
{
    const MeshPtr mesh = Triangle(Material());
    Filled f(mesh, kIdentityMatrix);
    MeshParms current;
    EXPECT_FALSE(f.item.parameters.SameConstants(current));
    current.block = f.item.parameters.block;
    EXPECT_TRUE(f.item.parameters.SameConstants(current));
    // A zero block is not a reset one either.
    MeshParms zero;
    zero.block = {};
    current.Reset();
    EXPECT_FALSE(zero.SameConstants(current));
    // The model vector takes part: items that differ only in it never share constants.
    current.block = f.item.parameters.block;
    current.block.modelVector[2] = 1;
    EXPECT_FALSE(f.item.parameters.SameConstants(current));
    // So does the spare float: a lit glass after an unlit mesh of the same look uploads.
    current.block = f.item.parameters.block;
    current.block.zero = 1;
    EXPECT_FALSE(f.item.parameters.SameConstants(current));
    // Reset drops the textures.
    current.colourTexture = f.item.parameters.colourTexture;
    current.Reset();
    EXPECT_EQ(current.colourTexture.Get(), nullptr);
}

TEST(MeshRasterStateTest, MirroringTurnsTheCulledFaceOver)
{
    // The device's states: 0 culls back faces, 1 none, 2 front faces. A mirroring matrix gave
    // the item cull mode 2; a mirrored view turns both over again.
    struct Case
    {
        int cullMode;
        bool mirroredView;
        int state;
    } cases[] = {
        {0, false, 1}, {1, false, 0}, {2, false, 2}, {0, true, 1}, {1, true, 2}, {2, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeshRasterState(c.cullMode, c.mirroredView), c.state) << c.cullMode << " " << c.mirroredView;
}
