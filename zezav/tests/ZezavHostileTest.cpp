// Damaged photo shapes a design may hold: each opens, rebuilds, draws no nonsense and saves.
#include "zezav/ZezavMask.h"
#include "zezav/ZezavPlant.h"
#include "zezav/ZezavRegion.h"
#include "zezav/tests/ZezavShapesTestSupport.h"

#include "core/StringTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace zezavtest;

namespace {

// Loads text with NaN, infinite or huge numbers into four kinds of photo shape and checks that the
// geometry built from it stays finite. Each case goes through load, outline, rebuild and save, and
// the saved text is then loaded and rebuilt in a second shape. AllFinite stops at the first vertex
// whose x, z, u or v is not finite; a model without triangles passes.
bool AllFinite(Model* model)
{
    for (const Triangle& t : Triangles(model))
        for (const MeshVertex* v : {&t.a, &t.b, &t.c})
            if (!std::isfinite(v->position.x) || !std::isfinite(v->position.z) ||
                !std::isfinite(v->u) || !std::isfinite(v->v))
                return false;
    return true;
}

TEST(ZezavHostile, DamagedShapesOpenRebuildAndSave)
{
    StringTable::LoadProgram("designer");
    struct Case
    {
        const char* what;
        // A factory, because each case needs two fresh shapes of the same kind; the caller owns
        // what it returns.
        std::function<ZezavShape*()> make;
        std::wstring text;
    };
    const Case cases[] = {
        {"a picture of two points", [] { return new ZezavPicture(kNoHandle); },
         L"Simple=1\r\nTexture=a.tga\r\n"},
        {"a region of enormous size", [] { return new ZezavRegion(kNoHandle); },
         L"Persp=1e30\r\nPicSize=1e9\r\nPicAngle=nan\r\nSkew=-1e30\r\nTransp=-1e30\r\n"},
        {"a plant that is not of any age", [] { return new ZezavPlant(kNoHandle); },
         L"Version=101\r\nSizeX=nan\r\nSizeY=inf\r\nStartingAge=nan\r\nTransp=-1e30\r\n"},
        {"a mask with a wild transparency", [] { return new ZezavMask(kNoHandle); },
         L"Transp=-1e30\r\n"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ZezavShape> shape(c.make());
        LoadText(*shape, c.text);
        // Two points 50 apart enclose no area, so each case meets a degenerate outline on top of
        // its own values.
        shape->GetShape()->SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {50, 0, 0}}, {0, 0}, true);
        shape->Rebuild();
        EXPECT_TRUE(AllFinite(shape->GetModel())) << c.what;
        const std::wstring saved = SavedText(*shape);
        EXPECT_FALSE(saved.empty()) << c.what;
        std::unique_ptr<ZezavShape> again(c.make());
        LoadText(*again, saved);
        again->Rebuild();
        EXPECT_TRUE(AllFinite(again->GetModel())) << c.what;
        // The cast picks out the plant case, whose age was loaded as nan and must have become a
        // finite number.
        if (auto* plant = dynamic_cast<ZezavPlant*>(shape.get())) {
            EXPECT_TRUE(std::isfinite(plant->StartingAge)) << c.what;
        }
        if (auto* region = dynamic_cast<ZezavRegion*>(shape.get())) {
            // Out-of-range numbers end at the nearest limit: 1e9 and 1e30 at 100, -1e30 at -100.
            EXPECT_FLOAT_EQ(region->PicSize, 100.0f);
            EXPECT_FLOAT_EQ(region->Persp, 100.0f);
            EXPECT_FLOAT_EQ(region->Skew, -100.0f);
        }
    }
}

} // namespace
