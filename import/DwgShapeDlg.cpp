#include "import/DwgShapeDlg.h"

#include "core/Measure.h"
#include "core/StringSorter.h"
#include "core/StringTable.h"
#include "document/Scene.h"
#include "import/EditDwgLayersDlg.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"
#include "ui/UiMetrics.h"

#include <algorithm>

namespace {
constexpr int kHelpTopic = 1115;
constexpr int kNoName = 9727;

// Dialog units of the program's dialog font.
int UnitsX(int n) { return n * BaseUnitX() / 4; }
int UnitsY(int n) { return n * BaseUnitY() / 8; }
Rect Units(int x, int y, int width, int height) { return {UnitsX(x), UnitsY(y), UnitsX(x + width), UnitsY(y + height)}; }
}  // namespace

DwgShapeDlg::DwgShapeDlg(const DwgShapeDlgOptions& given, Wnd* /*parent*/)
    : BaseDialog(UnitsX(262), UnitsY(204), LoadStr(9702)), options(given)
{
    SetHelpTopic(kHelpTopic);
    if (Scene* scene = TheDesignHost().OpenDesign()) {
        StringSorter sorted;
        const std::vector<LayerInfo>& layers = scene->layers.layers;
        for (size_t i = 0; i < layers.size(); ++i)
            sorted.Add(int(i), layers[i].name.c_str());
        sorted.Sort();
        for (const StringSorter::Entry& entry : sorted.entries) {
            if (entry.id == scene->layers.current)
                currentLayer = int(designLayers.size());
            designLayers.push_back(layers[size_t(entry.id)].name);
        }
    }
}

DwgShapeDlg::~DwgShapeDlg() { DestroyWindow(); }

bool DwgShapeDlg::OnInitDialog()
{
    SetFont(UiFont());
    m_sourceBox.Create(this, Units(7, 5, 190, 50), -1, LoadStr(3134));
    m_visible.groupStart = true;
    m_visible.Create(this, Units(14, 18, 176, 12), kVisibleLayers, LoadStr(9704));
    m_specific.Create(this, Units(14, 35, 80, 12), kSpecificLayers, LoadStr(9705));
    m_editLayers.Create(this, Units(120, 34, 70, 14), kEditLayers, LoadStr(9710));
    m_destBox.Create(this, Units(7, 59, 190, 50), -1, LoadStr(9939));
    m_existing.groupStart = true;
    m_existing.Create(this, Units(14, 73, 66, 12), kExistingLayer, LoadStr(9706));
    m_layers.Create(kWndVisible, Units(84, 71, 106, 14), this, kLayerCombo);
    m_new.Create(this, Units(14, 91, 66, 12), kNewLayer, L"New layer:");
    m_name.Create(this, Units(84, 90, 106, 14), kNameEdit);
    m_optionsBox.Create(this, Units(7, 113, 190, 84), -1, LoadStr(1924));
    m_shapes.groupStart = true;
    m_shapes.Create(this, Units(14, 126, 70, 12), kShapes, LoadStr(9732));
    m_contours.Create(this, Units(90, 126, 100, 12), kContours, LoadStr(9733));
    m_join.Create(this, Units(14, 143, 94, 12), kJoin, LoadStr(9711));
    m_toleranceLabel.Create(this, Units(110, 145, 36, 10), kToleranceLabel, L"Tolerance:");
    m_tolerance.Create(this, Units(146, 142, 44, 14), kToleranceEdit);
    m_drawingColor.groupStart = true;
    m_drawingColor.Create(this, Units(14, 161, 176, 12), kDrawingColor, LoadStr(9712));
    m_fixedColor.Create(this, Units(14, 178, 94, 12), kFixedColor, LoadStr(9713));
    m_swatch.Create(this, Units(110, 177, 30, 14), kColorSwatch, options.Color);
    m_ok.Create(this, Units(205, 7, 50, 14), IDOK, L"OK");
    m_cancel.Create(this, Units(205, 24, 50, 14), IDCANCEL, L"Cancel");
    m_help.Create(this, Units(205, 41, 50, 14), kHelpId, L"Help");
    for (const std::wstring& name : designLayers)
        m_layers.AddString(name);
    m_layers.SetCurSel(std::clamp(currentLayer, 0, std::max(0, int(designLayers.size()) - 1)));
    const bool loaded = BaseDialog::OnInitDialog();
    UpdateEnabled();
    return loaded;
}

