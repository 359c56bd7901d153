// The design's outline commands: Copy, Paste and Save Shape, and Mirror Design.
#include "document/tests/CommandFixture.h"
#include "document/tests/DataFolders.h"

#include "catalog/browser/ArtBrowser.h"
#include "core/Mat4.h"
#include "core/TextConv.h"
#include "document/DeleteObjectsCmd.h"
#include "platform/window/Clipboard.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "settings/Settings.h"

#include <algorithm>
#include <filesystem>

namespace {

// Runs the scene's outline, mirror and align commands on small plan shapes and checks the objects,
// files and steps they leave behind. A test builds its shapes, sets the selection the command will
// read, queues the dialog answers, and only then calls the command. Commands that replace a shape
// leave the new object selected, so results are read from the selection and not from the old
// pointer. The command count tells a recorded step from a refused one. The number below is the
// message id expected when a shape is saved outside the custom folder.
constexpr int kShapeFolderWarning = 6570;

class DesignShapeCommands : public CommandFixture
{
protected:
    // A plan shape without an outline: its bounds are its corners.
    Object* Rect(float x0, float z0, float x1, float z1)
    {
        Object* shape = AddOutline(ClassIds::CadShape, {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}, true);
        // The align tests compare bounds with bare corner coordinates to 1e-3, so an outline that
        // widened the box would upset their expected numbers. The rebuild comes after the property
        // so that the shape is built with it.
        shape->SetProperty(23, L"0,0.1000,1,C4278190080");
        shape->Rebuild();
        return shape;
    }
    void SelectOnly(Object* object)
    {
        // Select(true) adds to the selection, as the align tests rely on, so the old selection has
        // to be cleared first.
        m_scene->ClearSelection();
        object->Select(true);
    }
};

TEST_F(DesignShapeCommands, CopiedShapeIsPastedOntoTheSelection)
{
    Object* source = Rect(0, 0, 10, 10);
    // A triangle, so the four points found after pasting can only have come from the copied
    // square.
    Object* target = AddOutline(ClassIds::CadShape, {{100, 100}, {130, 100}, {115, 120}}, true);
    SelectOnly(source);
    m_scene->CopyShape();
    // Paste replaces whatever is selected at that moment, so the selection has to move from the
    // source to the target between the two commands.
    SelectOnly(target);
    m_scene->PasteShape();
    std::vector<Object*> selected;
    m_scene->GetSelectedObjects(selected, false);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_NE(selected[0], target);
    // The replaced object leaves the design but is not destroyed: undo puts the very same pointer
    // back.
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
    // The size is given in bytes, and each UTF-16 unit takes two.
    SetClipboardData(Scene::ClipboardFormat(Scene::ClipShape), text.data(), text.size() * 2);
    SelectOnly(target);
    m_scene->PasteShape();
    EXPECT_TRUE(InDesign(target));
    // A refused paste must not leave an empty step in the undo history.
    EXPECT_EQ(App::CommandCount(), 0);
}

TEST_F(DesignShapeCommands, SaveShapeOnlyIntoTheCustomShapeFolder)
{
    DataFolders folders;
    Object* source = Rect(0, 0, 10, 10);
    SelectOnly(source);
    const std::wstring folder = folders.CustomData() + L"Shape\\Custom\\";
    const std::wstring elsewhere = FromNativePath((folders.Root() / "elsewhere.shp").string());
    // Answers are used in the order they are queued: a path outside the folder, the button that
    // closes the warning, then a path inside it. SaveShape must ask again after the warning to
    // reach the third.
    m_script.AnswerFileDialog(elsewhere);
    m_script.AnswerMessageBox(1);
    m_script.AnswerFileDialog(folder + L"square.shp");
    m_scene->SaveShape();
    EXPECT_TRUE(Shown(kShapeFolderWarning));
    EXPECT_EQ(m_script.FileDialogs().size(), 2u) << "the dialog comes back";
    EXPECT_FALSE(std::filesystem::exists(NativePath(elsewhere)));
    Shape loaded;
    unsigned classId = 0;
    // Reading the file back checks both the outline and the class id, which is stored in the file
    // and returned through the second argument.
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
    // Puts one step in the history first, so the count of 0 at the end shows that mirroring
    // empties the history, not merely that it records nothing.
    App::DoCommand(std::make_unique<DeleteObjectsCmd>(App::GetScene(), 6046, std::vector<Object*>{other}));
    ASSERT_EQ(App::CommandCount(), 1);
    m_scene->MirrorDesign();
    std::vector<float> xs;
    for (const Vec3& p : Points(shape)) {
        // Outline points are relative to the shape, so they go through its transform before being
        // compared with positions on the drawing.
        Vec3 w = p;
        Mat4TransformPoints(shape->GetShape()->transform, &w, 1);
        xs.push_back(w.x);
    }
    // The width is 25 * 48 = 1200 and mirroring takes x to 1200 - x. The edges at 100 and 200
    // therefore land on 1100 and 1000.
    EXPECT_NEAR(*std::min_element(xs.begin(), xs.end()), 1000.0f, 1e-3f);
    EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), 1100.0f, 1e-3f);
    EXPECT_EQ(App::CommandCount(), 0);
    EXPECT_TRUE(m_scene->modified);
}

