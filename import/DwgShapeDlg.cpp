#include "import/DwgShapeDlg.h"

#include "core/Measure.h"
#include "core/StringTable.h"
#include "document/Scene.h"
#include "import/EditDwgLayersDlg.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"

#include <algorithm>

namespace {
constexpr int kHelpTopic = 1115;
constexpr int kNoName = 9727;
}  // namespace

DwgShapeDlg::DwgShapeDlg(const DwgShapeDlgOptions& given, Wnd* /*parent*/)
    : BaseDialog(420, 330, LoadStr(9702)), options(given)
{
    SetHelpTopic(kHelpTopic);
    if (Scene* scene = TheDesignHost().OpenDesign()) {
        for (const LayerInfo& layer : scene->layers.layers)
            designLayers.push_back(layer.name);
        currentLayer = scene->layers.current;
    }
}

DwgShapeDlg::~DwgShapeDlg() { DestroyWindow(); }

bool DwgShapeDlg::OnInitDialog()
{
    m_sourceBox.Create(this, {8, 6, 300, 92}, -1, LoadStr(3134));
    m_visible.groupStart = true;
    m_visible.Create(this, {18, 26, 290, 44}, kVisibleLayers, LoadStr(9704));
    m_specific.Create(this, {18, 48, 180, 66}, kSpecificLayers, LoadStr(9705));
    m_editLayers.Create(this, {186, 46, 290, 68}, kEditLayers, LoadStr(9710));
    m_destBox.Create(this, {8, 98, 300, 180}, -1, LoadStr(9939));
    m_existing.groupStart = true;
    m_existing.Create(this, {18, 118, 130, 136}, kExistingLayer, LoadStr(9706));
    m_layers.Create(0, {136, 116, 290, 300}, this, kLayerCombo);
    m_new.Create(this, {18, 146, 130, 164}, kNewLayer, L"New layer:");
    m_name.Create(this, {136, 144, 290, 166}, kNameEdit);
    m_optionsBox.Create(this, {8, 186, 300, 320}, -1, LoadStr(1924));
    m_shapes.groupStart = true;
    m_shapes.Create(this, {18, 204, 140, 222}, kShapes, LoadStr(9732));
    m_contours.Create(this, {146, 204, 290, 222}, kContours, LoadStr(9733));
    m_join.Create(this, {18, 228, 180, 246}, kJoin, LoadStr(9711));
    m_tolerance.Create(this, {186, 226, 290, 248}, kToleranceEdit);
    m_drawingColor.groupStart = true;
    m_drawingColor.Create(this, {18, 256, 290, 274}, kDrawingColor, LoadStr(9712));
    m_fixedColor.Create(this, {18, 278, 290, 296}, kFixedColor, LoadStr(9713));
    m_ok.Create(this, {312, 10, 410, 34}, IDOK, L"OK");
    m_cancel.Create(this, {312, 40, 410, 64}, IDCANCEL, L"Cancel");
    m_help.Create(this, {312, 70, 410, 94}, kHelpId, L"Help");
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
    m_tolerance.EnableWindow(m_join.state == 0);
}

bool DwgShapeDlg::OnCommand(int id, int code)
{
    if (id == kEditLayers) {
        EditDwgLayersDlg layersDialog(this, options.layers);
        if (layersDialog.DoModal(this) == IDOK)
            options.layers = layersDialog.layers;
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
