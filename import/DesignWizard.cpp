/*
 * Runs a three-page wizard that takes a design made in the separate 3D program and pastes it into
 * the open scene as one ZezavDesign object. The second page starts the program and keeps the path
 * of the resulting file in designFile. The last page reads that path through its pointer to the
 * second page, builds the object and hands it to the host as a paste command. The file is
 * temporary: a repeated run or the second page's destructor deletes it, so its bytes must be
 * loaded before the pages go out of scope.
 */
#include "import/DesignWizard.h"

#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "core/WaitCursor.h"
#include "document/DocumentHost.h"
#include "document/FileUtils.h"
#include "document/MemStream.h"
#include "document/PasteCmd.h"
#include "document/ProgramIdentity.h"
#include "document/Scene.h"
#include "document/SuperFileMgr.h"
#include "objects/DesignHost.h"
#include "objects/ObjectTable.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "terrain/Terrain.h"
#include "ui/WizardDialog.h"
#include "zezav/ZezavDesign.h"

#include <vector>

namespace {
constexpr int kDesignWizardHelpTopic = 0; // the frame's Help button has no topic of its own here
constexpr int kDesignWizardFinishButton = 3346;
constexpr int kDesignWizardCaption = 8605;
constexpr int kDesignWizardEmpty = 9333;
constexpr uint32_t kDesignWizardPriorityClass = 0x12;
constexpr const wchar_t* kDesignWizardIntro =
    L"This wizard will help you import a 3D design created using %s.\n\nFor example, you could use it to import a "
    L"custom deck, complete with furniture and other objects.";
constexpr const wchar_t* kDesignWizardRunText =
    L"Click the button below to run %s. From there you can create a design from scratch or open an existing design "
    L"as a starting point.";

std::wstring DesignWizardFill(const wchar_t* format)
{
    return FormatWithText(format, Product().ProductNameYear);
}
} // namespace

// The pages live on this stack frame, and finish points at design, so design has to be declared
// first and outlive it. Design's destructor removes the temporary file only after DoModal has
// returned. Any result but the Finish button's id, IDCANCEL included, gives false.
bool RunDesignWizard(Wnd* parent)
{
    DesignWizPage1 welcome;
    DesignWizPage2 design;
    DesignWizPage3 finish(&design);
    WizardDialog wizard(parent, kDesignWizardHelpTopic);
    wizard.pages = {&welcome, &design, &finish};
    return wizard.DoModal(parent) == kDesignWizardFinishButton;
}

// Static so that the other two pages, which do not derive from this one, can set the same caption.
void DesignWizPage1::OnPageShown(WizardPage& page)
{
    if (page.wizard)
        page.wizard->SetWindowText(LoadStr(kDesignWizardCaption));
}

std::wstring DesignWizPage1::WithProgramName(int stringId) { return DesignWizardFill(LoadStr(stringId).c_str()); }

bool DesignWizPage1::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"3D Design Wizard");
    m_text.Create(this, {10, 36, 350, 110}, -1, DesignWizardFill(kDesignWizardIntro));
    m_text.wrap = true;
    InitHeading();
    return true;
}

// ---- Page 2 ----

DesignWizPage2::~DesignWizPage2()
{
    // Copied into the new object by now, or the wizard was cancelled.
    if (!designFile.empty())
        RemoveFile(designFile);
}

bool DesignWizPage2::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Create 3D Design");
    m_text.Create(this, {10, 36, 350, 76}, -1, DesignWizardFill(kDesignWizardRunText));
    m_text.wrap = true;
    m_run.Create(this, {10, 82, 200, 104}, kRunId, DesignWizardFill(L"Run %s"));
    m_after.Create(this, {10, 112, 350, 130}, -1, DesignWizPage1::WithProgramName(8603));
    InitHeading();
    return true;
}

void DesignWizPage2::OnControlChange()
{
    if (wizard && wizard->HasWindow())
        wizard->NextButton().EnableWindow(!designFile.empty());
}

