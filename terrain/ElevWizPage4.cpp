/*
 * Settles which columns of a point list hold X, Y and Z and previews the points found that way.
 * The constructor restores the last choice from the profile, ReadControls takes over changes made
 * in the controls, and UpdatePage has the file page read the list again and refills the preview.
 * The points themselves stay in the file page, where the import finds them. UpdateWizardButtons
 * also runs UpdatePage, so it costs a full read of the file. OnKillActive saves the choice.
 */
#include "terrain/ElevWizPage4.h"

#include "core/Log.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "core/WaitCursor.h"
#include "terrain/ElevWizPage2.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"
#include "ui/WizardDialog.h"

#include <algorithm>
#include <cwchar>

namespace {
constexpr int kOrderText = 9965;
constexpr int kColumnTitles = 9966;
constexpr int kAutoId = 9958;
constexpr int kCustomId = 4344;
constexpr int kColumnId = 9959;
constexpr int kColumnLabelId = 9960;
constexpr int kOrderLabelId = 9961;
constexpr int kOrderId = 9962;
constexpr int kPreviewId = 4378;
constexpr int kFoundId = 9964;
constexpr int kBnClicked = 0;

// Empty parts are kept: "a,,b" gives three parts, a trailing comma adds an empty last one, and
// empty text gives one empty part. The result therefore has at least one element, which UpdatePage
// needs when it inserts after the first title.
std::vector<std::wstring> SplitAtCommas(const std::wstring& text)
{
    std::vector<std::wstring> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(L',', start);
        parts.push_back(text.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start));
        if (comma == std::wstring::npos)
            return parts;
        start = comma + 1;
    }
}

std::wstring Fixed2(double value)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%.2f", value);
    return buffer;
}
} // namespace

ElevWizPage4::ElevWizPage4() : WizardPage(kTemplateId, 420, 260)
{
    // The orders must be parsed before the saved index is read, because the index is limited to
    // their number. The start column gets only its lower limit here; the upper one depends on the
    // file's header and is applied in UpdatePage.
    orders = ParseOrders(LoadStr(kOrderText));
    custom = TheUiHost().ProfileInt("Settings", "ElevWizCustom", 0) != 0;
    order = std::clamp(TheUiHost().ProfileInt("Settings", "ElevWizOrder", 0), 0, std::max(0, int(orders.size()) - 1));
    startColumn = std::max(0, TheUiHost().ProfileInt("Settings", "ElevWizColumn", 0));
}

// An entry is a name followed by three one-digit offsets, such as "XYZ(0;1;2)". There the bracket
// is at index 3, the digits at 4, 6 and 8 and the closing bracket at 9, so at least open + 7 = 10
// characters are needed.
std::vector<ElevWizPage4::Order> ElevWizPage4::ParseOrders(const std::wstring& text)
{
    std::vector<Order> out;
    bool valid = !text.empty();
    for (const std::wstring& entry : SplitAtCommas(text)) {
        const size_t open = entry.find(L'(');
        Order o;
        // The length is tested before the fixed positions are indexed, and a bracket at index 0
        // would mean an empty name.
        if (open == std::wstring::npos || open == 0 || entry.size() < open + 7 || entry[open + 2] != L';' ||
            entry[open + 4] != L';' || entry[open + 6] != L')') {
            valid = false;
            break;
        }
        o.name = entry.substr(0, open);
        const int values[3] = {entry[open + 1] - L'0', entry[open + 3] - L'0', entry[open + 5] - L'0'};
        for (int v : values)
            valid = valid && v >= -2 && v <= 2;
        o.x = values[0], o.y = values[1], o.z = values[2];
        // Two coordinates cannot share a column, so "(0;0;1)" is refused.
        valid = valid && o.x != o.y && o.x != o.z && o.y != o.z;
        if (!valid)
            break;
        out.push_back(o);
    }
    // One bad entry discards the whole list, as a shortened list would shift the meaning of the
    // saved index. With no orders GetColumns returns -1 for each column even when custom is set.
    if (!valid || out.empty()) {
        Log("Error: Invalid XYZ order string (%d)", kOrderText);
        out.clear();
    }
    return out;
}

// With start column 3 and offsets 1, 0 and 2 the result is columns 4, 3 and 5. Values of -1 leave
// the search for the columns to the reader.
void ElevWizPage4::GetColumns(int& x, int& y, int& z) const
{
    x = y = z = -1;
    if (!custom || orders.empty())
        return;
    const Order& o = orders[std::clamp(order, 0, int(orders.size()) - 1)];
    x = startColumn + o.x;
    y = startColumn + o.y;
    z = startColumn + o.z;
}

ElevWizPage2* ElevWizPage4::FilePage() const { return filePage ? filePage : ElevWizPage2::InWizard(wizard); }

// Without windows the members keep their values, so the page can also be driven by setting them
// directly. A negative selection means that nothing is selected, and the earlier value stays.
void ElevWizPage4::ReadControls()
{
    if (!m_custom.HasWindow())
        return;
    custom = m_custom.state == 0;
    if (m_order.GetCurSel() >= 0)
        order = m_order.GetCurSel();
    if (m_column.GetCurSel() >= 0)
        startColumn = m_column.GetCurSel();
}

