/*
 * Edits a private copy of a line style in a modal dialog and hands it back only on OK. Opening
 * creates the controls and then fills the lists, whose sample pictures depend on the lists'
 * widths. From then on each choice goes through OnCommand straight into the style member, and the
 * controls are brought back in line with it. Copy and Paste move the same style as UTF-16 text
 * under a clipboard format of its own. A negative type or a width of -1 stands for a mixed
 * selection and shows as no selected entry.
 */
#include "plan/dimensions/LineStyleDlg.h"

#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "document/Scene.h"
#include "plan/dimensions/LineStyleTables.h"
#include "plan/dimensions/LineWidthDlg.h"
#include "platform/draw/DrawFont.h"
#include "platform/window/Clipboard.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "ui/UiHost.h"
#include "ui/UiMetrics.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kCustomWidthText = 6682; // "Custom Width..."
constexpr uint32_t kCornerTexts = 6684;     // "Round, Miter, Bevel"
constexpr int kPresets = 7;

// Dialog units: a quarter of the base width across and an eighth of the base height down, cut to
// whole pixels.
int UnitsX(int n) { return n * BaseUnitX() / 4; }
int UnitsY(int n) { return n * BaseUnitY() / 8; }
// Converts the far edges rather than the sizes, so controls that share an edge in dialog units
// also share it in pixels, whatever the rounding.
Rect Units(int x, int y, int width, int height) { return {UnitsX(x), UnitsY(y), UnitsX(x + width), UnitsY(y + height)}; }

// The width a list drops down to.
int DroppedWidth(const ComboBox& list)
{
    // A list that reports no dropped width of its own counts as wide as its closed control.
    return list.GetDroppedWidth() > 0 ? list.GetDroppedWidth() : list.GetClientRect().Width();
}

// Copy, Paste and the test that enables Paste all take the format from here, so they agree on it.
uint32_t LineStyleFormat() { return Scene::ClipboardFormat(Scene::ClipLineStyle); }

} // namespace

LineStyleDlg::LineStyleDlg(const LineStyle& initial, bool none)
    : BaseDialog(UnitsX(197), UnitsY(110), L"Line Style"), style(initial), allowNone(none)
{
    SetHelpTopic(kHelpTopic);
}

// The window goes here, while the control members still exist; they are destroyed after this body.
LineStyleDlg::~LineStyleDlg() { DestroyWindow(); }

bool LineStyleDlg::Run(Wnd* owner, LineStyle& value, bool allowNone)
{
    LineStyleDlg dialog(value, allowNone);
    if (dialog.DoModal(owner) != IDOK)
        return false;
    // Reached on OK only, so a cancelled dialog leaves the caller's style untouched.
    value = dialog.style;
    return true;
}

bool LineStyleDlg::OnInitDialog()
{
    SetFont(UiFont());
    m_typeLabel.Create(this, Units(7, 9, 32, 10), -1, L"Type:");
    m_type.Create(kWndVisible, Units(40, 7, 95, 14), this, kTypeId);
    m_widthLabel.Create(this, Units(7, 27, 32, 10), -1, L"Width:");
    m_width.Create(kWndVisible, Units(40, 25, 95, 14), this, kWidthId);
    m_cornerLabel.Create(this, Units(7, 45, 32, 10), -1, L"Corner:");
    m_corner.Create(kWndVisible, Units(40, 43, 95, 14), this, kCornerId);
    m_colorLabel.Create(this, Units(7, 63, 32, 10), -1, L"Color:");
    m_color.Create(this, Units(40, 61, 30, 14), kColorId, style.color);
    m_ok.Create(this, Units(140, 7, 50, 14), IDOK, L"OK");
    m_cancel.Create(this, Units(140, 24, 50, 14), IDCANCEL, L"Cancel");
    m_help.Create(this, Units(140, 41, 50, 14), kHelpId, L"Help");
    m_copy.Create(this, Units(140, 66, 50, 14), kCopyId, L"Copy");
    m_paste.Create(this, Units(140, 83, 50, 14), kPasteId, L"Paste");
    // The lists must exist by now, as filling them measures their dropped width to size the
    // samples.
    FillWidths();
    FillTypes();
    FillCorners();
    return BaseDialog::OnInitDialog();
}