// Tests the path itself instead of relying on the Next button's state: -1 without a design, 0 with
// one.
int DesignWizPage2::OnWizardNext() { return designFile.empty() ? -1 : 0; }

// Works out the Next button's state anew at each activation, from whether a design exists by then.
void DesignWizPage2::OnSetActive()
{
    DesignWizPage1::OnPageShown(*this);
    OnControlChange();
}

void DesignWizPage2::OnRun()
{
    // The old path is cleared along with its file, so a cancelled second run cannot leave
    // designFile naming a deleted file.
    if (!designFile.empty()) {
        RemoveFile(designFile);
        designFile.clear();
    }
    const bool saved = TheDocumentHost().EditDesign(L"", designFile);
    if (saved && !designFile.empty()) {
        OnControlChange();
        // Posted, not sent, so this click's handler returns before the wizard acts on the
        // simulated Next button.
        if (wizard && wizard->HasWindow())
            wizard->PostMessage(WM_COMMAND, MakeWParam(WizardDialog::kNextId, 0), 0);
        return;
    }
    // Yes closes the wizard as cancelled; No stays on this page, where the program can be run
    // again.
    if (TheDesignHost().MessageBoxRes(kDesignWizardEmpty, {}, MB_YESNO | MB_ICONQUESTION, Handle()) == IDYES &&
        wizard && wizard->HasWindow())
        wizard->EndDialog(IDCANCEL);
}

bool DesignWizPage2::OnCommand(int id, int code)
{
    if (id != kRunId)
        return WizardPage::OnCommand(id, code);
    OnRun();
    return true;
}

// ---- Page 3 ----

bool DesignWizPage3::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"3D Design Wizard");
    m_text.Create(this, {10, 36, 350, 90}, -1,
                  L"Your 3D design is ready to be imported.\n\nTo import it, click Finish.");
    m_text.wrap = true;
    InitHeading();
    return true;
}

bool DesignWizPage3::OnWizardFinish()
{
    WaitCursor wait;
    Scene* scene = TheDesignHost().OpenDesign();
    // These checks come before the object is created, so a failure here leaves nothing behind.
    if (!scene || !m_designPage || m_designPage->designFile.empty())
        return false;
    auto* design = dynamic_cast<ZezavDesign*>(ObjectTable::CreateControl(ZezavDesign::kClassId));
    if (!design)
        return false;
    const Terrain* terrain = scene->GetTerrain();
    const Vec3 extent = terrain ? terrain->GetExtent() : Vec3{0, 0, 0};
    // Half the terrain's extent along x and z: 200 by 100 gives (100, 0, 50). Without a terrain
    // the object lands at the origin.
    design->Pos = {extent.x / 2.0f, 0.0f, extent.z / 2.0f};
    design->Size = {0, 0, 0};
    design->Angles = {16, 0, 0};
    design->Aspect = true;
    design->Persp = 45.0f;
    design->PerspOffset[0] = design->PerspOffset[1] = 0.0f;
    design->Shadow = false;
    std::unique_ptr<MemStream> file = SuperFileMgr::Get().OpenRead(m_designPage->designFile, TextEncoding::Raw);
    if (file) {
        const std::vector<uint8_t> bytes(file->Data(), file->Data() + file->GetSize());
        design->ApplySceneBytes(bytes, nullptr);
    }
    // The class fills the top byte, 0x12 becoming 0x12000000, which leaves the lower 24 bits
    // clear.
    design->SetRenderPriority(scene->GetObjectList().NextRenderPriority(kDesignWizardPriorityClass << 24));
    std::vector<Object*> selected;
    scene->GetSelectedObjects(selected, false);
    TheDesignHost().DoCommand(std::make_unique<PasteCmd>(scene, selected, std::vector<Object*>{design}, nullptr,
                                                         nullptr, kDesignWizardCaption));
    return true;
}
