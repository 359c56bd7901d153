// Boulders: placed models of the rock folder with one rock material.
#include "app/App.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/walls/AddRockTool.h"
#include "hardscape/walls/Rock.h"
#include "hardscape/walls/RockPropDlg.h"
#include "hardscape/walls/tests/RockModelFixture.h"
#include "objects/properties/PropList.h"
#include "plan/print/MatList.h"
#include "render/Model.h"
#include "render/Part.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace rockfixture;

// A boulder model of the given extents, standing on y = 0.
std::unique_ptr<Model> Boulder(float w, float h, float d)
{
    // One slanted quad is enough to give the model its extents: its corners reach w / 2 either
    // side in x, d / 2 either side in z, and from 0 to h in y. Boulder(20, 6, 8) spans -10 to 10,
    // 0 to 6 and -4 to 4.
    auto model = std::make_unique<Model>(L"boulder");
    model->ResetParts();
    std::vector<MeshVertex> v(4);
    v[0].position = {-w / 2, 0, -d / 2};
    v[1].position = {w / 2, 0, -d / 2};
    v[2].position = {w / 2, h, d / 2};
    v[3].position = {-w / 2, h, d / 2};
    model->Root()->AddMeshes({CreateModelMesh(Material(), {0, 1, 2, 0, 2, 3}, v, true)});
    model->flags |= Model::Loaded;
    model->MarkChanged();
    return model;
}

// Chooses a model by a word in the path, giving tests two boulders of known and different
// proportions.
struct Boulders : RockFiles
{
    Model* LoadModelCopy(const std::wstring& path) override
    {
        if (path.find(L"Small") != std::wstring::npos) {
            // A new model is made for each request and owned by handed, so the returned pointer
            // stays good as long as the host does, even when the vector grows.
            handed.push_back(Boulder(10, 10, 10));
            return handed.back().get();
        }
        if (path.find(L"Flat") != std::wstring::npos) {
            handed.push_back(Boulder(20, 6, 8));
            return handed.back().get();
        }
        // Other paths, the default boulder among them, find no entry in these tests and come back
        // as an empty model without the Loaded flag.
        return RockFiles::LoadModelCopy(path);
    }
};

class RockTest : public DesignFixture
{
protected:
    Boulders files;
    // Optional, so the host can be registered after the base fixture's setup and removed before
    // its teardown.
    std::optional<ScopedHost<DesignHost>> guard;

    void SetUp() override
    {
        DesignFixture::SetUp();
        guard.emplace(files);
        // Run before each test because the table is shared, and ToolAndPanels writes to its rows
        // 13 and 15.
        Rock::InitDefaultProps();
    }
    void TearDown() override
    {
        guard.reset();
        DesignFixture::TearDown();
    }
};

} // namespace

TEST_F(RockTest, DefaultTableAndRows)
{
    const PropList& table = Rock::DefaultProps();
    std::vector<int> ids;
    for (const Prop& row : table)
        ids.push_back(row.id);
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), 26);
    EXPECT_EQ(table.ValueOf(26), L"Add Rock");
    EXPECT_EQ(table.ValueOf(13), L"data\\rock\\model\\Boulder1.bfm");
    EXPECT_EQ(table.ValueOf(28), L"data\\rock\\rock48.jpg");
    // The material group and row follow the elevation row.
    const auto at = [&](int id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
    EXPECT_EQ(at(27), at(16) + 1);
    EXPECT_EQ(at(28), at(27) + 1);

    Rock rock;
    PropList rows;
    rock.GetProps(rows);
    EXPECT_EQ(rows[0].id, 26);
    // The same row 26 reads differently here: the table titles it for adding, a placed rock by its
    // own name.
    EXPECT_EQ(rows.ValueOf(26), L"Rock");
    EXPECT_NE(rows.Find(28), nullptr);
    EXPECT_NE(rows.Find(36), nullptr);  // the material's last row
    // Row 11 heads a rock border's rows; a boulder has row 26 in that place.
    EXPECT_EQ(rows.Find(11), nullptr);
}

