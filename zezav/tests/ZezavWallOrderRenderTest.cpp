// Photo edging and retaining walls stack with the other photo objects by their draw order: drawn
// after a picture they cover it, drawn before it they lie under it, as the render priority
// (Bring to Front, Send to Back) orders them.
#include "zezav/ZezavEdging.h"
#include "zezav/ZezavPicture.h"
#include "zezav/ZezavRetWall.h"
#include "zezav/tests/ZezavRenderFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

using namespace zezavtest;

namespace {

constexpr const wchar_t* kBlack = L"data\\default\\default_black.dds";

class ZezavWallOrderRender : public ZezavRenderFixture
{
protected:
    // A band 4 wide and 6 high across the middle of the picture below, its face turned to the
    // viewer (a tilt of 90: 81 degrees), black so that it tells from the white picture and the
    // grey photograph.
    template <class Wall>
    static std::unique_ptr<Wall> BlackBandAcross()
    {
        auto wall = std::make_unique<Wall>(kNoHandle);
        const std::vector<Vec3> points = {{-5, 0, 10}, {25, 0, 10}};
        if constexpr (std::is_same_v<Wall, ZezavRetWall>) {
            wall->SetupRetWall(points, {0, 0}, false);
            wall->CapMaterial.SetFromText(kBlack);
        } else {
            wall->SetupEdging(points, {0, 0}, false);
        }
        wall->Material.SetFromText(kBlack);
        wall->Width = 4;
        wall->Persp = 90;
        wall->SetProperty(ZezavEdging::kHeightRow, L"6");
        wall->Rebuild();
        return wall;
    }

    // The two drawn in turn, seen from above the picture's middle as the plan view sees them:
    // the picture fills pixels 16 to 47 on both axes; the band's face rises from its foot on row 32
    // (z = 10) to row 22 (6 sin 81 = 5.9 up the photograph), from column 8 (x = -5) on.
    Pixels Drawn(Object& first, Object& second)
    {
        return Render(
            10, 10, 20, Box3{-10, -100, -10, 30, 10, 100},
            [&first, &second] {
                first.Draw();
                second.Draw();
            },
            true);
    }

    template <class Wall>
    void ExpectStackedByDrawOrder()
    {
        ZezavPicture picture(kNoHandle);
        picture.Setup({{0, 0, 20}, {20, 0, 20}, {20, 0, 0}, {0, 0, 0}}, std::vector<int>(4, 0),
                      L"data\\default\\default_white.dds", false, false, false, 0.0f);
        picture.Rebuild();
        const std::unique_ptr<Wall> wall = BlackBandAcross<Wall>();
        const Pixels over = Drawn(picture, *wall);
        const Pixels under = Drawn(*wall, picture);
        ASSERT_EQ(over.size(), size_t(kRenderFrame) * kRenderFrame);
        EXPECT_GT(Red(over, 32, 20), 200) << "the white picture above the band";
        EXPECT_LT(Red(over, 32, 27), 60) << "the band drawn after the picture covers it";
        EXPECT_GT(Red(under, 32, 27), 200) << "the band drawn before the picture lies under it";
        EXPECT_LT(Red(under, 10, 27), 60) << "the band beside the picture shows either way";
    }
};

TEST_F(ZezavWallOrderRender, EdgingAndWallsCoverWhatIsDrawnBeforeThemAndLieUnderWhatFollows)
{
    {
        SCOPED_TRACE("edging");
        ExpectStackedByDrawOrder<ZezavEdging>();
    }
    {
        SCOPED_TRACE("retaining wall");
        ExpectStackedByDrawOrder<ZezavRetWall>();
    }
}

} // namespace
