/*
 * Runs the viewpoint dialog on a private list and one selection index. The handlers change these
 * two first and then bring the controls into line with them. Button and list events come in
 * through OnCommand and OnMessage, which pass them on to the handlers. Restoring moves the view's
 * camera at once, while changes to the list reach the view only in OnClose.
 */
#include "render/EditViewsDlg.h"

#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "render/RenderHost.h"
#include "render/View.h"
#include "render/ViewNameDlg.h"
#include "settings/Settings.h"
#include "ui/BaseDialog.h"
#include "ui/UiHost.h"

#include <algorithm>
#include <cmath>

namespace {

// The view's menu text: the first line of its command text.
std::wstring ViewMenuText(int viewIndex)
{
    // The clamp keeps the string number within 5100 to 5102, so a negative view index gets the
    // text of view 0. In a text without a line break, find returns npos and substr takes it whole.
    const std::wstring& text = LoadStr(5100 + uint32_t(std::clamp(viewIndex, 0, 2)));
    return text.substr(0, text.find(L'\n'));
}

// Returns the first entry whose name matches without regard to case, or -1, which callers read as
// a free name.
int FindByName(const std::vector<SavedView>& views, const std::wstring& name)
{
    for (size_t i = 0; i < views.size(); ++i)
        if (EqualNoCase(views[i].name, name))
            return int(i);
    return -1;
}

} // namespace

EditViewsDlg::EditViewsDlg() : Dialog(360, 260, L"Edit Viewpoints")
{
    // Without a current view the list starts empty and the captured viewpoint keeps its default
    // values.
    if (View* view = View::Current()) {
        views = view->savedViews;
        view->GetCurrentViewpoint(current);
    }
}

std::wstring EditViewsDlg::ProposeName(const std::vector<SavedView>& views, int viewIndex)
{
    // The view's text goes in first, which leaves a format that needs only the number filled in on
    // each pass.
    const std::wstring format = FormatWithText(LoadStr(7158), ViewMenuText(viewIndex));
    std::wstring name;
    // With numbers 1 and 2 taken the result is number 3. With all 99 taken the loop runs out and
    // the name with 99 is returned although it is in use.
    for (int i = 1; i <= 99; ++i) {
        name = FormatWithNumber(format, i);
        if (FindByName(views, name) < 0)
            break;
    }
    return name;
}

bool EditViewsDlg::OnInitDialog()
{
    m_list.Create(this, {10, 10, 240, 215}, kListId);
    m_list.EnableRename(true);
    m_save.Create(this, {250, 10, 350, 33}, kSaveId, L"Save...");
    m_restore.Create(this, {250, 40, 350, 63}, kRestoreId, L"Restore");
    m_delete.Create(this, {250, 70, 350, 93}, kDeleteId, L"Delete");
    m_help.Create(this, {250, 192, 350, 215}, kHelpId, L"Help");
    m_close.Create(this, {250, 225, 350, 248}, IDOK, L"Close");
    m_info.Create(this, {10, 225, 240, 248}, kInfoId, L"");
    // Both calls work on the controls, so they come after all of them are created.
    FillList();
    UpdateInfo();
    return Dialog::OnInitDialog();
}

void EditViewsDlg::FillList()
{
    m_list.DeleteAllItems();
    // Rows go in at the end in list order, so row i is always views[i]; the handlers use the row
    // number as an index into views. Emptying the control drops its selection, hence the renewed
    // one below.
    for (const SavedView& v : views)
        m_list.InsertItem(m_list.GetItemCount(), v.name);
    m_list.SetSelection(selection);
}

void EditViewsDlg::ShowHelp()
{
    if (TheUiHost().DesignOpen())
        TheUiHost().ShowHelpTopic(BaseDialog::OwnHelpTopic(kHelpTopic));
}

void EditViewsDlg::UpdateInfo()
{
    const bool selected = !views.empty() && selection >= 0 && selection < int(views.size());
    m_restore.EnableWindow(selected);
    m_delete.EnableWindow(selected);
    const std::wstring info = selected ? FormatWithText(LoadStr(7157), ViewMenuText(views[selection].view)) : L"";
    // An unchanged text is not written again, since this runs on every data exchange.
    if (m_info.HasWindow() && m_info.GetWindowText() != info)
        m_info.SetWindowText(info);
}

void EditViewsDlg::DoDataExchange(DataExchange& dx)
{
    Dialog::DoDataExchange(dx);
    // The refresh is not tied to a direction of exchange; the UpdateData(false) in OnSave and
    // OnDelete relies on it to update the buttons and the info text.
    UpdateInfo();
}

void EditViewsDlg::OnItemChanged(int index)
{
    // An index outside the list leaves the previous selection in force.
    if (index >= 0 && index < int(views.size()))
        selection = index;
    UpdateInfo();
}

void EditViewsDlg::OnSave()
{
    View* view = View::Current();
    // When the view has no valid current index, the one captured as the dialog opened is used.
    const int viewIndex = view && view->currentView >= 0 ? view->currentView : current.view;
    // With an entry selected its own name is proposed, so accepting it unchanged overwrites that
    // entry.
    const std::wstring proposal = selection >= 0 && selection < int(views.size()) ? views[selection].name
                                                                                   : ProposeName(views, viewIndex);
    ViewNameDlg names(proposal);
    if (names.DoModal(this) != IDOK)
        return;
    SavedView entry = current;
    if (view)
        view->GetCurrentViewpoint(entry);
    // The name is set after the viewpoint has been read, so the one typed by the user is what
    // stays in the entry.
    entry.name = names.name;
    // A name that differs only in case replaces the old entry and its spelling, so saving never
    // adds a second entry under the same name.
    const int existing = FindByName(views, entry.name);
    if (existing >= 0) {
        views[existing] = entry;
        selection = existing;
    } else {
        views.push_back(entry);
        selection = int(views.size()) - 1;
    }
    FillList();
    UpdateData(false);
}

