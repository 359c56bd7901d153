/*
 * Shows the three pages of the pond wizard and adds the chosen style to the design on Finish. Each
 * page creates its texts in OnInitDialog, and page 2 also makes the clickable style picture. The
 * chosen path is asked for only at the end, when page 3 passes it on to the pool wizard's layout
 * step.
 */
#include "water/pools/PondWizard.h"

#include "core/Log.h"
#include "core/StringTable.h"
#include "document/PathUtils.h"
#include "ui/WizardDialog.h"
#include "water/pools/PondStyle.h"
#include "water/pools/PoolWizard.h"

namespace {
constexpr int kPondWizardCaption = 6146;
} // namespace

// ---- Page 1 ----

void PondWizPage1::OnPageShown(WizardPage& page)
{
    // A page without a wizard around it has no caption to set.
    if (page.wizard)
        page.wizard->SetWindowText(LoadStr(kPondWizardCaption));
}

bool PondWizPage1::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Pond Wizard");
    m_text.Create(this, {10, 36, 350, 66}, -1,
                  L"This wizard will help you add a pond to your design, complete with fountain, waterfall, plants, "
                  L"and other objects.");
    m_text.wrap = true;
    m_start.Create(this, {10, 70, 350, 83}, -1, L"To get started, click Next.");
    // Comes after m_heading has been created, as on the other two pages.
    InitHeading();
    return true;
}

// ---- Page 2 ----

PondWizPage2::PondWizPage2() : WizardPage(kTemplateId, 360, 256) {}

// Removes the picture while the page, its parent, still exists.
PondWizPage2::~PondWizPage2() { style.reset(); }

std::wstring PondWizPage2::GetStyle() const
{
    // Before OnInitDialog has made the picture, or while its style is empty, the first style
    // stands in.
    return style && !style->GetStyle().empty() ? style->GetStyle() : std::wstring(kFirstStyle);
}

bool PondWizPage2::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_text.Create(this, {10, 32, 350, 100}, -1,
                  L"Select the style of pond you would like to use. Each one comes with a pond, waterfall, fountain, "
                  L"plants, and other objects already added.\n\nWhen this wizard is finished, you can add, remove, "
                  L"and customize these and other water features as desired.");
    m_text.wrap = true;
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Select Pond Style");
    m_hint.Create(this, {10, 104, 350, 120}, -1, L"To select a different pond style, click the picture below.");
    const Rect area{0, 124, 359, 248};
    m_placeholder.Create(this, area, kPlaceholderId, {});
    InitHeading();
    style = std::make_unique<PondStyle>();
    style->Create(this, area, kPlaceholderId + 1);
    // The placeholder fills the same rectangle as the picture, so it is hidden and disabled to
    // keep it from covering the picture or taking its clicks.
    m_placeholder.ShowWindow(false);
    m_placeholder.EnableWindow(false);
    // The picture starts on the same style that GetStyle falls back on.
    style->SetStyle(kFirstStyle);
    return true;
}

// ---- Page 3 ----

bool PondWizPage3::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_ready.Create(this, {10, 36, 350, 52}, -1, L"Your pond is ready to be built.");
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Pond Wizard");
    m_next.Create(this, {10, 80, 350, 130}, -1,
                  L"Once you click Finish, your pond will be added to the center of your design.  Next, click and "
                  L"drag the pond to the desired position.");
    m_next.wrap = true;
    m_finish.Create(this, {10, 56, 350, 72}, -1, L"To build your pond, click Finish.");
    InitHeading();
    return true;
}

bool PondWizPage3::OnWizardFinish()
{
    // Without a page to ask, the first style is built.
    AddStyle(m_choice ? m_choice->GetStyle() : std::wstring(PondWizPage2::kFirstStyle), this);
    return true;
}

void PondWizPage3::AddStyle(const std::wstring& path, Wnd* owner)
{
    // An empty path is only logged as none; it is still passed on below.
    Log("Pond wizard: %ls", path.empty() ? L"(none)" : ShownPath(path).c_str());
    // The pool wizard's layout step: centred on the lot at height 0, one undoable step, the plan
    // view over the lot's middle afterwards.
    PoolWizPage3::AddStyle(path, owner, kCommandName);
}
