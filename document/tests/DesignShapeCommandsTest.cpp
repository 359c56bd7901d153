// The design's outline commands: Copy, Paste and Save Shape, and Mirror Design.
#include "document/tests/CommandFixture.h"
#include "document/tests/DataFolders.h"

#include "core/Mat4.h"
#include "core/TextConv.h"
#include "document/DeleteObjectsCmd.h"
#include "platform/window/Clipboard.h"
#include "settings/Settings.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr int kShapeFolderWarning = 6570;

class DesignShapeCommands : public CommandFixture
{
protected:
    Object* Rect(float x0, float z0, float x1, float z1)
    {
        return AddOutline(ClassIds::CadShape, {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}, true);
    }
    void SelectOnly(Object* object)
    {
        m_scene->ClearSelection();
        object->Select(true);
    }
};

TEST_F(DesignShapeCommands, CopiedShapeIsPastedOntoTheSelection)
{
    Object* source = Rect(0, 0, 10, 10);
    Object* target = AddOutline(ClassIds::CadShape, {{100, 100}, {130, 100}, {115, 120}}, true);
    SelectOnly(source);
    m_scene->CopyShape();
    SelectOnly(target);
    m_scene->PasteShape();
    std::vector<Object*> selected;
    m_scene->GetSelectedObjects(selected, false);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_NE(selected[0], target);
    EXPECT_FALSE(InDesign(target));
    const Shape* pasted = selected[0]->GetShape();
    ASSERT_EQ(pasted->curves.size(), 1u);
    ASSERT_EQ(pasted->curves[0]->points.size(), 4u);
    EXPECT_EQ(pasted->curves[0]->points[0].id, 1000);
    App::UndoCommand();
    EXPECT_TRUE(InDesign(target));
}

TEST_F(DesignShapeCommands, PasteIgnoresAnotherShapeVersion)
{
    Object* target = Rect(0, 0, 10, 10);
    const std::u16string text = WideToUtf16(L"ShapeVersion=99\r\nClassID=0\r\n");
    SetClipboardData(Scene::ClipboardFormat(Scene::ClipShape), text.data(), text.size() * 2);
    SelectOnly(target);
    m_scene->PasteShape();
    EXPECT_TRUE(InDesign(target));
    EXPECT_EQ(App::CommandCount(), 0);
}

TEST_F(DesignShapeCommands, SaveShapeOnlyIntoTheCustomShapeFolder)
{
    DataFolders folders;
    Object* source = Rect(0, 0, 10, 10);
    SelectOnly(source);
    const std::wstring folder = folders.CustomData() + L"Shape\\Custom\\";
    const std::wstring elsewhere = FromNativePath((folders.Root() / "elsewhere.shp").string());
    m_script.AnswerFileDialog(elsewhere);
    m_script.AnswerMessageBox(1);
    m_script.AnswerFileDialog(folder + L"square.shp");
    m_scene->SaveShape();
    EXPECT_TRUE(Shown(kShapeFolderWarning));
    EXPECT_EQ(m_script.FileDialogs().size(), 2u) << "the dialog comes back";
    EXPECT_FALSE(std::filesystem::exists(NativePath(elsewhere)));
    Shape loaded;
    unsigned classId = 0;
    ASSERT_TRUE(loaded.LoadFromFile(NativePath(folder + L"square.shp").string(), classId));
    EXPECT_EQ(classId, unsigned(ClassIds::CadShape));
    EXPECT_EQ(loaded.curves[0]->points.size(), 4u);
}

TEST_F(DesignShapeCommands, MirrorDesignAcrossTheDrawingWidth)
{
    Settings settings;
    settings.PrintScaleWorld = 48;
    settings.PrintScalePaper = 1;
    settings.DrawingSize[0] = 25;  // 1200 inches wide
    Object* shape = Rect(100, 0, 200, 50);
    Object* other = Rect(500, 500, 510, 510);
    App::DoCommand(std::make_unique<DeleteObjectsCmd>(6046, std::vector<Object*>{other}));
    ASSERT_EQ(App::CommandCount(), 1);
    m_scene->MirrorDesign();
    std::vector<float> xs;
    for (const Vec3& p : Points(shape)) {
        Vec3 w = p;
        Mat4TransformPoints(shape->GetShape()->transform, &w, 1);
        xs.push_back(w.x);
    }
    EXPECT_NEAR(*std::min_element(xs.begin(), xs.end()), 1000.0f, 1e-3f);
    EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), 1100.0f, 1e-3f);
    EXPECT_EQ(App::CommandCount(), 0);
    EXPECT_TRUE(m_scene->modified);
}

} // namespace
