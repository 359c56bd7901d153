/*
 * Checks how a Material gets, compares and stores its shading state. ApplyName turns keywords in
 * the name, together with a texture path, into shader, Pbr values, alpha, textures and type, and
 * may rewrite the name. It and the setters change hashed values, so they must drop a hash that
 * GetHash has cached. Save and Load go through text, WriteBinary and ReadBinary through bytes, and
 * both readers turn down some versions. The last test fills a Material from an ObjectMaterial
 * slot.
 */
#include "render/tests/ModelTestSupport.h"

#include "document/PersistStream.h"
#include "objects/ObjectMaterial.h"
#include "render/TextureSpec.h"

#include <cmath>

TEST_F(ModelTest, NameKeywordsSetShaderValuesAndSaveNames)
{
    struct Case
    {
        const wchar_t* name;
        int32_t shader;
        float pbr[3];
        float alpha;
        const wchar_t* nameAfter;
        const wchar_t* saveName;
        uint8_t cull;
    };
    // Keywords match in capitals too and may follow other words. Glass and chrome clear the whole
    // name, the leading "x" included, while the others leave it and save the keyword alone: "leaf
    // shader_hdplant" saves as "shader_hdplant". A window saves as shader_mirror, so the saved
    // keyword need not be the one read. An unknown keyword gets MeshShader but is still saved.
    const Case cases[] = {
        {L"Brick shader_window", AlphaMirrorShader, {0, 1, 0}, 0.5f, L"Brick shader_window", L"shader_mirror", 1},
        {L"SHADER_GLASS", AlphaMeshShader, {0, 1, 0}, 0.05f, L"", L"", 1},
        {L"shader_fur12", Fur0Shader, {0, 1.0f, 0.5f}, 1, L"shader_fur12", L"shader_fur12", 1},
        {L"shader_fur", Fur0Shader, {0, 0.5f, 0}, 1, L"shader_fur", L"shader_fur", 1},
        {L"x shader_chrome", MeshShader, {1, 0.925f, 0}, 1, L"", L"", 1},
        {L"shader_hair", Hair0Shader, {0, 0.4f, 0}, 1, L"shader_hair", L"shader_hair", 0},
        {L"leaf shader_hdplant", HDPlantShader, {0, 0.2f, 0}, 1, L"leaf shader_hdplant", L"shader_hdplant", 1},
        {L"shader_unknown", MeshShader, {0, 0.4f, 0}, 1, L"shader_unknown", L"shader_unknown", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.name));
        Material m;
        m.name = c.name;
        m.ApplyName(L"", nullptr);
        EXPECT_EQ(m.GetShader(), c.shader);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(m.Pbr[i], c.pbr[i]) << i;
        EXPECT_FLOAT_EQ(m.GetColor()[3], c.alpha);
        EXPECT_EQ(m.name, c.nameAfter);
        EXPECT_EQ(m.GetSaveName(), c.saveName);
        EXPECT_EQ(m.Cull, c.cull);
    }
}

TEST_F(ModelTest, RoughStoneTokensAndTranslucency)
{
    Material stone;
    stone.name = L"Stone,rc";
    stone.ApplyName(L"data\\region\\stone.jpg", nullptr);
    EXPECT_EQ(stone.name, L"Stone");
    EXPECT_EQ(stone.type, kMaterialRoughCut);
    EXPECT_EQ(stone.GetBumpTexture()->name, L"data\\default\\roughcut_bump.dds");
    EXPECT_EQ(stone.GetColorTexture()->name, L"data\\region\\stone.jpg");
    EXPECT_EQ(stone.GetSaveName(), L"roughcut");
    Material back;
    // The saved word carries no comma, and applied as a whole name it must lead back to the same
    // type, or a saved rough stone would lose its type on loading.
    back.name = stone.GetSaveName();
    back.ApplyName(L"", nullptr);
    EXPECT_EQ(back.type, kMaterialRoughCut);
    Material face;
    face.name = L"Slate,x,RF";
    face.ApplyName(L"data\\region\\slate.jpg", nullptr);
    EXPECT_EQ(face.type, kMaterialRoughFace);
    EXPECT_EQ(face.GetBumpTexture()->name, L"data\\default\\roughface_bump.dds");

    // 0.95 itself is opaque. The limit has to be a float: 0.95f is slightly below the double 0.95,
    // so a comparison in double would make this material transparent.
    for (float alpha : {0.9f, 0.95f}) {
        Material m;
        m.SetAlpha(alpha);
        m.ApplyName(L"", nullptr);
        EXPECT_EQ(m.GetShader(), alpha < 0.95f ? AlphaMeshShader : MeshShader) << alpha;
    }
}

