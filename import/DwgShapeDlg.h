#pragma once

// "Extract Shapes": which drawing layers the shapes come from, the design layer they go to,
// shapes or contour lines, joining and the colour.
#include "import/DwgShapeDlgOptions.h"
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ColorWindow.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Groupbox.h"
#include "ui/NotifyEdit.h"
#include "ui/RadioButton.h"
#include "ui/Static.h"

#include <string>
#include <vector>

class DwgShapeDlg : public BaseDialog
{
public:
    enum : int {
        kVisibleLayers = 9704, kSpecificLayers = 9705, kEditLayers = 9710, kExistingLayer = 9706,
        kNewLayer = 9707, kLayerCombo = 9726, kNameEdit = 9725, kShapes = 9732, kContours = 9733,
        kJoin = 9711, kToleranceLabel = 9720, kToleranceEdit = 9719, kDrawingColor = 9712, kFixedColor = 9713,
        kColorSwatch = 3094
    };

    DwgShapeDlg(const DwgShapeDlgOptions& options, Wnd* parent);
    ~DwgShapeDlg() override;

    // The design's layer names in natural order, as the combo lists them.
    std::vector<std::wstring> designLayers;
    int currentLayer = 0;
    DwgShapeDlgOptions options;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;
    bool OnCommand(int id, int code) override;

private:
    void UpdateEnabled();
    void OnSwatch();
    Groupbox m_sourceBox, m_destBox, m_optionsBox;
    RadioButton m_visible, m_specific, m_existing, m_new, m_shapes, m_contours, m_drawingColor, m_fixedColor;
    Button m_editLayers, m_ok, m_cancel, m_help;
    ComboBox m_layers;
    NotifyEdit m_name, m_tolerance;
    Static m_toleranceLabel;
    Checkbox m_join;
    ColorWindow m_swatch;
};