void LineStyleDlg::FillWidths()
{
    // The names are written anew at each opening because they depend on the unit system shown at
    // that time.
    std::array<LineWidthEntry, 7>& rows = LineWidthTable();
    int widest = 0;
    for (LineWidthEntry& row : rows) {
        row.Name = L" " + FormatValue(kValueLength, LineWidthOf(row), 1);
        widest = std::max(widest, MeasureTextWidth(UiFont(), row.Name));
    }
    // The sample gets what the longest name and the margins leave over. A result below 1 is
    // harmless, as LineSample raises it to 1.
    const int sampleWidth = DroppedWidth(m_width) - ScalePx(20) - widest - ScalePx(6);
    std::array<DrawBitmap, 7>& samples = LineWidthBitmaps();
    m_width.ResetContent();
    for (int i = 0; i < kPresets; ++i) {
        // The list is given a pointer to the picture, so the pictures sit in the program-long
        // table and not in a local.
        samples[size_t(i)] = LineSample(sampleWidth, ScalePx(16), rows[size_t(i)].PenWidth, 1, 3);
        m_width.AddItem(rows[size_t(i)].Name, i, &samples[size_t(i)]);
    }
    // The custom entry follows the seven presets, so its index is kPresets; OnWidthChosen and
    // SelectWidth rely on that.
    m_width.AddItem(LoadStr(kCustomWidthText), kPresets, nullptr);
    m_width.SetHorizontalExtent(m_width.widestWidth);
    SelectWidth();
}

void LineStyleDlg::FillTypes()
{
    std::array<LineStyleEntry, 6>& rows = LineStyleTable();
    std::array<DrawBitmap, 6>& samples = LineStyleBitmaps();
    rows[0].Name = L"No Line";
    m_type.ResetContent();
    // Without "No Line" every later type moves up one place: type 3 is item 2 instead of item 3.
    // OnTypeChosen undoes the same shift.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i == 0) {
            if (allowNone)
                m_type.AddItem(rows[0].Name, 0, nullptr);
            continue;
        }
        samples[i] = LineSample(DroppedWidth(m_type), ScalePx(16), 3, rows[i].Style, 6);
        m_type.AddItem(rows[i].Name, rows[i].Style, &samples[i]);
    }
    // A mixed type (below 0) selects nothing.
    m_type.SetCurSel(style.type >= 0 ? style.type - (allowNone ? 0 : 1) : -1);
}

void LineStyleDlg::FillCorners()
{
    m_corner.ResetContent();
    const std::wstring texts = LoadStr(kCornerTexts);
    size_t start = 0;
    // Splits the translated text at its commas. The position of each part is the corner value
    // itself, so translations must keep the order.
    while (start <= texts.size()) {
        const size_t comma = texts.find(L',', start);
        m_corner.AddString(std::wstring(TrimWide(texts.substr(start, comma - start))));
        if (comma == std::wstring::npos)
            break;
        start = comma + 1;
    }
    m_corner.SetCurSel(style.corner);
}

void LineStyleDlg::SelectWidth()
{
    // Cleared first, or a custom width shown earlier would still cover a preset or a mixed width.
    m_width.SetDisplayText(L"");
    if (style.width == -1.0f) {
        m_width.SetCurSel(-1);
        return;
    }
    const std::array<LineWidthEntry, 7>& rows = LineWidthTable();
    // Widths are compared in the current units. A style of 0.1 inch matches the first preset in
    // imperial units, but in metric that preset is 2.5 / 25.4 = 0.0984, so the same style shows as
    // custom.
    for (int i = 0; i < kPresets; ++i)
        if (std::fabs(LineWidthOf(rows[size_t(i)]) - style.width) < 1e-5f) {
            m_width.SetCurSel(i);
            return;
        }
    m_width.SetCurSel(kPresets);
    m_width.SetDisplayText(FormatValue(kValueLength, style.width, 1));
}

// Nothing is copied in either direction, since the handlers write the style as the user chooses.
void LineStyleDlg::DoDataExchange(DataExchange&) { UpdateControls(); }

