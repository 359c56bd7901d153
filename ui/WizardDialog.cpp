/*
 * Runs a list of pages inside one modal frame, with at most one page shown at a time. Next and
 * Back ask the active page where to go, Target turns the answer into a page, and ShowPage creates
 * that page if needed and swaps it in. The active flag on the pages is the only record of the
 * current one, so ShowPage and DeactivatePage have to keep it right. Finish and Cancel ask the
 * created pages for consent before the dialog ends.
 */
#include "ui/WizardDialog.h"

#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"
#include "ui/WizardPage.h"

#include <algorithm>
#include <cmath>

WizardDialog::WizardDialog(Wnd* parent, int helpTopic)
    : BaseDialog(BaseUnitsX(387, 4), BaseUnitsY(302, 8), L"Wizard"), m_parent(parent), m_helpTopicOfWizard(helpTopic)
{
    SetHelpTopic(helpTopic);
}

// The body of a destructor runs before the members are destroyed, so the window goes while the
// button members still exist.
WizardDialog::~WizardDialog() { DestroyWindow(); }

void WizardDialog::Show(Button& button, bool show, bool enable)
{
    button.EnableWindow(enable);
    button.ShowWindow(show);
}

int WizardDialog::IndexOf(const WizardPage* page) const
{
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i] == page)
            return int(i);
    return -1;
}

WizardPage* WizardDialog::ActivePage() const
{
    for (WizardPage* page : pages)
        if (page->active)
            return page;
    return nullptr;
}

bool WizardDialog::OnInitDialog()
{
    SetFont(UiFont());
    const int dpi = int(std::lround(96 * UiScale()));
    m_titleFont.family = L"MS Shell Dlg";
    // The title is 22 pixels high at 96 dpi, rounded up to whole pixels: a scale of 1.25 gives 120
    // dpi and (2640 + 95) / 96 = 28.
    m_titleFont.pixelHeight = (22 * dpi + 95) / 96;
    m_titleColor = UiColors().DlgTextColor;
    const int y = BaseUnitsY(280, 8), h = BaseUnitsY(14, 8), w = BaseUnitsX(50, 4);
    m_back.Create(this, {BaseUnitsX(154, 4), y, BaseUnitsX(154, 4) + w, y + h}, kBackId, L"< Back");
    m_next.Create(this, {BaseUnitsX(211, 4), y, BaseUnitsX(211, 4) + w, y + h}, kNextId, L"Next >");
    m_cancel.Create(this, {BaseUnitsX(268, 4), y, BaseUnitsX(268, 4) + w, y + h}, kCancelId, L"Cancel");
    // Finish takes the same rectangle as Next, so only one of the two may be visible at a time.
    m_finish.Create(this, {BaseUnitsX(211, 4), y, BaseUnitsX(211, 4) + w, y + h}, kFinishId, L"Finish");
    m_help.Create(this, {BaseUnitsX(325, 4), y, BaseUnitsX(325, 4) + w, y + h}, kHelpId, L"Help");
    // OnFinish and OnCancel leave the active flag of the last page set; clearing it here lets a
    // further run of the same pages start with none active.
    DeactivatePage();
    m_back.EnableWindow(false);
    const bool single = pages.size() < 2;
    Show(m_finish, single, single);
    Show(m_next, !single, !single);
    BaseDialog::OnInitDialog();
    if (!pages.empty())
        ShowPage(pages.front());
    return true;
}

// A page's window is made the first time the page is shown and kept afterwards, so going back
// finds its controls as they were left. Returns false for a null page or when creation fails.
bool WizardDialog::ShowPage(WizardPage* page)
{
    if (!page)
        return false;
    if (!page->created) {
        if (!page->Create(page->pageId, this))
            return false;
        page->created = 1;
        if (!page->InitHeading())
            return false;
    }
    // The old page is hidden only once the new one exists, so a failed creation leaves the old
    // page active.
    DeactivatePage();
    const Rect client = page->GetClientRect();
    const int x = 14 * BaseUnitX() / 4, y = 14 * BaseUnitY() / 8;
    page->MoveWindow({x, y, x + client.right - client.left, y + client.bottom - client.top}, false);
    page->EnableWindow(true);
    page->ShowWindow(true);
    page->Invalidate();
    page->UpdateWindow();
    // The active flag is set only after this call, so ActivePage finds no page while OnSetActive
    // runs.
    page->OnSetActive();
    SetFocus();
    page->active = 1;
    return true;
}

