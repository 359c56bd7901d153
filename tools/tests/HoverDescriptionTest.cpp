// What the selection tool's help bar names an object by, over the program's own data: a
// picture's name from the folder's descriptions, not its file name.
#include "catalog/ResourceInfoDb.h"
#include "core/TextConv.h"
#include "document/SuperFileMgr.h"
#include "document/tests/DataFolders.h"
#include "hardscape/buildings/Extrusion.h"
#include "hardscape/buildings/Lathe.h"
#include "hardscape/walls/Fence.h"
#include "tools/SelectTool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

class HoverDescription : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        for (const char* name : {"deck_fence/wood11.jpg", "deck_fence/deck_fence.inf"}) {
            const std::filesystem::path target = folders.Root() / "prog/data" / name;
            std::filesystem::create_directories(target.parent_path());
            std::filesystem::copy_file(std::filesystem::path(source) / "data" / name, target);
        }
        SuperFileMgr::Create();
        infos.Load();
        ResourceInfoDb::SetInstance(&infos);
    }
    void TearDown() override { ResourceInfoDb::SetInstance(nullptr); }

    DataFolders folders;
    ResourceInfoDb infos;
};

} // namespace

TEST_F(HoverDescription, AFenceIsNamedByItsPictureNotItsFile)
{
    struct Case
    {
        const wchar_t* texture;
        const wchar_t* shown;
    };
    const Case cases[] = {
        // The shipped fence picture, by the name its folder gives it.
        {L"data\\deck_fence\\wood11.jpg", L"Fence - Light Wood"},
        // A picture the folder does not describe keeps its file title.
        {L"data\\deck_fence\\cedar2.jpg", L"Fence - cedar2"},
    };
    for (const Case& c : cases) {
        Fence fence;
        fence.TextureName = c.texture;
        const std::wstring text = SelectTool::HoverDescription(fence, nullptr);
        EXPECT_TRUE(text.starts_with(c.shown)) << WideToUtf8(text);
        EXPECT_EQ(text.find(L"wood11"), std::wstring::npos) << WideToUtf8(text);
    }
}

// The modeling solids drawn from a profile say what they are, as the box and the cylinder do.
TEST_F(HoverDescription, ProfileSolidsAreNamedByTheirType)
{
    Extrusion extrusion;
    Lathe lathe;
    extrusion.MaterialSlot.texture = lathe.MaterialSlot.texture = L"data\\deck_fence\\cedar2.jpg";
    const std::string extruded = WideToUtf8(SelectTool::HoverDescription(extrusion, nullptr));
    const std::string turned = WideToUtf8(SelectTool::HoverDescription(lathe, nullptr));
    EXPECT_TRUE(extruded.starts_with("Extrusion - cedar2")) << extruded;
    EXPECT_TRUE(turned.starts_with("Lathe - cedar2")) << turned;
}
