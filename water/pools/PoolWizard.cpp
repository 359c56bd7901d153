/*
 * Adds a ready-made pool to the open design through three wizard pages. The second page owns the
 * style picker; the third keeps a pointer to that page and asks it for the path when Finish is
 * clicked. AddStyle then reads the file into a list of its own, rebuilds and measures the objects,
 * moves them to the middle of the lot and hands them to the design host as one paste command.
 */
#include "water/pools/PoolWizard.h"

#include "core/Box3.h"
#include "core/StringTable.h"
#include "core/WaitCursor.h"
#include "document/ObjectList.h"
#include "document/ObjectsFile.h"
#include "document/PasteCmd.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "render/View.h"
#include "terrain/Terrain.h"
#include "tools/ToolMgr.h"
#include "ui/WizardDialog.h"
#include "water/pools/PoolStyle.h"

namespace {
constexpr int kWizardCaption = 6531;
} // namespace

// ---- Page 1 ----

void PoolWizPage1::OnPageShown(WizardPage& page)
{
    // A page that is in no wizard has no caption to set.
    if (page.wizard)
        page.wizard->SetWindowText(LoadStr(kWizardCaption));
}

bool PoolWizPage1::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Swimming Pool Wizard");
    m_text.Create(this, {10, 36, 350, 66}, -1,
                  L"This wizard will help you add a swimming pool to your design, complete with decking and other "
                  L"objects.");
    m_text.wrap = true;
    m_start.Create(this, {10, 70, 350, 83}, -1, L"To get started, click Next.");
    InitHeading();
    return true;
}

// ---- Page 2 ----

PoolWizPage2::PoolWizPage2() : WizardPage(kTemplateId, 360, 256) {}

// Defined here because deleting through unique_ptr needs the full PoolStyle, which the header only
// declares. The reset makes the picker go before the statics; left to member order it would go
// after them.
PoolWizPage2::~PoolWizPage2() { style.reset(); }

// Falls back to the first style both before the dialog has made the picker and while the picker's
// path is empty.
std::wstring PoolWizPage2::GetStyle() const
{
    return style && !style->GetStyle().empty() ? style->GetStyle() : std::wstring(kFirstStyle);
}

bool PoolWizPage2::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_text.Create(this, {10, 32, 350, 100}, -1,
                  L"Select the style of swimming pool you would like to use. Each includes a pool, decking, and "
                  L"other objects already added.\n\nWhen this wizard is finished, you can add, remove, and customize "
                  L"these and other features as desired.");
    m_text.wrap = true;
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Select Swimming Pool Style");
    m_hint.Create(this, {10, 104, 350, 120}, -1, L"To select a different swimming pool style, click the picture below.");
    const Rect area{0, 124, 359, 248};
    m_placeholder.Create(this, area, kPlaceholderId, {});
    InitHeading();
    style = std::make_unique<PoolStyle>();
    style->Create(this, area, kPlaceholderId + 1);
    // The picker fills the same rectangle, so the placeholder must neither show nor take clicks
    // there.
    m_placeholder.ShowWindow(false);
    m_placeholder.EnableWindow(false);
    style->SetPath(kFirstStyle);
    return true;
}

// ---- Page 3 ----

bool PoolWizPage3::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_ready.Create(this, {10, 36, 350, 52}, -1, L"Your swimming pool is ready to be built.");
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Swimming Pool Wizard");
    m_next.Create(this, {10, 80, 350, 130}, -1,
                  L"Once you click Finish, your pool will be added to the center of your design.  Next, click and "
                  L"drag the pool to the desired position.");
    m_next.wrap = true;
    m_finish.Create(this, {10, 56, 350, 72}, -1, L"To build your swimming pool, click Finish.");
    InitHeading();
    return true;
}

// Without a second page to ask, the first style is used. The result is true even when AddStyle
// adds nothing.
bool PoolWizPage3::OnWizardFinish()
{
    AddStyle(m_choice ? m_choice->GetStyle() : std::wstring(PoolWizPage2::kFirstStyle), this);
    return true;
}

void PoolWizPage3::AddStyle(const std::wstring& path, Wnd* owner, int commandName)
{
    WaitCursor wait;
    Scene* scene = TheDesignHost().OpenDesign();
    const Terrain* terrain = scene ? scene->GetTerrain() : nullptr;
    const Vec3 lot = terrain ? terrain->GetExtent() : Vec3{0, 0, 0};
    if (scene)
        scene->SetEditPointsMode(false);
    ToolMgr::Switch(ToolMgr::kSelectTool, 0);

    ObjectList loaded(scene);
    // A style that cannot be read is reported by the reader and adds nothing; the wizard still
    // closes on the plan view.
    const bool read = LoadObjectsFile(path, loaded, owner ? owner->Handle() : WindowHandle{});
    std::vector<Object*> objects;
    if (read)
        objects = loaded.UpdateOrder();
    Box3 box = kEmptyBox3;
    {
        ObjectListLock lock(&loaded);
        for (Object* object : objects) {
            if (!object)
                continue;
            // Rebuilt before it is measured, so that the bounds come from the current geometry.
            object->Rebuild();
            const Box3 b = object->GetBounds3D();
            if (!Box3IsEmpty(b)) {
                Box3Extend(box, Box3Min(b));
                Box3Extend(box, Box3Max(b));
            }
        }
    }
    // After this, an empty vector means there is nothing to move or paste.
    std::erase(objects, nullptr);
    // A box from (0, -40, 0) to (400, 8, 600) has its centre at (200, -16, 300); on a lot of 2400
    // by 1200 everything moves by (1000, 16, 300). Height 0 thus meets the middle of the box, not
    // its base. With no terrain the lot counts as 0 and the centre goes to the origin.
    const Vec3 centre = Box3IsEmpty(box) ? Vec3{0, 0, 0} : Box3Center(box);
    if (!objects.empty())
        loaded.TranslateAll({lot.x / 2.0f - centre.x, -centre.y, lot.z / 2.0f - centre.z});

    // The selection is collected before the command runs, so it holds what was selected before the
    // paste.
    std::vector<Object*> selected;
    if (scene) {
        ObjectListLock lock(&scene->GetObjectList());
        for (Object* object : scene->GetObjectList().UpdateOrder())
            if (object && object->IsSelected())
                selected.push_back(object);
    }
    if (read && !objects.empty())
        TheDesignHost().DoCommand(std::make_unique<PasteCmd>(scene, selected, objects, nullptr, nullptr, commandName));
    if (View* view = View::Current())
        view->ResetPlanCamera();
}
