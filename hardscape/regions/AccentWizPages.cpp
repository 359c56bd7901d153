// The three pages of the accent wizard and the wizard itself.

#include "core/Box3.h"
#include "core/StringTable.h"
#include "core/WaitCursor.h"
#include "document/ObjectList.h"
#include "document/ObjectsFile.h"
#include "document/PasteCmd.h"
#include "document/Scene.h"
#include "hardscape/regions/Accent.h"
#include "hardscape/regions/AccentWizPage1.h"
#include "hardscape/regions/AccentWizPage2.h"
#include "hardscape/regions/AccentWizPage3.h"
#include "objects/DesignHost.h"
#include "render/View.h"
#include "terrain/Terrain.h"
#include "tools/ToolHost.h"
#include "tools/ToolMgr.h"
#include "ui/WizardDialog.h"

#include <algorithm>
#include <memory>

namespace {
constexpr int kWizardCaption = 9188;

// The caption belongs to the wizard dialog rather than to a page, so each page sets it whenever it
// becomes active. A page that has no wizard does nothing.
void SetWizardCaption(WizardPage& page)
{
    if (page.wizard)
        page.wizard->SetWindowText(LoadStr(kWizardCaption));
}
} // namespace

// ---- Page 1 ----

bool AccentWizPage1::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Accent Wizard");
    m_text.Create(this, {10, 36, 350, 66}, -1,
                  L"This wizard will help you add a patio, deck, or other accent to your design.");
    m_text.wrap = true;
    m_start.Create(this, {10, 70, 350, 83}, -1, L"To get started, click Next.");
    InitHeading();
    return true;
}

void AccentWizPage1::OnSetActive() { SetWizardCaption(*this); }

// ---- Page 2 ----

AccentWizPage2::AccentWizPage2() : WizardPage(kTemplateId, 360, 256) {}

// Destroys the picker while the page's static controls still exist. Left to the member order, the
// statics would go first, as they are declared after it.
AccentWizPage2::~AccentWizPage2() { style.reset(); }

// Falls back to the first style both before OnInitDialog has made the picker and while the
// picker's path is empty, so the last page gets a path either way.
std::wstring AccentWizPage2::GetStyle() const
{
    return style && !style->GetStyle().empty() ? style->GetStyle() : std::wstring(kFirstStyle);
}

bool AccentWizPage2::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Select Accent");
    // The text as tall as its lines at the dialog font; what follows moves down by what it needs
    // beyond its room.
    const std::wstring text = L"Select which accent you would like to add.\n\nWhen this wizard is finished, you can customize "
                              L"the accent as desired.";
    // The text has 48 units of room, from 32 to 80. If it wraps to 70, g is 22: the text ends at
    // 102, the hint starts at 106 and the picture at 130. A text that fits gives 0, so nothing
    // moves up.
    const int g = std::max(0, Static::WrappedHeight(text, 340) - 48);
    m_text.Create(this, {10, 32, 350, 80 + g}, -1, text);
    m_text.wrap = true;
    m_hint.Create(this, {10, 84 + g, 350, 100 + g}, -1, L"To select a different accent, click the picture below.");
    const Rect area{0, 108 + g, 359, 232 + g};
    m_placeholder.Create(this, area, kPlaceholderId, {});
    InitHeading();
    style = std::make_unique<AccentStyle>();
    style->Create(this, area, kPlaceholderId + 1);
    // The picker takes the same rectangle as the placeholder, which is hidden and disabled so that
    // it neither covers the picture nor takes its clicks.
    m_placeholder.ShowWindow(false);
    m_placeholder.EnableWindow(false);
    style->SetPath(kFirstStyle);
    return true;
}

void AccentWizPage2::OnSetActive() { SetWizardCaption(*this); }

// ---- Page 3 ----

bool AccentWizPage3::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Accent Wizard");
    m_ready.Create(this, {10, 36, 350, 52}, -1, L"Your accent is ready to be built.");
    m_finish.Create(this, {10, 56, 350, 72}, -1, L"To build your accent, click Finish.");
    m_next.Create(this, {10, 80, 350, 130}, -1,
                  L"Once you click Finish, your accent will be added to the center of your design.  Next, click and "
                  L"drag the accent to the desired position.");
    m_next.wrap = true;
    InitHeading();
    return true;
}

void AccentWizPage3::OnSetActive() { SetWizardCaption(*this); }

bool AccentWizPage3::OnWizardFinish()
{
    return AddStyle(m_choice ? m_choice->GetStyle() : std::wstring(AccentWizPage2::kFirstStyle), this);
}

// Reads the style into a temporary list, drops what is not an accent, moves the rest to the lot's
// centre and hands them to one PasteCmd, which makes the whole addition a single step.
bool AccentWizPage3::AddStyle(const std::wstring& path, Wnd* owner)
{
    WaitCursor wait;
    Scene* scene = TheDesignHost().OpenDesign();
    const Terrain* terrain = scene ? scene->GetTerrain() : nullptr;
    // Without a terrain the lot counts as zero in size, which puts the accents around the origin.
    const Vec3 lot = terrain ? terrain->GetExtent() : Vec3{0, 0, 0};
    // Point editing ends and the select tool takes over before the file is read, so both hold even
    // when the read fails.
    if (scene)
        scene->SetEditPointsMode(false);
    ToolMgr::Switch(ToolMgr::kSelectTool, 0);

    ObjectList loaded(scene);
    // A style that cannot be read adds nothing and keeps the wizard open on its message.
    if (!LoadObjectsFile(path, loaded, owner ? owner->Handle() : WindowHandle{}))
        return false;
    // Style files hold accents; anything else in one is not the wizard's to add.
    std::vector<Object*> objects;
    // The loop runs over a copy of the order, because Remove takes objects out of the list while
    // it is being walked.
    for (Object* object : std::vector<Object*>(loaded.UpdateOrder()))
        if (object && object->IsKindOf(Accent::kClassId))
            objects.push_back(object);
        else if (object) {
            // Taken off the list before it is deleted, so that the list keeps no pointer to a dead
            // object.
            loaded.Remove(object);
            TheToolHost().DeleteObject(object);
        }
    Box3 box = kEmptyBox3;
    {
        ObjectListLock lock(&loaded);
        for (Object* object : objects) {
            // The bounds are read only after the rebuild, so they describe the built accent. Empty
            // bounds are skipped and do not distort the common box.
            object->Rebuild();
            const Box3 b = object->GetBounds3D();
            if (!Box3IsEmpty(b)) {
                Box3Extend(box, Box3Min(b));
                Box3Extend(box, Box3Max(b));
            }
        }
    }
    const Vec3 centre = Box3IsEmpty(box) ? Vec3{0, 0, 0} : Box3Center(box);
    // On a lot of 100 by 80 with the box centred at (10, 2, 5), the move is (40, -2, 35) and the
    // centre lands on (50, 0, 40). It is the middle of the box's height that comes to 0, not its
    // base.
    loaded.TranslateAll({lot.x / 2.0f - centre.x, -centre.y, lot.z / 2.0f - centre.z});

    // The design's selection is collected before the command runs, since PasteCmd takes it beside
    // the new objects.
    std::vector<Object*> selected;
    if (scene) {
        ObjectListLock lock(&scene->GetObjectList());
        for (Object* object : scene->GetObjectList().UpdateOrder())
            if (object && object->IsSelected())
                selected.push_back(object);
    }
    TheDesignHost().DoCommand(std::make_unique<PasteCmd>(TheDesignHost().OpenDesign(), selected, objects, nullptr, nullptr, kCommandName));
    if (View* view = View::Current())
        view->ResetPlanCamera();
    return true;
}
