/*
 * Keeps the property panel of ground overlays in step with the selection or the class defaults,
 * and runs the two buttons for imported drawings. A control change goes through OnControlChanged,
 * which acts on it, passes it to the material panel and ends in Refresh. Refresh counts what is
 * selected, lets StatesFor decide which rows apply, and lays the panel out again if a row came or
 * went. The drawing buttons work on the first selected object alone and change the design's
 * contents through commands given to the design host.
 */
#include "import/OverlayPropDlg.h"

#include "core/WaitCursor.h"
#include "document/DocumentHost.h"
#include "core/Mat4.h"
#include "import/DwgShapeDlg.h"
#include "import/EditDwgLayersDlg.h"
#include "import/ExtractDwgShapesCmd.h"
#include "import/Overlay.h"
#include "import/SetDwgLayersCmd.h"
#include "objects/DesignHost.h"
#include "objects/Group.h"
#include "tools/ToolHost.h"
#include "objects/properties/PropList.h"
#include "platform/window/MessageBox.h"
#include "ui/UIToggle.h"

#include <cwchar>

// Depends on its arguments alone. Two overlays that both have drawings show the drawing rows, but
// leave the layer buttons disabled, as those need exactly one.
OverlayPropDlg::RowStates OverlayPropDlg::StatesFor(int count, int drawings, int pdfs, bool useDrawingSize,
                                                    bool useCompass)
{
    RowStates s;
    // Without the count test an empty selection would pass as all drawings, since 0 == 0. With it,
    // count 0 falls to the else branch below, where the size and scale rows stay enabled.
    const bool allDrawings = count > 0 && drawings == count;
    const bool allPdfs = count > 0 && pdfs == count;
    s.drawingRowsShown = allDrawings;
    s.useDrawingSizeEnabled = allDrawings;
    s.layerButtonsEnabled = allDrawings && drawings == 1;
    if (allDrawings) {
        // An overlay that takes its size from the drawing must not have the size typed in as well.
        s.sizeEnabled = !useDrawingSize;
        s.scaleEvenlyEnabled = false;
    } else {
        s.sizeEnabled = true;
        s.scaleEvenlyEnabled = !allPdfs;
    }
    s.angleEnabled = !useCompass;
    return s;
}

OverlayPropDlg::OverlayPropDlg(PropList* defaults) { InitForDefaults(defaults, Overlay::kClassId); }

OverlayPropDlg::OverlayPropDlg(const std::vector<Object*>& selection) { InitForSelection(selection); }

OverlayPropDlg::~OverlayPropDlg() = default;

void OverlayPropDlg::Create(Wnd* frame)
{
    PropDlg::Create(frame);
    // Made after the base has its window. Refresh tests m_material for null, so it can also run
    // before this point; the call below then brings the material rows in.
    m_material = std::make_unique<ViewMaterialPropDlg>();
    m_material->Init(Overlay::kSurfaceBase, this, IsDefaults());
    Refresh();
}

// Looks at the front object only: an overlay that is second in the selection behind another kind
// of object gives null.
Overlay* OverlayPropDlg::FirstOverlay() const
{
    const std::vector<Object*> selection = Selection();
    if (selection.empty() || !selection.front() || !selection.front()->IsKindOf(Overlay::kClassId))
        return nullptr;
    return static_cast<Overlay*>(selection.front());
}

void OverlayPropDlg::Refresh()
{
    PropDlg::Refresh();
    bool relayout = false;
    const PropList* rows = Rows();
    // A missing row counts as unchecked, and so does text that is no number, because wcstol then
    // gives 0.
    auto checked = [&](int id) { return rows && rows->Find(id) && std::wcstol(rows->ValueOf(id).c_str(), nullptr, 10) > 0; };
    // The plan look's own transparency row applies while its tab shows.
    const bool planTab = checked(13) && rows && rows->Find(14) && std::wcstol(rows->ValueOf(14).c_str(), nullptr, 10) == 0;
    relayout |= ShowControls(!planTab, 79, 79);
    // In the defaults, row 33 follows row 79 for as long as row 13 is unchecked.
    if (IsDefaults() && !checked(13) && rows && rows->Find(79) && rows->Find(33))
        SetPropValue(33, rows->ValueOf(79));

    int count = 0, drawings = 0, pdfs = 0;
    bool useDrawingSize = false, useCompass = false;
    for (Object* o : Selection()) {
        if (!o || !o->IsKindOf(Overlay::kClassId))
            continue;
        const auto* overlay = static_cast<const Overlay*>(o);
        ++count;
        drawings += overlay->Drawing() ? 1 : 0;
        pdfs += overlay->DocumentKind() == 1 ? 1 : 0;
        // One overlay with the flag is enough to set it for the whole selection, so a mixed
        // selection locks the row for all.
        useDrawingSize = useDrawingSize || overlay->UseDrawingSize;
        useCompass = useCompass || overlay->UseCompass;
    }
    // Clearing the flag keeps the angle row enabled when the defaults are edited.
    if (IsDefaults())
        useCompass = false;
    const RowStates s = StatesFor(count, drawings, pdfs, useDrawingSize, useCompass);
    relayout |= ShowControls(s.drawingRowsShown, 87, 89);
    EnableControls(s.useDrawingSizeEnabled, 87, 87);
    EnableControls(s.layerButtonsEnabled, 88, 89);
    EnableControls(s.sizeEnabled, 80, 81);
    EnableControls(s.scaleEvenlyEnabled, 83, 83);
    EnableControls(s.angleEnabled, 82, 82);
    // The resize toggle tells whether its tool is the one in hand.
    if (auto* resize = dynamic_cast<UIToggle*>(FindControl(kResizeToggle)); resize && resize->state != -1) {
        const int pressed = TheDocumentHost().CurrentTool() == kResizeTool ? 1 : 0;
        // Redrawn only on a real change, since Refresh runs after each control change.
        if (resize->state != pressed) {
            resize->SetState(pressed);
            resize->Invalidate();
        }
    }
    if (m_material)
        relayout |= m_material->UpdateVisibility();
    // The visibility changes are gathered first, so the panel is laid out at most once per
    // refresh.
    if (relayout)
        Layout();
}

