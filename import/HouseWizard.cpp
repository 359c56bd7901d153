/*
 * Runs the three wizard pages that introduce the job, let the user pick a house style and add that
 * house to the open design. The last page reads the style from the second through a pointer it
 * does not own, falling back to the first style without one. AddHouse then loads the file into a
 * separate object list, rebuilds and centres the objects there, and hands them to one paste
 * command, so they enter the design in a single step.
 */
#include "import/HouseWizard.h"

#include "core/Box3.h"
#include "core/Log.h"
#include "core/StringTable.h"
#include "core/WaitCursor.h"
#include "document/ObjectList.h"
#include "document/ObjectsFile.h"
#include "document/PasteCmd.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "hardscape/buildings/Building.h"
#include "hardscape/decks/Deck.h"
#include "import/HouseStyle.h"
#include "objects/DesignHost.h"
#include "render/View.h"
#include "shape/Shape.h"
#include "terrain/Terrain.h"
#include "tools/ToolMgr.h"
#include "ui/WizardDialog.h"

namespace {
constexpr int kHouseWizardCaption = 6057;
} // namespace

void HouseOutlineBox(const std::vector<Object*>& objects, Vec3& minimum, Vec3& maximum)
{
    Box3 box = kEmptyBox3;
    // Objects of other classes do not count, so they cannot pull the centre away from the house.
    for (const Object* object : objects)
        if (object && (object->ClassId() == Building::kClassId || object->ClassId() == Deck::kClassId))
            if (const Shape* shape = object->GetShape())
                ExtendBoundsByPoints(box, shape->poly.points);
    if (Box3IsEmpty(box)) {
        minimum = maximum = {0, 0, 0};
        return;
    }
    minimum = Box3Min(box);
    maximum = Box3Max(box);
}

// ---- Page 1 ----

void HouseWizPage1::OnPageShown(WizardPage& page)
{
    // A page not yet placed in a wizard has no caption to set.
    if (page.wizard)
        page.wizard->SetWindowText(LoadStr(kHouseWizardCaption));
}

bool HouseWizPage1::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"House Wizard");
    m_text.Create(this, {10, 36, 350, 66}, -1,
                  L"This wizard will help you add a house to your design, complete with doors, windows, a deck "
                  L"and other objects.");
    m_text.wrap = true;
    m_start.Create(this, {10, 70, 350, 83}, -1, L"To get started, click Next.");
    InitHeading();
    return true;
}

// ---- Page 2 ----

HouseWizPage2::HouseWizPage2(int templateId) : WizardPage(templateId, 360, 248) {}
HouseWizPage2::~HouseWizPage2() = default;

std::wstring HouseWizPage2::GetStyle() const
{
    return style ? style->GetStyle() : std::wstring(HouseStyle::kFirstStyle);
}

bool HouseWizPage2::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Select House Style");
    m_text.Create(this, {10, 32, 350, 64}, -1,
                  L"Select the style of house you would like to use. To select a different house style, click the "
                  L"picture below.");
    m_text.wrap = true;
    const Rect area{0, 72, 359, 240};
    // The placeholder marks the picture's area and is hidden and disabled once the real style
    // window takes the same rectangle.
    m_placeholder.Create(this, area, kPlaceholderId, {});
    InitHeading();
    style = std::make_unique<HouseStyle>();
    style->Create(this, area, kPlaceholderId + 1);
    m_placeholder.ShowWindow(false);
    m_placeholder.EnableWindow(false);
    style->SetStyle(HouseStyle::kFirstStyle);
    return true;
}

// ---- Page 3 ----

bool HouseWizPage3::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"House Wizard");
    m_ready.Create(this, {10, 36, 350, 52}, -1, L"Your house is ready to be added.");
    m_finish.Create(this, {10, 60, 350, 90}, -1,
                    L"To add the house to the center of your design, click Finish.");
    m_finish.wrap = true;
    InitHeading();
    return true;
}

bool HouseWizPage3::OnWizardFinish()
{
    AddHouse(m_choice ? m_choice->GetStyle() : std::wstring(HouseStyle::kFirstStyle), this);
    return true;
}

void HouseWizPage3::AddHouse(const std::wstring& path, Wnd* owner)
{
    WaitCursor wait;
    Scene* scene = TheDesignHost().OpenDesign();
    const Terrain* terrain = scene ? scene->GetTerrain() : nullptr;
    const Vec3 extent = terrain ? terrain->GetExtent() : Vec3{0, 0, 0};
    if (scene)
        scene->SetEditPointsMode(false);
    ToolMgr::Switch(ToolMgr::kSelectTool, 0);
    Log("House wizard: %ls", path.empty() ? L"(none)" : ShownPath(path).c_str());

    ObjectList loaded(scene);
    // A style that cannot be read is reported by the reader; the (empty) step still runs.
    std::vector<Object*> objects;
    if (!path.empty() && LoadObjectsFile(path, loaded, owner ? owner->Handle() : WindowHandle{}))
        objects = loaded.UpdateOrder();
    // Null entries go first, since the loop below calls each object without a check.
    std::erase(objects, nullptr);
    {
        ObjectListLock lock(&loaded);
        // Rebuilt before measuring, because HouseOutlineBox reads the sampled points of the
        // shapes.
        for (Object* object : objects)
            object->Rebuild();
    }
    Vec3 low, high;
    HouseOutlineBox(objects, low, high);
    // Moves the middle of the house box to the middle of the terrain in x and z, and to height 0
    // in y. With a terrain 100 wide and a box from 10 to 30 in x, the shift is 50 - 20 = 30.
    // Without a terrain the extent is zero and the house is centred on the origin.
    if (!objects.empty())
        loaded.TranslateAll({extent.x / 2.0f - (low.x + high.x) / 2.0f, -(low.y + high.y) / 2.0f,
                             extent.z / 2.0f - (low.z + high.z) / 2.0f});

    // The present selection is gathered for the paste command, in the order of the object list.
    std::vector<Object*> selected;
    if (scene) {
        ObjectListLock lock(&scene->GetObjectList());
        for (Object* object : scene->GetObjectList().UpdateOrder())
            if (object && object->IsSelected())
                selected.push_back(object);
    }
    TheDesignHost().DoCommand(std::make_unique<PasteCmd>(scene, selected, objects, nullptr, nullptr, kCommandName));
    if (View* view = View::Current())
        view->ResetPlanCamera();
}