// The library browser's run: the test picks the file with the title and presses OK, or Cancel.
void PickInShapeLibrary(const wchar_t* title)
{
    // The hook runs later, inside the modal dialog, so it owns a copy of the title. A null title
    // is replaced before the string is built, as std::wstring cannot be made from a null pointer.
    SetModalHook([title = std::wstring(title ? title : L"")](Dialog& d) {
        // The cast is unchecked: the hook may only be set while the next modal dialog is the
        // library browser.
        auto& browser = static_cast<ArtBrowser&>(d);
        browser.SetCategory(L"All");
        std::vector<std::wstring> paths, names;
        browser.GetItems(paths, names);
        const auto it = std::find(names.begin(), names.end(), title);
        if (it == names.end()) {
            // Without the return after Cancel, the end iterator would be used as an index into the
            // paths.
            browser.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
            return;
        }
        // As a click on the file's cell does, then OK.
        browser.SelectItem(paths[size_t(it - names.begin())]);
        browser.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
    });
}

TEST_F(DesignShapeCommands, LoadShapeReplacesTheSelectedOutlinesWhereTheyStand)
{
    ASSERT_TRUE(StartWindowSystem()); // the browser is a dialog
    DataFolders folders;
    Shape triangle(0);
    triangle.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {40, 0, 0}, {20, 0, 30}}, {0, 0, 0}, true);
    // The file has to be in the program's shape folder before the browser opens, since it is
    // picked by its title there, which is the file name without its extension.
    const std::filesystem::path file = NativePath(folders.Program() + L"data\\shape\\Triangle.shp");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(triangle.SaveToFile(file.string(), unsigned(ClassIds::CadShape), false));
    // Announces 99 curves and supplies none, so reading it must fail.
    folders.WriteProgramFile("data/shape/Broken.shp", "ShapeVersion=100\r\nNumCurves=99\r\n");

    Object* target = Rect(500, 500, 600, 600);
    SelectOnly(target);
    PickInShapeLibrary(L"Triangle");
    m_scene->LoadShape();
    std::vector<Object*> selected;
    m_scene->GetSelectedObjects(selected, false);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_FALSE(InDesign(target));
    ASSERT_EQ(selected[0]->GetShape()->curves.size(), 1u);
    EXPECT_EQ(selected[0]->GetShape()->curves[0]->points.size(), 3u);
    const Box3 placed = selected[0]->GetBounds3D();
    // The triangle was saved with x from 0 to 40 and the square covers 500 to 600. A right edge
    // beyond 450 shows that the new outline took the square's place and not its own saved
    // position.
    EXPECT_GT(placed.maxX, 450.0f) << "kept where the square stood";
    EXPECT_EQ(App::CommandCount(), 1);

    // A file that cannot be read says so and changes nothing; a cancelled browser does nothing.
    PickInShapeLibrary(L"Broken");
    m_scene->LoadShape();
    EXPECT_TRUE(Shown(7000));
    PickInShapeLibrary(nullptr);
    m_scene->LoadShape();
    // Still the one step of the first load: neither the unreadable file nor the cancel added
    // another.
    EXPECT_EQ(App::CommandCount(), 1);
    // The hook is global and would otherwise act on a later dialog.
    SetModalHook(nullptr);
    StopWindowSystem();
}