void DwgShapeDlg::DoDataExchange(DataExchange& dx)
{
    int source = options.SrcVisible ? 0 : 1, dest = options.DestExisting ? 0 : 1;
    int kind = options.ContourLines ? 1 : 0, colour = options.UseDrawingColor ? 0 : 1;
    RadioButton::ExchangeGroup(&m_visible, dx, kVisibleLayers, source);
    RadioButton::ExchangeGroup(&m_existing, dx, kExistingLayer, dest);
    RadioButton::ExchangeGroup(&m_shapes, dx, kShapes, kind);
    RadioButton::ExchangeGroup(&m_drawingColor, dx, kDrawingColor, colour);
    Checkbox::Exchange(dx, kJoin, options.JoinLines);
    ExchangeText(dx, kNameEdit, options.DestName);
    std::wstring tolerance = FormatValue(kValueLength, options.JoinTol, 6);
    ExchangeText(dx, kToleranceEdit, tolerance);
    if (dx.saveAndValidate) {
        options.SrcVisible = source == 0;
        options.DestExisting = dest == 0;
        options.ContourLines = kind == 1;
        options.UseDrawingColor = colour == 0;
        options.JoinTol = DwgShapeDlgOptions::ClampJoinTol(ParseLength(tolerance));
    }
}

void DwgShapeDlg::UpdateEnabled()
{
    if (!m_ok.HasWindow())
        return;
    m_editLayers.EnableWindow(m_specific.state == 0);
    m_layers.EnableWindow(m_existing.state == 0);
    m_name.EnableWindow(m_new.state == 0);
    m_toleranceLabel.EnableWindow(m_join.state == 0);
    m_tolerance.EnableWindow(m_join.state == 0);
    m_swatch.EnableWindow(m_fixedColor.state == 0);
}

void DwgShapeDlg::OnSwatch()
{
    uint32_t chosen = options.Color;
    if (!ChooseCustomColor(this, chosen))
        return;
    options.Color = chosen | 0xFF000000u;
    m_swatch.SetColor(options.Color);
    m_swatch.Invalidate();
}

bool DwgShapeDlg::OnCommand(int id, int code)
{
    if (id == kEditLayers) {
        EditDwgLayersDlg layersDialog(this, options.layers);
        if (layersDialog.DoModal(this) == IDOK)
            options.layers = layersDialog.layers;
        return true;
    }
    if (id == kColorSwatch) {
        OnSwatch();
        return true;
    }
    // A field left is shown as it will be taken: the tolerance within its range, the layer name
    // without the characters a name cannot hold.
    if (id == kToleranceEdit && code == int(EN_KILLFOCUS)) {
        const float tolerance = DwgShapeDlgOptions::ClampJoinTol(ParseLength(m_tolerance.GetWindowText()));
        m_tolerance.SetWindowText(FormatValue(kValueLength, tolerance, 6));
        return true;
    }
    if (id == kNameEdit && code == int(EN_KILLFOCUS)) {
        const std::wstring typed = m_name.GetWindowText(), clean = DwgShapeDlgOptions::CleanLayerName(typed);
        if (clean != typed)
            m_name.SetWindowText(clean);
        return true;
    }
    const bool handled = BaseDialog::OnCommand(id, code);
    UpdateEnabled();
    return handled;
}

void DwgShapeDlg::OnOK()
{
    DataExchange dx;
    dx.dialog = this;
    dx.saveAndValidate = true;
    DoDataExchange(dx);
    if (!options.DestExisting) {
        options.DestName = DwgShapeDlgOptions::CleanLayerName(options.DestName);
        if (options.DestName.empty()) {
            TheDesignHost().MessageBoxRes(kNoName, {}, MB_OK | MB_ICONWARNING);
            return;
        }
    } else {
        const int chosen = m_layers.GetCurSel();
        if (chosen >= 0 && chosen < int(designLayers.size()))
            options.DestName = designLayers[size_t(chosen)];
    }
    EndDialog(IDOK);
}
