/*
 * Takes the user through three pages and then adds a ready-made deck to the open design. The
 * second page owns the picker, and the third reads the picked path through its m_choice pointer
 * when the wizard finishes. AddDeckType loads that path into a temporary object list, drops
 * buildings and walls, moves the rest over the middle of the terrain and hands them to a single
 * PasteCmd. Each page sets the same caption when it becomes active.
 */
#include "hardscape/decks/DeckWizard.h"

#include "catalog/browser/ArtBrowser.h"
#include "core/Box3.h"
#include "core/Log.h"
#include "core/StringTable.h"
#include "core/WaitCursor.h"
#include "document/ObjectList.h"
#include "document/ObjectsFile.h"
#include "document/PasteCmd.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "hardscape/decks/Deck.h"
#include "objects/ClassIds.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"
#include "render/View.h"
#include "terrain/Terrain.h"
#include "tools/ToolHost.h"
#include "tools/ToolMgr.h"
#include "ui/WizardDialog.h"

#include <algorithm>

namespace {
constexpr int kWizardCaption = 6598;

void SetWizardCaption(WizardPage& page)
{
    // A page that has no wizard yet is left alone.
    if (page.wizard)
        page.wizard->SetWindowText(LoadStr(kWizardCaption));
}
} // namespace

void DeckType::OnLButtonDown(unsigned, Point)
{
    ArtBrowser browser(this, {kStyleKind}, GetStyle(), {kFolder}, LoadStr(kTitleString), Deck::kClassId);
    // Cancelling, or closing with an empty selection, keeps the style already shown.
    if (browser.RunModal() == IDOK && !browser.selection.empty())
        ChooseStyle(browser.selection);
}

// ---- Page 1 ----

bool DeckWizPage1::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Deck Wizard");
    m_text.Create(this, {10, 36, 350, 66}, -1, L"This wizard will help you add a pre-built deck to your design.");
    m_text.wrap = true;
    m_start.Create(this, {10, 70, 350, 83}, -1, L"To get started, click Next.");
    InitHeading();
    return true;
}

void DeckWizPage1::OnSetActive() { SetWizardCaption(*this); }

// ---- Page 2 ----

DeckWizPage2::DeckWizPage2() : WizardPage(kTemplateId, 360, 256) {}

// Resetting here destroys the picker, a child window of this page, before the page's static
// controls and its base are torn down.
DeckWizPage2::~DeckWizPage2() { picker.reset(); }

// An empty result makes AddDeckType return false, so finishing without a picker adds nothing.
std::wstring DeckWizPage2::GetDeckType() const { return picker ? picker->GetStyle() : std::wstring(); }

bool DeckWizPage2::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Select Deck Type");
    // The text as tall as its lines at the dialog font; what follows moves down by what it needs
    // beyond its room.
    const std::wstring text = L"Select the style of deck you would like to use.\n\nWhen this wizard is finished, you can add, "
                              L"remove, and customize the deck as desired.";
    // The text has 48 units of room, from 32 to 80. If it wraps to a height of 62, g is 14, so the
    // hint starts at 98 and the picture at 122. A shorter text gives g = 0 and never pulls the
    // controls up.
    const int g = std::max(0, Static::WrappedHeight(text, 340) - 48);
    m_text.Create(this, {10, 32, 350, 80 + g}, -1, text);
    m_text.wrap = true;
    m_hint.Create(this, {10, 84 + g, 350, 100 + g}, -1, L"To select a different deck type, click the picture below.");
    const Rect area{0, 108 + g, 359, 232 + g};
    m_placeholder.Create(this, area, kPlaceholderId, {});
    InitHeading();
    picker = std::make_unique<DeckType>();
    picker->Create(this, area, kPlaceholderId + 1);
    // The picker covers the same area, so the placeholder is hidden and disabled to keep it from
    // drawing there or taking the click.
    m_placeholder.ShowWindow(false);
    m_placeholder.EnableWindow(false);
    picker->SetPath(kFirstType);
    return true;
}

void DeckWizPage2::OnSetActive() { SetWizardCaption(*this); }

// ---- Page 3 ----

bool DeckWizPage3::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Deck Wizard");
    m_ready.Create(this, {10, 36, 350, 52}, -1, L"Your deck is ready to be built.");
    m_finish.Create(this, {10, 56, 350, 72}, -1, L"To build your deck, click Finish.");
    m_next.Create(this, {10, 80, 350, 130}, -1,
                  L"Once you click Finish, your deck will be added to the center of your design.  Next, click and "
                  L"drag the deck to the desired position.");
    m_next.wrap = true;
    InitHeading();
    return true;
}

