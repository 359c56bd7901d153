// The 3D view label's viewpoint as the view tool reads and writes it through the program: the
// last point of its outline is the eye, the look and the depth of field are the label's own.
#include "app/App.h"
#include "app/ProgramHost.h"
#include "app/tests/LogFixture.h"
#include "core/Mat4.h"
#include "objects/ClassIds.h"
#include "plan/dimensions/Cad3DLabel.h"
#include "shape/Curve.h"
#include "tools/ToolViewpoint.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class ProgramHostViewpoint : public LogFixture
{
protected:
    ProgramHost program;
};

} // namespace

TEST_F(ProgramHostViewpoint, AViewLabelsEyeIsItsLastPointAndItsLookItsOwn)
{
    std::unique_ptr<Cad3DLabel> label(
        static_cast<Cad3DLabel*>(App::CreateControl(ClassIds::Cad3DLabel)));
    ASSERT_NE(label, nullptr);
    // The label's box at (100, 200) and the eye 300 inches away, moved by the shape's transform.
    Mat4 moved = kIdentityMatrix;
    Mat4Translate(moved, 10, 0, 20);
    label->shape.SetFromPoints(moved, {{100, 0, 200}, {400, 0, 600}}, {0, 0}, false);
    label->Heading = 35;
    label->Pitch = -5;
    label->Elevation = 66;
    label->EnableDof = true;
    label->DofStart = 120;
    label->DofRange = 240;
    label->DofBlur = 0.5f;

    EXPECT_EQ(program.FindViewpoint(label.get()), 1);
    ToolViewpoint seen;
    EXPECT_FALSE(program.ReadViewpoint(label.get(), 0, seen));
    ASSERT_TRUE(program.ReadViewpoint(label.get(), 1, seen));
    EXPECT_NEAR(seen.x, 410, 1e-3f);
    EXPECT_NEAR(seen.z, 620, 1e-3f);
    EXPECT_FLOAT_EQ(seen.heading, 35);
    EXPECT_FLOAT_EQ(seen.pitch, -5);
    EXPECT_FLOAT_EQ(seen.height, 66);
    EXPECT_TRUE(seen.depthOfField);
    EXPECT_FLOAT_EQ(seen.focusStart, 120);
    EXPECT_FLOAT_EQ(seen.focusRange, 240);
    EXPECT_FLOAT_EQ(seen.blur, 0.5f);
    // No name and no counter over the view: only camera paths have them.
    std::wstring name;
    int count = 0;
    EXPECT_FALSE(program.ViewpointCaption(label.get(), name, count));

    ToolViewpoint aimed = seen;
    aimed.x = 510;
    aimed.z = 720;
    aimed.heading = 90;
    aimed.pitch = 12;
    aimed.height = 48;
    aimed.depthOfField = false;
    program.WriteViewpoint(label.get(), 1, aimed);
    const CurvePoint& eye = label->shape.curves[0]->points.back();
    // Local to the shape: the world point less the transform's (10, 0, 20); both handles on it.
    EXPECT_NEAR(eye.position.x, 500, 1e-3f);
    EXPECT_NEAR(eye.position.z, 700, 1e-3f);
    EXPECT_NEAR(eye.inHandle.x, 500, 1e-3f);
    EXPECT_NEAR(eye.outHandle.z, 700, 1e-3f);
    EXPECT_EQ(eye.type, 0);
    EXPECT_FLOAT_EQ(label->Heading, 90);
    EXPECT_FLOAT_EQ(label->Pitch, 12);
    EXPECT_FLOAT_EQ(label->Elevation, 48);
    EXPECT_FALSE(label->EnableDof);
    // The first point, the label's own place, stays.
    EXPECT_NEAR(label->shape.curves[0]->points.front().position.x, 100, 1e-3f);
}
