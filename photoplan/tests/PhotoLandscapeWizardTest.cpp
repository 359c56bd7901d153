// The photo program's landscape wizard has no pond page: its placement page says at every
// showing that there is no pond, and holds none.
#include "document/tests/DesignFixture.h"
#include "import/LandscapeWizard.h"
#include "import/PlacementWin.h"

#include <gtest/gtest.h>

namespace {

class PhotoLandscapeWizard : public DesignFixture
{
};

} // namespace

TEST_F(PhotoLandscapeWizard, ThePlacementPageHasNoPondAndSaysSoEachTime)
{
    LsWizPage6 placement(nullptr, nullptr, nullptr, nullptr);
    placement.RefreshGroups();
    EXPECT_TRUE(LogContains("Landscape wizard: pond=(none)"));
    EXPECT_TRUE(placement.placement->pondStyle.empty());
    EXPECT_TRUE(placement.placement->pondPolygons.empty());
}