void OverlayPropDlg::EditLayers()
{
    Overlay* overlay = FirstOverlay();
    if (!overlay)
        return;
    EditDwgLayersDlg dialog(this, overlay->layers);
    if (dialog.DoModal(this) != IDOK)
        return;
    std::unique_ptr<SetDwgLayersCmd> command;
    {
        // The inner block ends the wait cursor before the command is carried out; it covers only
        // the building of the command.
        WaitCursor wait;
        command = std::make_unique<SetDwgLayersCmd>(TheDesignHost().OpenDesign(), *overlay, dialog.layers);
    }
    TheDesignHost().DoCommand(std::move(command));
}

bool OverlayPropDlg::ExtractWithOptions(Overlay& overlay, const DwgShapeDlgOptions& options, Wnd* owner)
{
    // Stored before the checks below, so the options stay with the overlay even when no shape
    // comes out.
    overlay.shapeOptions = options;
    DwgDrawing* drawing = overlay.Drawing();
    // Guards the division below; written as a negated comparison, it turns away NaN as well as
    // zero and negative widths.
    if (!drawing || !(drawing->widthInches > 0))
        return false;
    // Drawing inches scaled to the overlay's size, then placed, turned and moved as its picture.
    const float k = overlay.Width / drawing->widthInches;
    // An overlay 240 wide over a drawing 120 inches wide gives k = 2: both ground axes double
    // while the height axis keeps its factor of 1.
    Mat4 transform = kIdentityMatrix;
    Mat4Scale(transform, k, 1, k);
    Mat4Multiply(transform, overlay.placement);
    std::vector<Object*> made;
    if (!drawing->ExtractShapes(made, owner, transform, options.UseDrawingColor ? 0u : options.Color,
                                options.SrcVisible ? nullptr : &options.layers, options.JoinLines, options.JoinTol,
                                options.ContourLines, true) ||
        made.empty())
        return false;
    std::vector<Object*> members;
    // The group takes only saved objects without a host of their own; the others stay in made and
    // still reach the command.
    for (Object* o : made)
        if (o && !o->HasHost() && o->HasState(Object::StateSaved))
            members.push_back(o);
    // If no group can be created, the shapes go in ungrouped.
    if (auto* group = dynamic_cast<Group*>(TheToolHost().CreateObject(Group::kClassId))) {
        group->SetChildren(members);
        group->AttachChildren();
        group->Select(true);
        made.push_back(group);
    }
    TheDesignHost().DoCommand(std::make_unique<ExtractDwgShapesCmd>(TheDesignHost().OpenDesign(), made,
                                                                    options.DestName));
    return true;
}

void OverlayPropDlg::ExtractShapes()
{
    Overlay* overlay = FirstOverlay();
    if (!overlay)
        return;
    DwgShapeDlgOptions options = overlay->shapeOptions;
    // An overlay without extraction layers of its own starts from the layer settings it is shown
    // with.
    if (options.layers.empty())
        options.layers = overlay->layers;
    DwgShapeDlg dialog(options, this);
    if (dialog.DoModal(this) != IDOK)
        return;
    ExtractWithOptions(*overlay, dialog.options, this);
}

void OverlayPropDlg::OnControlChanged(int childId)
{
    switch (childId) {
    case kResizeToggle:
        TheDocumentHost().SetTool(TheDocumentHost().CurrentTool() == kResizeTool ? kSelectTool : kResizeTool, 0);
        break;
    case 88: EditLayers(); break;
    case 89: ExtractShapes(); break;
    default: break;
    }
    if (m_material)
        m_material->OnControlChanged(childId);
    Refresh();
}
