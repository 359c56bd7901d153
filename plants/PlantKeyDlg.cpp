/*
 * Shows the key options and keeps generate, format and sort in step with the controls. The
 * constructor brings the starting values into range, OnInitDialog builds the controls and fills
 * the lists, and DoDataExchange carries values both ways. OnCommand starts a saving exchange on a
 * click, so that the dependent controls follow at once.
 */
#include "plants/PlantKeyDlg.h"

#include "core/StringTable.h"
#include "platform/window/MessageBox.h"

#include <algorithm>
#include <initializer_list>

namespace {
// The position in this list is the format number that PlantLabelWizPage3::MakeKey switches on, so
// the order must match its cases.
constexpr const wchar_t* kPlantKeyFormats[] = {L"4-letter ID (default)", L"a,b,a1,b1", L"a,b,aa,ba",
                                               L"A,B,A1,B1",             L"A,B,AA,BA", L"1,2,3,4"};
constexpr int kPlantKeySortCommon = 6267, kPlantKeySortBotanical = 6258;
} // namespace

// The format is limited while still unsigned: 4294967295 becomes 5, where a cast first would give
// -1.
PlantKeyDlg::PlantKeyDlg(Wnd* parent, bool generateNewKeys, uint32_t formatIndex, int sortIndex)
    : BaseDialog(363, 204, L"Plant Key Options"), generate(generateNewKeys ? 1 : 0),
      format(int(std::min<uint32_t>(formatIndex, 5))), sort(std::clamp(sortIndex, 0, 1)), m_parent(parent)
{
    SetHelpTopic(kHelpTopic);
}

bool PlantKeyDlg::OnInitDialog()
{
    m_question.Create(this, {12, 10, 350, 28}, -1, L"Which plant keys would you like to use?");
    m_existing.groupStart = true;
    m_existing.Create(this, {20, 34, 200, 52}, kExistingId, L"Use existing keys");
    m_generate.Create(this, {20, 56, 200, 74}, kGenerateId, L"Generate new keys");
    m_formatLabel.Create(this, {40, 82, 110, 100}, kFormatLabelId, L"Format:");
    m_format.Create(kWndVisible, {112, 80, 300, 102}, this, kFormatId);
    m_sortLabel.Create(this, {40, 108, 110, 126}, kSortLabelId, L"Sort by:");
    m_sort.Create(kWndVisible, {112, 106, 300, 128}, this, kSortId);
    m_caution.Create(this, {40, 134, 350, 166}, kCautionId,
                     L"Caution: The Key property of all existing plants will be modified (see help for exceptions).");
    m_caution.wrap = true;
    m_ok.Create(this, {105, 174, 185, 197}, IDOK, L"OK");
    m_cancel.Create(this, {190, 174, 270, 197}, IDCANCEL, L"Cancel");
    m_help.Create(this, {275, 174, 355, 197}, kHelpId, L"Help");
    for (const wchar_t* item : kPlantKeyFormats)
        m_format.AddString(item);
    // A selection is an index, so the items have to be in the list before it is set.
    m_format.SetCurSel(format);
    m_sort.AddString(LoadStr(kPlantKeySortCommon));
    m_sort.AddString(LoadStr(kPlantKeySortBotanical));
    m_sort.SetCurSel(sort);
    return BaseDialog::OnInitDialog();
}

void PlantKeyDlg::DoDataExchange(DataExchange& dx)
{
    RadioButton::ExchangeGroup(&m_existing, dx, kExistingId, generate);
    // Without the combo boxes' windows there is nothing to read or enable, and format and sort
    // keep their values.
    if (m_format.HasWindow()) {
        if (dx.saveAndValidate) {
            // A negative index, meaning no selection, counts as the first item.
            format = std::max(m_format.GetCurSel(), 0);
            sort = std::max(m_sort.GetCurSel(), 0);
        } else {
            m_format.SetCurSel(format);
            m_sort.SetCurSel(sort);
        }
        // Runs after the exchange in both directions, because generate may just have changed
        // above.
        for (Wnd* w : std::initializer_list<Wnd*>{&m_format, &m_formatLabel, &m_sort, &m_sortLabel, &m_caution})
            w->EnableWindow(generate == 1);
    }
}

bool PlantKeyDlg::OnCommand(int id, int code)
{
    const bool handled = BaseDialog::OnCommand(id, code);
    // A new sort choice needs no exchange here, as it enables nothing; the next exchange picks it
    // up.
    if (id == kExistingId || id == kGenerateId || (id == kFormatId && code == CBN_SELCHANGE))
        UpdateData(true);
    return handled;
}