TEST_F(ModelTest, EveryChangeOfAHashedValueDropsTheCachedHash)
{
    Material a, b;
    const uint32_t before = a.GetHash();
    ASSERT_TRUE(a.Equals(b, 2));
    struct Change
    {
        const char* what;
        void (*apply)(Material&);
    };
    const Change changes[] = {
        {"colour", [](Material& m) { m.SetColor(0.5f, 0.25f, 1, 1); }},
        {"alpha", [](Material& m) { m.SetAlpha(0.5f); }},
        {"shader", [](Material& m) { m.SetShader(MeshLitShader); }},
        {"colour texture", [](Material& m) { m.SetColorTexture(FakeTexture(L"data\\a.jpg", 0)); }},
        {"bump texture", [](Material& m) { m.SetBumpTexture(FakeTexture(L"data\\a~b.jpg", 0)); }},
        {"detail texture", [](Material& m) { m.SetDetailTexture(FakeTexture(L"data\\a~p.jpg", 0)); }},
        {"name keywords", [](Material& m) { m.name = L"shader_glass"; m.ApplyName(L"", nullptr); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Material changed;
        // This call also fills the cache. A change that failed to drop it would leave the old hash
        // in place, and GetHash below would still return before.
        ASSERT_EQ(changed.GetHash(), before);
        c.apply(changed);
        Material same;
        same.GetHash();
        c.apply(same);
        // Equal materials compare equal whichever of them had its hash cached before the change.
        EXPECT_TRUE(changed.Equals(same, 2));
        EXPECT_FALSE(changed.Equals(a, 2));
        EXPECT_NE(changed.GetHash(), before);
    }
}

TEST_F(ModelTest, ComparisonKinds)
{
    // Kind 3 passes over alpha and a ShaderParm of 1e-7. Kind 2 sees alpha but not matchKey. Kind
    // 1 sees matchKey and even that small ShaderParm, and tolerates 0.000005 in Pbr but not the
    // 0.000025 that the two steps add up to.
    Material a, b;
    b.SetAlpha(0.99f);
    EXPECT_TRUE(a.Equals(b, 3));
    EXPECT_FALSE(a.Equals(b, 2));
    Material c;
    c.Pbr[1] += 0.000005f;
    EXPECT_TRUE(a.Equals(c, 1));
    c.Pbr[1] += 0.00002f;
    EXPECT_FALSE(a.Equals(c, 1));
    Material d;
    d.ShaderParm = 1e-7f;
    EXPECT_FALSE(a.Equals(d, 1));
    EXPECT_TRUE(a.Equals(d, 3));
    Material e;
    e.matchKey = 4;
    EXPECT_FALSE(a.Equals(e, 1));
    EXPECT_TRUE(a.Equals(e, 2));
    e.fade = 0.5f;
    EXPECT_FALSE(a.Equals(e, 0));
}

TEST_F(ModelTest, SolidColourPicturesBecomeTheMaterialColour)
{
    Material m;
    m.SetAlpha(0.5f);
    // The lowest byte is red: 0x80FF4020 gives 0x20 / 255 = 0.125 for red, 0.251 for green and 1
    // for blue. The picture itself is replaced by the default white one.
    m.SetColorTexture(FakeTexture(FormatColorTextureSpec(0x80FF4020u), 0));
    EXPECT_EQ(m.GetColorTexture(), DefaultTextures::Get(DefaultTextures::kWhite));
    EXPECT_NEAR(m.GetColor()[0], 0x20 / 255.0f, 1e-6);
    EXPECT_NEAR(m.GetColor()[1], 0x40 / 255.0f, 1e-6);
    EXPECT_NEAR(m.GetColor()[2], 1.0f, 1e-6);
    // Colour references are opaque: the material keeps its own alpha.
    EXPECT_NEAR(m.GetColor()[3], 0.5f, 1e-6);
}

TEST_F(ModelTest, StoredMaterialKeysKeepDefaultsForMissingRows)
{
    Material saved;
    saved.SetColor(1, 0.5f, 0, 0.75f);
    saved.UVMat0[0] = 2;
    saved.UVMat1[3] = 0.25f;
    saved.Pbr[2] = 0.5f;
    saved.Cull = 0;
    saved.Clamp = 1;
    saved.ShaderParm = 3;
    saved.SetColorTexture(FakeTexture(L"data\\region\\brick.jpg", 0));
    PersistStream out;
    saved.Save(out);
    PersistStream in(out.Text());
    Material loaded;
    loaded.Load(in);
    EXPECT_FLOAT_EQ(loaded.UVMat0[0], 2);
    EXPECT_FLOAT_EQ(loaded.UVMat1[3], 0.25f);
    EXPECT_FLOAT_EQ(loaded.Pbr[2], 0.5f);
    EXPECT_EQ(loaded.Cull, 0);
    EXPECT_EQ(loaded.Clamp, 1);
    EXPECT_FLOAT_EQ(loaded.ShaderParm, 3);
    EXPECT_EQ(loaded.GetColorTexture()->name, L"data\\region\\brick.jpg");
    // The colour is stored in eight bits a channel: 0.75 * 255 = 191.25 is kept as a whole number,
    // so the value comes back only to within 1/255.
    EXPECT_NEAR(loaded.GetColor()[3], 0.75f, 1.0f / 255);

    PersistStream sparse(L"Version=101\r\nName=plain\r\nColor=4278190080\r\n");
    Material m;
    m.UVMat0[0] = 7; // a stored material replaces what was there, with the defaults
    m.Load(sparse);
    const Material fresh;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.UVMat0[i], fresh.UVMat0[i]);
        EXPECT_EQ(m.UVMat1[i], fresh.UVMat1[i]);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m.Pbr[i], fresh.Pbr[i]);
    EXPECT_EQ(m.Cull, 0); // a missing switch is off
    EXPECT_EQ(m.name, L"plain");

    // Version 99 is turned down as a whole: not even the name is taken over, and the material
    // stays as it was.
    PersistStream old(L"Version=99\r\nName=old\r\n");
    Material untouched;
    untouched.Load(old);
    EXPECT_EQ(untouched.name, L"");
}

