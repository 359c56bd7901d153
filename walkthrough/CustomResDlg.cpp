/*
 * Edits the kind and size of a picture, with the width leading whenever the height is bound to it.
 * Exchange moves the values from the controls to the fields and back, and the handlers for focus,
 * type and OK go through it. An aspect other than zero binds the height and rules out panoramas.
 */
#include "walkthrough/CustomResDlg.h"

#include "core/Edition.h"
#include "platform/window/MessageBox.h"
#include "core/Caption.h"
#include "core/FitAspectSize.h"
#include "core/StringTable.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

// Text without a number gives 0. The clamp is done on the long, before the cast, so a huge entry
// cannot overflow the int.
int CustomResWhole(const std::wstring& text)
{
    const long value = std::wcstol(text.c_str(), nullptr, 10);
    return int(std::clamp<long>(value, -1000000, 1000000));
}

} // namespace

CustomResDlg::CustomResDlg(Wnd* /*parent*/, int kind, const int size[2], float givenAspect)
    : BaseDialog(320, 160, L"Custom Resolution"), pictureKind(kind == 1 ? 1 : 0), aspect(givenAspect),
      widthText(std::to_wstring(size[0])), heightText(std::to_wstring(size[1]))
{
    // An aspect within 0.00001 of zero means a free size. Any other forces kind 0, since a
    // panorama's 2:1 shape would conflict with it.
    if (std::fabs(aspect) >= 0.00001f)
        pictureKind = 0;
}

bool CustomResDlg::OnInitDialog()
{
    m_text.Create(this, {10, 8, 310, 26}, -1, L"Set the desired image type and resolution in pixels.");
    m_typeLabel.Create(this, {10, 38, 100, 56}, -1, L"Image type:");
    m_type.Create(kWndVisible, {110, 34, 230, 56}, this, kTypeList);
    m_widthLabel.Create(this, {10, 70, 100, 88}, -1, L"Width:");
    m_width.Create(this, {110, 66, 200, 88}, kWidthEdit);
    m_heightLabel.Create(this, {10, 102, 100, 120}, -1, L"Height:");
    m_height.Create(this, {110, 98, 200, 120}, kHeightEdit);
    m_ok.Create(this, {240, 34, 310, 57}, IDOK, L"OK");
    m_cancel.Create(this, {240, 64, 310, 87}, IDCANCEL, L"Cancel");
    std::vector<std::wstring> kinds;
    SplitString(LoadStr(10312).c_str(), kinds, L',');
    // A fixed aspect allows normal pictures only.
    if (std::fabs(aspect) >= 0.00001f && kinds.size() > 1)
        kinds.resize(1);
    m_type.SetItems(kinds, pictureKind);
    m_width.SetWindowText(widthText);
    m_height.SetWindowText(heightText);
    const bool ok = BaseDialog::OnInitDialog();
    // Runs after the edits are filled, because it reads them back, and sets which controls are
    // enabled.
    Exchange();
    return ok;
}

void CustomResDlg::Exchange()
{
    const bool free = std::fabs(aspect) < 0.00001f;
    if (m_type.HasWindow()) {
        // No selection keeps the kind; a fixed aspect gives 0 whatever is selected.
        if (m_type.GetCurSel() >= 0)
            pictureKind = free && m_type.GetCurSel() == 1 ? 1 : 0;
        widthText = m_width.GetWindowText();
        heightText = m_height.GetWindowText();
    }
    int w = std::clamp(CustomResWhole(widthText), minimum, maximum);
    int h = CustomResWhole(heightText);
    // FitAspect adjusts w and h in place within the limits. A free panorama takes half the width
    // instead, so 4096 gives 2048.
    if (!free)
        FitAspect(w, h, aspect, minimum, maximum);
    else if (pictureKind == 1)
        h = w / 2;
    widthText = std::to_wstring(w);
    heightText = std::to_wstring(h);
    if (m_type.HasWindow()) {
        m_width.SetWindowText(widthText);
        m_height.SetWindowText(heightText);
        // Without panoramas the image type stays the one the dialog was opened with.
        m_type.EnableWindow(free && TheEdition().panoramas);
        m_height.EnableWindow(free && pictureKind == 0);
    }
}

void CustomResDlg::OnWidthKillFocus()
{
    // Only tidies the text to a whole number, so "800px" becomes 800; Exchange then applies the
    // limits to the width.
    m_width.SetWindowText(std::to_wstring(CustomResWhole(m_width.GetWindowText())));
    Exchange();
}

void CustomResDlg::OnHeightKillFocus()
{
    // The limits are applied in the edit itself, because Exchange reads the height from there:
    // 9000 becomes 8192.
    m_height.SetWindowText(std::to_wstring(std::clamp(CustomResWhole(m_height.GetWindowText()), minimum, maximum)));
    Exchange();
}

void CustomResDlg::OnOK()
{
    Exchange();
    BaseDialog::OnOK();
}

bool CustomResDlg::OnCommand(int id, int code)
{
    if (id == kTypeList && code == CBN_SELCHANGE) {
        Exchange();
        return true;
    }
    if (id == kWidthEdit && code == int(EN_KILLFOCUS)) {
        OnWidthKillFocus();
        return true;
    }
    if (id == kHeightEdit && code == int(EN_KILLFOCUS)) {
        OnHeightKillFocus();
        return true;
    }
    return BaseDialog::OnCommand(id, code);
}