// Left, centre, right, top, middle and bottom of two boxes: both take the union's side.
TEST_F(DesignShapeCommands, AlignMovesEachBoxToTheUnionsSide)
{
    // The boxes below span x 0 to 50 and z 0 to 60 together, which gives the expected sides:
    // centre (0 + 50) / 2 = 25 and middle (0 + 60) / 2 = 30. Top is the larger z.
    const struct
    {
        int mode;
        float (*side)(const Box3&);
        float expected;
    } cases[] = {
        {0, [](const Box3& b) { return b.minX; }, 0},
        {1, [](const Box3& b) { return (b.minX + b.maxX) / 2; }, 25},
        {2, [](const Box3& b) { return b.maxX; }, 50},
        {3, [](const Box3& b) { return b.maxZ; }, 60},
        {4, [](const Box3& b) { return (b.minZ + b.maxZ) / 2; }, 30},
        {5, [](const Box3& b) { return b.minZ; }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each mode starts from fresh boxes, which are removed at the end of the round so that
        // they don't pile up in the scene.
        Object* a = Rect(0, 0, 10, 10);
        Object* b = Rect(30, 20, 50, 60);
        const Box3 before = b->GetBounds3D();
        m_scene->ClearSelection();
        a->Select(true);
        b->Select(true);
        m_scene->AlignSelection(c.mode, 1074 + c.mode);
        EXPECT_EQ(App::CommandCount(), 1) << "one step (an undone one is dropped)";
        EXPECT_NEAR(c.side(a->GetBounds3D()), c.expected, 1e-3f);
        EXPECT_NEAR(c.side(b->GetBounds3D()), c.expected, 1e-3f);
        const Box3 moved = b->GetBounds3D();
        EXPECT_NEAR(moved.maxY - moved.minY, before.maxY - before.minY, 1e-4f) << "the plan only";
        App::UndoCommand();
        // Box b is the one to check here, as a already lies on the union's left and bottom sides
        // and does not move in those modes.
        EXPECT_NEAR(b->GetBounds3D().minX, before.minX, 1e-3f);
        EXPECT_NEAR(b->GetBounds3D().minZ, before.minZ, 1e-3f);
        m_scene->RemoveObject(a);
        m_scene->RemoveObject(b);
    }
}

// Distributing spaces the box centres evenly from the first position to the last, in order.
TEST_F(DesignShapeCommands, DistributeSpacesCentresBetweenTheOuterPositions)
{
    // Created out of order on purpose: the spacing must follow the positions, not the order of
    // creation or selection.
    Object* far = Rect(200, 0, 220, 10);
    Object* near = Rect(0, 0, 10, 10);
    Object* middle = Rect(20, 40, 60, 50);
    // Taken before the command, which moves the objects. These are positions, not centres, and the
    // outer boxes' centres end up on them.
    const float first = near->GetPosition().x;
    const float last = far->GetPosition().x;
    for (Object* o : {far, near, middle})
        o->Select(true);
    m_scene->AlignSelection(6, 1080);
    auto centre = [](const Object* o) { return (o->GetBounds3D().minX + o->GetBounds3D().maxX) / 2; };
    EXPECT_NEAR(centre(near), first, 1e-3f);
    // With outer positions of 0 and 200, for instance, the middle box's centre would go to 100.
    EXPECT_NEAR(centre(middle), (first + last) / 2, 1e-3f);
    EXPECT_NEAR(centre(far), last, 1e-3f);
    EXPECT_NEAR(middle->GetBounds3D().minZ, 40, 1e-3f) << "z stays";
}

// One object, or nothing selected: no step.
TEST_F(DesignShapeCommands, AlignNeedsTwoObjects)
{
    Object* a = Rect(0, 0, 10, 10);
    // The first call has nothing selected and the second has one object. Both must return without
    // recording a step.
    m_scene->AlignSelection(0, 1074);
    a->Select(true);
    m_scene->AlignSelection(0, 1074);
    EXPECT_EQ(App::CommandCount(), 0);
}

} // namespace
