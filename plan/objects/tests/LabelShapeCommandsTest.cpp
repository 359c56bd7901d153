// Load, Paste, Save and Copy Shape act on plan shapes but not on the labels, whose outlines are
// leaders: with a label selected the design offers no outline to take or replace.
#include "app/App.h"
#include "document/Scene.h"
#include "document/tests/DesignFixture.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class LabelShapeCommands : public DesignFixture
{
protected:
    // An object of the class with a two-point outline, in the design and the only one selected.
    Object* PlaceSelected(int classId)
    {
        Object* object = static_cast<Object*>(App::CreateControl(classId));
        EXPECT_NE(object, nullptr);
        if (!object)
            return nullptr;
        object->GetShape()->SetFromPoints(kIdentityMatrix, {{10, 0, 20}, {70, 0, 20}}, {0, 0}, false);
        scene->AddObject(object);
        Settle();
        object->Select(true);
        return object;
    }
};

} // namespace

TEST_F(LabelShapeCommands, TheLabelsOfferNoOutlineToTheShapeCommandsAPlanShapeDoes)
{
    struct Case
    {
        int classId;
        bool shapeFiles;
    };
    const Case cases[] = {{ClassIds::CadLabel, false},
                          {ClassIds::CadPlantLabel, false},
                          {ClassIds::Cad3DLabel, false},
                          {ClassIds::CadShape, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classId);
        Object* object = PlaceSelected(c.classId);
        ASSERT_NE(object, nullptr);
        ASSERT_NE(object->GetShape(), nullptr);
        EXPECT_EQ(object->SupportsShapeFiles(), c.shapeFiles);
        EXPECT_EQ(scene->CanTakeShape(), c.shapeFiles);
        EXPECT_EQ(scene->CanApplyShape(), c.shapeFiles);
        // The labels' outlines take no offset either.
        EXPECT_EQ(object->SupportsOffset(), c.shapeFiles);
        object->Select(false);
        scene->RemoveObject(object);
    }
}
