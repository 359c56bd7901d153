// The sky's private copy of the dome model, through the program's shared models.
#include "app/App.h"
#include "catalog/ResMgr.h"
#include "catalog/ResourceManagers.h"
#include "render/Sky.h"
#include "render/tests/ModelFixtureWriter.h"
#include "render/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

class SkyDomeModelTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        App::CreateResourceManagers();
        // The models' materials keep their pictureless textures.
        DefaultTextures::SetLoader(&FakeTexture);
        SetMaterialTextureLoader(&FakeTexture);
    }
    void TearDown() override
    {
        App::DestroyResourceManagers();
        ModelTest::TearDown();
    }
    // A dome stand-in: one quad 2 * half wide.
    void WriteDome(float half)
    {
        fixture::PartSpec root;
        root.name = "dome";
        fixture::MeshSpec quad = fixture::Quad(0, 2 * half);
        for (MeshVertex& v : quad.vertices)
            v.position.x -= half;
        root.meshes.push_back(quad);
        DataFoldersFor().WriteProgramFile("data/sky/skydome.bfm", fixture::Writer(107).File(root));
    }
    ResMgr& Models() { return App::Resources()->Get(ResourceManagers::kModels); }
};

} // namespace

TEST_F(SkyDomeModelTest, CopiesShareOneModelLoadedOnce)
{
    WriteDome(2);
    Model* a = App::LoadModelCopy(L"data\\sky\\skydome.bfm");
    Model* b = App::LoadModelCopy(L"DATA/sky/SkyDome.bfm");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(Models().Count(), 1u); // the shared model alone; copies are private
    Resource* shared = Models().Find(L"data\\sky\\skydome.bfm");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->useCount, 3); // the manager and both copies
    EXPECT_EQ(a->name.rfind(L"data\\sky\\skydome.bfm|", 0), 0u);
    EXPECT_NE(a->name, b->name);
    EXPECT_TRUE(a->flags & Model::Loaded);
    EXPECT_FLOAT_EQ(a->GetBounds().maxX - a->GetBounds().minX, 4);
    delete a;
    delete b;
    EXPECT_EQ(shared->useCount, 1);
}

TEST_F(SkyDomeModelTest, TheDomeModelGivesTheSkyItsScale)
{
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
    std::filesystem::create_directories(DataFoldersFor().Root() / "prog/data/sky");
    std::filesystem::copy_file(std::filesystem::path(source) / "data/sky/skydome.bfm",
                               DataFoldersFor().Root() / "prog/data/sky/skydome.bfm");
    Sky sky;
    ASSERT_NE(sky.domeModel, nullptr);
    const Box3& b = sky.domeModel->GetBounds();
    EXPECT_NEAR(b.minX, -1, 1e-5f);
    EXPECT_NEAR(b.maxY, 1, 1e-5f);
    EXPECT_NEAR(b.minY, -1, 1e-5f); // below the horizon too: the dome covers every direction
    EXPECT_FLOAT_EQ(sky.domeScale, 45600);
}