void LineStyleDlg::UpdateControls()
{
    // A mixed type is not 0, so width, corner and colour stay open to editing.
    const bool line = style.type != 0;
    m_color.EnableWindow(line);
    m_width.EnableWindow(line);
    m_corner.EnableWindow(line);
    m_paste.EnableWindow(ClipboardHasFormat(LineStyleFormat()));
}

void LineStyleDlg::OnTypeChosen()
{
    const int item = m_type.GetCurSel();
    // No selected item means a mixed type, which must stay as it is.
    if (item < 0)
        return;
    style.type = allowNone ? item : item + 1;
    UpdateControls();
}

void LineStyleDlg::OnWidthChosen()
{
    const int item = m_width.GetCurSel();
    if (item < 0)
        return;
    if (item < kPresets) {
        style.width = LineWidthOf(LineWidthTable()[size_t(item)]);
        m_width.SetDisplayText(L"");
        return;
    }
    // The custom entry asks for a number first. The typed text is held to the allowed range here
    // again, whatever state the field was left in.
    LineWidthDlg custom(this, style.width);
    if (custom.DoModal(this) == IDOK)
        style.width = LineWidthDlg::ClampedWidth(custom.text);
    // Also needed after Cancel: the list stands on the custom entry by then, while the width is
    // still the old one, perhaps a preset.
    SelectWidth();
}

void LineStyleDlg::OnCornerChosen()
{
    const int item = m_corner.GetCurSel();
    if (item >= 0)
        style.corner = item;
}

void LineStyleDlg::OnColor()
{
    uint32_t chosen = m_color.GetColor();
    if (!ChooseCustomColor(this, chosen))
        return;
    // The style's colour is stored fully opaque whatever alpha the chooser returns.
    style.color = chosen | 0xFF000000u;
    m_color.SetColor(style.color);
    m_color.Invalidate();
}

void LineStyleDlg::CopyStyle()
{
    const std::u16string text = WideToUtf16(style.Format());
    // The terminating null is copied too; PasteStyle cuts the text there.
    SetClipboardData(LineStyleFormat(), text.c_str(), (text.size() + 1) * sizeof(char16_t));
    // The clipboard now holds a style, so Paste can become available at once.
    UpdateControls();
    TheUiHost().UpdateMainFrame();
}

void LineStyleDlg::PasteStyle()
{
    const std::optional<std::vector<uint8_t>> data = GetClipboardData(LineStyleFormat());
    // Less than one UTF-16 unit cannot hold any text.
    if (!data || data->size() < sizeof(char16_t))
        return;
    std::wstring text =
        Utf16LeBytesToWide(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
    // Drops the null and whatever follows it. Without a null, find returns npos and the minimum
    // keeps the whole text.
    text.resize(std::min(text.size(), text.find(L'\0')));
    if (text.empty())
        return;
    style.Parse(text);
    // A copied "No Line" becomes a solid line where the list does not offer type 0.
    if (!allowNone && style.type == 0)
        style.type = 1;
    ShowStyle();
}

void LineStyleDlg::ShowStyle()
{
    // Parse may have changed any field, so every control is set again from the style.
    m_color.SetColor(style.color);
    m_color.Invalidate();
    m_corner.SetCurSel(style.corner);
    SelectWidth();
    m_type.SetCurSel(style.type >= 0 ? style.type - (allowNone ? 0 : 1) : -1);
    UpdateControls();
}

bool LineStyleDlg::OnCommand(int id, int code)
{
    switch (id) {
    case kTypeId:
        // Other notifications from the lists are taken as handled without touching the style.
        if (code == CBN_SELCHANGE)
            OnTypeChosen();
        return true;
    case kWidthId:
        if (code == CBN_SELCHANGE)
            OnWidthChosen();
        return true;
    case kCornerId:
        if (code == CBN_SELCHANGE)
            OnCornerChosen();
        return true;
    case kColorId: OnColor(); return true;
    case kCopyId: CopyStyle(); return true;
    case kPasteId: PasteStyle(); return true;
    default: return BaseDialog::OnCommand(id, code);
    }
}
