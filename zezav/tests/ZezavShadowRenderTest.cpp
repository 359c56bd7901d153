// A photo picture that casts its shadow, drawn on a headless device the way the plan view draws
// it: the picture stays whole over its own shadow, and the shadow darkens the photograph where
// the picture does not cover it.
#include "zezav/ZezavPicture.h"
#include "zezav/tests/ZezavRenderFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace zezavtest;

namespace {

// The picture: a 20 by 20 square of the opaque white default picture, on the photo plane.
constexpr float kShadowSide = 20;

class ZezavShadowRender : public ZezavRenderFixture
{
protected:
    void SetUp() override
    {
        ZezavRenderFixture::SetUp();
        m_settings->ZezavShadows0 = true;
        m_settings->ZezavShadowIntensity0 = 0.5f;
    }

    // The square seen straight down from above its middle, filling half the frame: pixels 16
    // to 47 on both axes, its foot (z = 0) at the bottom rows of the frame.
    Pixels Render(bool castShadow)
    {
        const float s = kShadowSide;
        ZezavPicture picture(kNoHandle);
        picture.Setup({{0, 0, s}, {s, 0, s}, {s, 0, 0}, {0, 0, 0}}, std::vector<int>(4, 0),
                      L"data\\default\\default_white.dds", false, false, castShadow, 0.0f);
        picture.Rebuild();
        Box3 box = picture.GetBounds3D();
        box.minX -= s;
        box.maxX += s;
        box.minZ -= s;
        box.maxZ += s;
        box.maxY += 2;
        return ZezavRenderFixture::Render(s / 2, s / 2, s, box, [&picture] { picture.Draw(); });
    }
};

TEST_F(ZezavShadowRender, APictureCoversItsOwnShadowAndTheShadowDarkensThePhotographBesideIt)
{
    // Angles (0, 0) lay every point's shadow on the point itself: the shadow lies exactly behind
    // the picture. The set's default angles lay it down beside and below the picture's top.
    const struct
    {
        float angles[2];
        bool beside;
    } cases[] = {{{0, 0}, false}, {{-0.6108652f, 0.3490658f}, true}};
    m_settings->ZezavShadowAngles0[0] = m_settings->ZezavShadowAngles0[1] = 0;
    const auto plain = Render(false);
    ASSERT_EQ(plain.size(), size_t(kRenderFrame) * kRenderFrame);
    const int grey = Red(plain, 2, 2);
    ASSERT_GT(Red(plain, 32, 32), grey + 60) << "the white picture drawn over the grey";
    for (const auto& c : cases) {
        m_settings->ZezavShadowAngles0[0] = c.angles[0];
        m_settings->ZezavShadowAngles0[1] = c.angles[1];
        const auto shadowed = Render(true);
        ASSERT_EQ(shadowed.size(), plain.size());
        // Every pixel of the picture, inside a pixel of its edges, as without the shadow.
        int differing = 0;
        for (int y = 18; y < 46; ++y)
            for (int x = 18; x < 46; ++x)
                differing += std::abs(Red(shadowed, x, y) - Red(plain, x, y)) > 3 ? 1 : 0;
        EXPECT_EQ(differing, 0) << c.angles[0] << ", " << c.angles[1];
        // Outside the picture the photograph is darker only where a shadow beside it falls.
        int darker = 0;
        for (int y = 0; y < kRenderFrame; ++y)
            for (int x = 0; x < kRenderFrame; ++x)
                if ((x < 15 || x > 48 || y < 15 || y > 48) && Red(shadowed, x, y) < grey - 20)
                    ++darker;
        if (c.beside)
            EXPECT_GT(darker, 20) << "the shadow beside the picture";
        else
            EXPECT_EQ(darker, 0) << "the shadow hidden behind the picture";
    }
}

} // namespace
