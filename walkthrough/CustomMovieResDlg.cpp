/*
 * Edits the type and size of a movie as texts that the caller parses after IDOK. Validate is the
 * one place where values are corrected: it runs once the controls exist, after each change of type
 * or loss of focus, and before OK closes the dialog.
 */
#include "walkthrough/CustomMovieResDlg.h"

#include "platform/window/MessageBox.h"
#include "core/Caption.h"
#include "core/StringTable.h"

#include <algorithm>
#include <cwchar>

CustomMovieResDlg::CustomMovieResDlg(Wnd* /*parent*/, int type, int w, int h)
    : BaseDialog(300, 150, L"Custom Resolution"), movieType(type == 1 ? 1 : 0), widthText(std::to_wstring(w)),
      heightText(std::to_wstring(h))
{
    SetHelpTopic(kHelpTopic);
}

bool CustomMovieResDlg::OnInitDialog()
{
    m_typeLabel.Create(this, {10, 14, 100, 32}, -1, L"Movie type:");
    m_type.Create(kWndVisible, {110, 10, 200, 32}, this, kTypeList);
    m_widthLabel.Create(this, {10, 48, 100, 66}, -1, L"Width:");
    m_width.Create(this, {110, 44, 200, 66}, kWidthEdit);
    m_heightLabel.Create(this, {10, 82, 100, 100}, -1, L"Height:");
    m_height.Create(this, {110, 78, 200, 100}, kHeightEdit);
    m_ok.Create(this, {210, 10, 290, 33}, IDOK, L"OK");
    m_cancel.Create(this, {210, 40, 290, 63}, IDCANCEL, L"Cancel");
    m_help.Create(this, {210, 70, 290, 93}, kHelpId, L"Help");
    std::vector<std::wstring> types;
    SplitString(LoadStr(10294).c_str(), types, L',');
    m_type.SetItems(types, movieType);
    m_width.SetWindowText(widthText);
    m_height.SetWindowText(heightText);
    const bool ok = BaseDialog::OnInitDialog();
    // Must follow the filling of the controls, as it reads them back; it also disables the height
    // for a 360-degree movie from the start.
    Validate();
    return ok;
}

void CustomMovieResDlg::Validate()
{
    // With no selection the type given to the constructor stays.
    if (m_type.HasWindow() && m_type.GetCurSel() >= 0)
        movieType = m_type.GetCurSel() == 1 ? 1 : 0;
    if (m_width.HasWindow()) {
        widthText = m_width.GetWindowText();
        heightText = m_height.GetWindowText();
    }
    const int w = std::clamp(int(std::wcstol(widthText.c_str(), nullptr, 10)), kMinSize, kMaxSize);
    int h = int(std::wcstol(heightText.c_str(), nullptr, 10));
    // For a 360-degree movie the width decides and the typed height is dropped: 4096 gives 2048.
    // Otherwise a typed 5000 becomes 4096.
    h = movieType == 1 ? w / 2 : std::clamp(h, kMinSize, kMaxSize);
    widthText = std::to_wstring(w);
    heightText = std::to_wstring(h);
    if (m_width.HasWindow()) {
        m_width.SetWindowText(widthText);
        m_height.SetWindowText(heightText);
        // The height follows the width in a 360-degree movie, so it is closed to typing there.
        m_height.EnableWindow(movieType != 1);
    }
}

void CustomMovieResDlg::OnOK()
{
    Validate();
    BaseDialog::OnOK();
}

bool CustomMovieResDlg::OnCommand(int id, int code)
{
    if ((id == kTypeList && code == CBN_SELCHANGE) || ((id == kWidthEdit || id == kHeightEdit) && code == int(EN_KILLFOCUS))) {
        Validate();
        return true;
    }
    return BaseDialog::OnCommand(id, code);
}