void EditViewsDlg::OnRestore()
{
    View* view = View::Current();
    if (!view || selection < 0 || selection >= int(views.size()))
        return;
    const SavedView& v = views[selection];
    const bool walking = TheRenderHost().WalkthroughRunning();
    if (walking && v.view != 2) {
        // A plan viewpoint during a walkthrough: looking down from the height that shows as much.
        const Settings* s = Settings::Current();
        const float fov = (s ? s->PerspFov : 60) * 0.017453292f;
        // At 60 degrees k is 1 / tan(30°), about 1.73, so an eye at height 10 moves to 17.3. The
        // floor of 0.1 stops very wide angles from bringing the eye down to the ground.
        const float k = std::max(1 / std::tan(fov / 2), 0.1f);
        const Vec3 eye{v.eye.x, v.eye.y * k, v.eye.z};
        Vec3 dir{v.at.x - v.eye.x, (v.at.y - v.eye.y) * k, v.at.z - v.eye.z};
        Vec3Normalize(dir);
        // Looking straight down, dir.y is -1 and the pitch would be 90 degrees; the limit of 85
        // keeps the camera short of the vertical.
        const float pitch = std::clamp(std::fabs(dir.y) < 1e-5f ? 0 : -std::asin(dir.y), -1.4835298f, 1.4835298f);
        Mat4 m = kIdentityMatrix;
        Mat4RotateX(m, pitch);
        Mat4RotateY(m, HeadingAngle(dir) + kHalfPi);
        if (!(eye == Vec3{0, 0, 0}))
            Mat4TranslateVec(m, eye);
        // A point 10 units ahead of an unturned camera, carried through the same rotation and move
        // as the eye, becomes the target.
        Vec3 target{0, 0, 10};
        Mat4TransformPoints(m, &target, 1);
        ViewCamera& r = view->cameras[2];
        const bool same = std::fabs(r.eye.x - eye.x) <= 1e-5f && std::fabs(r.eye.y - eye.y) <= 1e-5f &&
                          std::fabs(r.eye.z - eye.z) <= 1e-5f && std::fabs(r.target.x - target.x) <= 1e-5f &&
                          std::fabs(r.target.y - target.y) <= 1e-5f && std::fabs(r.target.z - target.z) <= 1e-5f;
        if (!same || view->currentView != 2) {
            r.eye = eye;
            r.target = target;
            // View 2 must not be on record as the current one when SetView(2) runs, as it may
            // already be the view shown and only its camera has changed.
            view->currentView = -2;
            view->SetView(2, false);
        }
    } else {
        view->SetCamera(v.view, v.eye, v.at);
    }
    view->RenderFrame();
    restored = true;
}

void EditViewsDlg::OnDelete()
{
    if (selection < 0 || selection >= int(views.size()))
        return;
    views.erase(views.begin() + selection);
    // Deleting the last of three entries moves the selection from 2 to 1; deleting the only one
    // leaves -1, which disables Restore and Delete.
    if (selection >= int(views.size()))
        selection = int(views.size()) - 1;
    FillList();
    UpdateData(false);
}

void EditViewsDlg::OnRenameItem(const std::wstring& text)
{
    const std::wstring name(TrimWide(text));
    // A blank text, or one equal to the present name apart from case, leaves the entry alone.
    if (name.empty() || selection < 0 || selection >= int(views.size()) || EqualNoCase(name, views[selection].name))
        return;
    views[selection].name = name;
    m_list.SetItemText(selection, name);
}

void EditViewsDlg::OnClose()
{
    UpdateData(true);
    EndDialog(IDOK);
    // The view is looked up again at closing and not kept from the constructor; if there is none
    // by then, the edits are dropped.
    if (View* view = View::Current())
        view->SetSavedViews(views);
}

// Escape keeps the edits just like Close: there is no way to leave without them.
void EditViewsDlg::OnOK() { OnClose(); }
void EditViewsDlg::OnCancel() { OnClose(); }

bool EditViewsDlg::OnCommand(int id, int code)
{
    switch (id) {
    case kSaveId:
        OnSave();
        return true;
    case kRestoreId:
        OnRestore();
        return true;
    case kDeleteId:
        OnDelete();
        return true;
    case kHelpId:
        ShowHelp();
        return true;
    case kListId:
        // Other notifications of the list are taken as handled without any action.
        if (code == ListCtrl::kSelChange)
            OnItemChanged(m_list.GetSelection());
        return true;
    default:
        return Dialog::OnCommand(id, code);
    }
}

intptr_t EditViewsDlg::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    // The message carries the address of the new text in lParam; it is only read during the call.
    if (msg == ListCtrl::kRenameMessage && wParam == kListId && lParam) {
        OnRenameItem(*reinterpret_cast<const std::wstring*>(lParam));
        return 0;
    }
    return Dialog::OnMessage(msg, wParam, lParam);
}

bool EditViewsDlg::PreTranslateMessage(WndMessage& message)
{
    if (message.kind == WndMessage::Kind::KeyDown && message.key == VK_F1) {
        ShowHelp();
        return true;
    }
    return Dialog::PreTranslateMessage(message);
}
