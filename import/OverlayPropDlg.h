#pragma once

// The panel of ground overlays: which size rows take input, the drawing rows for drawings only,
// the resize tool's toggle, and the two drawing buttons.
#include "ui/PropDlg.h"
#include "ui/ViewMaterialPropDlg.h"

#include <memory>
#include <vector>

class DwgShapeDlgOptions;
class Overlay;

class OverlayPropDlg : public PropDlg
{
public:
    static constexpr int kResizeTool = 79;
    static constexpr int kResizeToggle = 86;
    static constexpr int kSelectTool = 5;

    // What the rows of the selection allow: all shown and enabled unless said here.
    struct RowStates
    {
        bool drawingRowsShown = false;  // 87 to 89
        bool useDrawingSizeEnabled = false;
        bool layerButtonsEnabled = false;  // 88, 89
        bool sizeEnabled = true;           // 80, 81
        bool scaleEvenlyEnabled = true;    // 83
        bool angleEnabled = true;          // 82
    };
    // count overlays, of which drawings have a drawing and pdfs a PDF page.
    static RowStates StatesFor(int count, int drawings, int pdfs, bool useDrawingSize, bool useCompass);

    // Over the class defaults (not owned) or over selected overlays.
    explicit OverlayPropDlg(PropList* defaults);
    explicit OverlayPropDlg(const std::vector<Object*>& selection);
    ~OverlayPropDlg() override;

    void Create(Wnd* frame) override;
    int HelpTopic() const override { return IsDefaults() ? 832 : 833; }
    void Refresh() override;
    void OnControlChanged(int childId) override;

    // The first selected object when it is an overlay.
    Overlay* FirstOverlay() const;
    void EditLayers();
    // Button 89: the options dialog, then the extraction.
    void ExtractShapes();
    // The extraction with confirmed options: the options are kept by the overlay at once, the
    // shapes made are grouped, selected and put in as one undoable step. False when nothing
    // came out.
    static bool ExtractWithOptions(Overlay& overlay, const DwgShapeDlgOptions& options, Wnd* owner);

private:
    std::unique_ptr<ViewMaterialPropDlg> m_material;
};
