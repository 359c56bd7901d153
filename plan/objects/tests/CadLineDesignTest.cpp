// A plan line in a design's object list: its section is "[Class]=CadLine" and reads back as a
// line with its points.
#include "app/App.h"
#include "document/ObjectList.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "document/tests/DesignFixture.h"
#include "objects/ClassIds.h"
#include "plan/objects/CadLine.h"
#include "shape/Curve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Carries one line through a full round trip: it is made by the class factory, placed in the
// scene, saved with the scene's object list as text and loaded from that text into a second list.
// The loaded line is then compared with the first by class, points and saved keys. The fixture
// adds nothing to DesignFixture, whose scene and Settle the test uses.
class CadLineDesign : public DesignFixture
{
};

} // namespace

TEST_F(CadLineDesign, ALineSavesAsCadLineAndLoadsAsALine)
{
    auto* line = static_cast<CadShape*>(App::CreateControl(20));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(std::wstring(line->ClassName()), L"CadLine");
    line->GetShape()->SetFromPoints(kIdentityMatrix, {{10, 0, 20}, {70, 0, 20}}, {0, 0}, false);
    scene->AddObject(line);
    Settle();
    PersistStream out;
    scene->GetObjectList().Save(out);
    const std::wstring text = out.Text();
    // The line end is part of the match, so a longer class name that merely begins with CadLine
    // would not pass.
    EXPECT_NE(text.find(L"[Class]=CadLine\r\n"), std::wstring::npos);

    ObjectList other(scene);
    PersistStream in(text);
    std::vector<CadShape*> lines;
    // The loaded objects are filtered by class id 20 before they are counted, so objects of other
    // classes in the list do not upset the check for exactly one line.
    for (Object* o : other.Load(in))
        if (o->ClassId() == 20)
            lines.push_back(static_cast<CadShape*>(o));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0]->IsKindOf(ClassIds::CadShape));
    std::vector<Vec3> points;
    lines[0]->GetShape()->GetWorldPoints(points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].x, 10.0f, 1e-3f);
    EXPECT_NEAR(points[1].x, 70.0f, 1e-3f);
    EXPECT_NEAR(points[1].z, 20.0f, 1e-3f);
    PersistStream again;
    lines[0]->Save(again);
    PersistStream first;
    line->Save(first);
    // The same record but for the object's own handle.
    auto body = [](const std::wstring& record) { return record.substr(record.find(L"Layer=")); };
    EXPECT_EQ(body(again.Text()), body(first.Text()));
}