void WizardDialog::DeactivatePage()
{
    if (WizardPage* page = ActivePage()) {
        page->OnKillActive();
        page->ShowWindow(false);
        page->active = 0;
    }
}

WizardPage* WizardDialog::Target(WizardPage* page, int answer, int step) const
{
    // -1 stays; 0 is the neighbour in the list; anything else the first page of that id.
    if (answer == -1)
        return nullptr;
    if (answer == 0) {
        // From the last of three pages, index 2 with step 1 gives 3, which is outside the list, so
        // the result is null and the wizard stays where it is.
        const int index = IndexOf(page) + step;
        return index >= 0 && index < int(pages.size()) ? pages[size_t(index)] : nullptr;
    }
    for (WizardPage* p : pages)
        if (p->pageId == answer)
            return p;
    return nullptr;
}

void WizardDialog::OnBack()
{
    WizardPage* page = ActivePage();
    WizardPage* target = page ? Target(page, page->OnWizardBack(), -1) : nullptr;
    if (!target)
        return;
    if (target == pages.front())
        m_back.EnableWindow(false);
    Show(m_next, true, true);
    Show(m_finish, false, false);
    // The buttons are set before the page is shown, so whatever its OnSetActive does to them
    // stands. OnNext keeps the same order.
    ShowPage(target);
}

void WizardDialog::OnNext()
{
    WizardPage* page = ActivePage();
    WizardPage* target = page ? Target(page, page->OnWizardNext(), 1) : nullptr;
    if (!target)
        return;
    // A page can answer with an id and skip others, so the choice between Next and Finish rests on
    // the target and not on a count of steps.
    const bool last = target == pages.back();
    Show(m_next, !last, !last);
    Show(m_finish, last, last);
    m_back.EnableWindow(true);
    ShowPage(target);
}

void WizardDialog::OnFinish()
{
    if (WizardPage* page = ActivePage())
        page->OnKillActive();
    // Pages never shown have no window and are not asked. The first refusal stops the loop and
    // keeps the wizard open.
    for (WizardPage* page : pages)
        if (page->created && !page->OnWizardFinish())
            return;
    UpdateData(true);
    EndDialog(kFinishId);
}

void WizardDialog::OnCancel()
{
    for (WizardPage* page : pages)
        if (page->created && !page->OnQueryCancel())
            return;
    // The question comes only past the first page, and any answer but Yes keeps the wizard open.
    WizardPage* page = ActivePage();
    // Asked as the program asks its questions, so it carries the program's caption as the
    // pages' own questions do.
    if (page && page != pages.front() &&
        TheUiHost().MessageBoxRes(kCancelQuestion, {}, MB_YESNO | MB_ICONQUESTION, Handle()) != IDYES)
        return;
    EndDialog(IDCANCEL);
}

void WizardDialog::ShowHelp()
{
    // The constructor's topic as the running program numbers it (the photo program's help
    // numbers the wizards' topics apart).
    BaseDialog::ShowHelp();
}

bool WizardDialog::OnHelpInfo()
{
    ShowHelp();
    return true;
}

bool WizardDialog::OnCommand(int id, int code)
{
    switch (id) {
    case kBackId:
        OnBack();
        return true;
    case kNextId:
        OnNext();
        return true;
    case kFinishId:
        OnFinish();
        return true;
    case kCancelId:
        OnCancel();
        return true;
    case kHelpId:
        ShowHelp();
        return true;
    default:
        return BaseDialog::OnCommand(id, code);
    }
}

Wnd* WizardDialog::DefaultFocus()
{
    // Next is preferred, then Finish; when neither is among the tab stops the first stop takes the
    // focus, and an empty list gives null.
    const std::vector<Wnd*> stops = TabStops();
    for (Wnd* button : {static_cast<Wnd*>(&m_next), static_cast<Wnd*>(&m_finish)})
        if (std::find(stops.begin(), stops.end(), button) != stops.end())
            return button;
    return stops.empty() ? nullptr : stops.front();
}