TEST_F(ModelTest, MaterialBlocksOfUnknownVersionsOrMagicFail)
{
    Material m;
    DynMemStream stream;
    ASSERT_TRUE(m.WriteBinary(stream, nullptr));
    // 106 and 108 stand right beside the accepted 107, so neither an older nor a newer block may
    // pass; 0 is accepted as well.
    for (uint32_t version : {0u, 107u, 106u, 108u, 1u}) {
        MemStream in;
        in.Attach(stream.Bytes().data(), stream.Bytes().size(), TextEncoding::Raw);
        Material r;
        EXPECT_EQ(r.ReadBinary(in, version, nullptr), version == 0 || version == 107) << version;
    }
}

// An object's material slot hands its render parameters to the render material: its own
// values without the default render settings, else the defaults or the second map's.
TEST_F(ModelTest, ObjectMaterialRenderParamsBecomeTheShadingValues)
{
    Texture* secondMap = FakeTexture(L"data\\tex\\slate_pbr.png", 0x80);
    struct Case
    {
        const char* what;
        bool defaultRender;
        const Texture* secondMap;
        float pbr[3];
    } cases[] = {
        {"own values", false, nullptr, {0.5f, 0.8f, 0.1f}},
        {"own values over a map", false, secondMap, {0.5f, 0.8f, 0.1f}},
        {"defaults", true, nullptr, {0, 0.4f, 0}},
        {"the map's", true, secondMap, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectMaterial slot{L"data\\tex\\slate.png"};
        // Percentages: 50, 80 and 10 become 0.5, 0.8 and 0.1, and with the default render settings
        // they are ignored.
        slot.Metallic = 50;
        slot.Smoothness = 80;
        slot.Glow = 10;
        slot.defaultRender = c.defaultRender;
        slot.secondMap = c.secondMap;
        float params[3];
        slot.GetRenderParams(params);
        const Material m(slot, 3, -1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(params[i], c.pbr[i]) << i;
            EXPECT_FLOAT_EQ(m.Pbr[i], c.pbr[i]) << i;
        }
        EXPECT_EQ(m.GetShader(), MeshShader);
        // With its own values the slot's second map must stay out, so the detail texture is the
        // default white even in the row that has a map.
        if (!c.defaultRender) {
            EXPECT_EQ(m.GetDetailTexture()->name, L"data\\default\\default_white.dds");
        }
    }
}
