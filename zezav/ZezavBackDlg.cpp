#include "zezav/ZezavBackDlg.h"

#include "core/Edition.h"
#include "core/StringTable.h"
#include "ui/UiHost.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "ui/TextureOptionsButton.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "zezav/ZezavBack.h"

namespace {

constexpr int kZezavBackHelpTopic = 291;

Rect ZbdUnits(int x, int y, int w, int h)
{
    return {BaseUnitsX(x, 4), BaseUnitsY(y, 8), BaseUnitsX(x + w, 4), BaseUnitsY(y + h, 8)};
}

std::wstring ZbdCurrentPicture()
{
    Settings* settings = Settings::Current();
    return settings ? settings->BackPicTex : std::wstring();
}

// The picture the design shows for a path: an empty "BackPicTex" shows the default photograph,
// and so does the preview, rather than an empty frame beside a picture the design does show.
std::wstring ZbdShownPicture(const std::wstring& path) { return path.empty() ? ZezavBack::kDefaultPicture : path; }

} // namespace

ZezavBackDlg::ZezavBackDlg(Scene* scene)
    : BaseDialog(BaseUnitsX(235, 4), BaseUnitsY(113, 8), L"Background Picture Settings"), m_scene(scene)
{
    currentPath = initialPath = ZbdCurrentPicture();
    SetHelpTopic(TheEdition().photoFrame ? kZezavBackHelpTopic : 0);
}

ZezavBackDlg::~ZezavBackDlg() { DestroyWindow(); }

bool ZezavBackDlg::OnInitDialog()
{
    SetFont(UiFont());
    m_preview.Create(this, ZbdUnits(79, 7, 65, 57), kPreviewId);
    m_preview.frame = true;
    m_hasPicture = m_preview.SetImage(ResolvePath(ZbdShownPicture(currentPath)));
    const Rect preview = m_preview.GetWindowRect();
    m_options = std::make_unique<TextureOptionsButton>(kFolders, StringTable::Text(5301), 0, 4);
    const int height = BaseUnitsY(14, 8);
    // 1.5 base units to the right of the preview.
    const int left = preview.right + BaseUnitsX(6, 4);
    const int top = (preview.top + preview.bottom - height) / 2;
    m_options->Create(this, {left, top, left + height + 4, top + height});
    m_ok.Create(this, ZbdUnits(178, 7, 50, 14), IDOK, L"OK");
    m_cancel.Create(this, ZbdUnits(178, 27, 50, 14), IDCANCEL, L"Cancel");
    m_help.Create(this, ZbdUnits(178, 47, 50, 14), kHelpId, L"Help");
    m_edit.Create(this, ZbdUnits(8, 72, 137, 14), kEditId, L"Edit using the Picture Editor...");
    m_import.Create(this, ZbdUnits(8, 91, 137, 14), kImportId, L"Import a new picture...");
    const bool result = BaseDialog::OnInitDialog();
    EnableButtons();
    return result;
}

void ZezavBackDlg::DoDataExchange(DataExchange&) { EnableButtons(); }

bool ZezavBackDlg::ButtonsEnabled() const { return m_options && m_options->IsEnabled(); }

void ZezavBackDlg::EnableButtons()
{
    if (m_options)
        m_options->Enable(m_hasPicture);
    if (m_edit.HasWindow())
        m_edit.EnableWindow(m_hasPicture);
}

void ZezavBackDlg::Apply(const std::wstring& path)
{
    if (Settings* settings = Settings::Current())
        settings->BackPicTex = path;
    if (m_scene)
        if (ZezavBack* back = m_scene->GetBackPicture())
            back->SetDefaultPicture();
}

void ZezavBackDlg::SetPicture(const std::wstring& path)
{
    currentPath = path;
    m_hasPicture = m_preview.HasWindow() && m_preview.SetImage(ResolvePath(ZbdShownPicture(path)));
    if (m_preview.HasWindow())
        m_preview.Invalidate();
    Apply(path);
    EnableButtons();
    // The frame loop waits for this dialog: the photograph behind it shows the choice from here.
    if (m_scene)
        m_scene->Update();
    if (View* view = View::Current())
        view->RenderFrame();
}

void ZezavBackDlg::OnImport()
{
    if (Wnd* frame = TheUiHost().MainFrame())
        frame->PostMessage(WM_COMMAND, kImportCommand, 0);
    OnCancel();
}

bool ZezavBackDlg::OnCommand(int id, int code)
{
    switch (id) {
    case kImportId: OnImport(); return true;
    case kEditId:
        if (m_options) {
            // The button edits the photograph the preview shows: with no picture chosen yet,
            // the default one, whose edited copy then becomes the design's picture.
            m_editingShown = true;
            m_options->OnEditPicture();
            m_editingShown = false;
        }
        return true;
    default: return BaseDialog::OnCommand(id, code);
    }
}

intptr_t ZezavBackDlg::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    // The whole path travels both ways: no length limit cuts a long one.
    if (msg == TextureOptionsButton::kSetValue && lParam) {
        if (wParam != 0)
            SetPicture(*reinterpret_cast<const std::wstring*>(lParam));
        return 0;
    }
    if (msg == TextureOptionsButton::kGetValue) {
        if (lParam)
            // The browser is asked for the stored picture: with none it opens where a first
            // choice is made, not in a folder of the default photograph.
            *reinterpret_cast<std::wstring*>(lParam) = m_editingShown ? ZbdShownPicture(currentPath) : currentPath;
        return 0;
    }
    return BaseDialog::OnMessage(msg, wParam, lParam);
}

void ZezavBackDlg::OnOK()
{
    SetFocus();
    BaseDialog::OnOK();
    Apply(currentPath);
}

void ZezavBackDlg::OnCancel()
{
    BaseDialog::OnCancel();
    Apply(initialPath);
}

void ZezavBackDlg::Preview::OnLButtonDown(unsigned, Point)
{
    if (m_owner.m_options)
        m_owner.m_options->OnEdit();
}