void DeckWizPage3::OnSetActive() { SetWizardCaption(*this); }

bool DeckWizPage3::OnWizardFinish()
{
    // Without a second page to ask, the path is empty and the result is false.
    return AddDeckType(m_choice ? m_choice->GetDeckType() : std::wstring(), this);
}

bool DeckWizPage3::AddDeckType(const std::wstring& path, Wnd* owner)
{
    WaitCursor wait;
    Scene* scene = TheDesignHost().OpenDesign();
    if (scene)
        scene->SetEditPointsMode(false);
    ToolMgr::Switch(ToolMgr::kSelectTool, 0);
    Log("Deck wizard: %ls", path.empty() ? L"(none)" : ShownPath(path).c_str());
    const Terrain* terrain = scene ? scene->GetTerrain() : nullptr;
    // Half of this extent in x and z is the target point; without a terrain the deck is centred on
    // the origin.
    const Vec3 ground = terrain ? terrain->GetExtent() : Vec3{0, 0, 0};

    ObjectList loaded(scene);
    // A file that cannot be read adds nothing and keeps the wizard open on its message.
    if (path.empty() || !LoadObjectsFile(path, loaded, owner ? owner->Handle() : WindowHandle{}))
        return false;
    // The house and walls a deck type is shown against are not the wizard's to add.
    std::vector<Object*> objects;
    // The loop walks a copy of the order, because Remove changes the list while it runs.
    for (Object* object : std::vector<Object*>(loaded.UpdateOrder())) {
        if (!object)
            continue;
        if (object->IsKindOf(ClassIds::Building) || object->IsKindOf(ClassIds::WallObject)) {
            // The object leaves the list before it is deleted, so the list is not left holding a
            // dead pointer.
            loaded.Remove(object);
            TheToolHost().DeleteObject(object);
        } else {
            objects.push_back(object);
        }
    }
    // Nothing left to add is no success: no empty step goes on the undo stack.
    if (objects.empty())
        return false;
    Box3 box = kEmptyBox3;
    {
        ObjectListLock lock(&loaded);
        for (Object* object : objects) {
            // Each object is rebuilt before it is measured. Only decks and stairs widen the box;
            // objects of other kinds are moved along but do not shift the centre.
            object->Rebuild();
            Box3 b = kEmptyBox3;
            if (object->IsKindOf(Deck::kClassId)) {
                for (const Vec3& p : static_cast<Deck*>(object)->SampledOutline())
                    Box3Extend(b, p);
            } else if (object->IsKindOf(ClassIds::DeckStairs)) {
                b = object->GetBounds3D();
            }
            if (!Box3IsEmpty(b)) {
                Box3Extend(box, Box3Min(b));
                Box3Extend(box, Box3Max(b));
            }
        }
    }
    const Vec3 centre = Box3IsEmpty(box) ? Vec3{0, 0, 0} : Box3Center(box);
    // The decks move as in a drag: their stairs go with them by edge and fraction, rather than
    // looking for the nearest edge of a deck that has not moved yet.
    for (Object* object : objects)
        if (object->IsKindOf(Deck::kClassId))
            object->BeginEdit();
    // With an extent of 1200 by 800 and a box centre of (100, 5, 40), everything moves by (500,
    // -5, 360). This has to stay between the BeginEdit and EndEdit loops.
    loaded.TranslateAll({ground.x / 2.0f - centre.x, -centre.y, ground.z / 2.0f - centre.z});
    for (Object* object : objects)
        if (object->IsKindOf(Deck::kClassId))
            object->EndEdit();

    std::vector<Object*> selected;
    // The selection is read before the command runs and is passed to it; without a scene it stays
    // empty.
    if (scene) {
        ObjectListLock lock(&scene->GetObjectList());
        for (Object* object : scene->GetObjectList().UpdateOrder())
            if (object && object->IsSelected())
                selected.push_back(object);
    }
    TheDesignHost().DoCommand(
        std::make_unique<PasteCmd>(TheDesignHost().OpenDesign(), selected, objects, nullptr, nullptr, kCommandName));
    if (View* view = View::Current())
        view->ResetPlanCamera();
    return true;
}