void ElevWizPage4::UpdatePage()
{
    ElevWizPage2* file = FilePage();
    if (!file)
        return;
    WaitCursor wait;
    // The reader may change these three, but they are local: the columns it finds are not stored
    // as the user's choice.
    int x, y, z;
    GetColumns(x, y, z);
    file->ReadPoints(x, y, z);
    pointsFound = static_cast<int>(file->points.size());
    const bool qlevel = file->IsQLevel();

    // Trailing blank titles are left out, but blanks in between stay, so that a position in the
    // combo box equals the column number. Titles "E", "", "N", "" give 2, and three entries are
    // listed.
    int lastHeader = -1;
    for (int i = 0; i < int(file->header.size()); ++i)
        if (!file->header[i].empty())
            lastHeader = i;
    // Keeps the selection within the entries added to the combo box below; a file without titles
    // gives 0.
    startColumn = std::clamp(startColumn, 0, std::max(0, lastHeader));

    if (m_preview.HasWindow()) {
        m_preview.DeleteAllItems();
        std::vector<std::wstring> titles = SplitAtCommas(LoadStr(kColumnTitles));
        // A Q-Level list has two more columns, one after the row number and one at the end, titled
        // by header fields 0 and 4; the size test guards the second index.
        if (qlevel && file->header.size() >= 5) {
            titles.insert(titles.begin() + 1, file->header[0]);
            titles.push_back(file->header[4]);
        }
        std::wstring heading;
        for (const std::wstring& t : titles)
            heading += (heading.empty() ? L"" : L"\t") + t;
        // The heading takes item 0, so point i goes to item i + 1 and is also numbered from 1.
        m_preview.InsertItem(0, heading);
        for (int i = 0; i < pointsFound; ++i) {
            const PointD& p = file->points[i];
            std::wstring row = std::to_wstring(i + 1);
            // Names and comments can be fewer than the points. The tab is still written with an
            // empty cell, so the coordinates stay under their titles.
            const bool named = qlevel && i < int(file->qlevel.names.size());
            if (qlevel)
                row += L"\t" + (named ? file->qlevel.names[i] : std::wstring());
            row += L"\t" + Fixed2(p.east) + L"\t" + Fixed2(p.north) + L"\t" + Fixed2(p.elevation);
            if (qlevel)
                row += L"\t" + (named && i < int(file->qlevel.comments.size()) ? file->qlevel.comments[i] : L"");
            m_preview.InsertItem(i + 1, row);
        }
        m_column.ResetContent();
        for (int i = 0; i <= lastHeader; ++i)
            m_column.AddString(file->header[i]);
        m_column.SetCurSel(startColumn);
        // These controls matter only for a custom format and are disabled while the columns are
        // found automatically.
        for (Wnd* w : std::initializer_list<Wnd*>{&m_column, &m_order, &m_columnLabel, &m_orderLabel})
            w->EnableWindow(custom);
        wchar_t text[64];
        std::swprintf(text, 64, L"%d points found.", pointsFound);
        m_found.SetWindowText(text);
        m_found.textColor = pointsFound > 0 ? UiColors().DlgTextColor : Rgb(160, 0, 0);
        m_found.Invalidate();
    }
    if (wizard && wizard->HasWindow())
        wizard->NextButton().EnableWindow(pointsFound > 0);
}

bool ElevWizPage4::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 400, 28}, kHeadingId, L"Specify File Format");
    m_text.Create(this, {10, 32, 410, 60}, -1,
                  L"Where are the XYZ coordinates located in your file? X=east-west, Y=north-south, and "
                  L"Z=elevation.");
    m_text.wrap = true;
    m_auto.groupStart = true;
    m_auto.Create(this, {10, 64, 200, 82}, kAutoId, L"Determine automatically");
    m_custom.Create(this, {10, 84, 90, 102}, kCustomId, L"Custom:");
    m_columnLabel.Create(this, {100, 86, 180, 102}, kColumnLabelId, L"Start column:");
    m_column.Create(kWndVisible, {184, 84, 290, 104}, this, kColumnId);
    m_orderLabel.Create(this, {296, 86, 340, 102}, kOrderLabelId, L"Order:");
    m_order.Create(kWndVisible, {344, 84, 410, 104}, this, kOrderId);
    for (const Order& o : orders)
        m_order.AddString(o.name);
    m_order.SetCurSel(order);
    (custom ? m_custom : m_auto).Select();
    m_preview.Create(this, {10, 110, 410, 230}, kPreviewId);
    m_found.Create(this, {10, 236, 410, 254}, kFoundId, L"");
    m_found.textColor = UiColors().DlgTextColor;
    InitHeading();
    return true;
}

// Reads the file on each activation, because another one may have been chosen on the file page
// since.
void ElevWizPage4::OnSetActive()
{
    if (wizard)
        wizard->SetWindowText(LoadStr(9956));
    UpdatePage();
}

// Takes the controls' final state before saving, so the constructor of the next wizard's page
// starts with the same choice.
void ElevWizPage4::OnKillActive()
{
    ReadControls();
    TheUiHost().WriteProfileInt("Settings", "ElevWizCustom", custom ? 1 : 0);
    TheUiHost().WriteProfileInt("Settings", "ElevWizOrder", order);
    TheUiHost().WriteProfileInt("Settings", "ElevWizColumn", startColumn);
}

// A change in any of the four controls reads the file again, and ReadControls must run first
// because UpdatePage works from the members. Other notifications of these controls go to the base
// class.
bool ElevWizPage4::OnCommand(int id, int code)
{
    const bool radio = (id == kAutoId || id == kCustomId) && code == kBnClicked;
    const bool combo = (id == kColumnId || id == kOrderId) && code == CBN_SELCHANGE;
    if (radio || combo) {
        ReadControls();
        UpdatePage();
        return true;
    }
    return WizardPage::OnCommand(id, code);
}
