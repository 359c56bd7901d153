// Convert to Custom Model on the open design: the selected models' triangles counted against the
// limit, one custom model made of them in one undoable step, standing where they stood.
#include "document/tests/CommandFixture.h"

#include "app/ProgramHost.h"
#include "catalog/CustomModel.h"
#include "catalog/CustomModelConvert.h"
#include "catalog/tests/BoxModelFile.h"
#include "objects/ClassIds.h"
#include "render/Model.h"
#include "render/Part.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class CustomModelConvert : public CommandFixture
{
protected:
    ProgramHost m_program;
    ScopedHost<DesignHost> m_designHost{m_program};
    // A selected custom model holding a box of the given corners, placed at its base centre.
    CustomModel* AddBox(Vec3 lo, Vec3 hi)
    {
        auto* model = static_cast<CustomModel*>(Add(ClassIds::CustomModel));
        const Vec3 base{(lo.x + hi.x) * 0.5f, lo.y, (lo.z + hi.z) * 0.5f};
        Mesh mesh;
        mesh.AddBox({lo.x - base.x, lo.y - base.y, lo.z - base.z, hi.x - base.x, hi.y - base.y, hi.z - base.z},
                    kIdentityMatrix, 1.0f, true);
        std::vector<ModelMesh*> made;
        mesh.Finish(made, PlainMaterial(0.5f, 0.5f, 0.5f), true, true);
        model->SetMeshes(made);
        model->Place(base, lo.y);
        model->Select(true);
        return model;
    }
    std::vector<CustomModel*> Models() const
    {
        std::vector<CustomModel*> out;
        for (Object* o : m_scene->Objects())
            if (o->ClassId() == ClassIds::CustomModel)
                out.push_back(static_cast<CustomModel*>(o));
        return out;
    }
};

} // namespace

TEST_F(CustomModelConvert, TwoModelsBecomeOneInOneUndoableStep)
{
    CustomModel* a = AddBox({0, 0, 0}, {10, 10, 10});
    CustomModel* b = AddBox({20, 0, 0}, {30, 5, 10});
    EXPECT_EQ(CountSelectedModelTriangles(*m_scene), 24);
    auto* made = static_cast<CustomModel*>(App::CreateControl(ClassIds::CustomModel));
    const int before = App::CommandCount();
    ASSERT_TRUE(ConvertSelectionToCustomModel(*m_scene, made));
    EXPECT_EQ(App::CommandCount(), before + 1);
    const std::vector<CustomModel*> models = Models();
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0], made);
    EXPECT_EQ(made->GetModel()->Root()->CountTriangles(), 24);
    // Standing where the two stood: the base centre of both, half the height as turning origin.
    EXPECT_NEAR(made->pos.x, 15, 1e-3);
    EXPECT_NEAR(made->pos.z, 5, 1e-3);
    EXPECT_NEAR(made->rotOrigin.y, 5, 1e-3);
    const Box3 box = made->GetBounds3D();
    EXPECT_NEAR(box.minX, 0, 1e-3);
    EXPECT_NEAR(box.maxX, 30, 1e-3);
    EXPECT_NEAR(box.maxY, 10, 1e-3);
    App::UndoCommand();
    const std::vector<CustomModel*> back = Models();
    EXPECT_EQ(back.size(), 2u);
    EXPECT_NE(std::find(back.begin(), back.end(), a), back.end());
    EXPECT_NE(std::find(back.begin(), back.end(), b), back.end());
}

TEST_F(CustomModelConvert, NothingSelectedMakesNothing)
{
    auto* made = static_cast<CustomModel*>(App::CreateControl(ClassIds::CustomModel));
    EXPECT_EQ(CountSelectedModelTriangles(*m_scene), 0);
    EXPECT_FALSE(ConvertSelectionToCustomModel(*m_scene, made));
    App::DestroyControl(made);
}