TEST_F(RockTest, KeysRockMaterialFirst)
{
    auto* rock = static_cast<Rock*>(App::CreateControl(Rock::kClassId));
    rock->Setup(L"Small.bfm", {10, 0, 20}, {0, 0, 0}, {0, 0, 0}, 0, false, false, true);
    PersistStream out;
    rock->Save(out);
    const std::wstring text = out.Text();
    // The position only moves forward, so the keys must appear in this order, with the rock's own
    // two ahead of the rest.
    size_t at = 0;
    for (const wchar_t* key : {L"RVersion=100", L"Material=data\\rock\\rock48.jpg", L"PlanShadowOffset=", L"Path="}) {
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::wstring::npos) << std::string(key, key + wcslen(key));
        at = found;
    }
    // Any version reads the same.
    std::wstring other = text;
    // The 12 is the length of "RVersion=100"; the rest of the text is left as saved.
    other.replace(other.find(L"RVersion=100"), 12, L"RVersion=7");
    auto* loaded = static_cast<Rock*>(App::CreateControl(Rock::kClassId));
    PersistStream in{std::wstring_view(other)};
    loaded->Load(in);
    EXPECT_EQ(loaded->RockMaterial.texture, L"data\\rock\\rock48.jpg");
    EXPECT_NEAR(loaded->pos.x, 10, 1e-3f);
    // Neither rock was added to the scene, so the test deletes both itself.
    delete loaded;
    delete rock;
}

TEST_F(RockTest, NewModelKeepsTheScaleAndTheListShowsTheVolume)
{
    auto* rock = static_cast<Rock*>(App::CreateControl(Rock::kClassId));
    rock->Setup(L"Small.bfm", {0, 0, 0}, {20, 20, 20}, {0, 0, 0}, 0, false, false, false);
    // The scale is the size over the model's own extents: 20 / 10 = 2 on each axis. Applied to the
    // flat model's 20, 6 and 8 it gives 40, 12 and 16.
    rock->SetProperty(13, L"Flat.bfm");
    // Twice the small model is twice the flat one.
    EXPECT_NEAR(rock->size.x, 40, 1e-3f);
    EXPECT_NEAR(rock->size.y, 12, 1e-3f);
    EXPECT_NEAR(rock->size.z, 16, 1e-3f);

    // Even scaling is switched off so that three sides out of proportion with the model can stand.
    rock->scaleEvenly = false;
    rock->size = {24, 12, 30};
    scene->AddObject(rock);
    MatList list;
    scene->BuildMaterialList(list);
    bool found = false;
    // The rock's item is looked up by name across the groups, so the test does not depend on where
    // the list puts it.
    for (const MatListGroup& g : list.groups)
        for (const MatListItem& item : g.items)
            if (item.name == LoadStr(6101)) {
                found = true;
                EXPECT_EQ(g.category, LoadStr(6066));
                // 24 * 12 * 30 = 8640, the product of the three sizes and not the volume of the
                // mesh.
                EXPECT_FLOAT_EQ(item.quantity, 8640);
                EXPECT_EQ(item.quantityKind, 10);
            }
    EXPECT_TRUE(found);
}

TEST_F(RockTest, ToolAndPanels)
{
    AddRockTool tool;
    EXPECT_EQ(tool.GetPromptId(), 1530);
    EXPECT_EQ(tool.GetClassId(), Rock::kClassId);
    RockPropDlg panel;
    panel.InitForDefaults(const_cast<PropList*>(tool.GetDefaults()), Rock::kClassId);
    EXPECT_EQ(panel.HelpTopic(), 683);
    Rock rock;
    std::vector<Object*> selection{&rock};
    // A second panel, since the help topic depends on whether it was set up for the defaults or
    // for a selection.
    RockPropDlg selected;
    selected.InitForSelection(selection);
    EXPECT_EQ(selected.HelpTopic(), 684);

    // Whatever the defaults say, the preview neither lies along the terrain nor snaps.
    Rock::DefaultProps().Find(15)->value = L"1";
    Rock::DefaultProps().Find(13)->value = L"Small.bfm";
    Rock preview;
    // Both flags start out true, so finding them false afterwards shows that PlacePreview cleared
    // them.
    preview.alignToTerrain = preview.snapToSurf = true;
    tool.preview = &preview;
    tool.PlacePreview({5, 0, 7});
    // The tool only borrows the preview. The preview is declared later and so destroyed first, and
    // the pointer is taken back before that happens.
    tool.preview = nullptr;
    EXPECT_FALSE(preview.alignToTerrain);
    EXPECT_FALSE(preview.snapToSurf);
    EXPECT_NEAR(preview.pos.x, 5, 1e-3f);
    EXPECT_NEAR(preview.pos.z, 7, 1e-3f);
}
