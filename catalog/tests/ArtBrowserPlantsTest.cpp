// The library browser opened for a plant: the plant folders and file kinds of the kind of plant
// chosen so far, whatever folder list the row hands it.
#include "catalog/browser/ArtBrowser.h"
#include "catalog/ResourceInfoDb.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "document/tests/DataFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The plant row's folder list.
const std::vector<std::wstring> kPlantRoots = {L"data\\plant\\", L"data\\plant2\\", L"data\\plant3\\", L"data\\tree\\",
                                               L"data\\tree2\\", L"data\\shrub\\", L"data\\shrub2\\"};

class ArtBrowserPlants : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* file : {"data/hdplant/0314.hdt", "data/plant3/Fern.bfm", "data/plant/Maple.bfm",
                                 "data/plant2/Rose.bfm", "data/shrub/Boxwood.bfm", "data/plant_picture/Daisy.tga",
                                 "data/plant/Ivy.tga"})
            folders.WriteProgramFile(file, "x");
        SuperFileMgr::Create();
        infos.Load();
        ResourceInfoDb::SetInstance(&infos);
    }
    void TearDown() override { ResourceInfoDb::SetInstance(nullptr); }

    DataFolders folders;
    ResourceInfoDb infos;
};

} // namespace

TEST_F(ArtBrowserPlants, TheKindOfTheChosenPlantChoosesFoldersAndKinds)
{
    struct Case
    {
        const char* what;
        std::vector<std::wstring> roots;
        std::wstring selection;
        std::vector<std::wstring> listed; // relative, in list order
    };
    const Case cases[] = {
        {"a tree description: descriptions, then models of the high-detail folders", kPlantRoots,
         L"data\\hdplant\\0314.hdt", {L"data\\hdplant\\0314.hdt", L"data\\plant3\\Fern.bfm"}},
        {"a model: the model folders' models", kPlantRoots, L"data\\plant\\Maple.bfm",
         {L"data\\plant\\Maple.bfm", L"data\\plant2\\Rose.bfm", L"data\\shrub\\Boxwood.bfm"}},
        {"a picture: the picture folders' pictures", kPlantRoots, L"data\\plant\\Ivy.tga",
         {L"data\\plant_picture\\Daisy.tga"}},
        {"nothing chosen yet: plant pictures", kPlantRoots, L"", {L"data\\plant_picture\\Daisy.tga"}},
        // Only a first folder below data\plant\ makes a plant browser.
        {"other folders keep their own list", {L"data\\plant2\\", L"data\\shrub\\"}, L"data\\plant2\\Rose.bfm",
         {L"data\\plant2\\Rose.bfm", L"data\\shrub\\Boxwood.bfm"}},
    };
    for (const Case& c : cases) {
        ArtBrowser browser(nullptr, {2}, c.selection, c.roots, L"Plants", 89);
        // The chosen file's own category narrows the list; every file of the folders is in "All".
        browser.SetCategory(L"All");
        std::vector<std::wstring> paths, names;
        browser.GetItems(paths, names);
        std::vector<std::wstring> relative;
        for (const std::wstring& p : paths)
            relative.push_back(MakeRelativePath(p));
        EXPECT_EQ(relative, c.listed) << c.what;
    }
}
