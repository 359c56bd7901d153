// The 3D design wizard: Next waits for a design, a second run drops the first one's file, and
// Finish adds one 3D design object at the terrain's centre that one Undo removes.
#include "core/StringTable.h"
#include "document/FileUtils.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/tests/DataFolders.h"
#include "document/tests/DesignFixture.h"
#include "document/tests/FakeDocumentHost.h"
#include "import/DesignWizard.h"
#include "import/tests/KeptCommands.h"
#include "terrain/Terrain.h"
#include "zezav/ZezavDesign.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {
// The round trip hands back a new (empty) design file each time.
struct RoundTrip : FakeDocumentHost
{
    // Ignores the design it is given, so a second run yields another file, as a new design would.
    // A run without a file name reports failure.
    bool EditDesign(const std::wstring&, std::wstring& designFile) override
    {
        designFile = MakeTempFileName(L".swd");
        made.push_back(designFile);
        return !designFile.empty();
    }
    std::vector<std::wstring> made;
};

class DesignWizardTest : public DesignFixture
{
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        StringTable::LoadProgram("designer");
    }
};
} // namespace

TEST_F(DesignWizardTest, NextWaitsForADesignAndASecondRunDeletesTheFirst)
{
    DataFolders folders;
    KeptCommands design(scene);
    // Locals are destroyed in reverse order, so each guard goes before the host it was given.
    ScopedHost<DesignHost> guard(design);
    RoundTrip trip;
    ScopedHost<DocumentHost> documents(trip);
    DesignWizPage2 page;
    // Before any run there is no design file, and -1 refuses the step; after a run the same call
    // returns 0.
    EXPECT_EQ(page.OnWizardNext(), -1);
    page.OnRun();
    ASSERT_FALSE(page.designFile.empty());
    EXPECT_EQ(page.OnWizardNext(), 0);
    // A copy, because the next run replaces the page's own name.
    const std::wstring first = page.designFile;
    page.OnRun();
    EXPECT_NE(page.designFile, first);
    EXPECT_FALSE(std::filesystem::exists(NativePath(first)));
}

TEST_F(DesignWizardTest, FinishAddsOneDesignAtTheTerrainsCentreThatOneUndoRemoves)
{
    DataFolders folders;
    KeptCommands design(scene);
    ScopedHost<DesignHost> guard(design);
    RoundTrip trip;
    ScopedHost<DocumentHost> documents(trip);
    // Unequal sides, so that swapped axes would show: the centre is 2400 / 2 = 1200 by 1800 / 2 =
    // 900.
    scene->GetTerrain()->SetLotSize(2400, 1800);
    DesignWizPage2 page;
    page.OnRun();
    // The last page is given the address of the one that ran the design, so that page has to
    // outlive it.
    DesignWizPage3 finish(&page);
    const size_t before = scene->GetObjectList().UpdateOrder().size();
    ASSERT_TRUE(finish.OnWizardFinish());
    ASSERT_EQ(design.done.size(), 1u);
    ZezavDesign* added = nullptr;
    // The class is compared before the cast, which is unchecked and would be wrong for other
    // objects in the list.
    for (Object* o : scene->GetObjectList().UpdateOrder())
        if (o->ClassId() == ZezavDesign::kClassId)
            added = static_cast<ZezavDesign*>(o);
    ASSERT_NE(added, nullptr);
    EXPECT_FLOAT_EQ(added->Pos.x, 1200.0f);
    EXPECT_FLOAT_EQ(added->Pos.z, 900.0f);
    EXPECT_FLOAT_EQ(added->Angles.x, 16.0f);
    EXPECT_FLOAT_EQ(added->Persp, 45.0f);
    EXPECT_TRUE(added->Aspect);
    // Looks at the top byte alone; the lower 24 bits of the priority may be anything.
    EXPECT_EQ(added->GetRenderPriority() >> 24, 0x12u);
    // The object may be gone after this, so the pointer to it is not used again.
    design.done[0]->Undo();
    EXPECT_EQ(scene->GetObjectList().UpdateOrder().size(), before);
}
