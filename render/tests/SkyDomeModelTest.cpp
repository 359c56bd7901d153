// The sky's private copy of the dome model, through the program's shared models.
#include "app/App.h"
#include "catalog/ResMgr.h"
#include "catalog/ResourceManagers.h"
#include "render/Part.h"
#include "render/Sky.h"
#include "render/tests/ModelFixtureWriter.h"
#include "render/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Runs the model tests against the program's own resource managers: while a test runs, the
// installed host forwards model loads, copies and creations to App, so a Sky built in a test and
// the test's direct App calls reach the same shared models, which Models() then lets it inspect.
class SkyDomeModelTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        App::CreateResourceManagers();
        m_modelsHost = std::make_unique<ScopedHost<DesignHost>>(m_models);
    }
    void TearDown() override
    {
        // The managers go while the host is still installed, and the base fixture is torn down
        // last.
        App::DestroyResourceManagers();
        m_modelsHost.reset();
        ModelTest::TearDown();
    }
    // The program's shared models; their materials keep the pictureless textures.
    struct ProgramModels : NamedTextures
    {
        Model* LoadModel(const std::wstring& path) override { return App::LoadModel(path); }
        Model* LoadModelCopy(const std::wstring& path) override { return App::LoadModelCopy(path); }
        Model* CreateModel(const std::wstring& prefix) override { return App::CreateModel(prefix); }
    } m_models;
    std::unique_ptr<ScopedHost<DesignHost>> m_modelsHost;
    // A dome stand-in: one quad 2 * half wide.
    void WriteDome(float half)
    {
        fixture::PartSpec root;
        root.name = "dome";
        fixture::MeshSpec quad = fixture::Quad(0, 2 * half);
        // Shifting every x by the same amount leaves the width alone: WriteDome(2) gives the
        // bounds 4 across that the tests below count on.
        for (MeshVertex& v : quad.vertices)
            v.position.x -= half;
        root.meshes.push_back(quad);
        DataFoldersFor().WriteProgramFile("data/sky/skydome.bfm", fixture::Writer(107).File(root));
    }
    ResMgr& Models() { return App::Resources()->Get(ResourceManagers::kModels); }
};

} // namespace

TEST_F(SkyDomeModelTest, CopiesShareOneModelLoadedOnceAndTheModelsKeepThemAll)
{
    WriteDome(2);
    ResourceRef a(App::LoadModelCopy(L"data\\sky\\skydome.bfm"));
    // Other case and other slashes on purpose: both spellings must lead to one shared model.
    ResourceRef b(App::LoadModelCopy(L"DATA/sky/SkyDome.bfm"));
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_NE(a.Get(), b.Get());
    Model* shared = App::LoadModel(L"data/sky/skydome.bfm");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(Models().Find(L"data\\sky\\skydome.bfm"), shared);
    // The shared model and its two copies, each an entry of its own.
    EXPECT_EQ(Models().Count(), 3u);
    EXPECT_EQ(shared->useCount, 3); // the manager and both copies
    auto* copy = static_cast<Model*>(a.Get());
    // The counter now stands at the second copy's number, so the first copy has the one before:
    // with the counter at 7, a ends in |6 and b in |7.
    EXPECT_EQ(copy->name, L"data\\sky\\skydome.bfm|" + std::to_wstring(App::RunningCounter - 1));
    EXPECT_EQ(Models().Find(copy->name), copy);
    EXPECT_EQ(copy->useCount, 2); // the manager and the caller
    EXPECT_TRUE(copy->flags & Model::Loaded);
    EXPECT_FLOAT_EQ(copy->GetBounds().maxX - copy->GetBounds().minX, 4);

    // Released by their holders, the copies go at the next purge and the shared model after them.
    a.Reset();
    b.Reset();
    Models().Purge();
    // The copies hold uses of the shared model until they are purged themselves, so a second pass
    // is made to let it go as well.
    Models().Purge();
    EXPECT_EQ(Models().Count(), 0u);
}

TEST_F(SkyDomeModelTest, RunTimeModelsAreEmptyNumberedAndKept)
{
    Model* first = App::CreateModel(L"deck");
    Model* second = App::CreateModel(L"deck");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // A new model takes the counter's value after it has advanced, so the latest model's number
    // equals the counter.
    EXPECT_EQ(second->name, L"deck" + std::to_wstring(App::RunningCounter));
    EXPECT_NE(first->name, second->name);
    ASSERT_NE(first->Root(), nullptr);
    EXPECT_EQ(first->Root()->children.Count(), 0);
    EXPECT_EQ(Models().Find(first->name), first);
    // No reference is held here, so it is the manager that keeps both models alive.
    EXPECT_EQ(Models().Count(), 2u);
}

TEST_F(SkyDomeModelTest, TheDomeModelGivesTheSkyItsScale)
{
    // The file must be in place before the Sky is constructed, as its scale is checked straight
    // afterwards.
    WriteDome(2);
    Sky sky;
    ASSERT_NE(sky.domeModel, nullptr);
    EXPECT_FLOAT_EQ(sky.domeScale, 91200.0f / 4); // 91,200 across: inside the far plane
}

TEST_F(SkyDomeModelTest, WithoutItsFileTheDomeKeepsScaleOne)
{
    Sky sky;
    EXPECT_FLOAT_EQ(sky.domeScale, 1);
}

TEST_F(SkyDomeModelTest, TheShippedDomeIsASphereOfRadiusOne)
{
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    // copy_file does not create missing folders, so the target folder has to be made first.
    std::filesystem::create_directories(DataFoldersFor().Root() / "prog/data/sky");
    std::filesystem::copy_file(std::filesystem::path(source) / "data/sky/skydome.bfm",
                               DataFoldersFor().Root() / "prog/data/sky/skydome.bfm");
    Sky sky;
    ASSERT_NE(sky.domeModel, nullptr);
    const Box3& b = sky.domeModel->GetBounds();
    EXPECT_NEAR(b.minX, -1, 1e-5f);
    EXPECT_NEAR(b.maxY, 1, 1e-5f);
    EXPECT_NEAR(b.minY, -1, 1e-5f); // below the horizon too: the dome covers every direction
    // The sphere is 2 across, so 91,200 / 2 = 45,600.
    EXPECT_FLOAT_EQ(sky.domeScale, 45600);
}
