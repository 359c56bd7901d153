// A picture symbol on a headless device: a picture padded into a larger texture maps only the
// picture onto the quad (mirrored across its length too), and a mostly transparent symbol
// casts no plan shadow; its picture file is rendered square from straight above.
#include "core/Host.h"
#include "objects/tests/FakeDesignHost.h"
#include "plan/objects/CadSymbol.h"
#include "plan/objects/tests/SymbolPictureFile.h"
#include "render/ModelMesh.h"
#include "render/PlanShadows.h"
#include "render/tests/PictureCube.h"
#include "render/tests/PlanShadowView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The 100 x 50 picture the loader centred in a 128 x 64 texture: opaque red inside, clear
// around it.
Texture* g_padded = nullptr;
Texture* LoadPadded(const std::wstring&, uint32_t) { return g_padded; }

class PictureSymbol : public PlanShadowView
{
protected:
    void SetUp() override
    {
        SetUpPlan(256);
        // The plan's own straight-down projection, 150 in each way: a picture is lifted to just
        // under the eye for its shadow, where a perspective would blow it up over the view.
        m_projection = {};
        m_projection[0] = m_projection[5] = 1.0f / 150;
        m_projection[10] = 1.0f / 115200;
        m_projection[14] = 0.5f;
        m_projection[15] = 1;
        Look(200, 1);
        std::vector<uint32_t> texels(128 * 64, 0u);
        for (int y = 7; y < 57; ++y)
            for (int x = 14; x < 114; ++x)
                texels[size_t(y * 128 + x)] = 0xFF0000FFu;
        m_picture = MakePicture(L"padded", 128, 64, texels);
        ASSERT_NE(m_picture, nullptr);
        m_picture->logicalWidth = 100;
        m_picture->logicalHeight = 50;
        g_padded = m_picture.get();
        m_symbol = std::make_unique<CadSymbol>();
        m_symbol->Size[0] = 100;
        m_symbol->Size[1] = 50;
        m_symbol->SetPath(L"data\\symbol\\other\\padded.png");
        m_symbol->AdvFlags |= Object::AdvPlanShadow | Object::AdvCustomShadowOffset;
        m_symbol->PlanShadowOffset = 24;
        m_symbol->Rebuild();
    }
    void TearDown() override
    {
        m_symbol.reset();
        g_padded = nullptr;
        m_picture.reset();
        PlanShadowView::TearDown();
    }
    // The quad's texture coordinates at its corners, by the corner's side in x and z.
    struct Corner
    {
        bool right, far;
        float u, v;
    };
    std::vector<Corner> Corners() const
    {
        std::vector<Corner> corners;
        std::vector<MeshVertex> vertices;
        m_symbol->PictureMesh->TransformVertices(kIdentityMatrix, vertices);
        for (const MeshVertex& v : vertices)
            corners.push_back({v.position.x > 0, v.position.z > 0, v.u, v.v});
        return corners;
    }

    TextureLoadingDesignHost host{&LoadPadded};
    ScopedHost<DesignHost> guard{host};
    std::unique_ptr<Texture> m_picture;
    std::unique_ptr<CadSymbol> m_symbol;
};

} // namespace

TEST_F(PictureSymbol, APaddedPictureMapsOnlyThePictureOntoTheQuad)
{
    EXPECT_EQ(m_symbol->NaturalSize[0], 100.0f);
    EXPECT_EQ(m_symbol->NaturalSize[1], 50.0f);
    ASSERT_NE(m_symbol->PictureMesh, nullptr);
    // (1 - 100 / 128) / 2 = (1 - 50 / 64) / 2 = 0.109375 on every side.
    const float a = 0.109375f;
    for (bool mirrored : {false, true}) {
        m_symbol->Mirror = mirrored;
        m_symbol->Rebuild();
        ASSERT_NE(m_symbol->PictureMesh, nullptr);
        const std::vector<Corner> corners = Corners();
        ASSERT_EQ(corners.size(), 4u);
        for (const Corner& c : corners) {
            // Mirrored across its length, the picture's top edge lies at the near side.
            const bool pictureTop = c.far != mirrored;
            EXPECT_NEAR(c.u, c.right ? 1 - a : a, 1e-6f) << "mirrored " << mirrored;
            EXPECT_NEAR(c.v, pictureTop ? a : 1 - a, 1e-6f) << "mirrored " << mirrored;
        }
    }
}

TEST_F(PictureSymbol, AMostlyTransparentSymbolCastsNoPlanShadow)
{
    const std::vector<Object*> objects = {m_symbol.get()};
    struct Case
    {
        float transp, drawOpacity;
        bool shadow;
    } cases[] = {{0, 1, true}, {70, 1, true}, {71, 1, false}, {0, 0.29f, false}};
    for (const Case& c : cases) {
        m_symbol->Transp = c.transp;
        m_symbol->DrawOpacity = c.drawOpacity;
        PlanShadows shadows;
        const std::vector<uint32_t> pixels = RenderShadows(shadows, objects);
        ASSERT_FALSE(pixels.empty());
        // Just past the quad's +x edge (50), inside the 24 in the shadow is shifted by.
        const int beside = ShadowAt(shadows, pixels, 62, 0);
        if (c.shadow)
            EXPECT_LT(beside, 200) << "transparency " << c.transp << ", opacity " << c.drawOpacity;
        else
            EXPECT_EQ(beside, 255) << "transparency " << c.transp << ", opacity " << c.drawOpacity;
    }
}

TEST_F(PictureSymbol, ThePictureFileShowsTheSymbolFromAboveWithItsLargerSideAcross)
{
    const std::vector<uint32_t> pixels = RenderedSymbolPicture(*m_symbol, Home().Path());
    ASSERT_FALSE(pixels.empty());
    const int w = 1024;
    // The 2:1 picture scaled to 2048 across, seen from 1024 up over 2048 x 2048: the full width
    // and the middle half of the rows.
    auto red = [&](int x, int y) {
        const uint32_t p = pixels[size_t(y) * size_t(w) + size_t(x)];
        return (p & 0xFFu) > 200 && (p >> 8 & 0xFFu) < 60 && (p >> 16 & 0xFFu) < 60;
    };
    for (int x : {8, 512, 1015})
        EXPECT_TRUE(red(x, 512)) << "column " << x;
    for (int y : {300, 724})
        EXPECT_TRUE(red(512, y)) << "row " << y;
    for (int y : {100, 920})
        EXPECT_FALSE(red(512, y)) << "row " << y;
}
