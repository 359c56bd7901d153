// An embedded document's drop shadow in the plan: its rectangle, as a plain quad, darkens the
// ground on the side the shadows fall to, and a mostly transparent one casts none.
#include "core/Box3.h"
#include "objects/Object.h"
#include "plan/objects/CadOle.h"
#include "render/Material.h"
#include "render/ModelMesh.h"
#include "render/PlanShadows.h"
#include "render/tests/PlanShadowView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class EmbeddedDocumentShadow : public PlanShadowView
{
protected:
    void SetUp() override
    {
        SetUpPlan(256);
        // 100 x 60 about the origin; without a document its proportions are 1:1, so the size
        // is kept only without "Scale evenly". Its shadow falls 24 in along +x.
        m_ole = std::make_unique<CadOle>();
        m_ole->Aspect = false;
        m_ole->Size[0] = 100;
        m_ole->Size[1] = 60;
        m_ole->AdvFlags |= Object::AdvPlanShadow | Object::AdvCustomShadowOffset;
        m_ole->PlanShadowOffset = 24;
        m_ole->Rebuild();
    }
    void TearDown() override
    {
        // The quad's buffers go back to the device before it is released.
        m_ole.reset();
        PlanShadowView::TearDown();
    }
    std::unique_ptr<CadOle> m_ole;
};

} // namespace

TEST_F(EmbeddedDocumentShadow, TheShadowQuadIsTheRectangleFacingUpInWhite)
{
    const ModelMesh* mesh = m_ole->ShadowMesh;
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->data, nullptr);
    const float* colour = mesh->material.GetColor();
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(colour[c], 1.0f);
    EXPECT_EQ(mesh->material.GetColorTexture(), Material().GetColorTexture());
    // A new rebuild replaces the quad with the new size.
    m_ole->Size[0] = 40;
    m_ole->Rebuild();
    ASSERT_NE(m_ole->ShadowMesh, nullptr);
    Box3 box = kEmptyBox3;
    m_ole->ShadowMesh->AddToBounds(kIdentityMatrix, box, nullptr);
    EXPECT_NEAR(box.minX, -20, 1e-4);
    EXPECT_NEAR(box.maxX, 20, 1e-4);
    EXPECT_NEAR(box.minZ, -30, 1e-4);
    EXPECT_NEAR(box.maxZ, 30, 1e-4);
    EXPECT_NEAR(box.maxY, 0, 1e-4);
}

TEST_F(EmbeddedDocumentShadow, TheRectangleDarkensTheGroundBesideItUnlessMostlyTransparent)
{
    const std::vector<Object*> objects = {m_ole.get()};
    struct Case
    {
        float transp;
        bool shadow;
    } cases[] = {{0, true}, {29, true}, {30, false}, {80, false}};
    for (const Case& c : cases) {
        m_ole->Transp = c.transp;
        PlanShadows shadows;
        const std::vector<uint32_t> pixels = RenderShadows(shadows, objects);
        ASSERT_FALSE(pixels.empty());
        // Just past the rectangle's +x edge (50), inside the 24 in the shadow is shifted by.
        const int beside = ShadowAt(shadows, pixels, 62, 0);
        if (c.shadow)
            EXPECT_LT(beside, 200) << "transparency " << c.transp;
        else
            EXPECT_EQ(beside, 255) << "transparency " << c.transp;
        EXPECT_EQ(ShadowAt(shadows, pixels, -62, 0), 255) << "nothing on the far side";
    }
}
