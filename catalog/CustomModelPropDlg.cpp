/*
 * Keeps three records of the editing state in step: the design's edit-points mode, the editMode of
 * the selected models and the two toggle buttons. Control events enter at OnControlChanged, which
 * runs a toggle, grows the selection or hands a command to the design host, and then calls
 * Refresh. Refresh works the mode out again from the first selected model, writes it to all of
 * them and derives from it which rows are shown and enabled.
 */
#include "catalog/CustomModelPropDlg.h"

#include "catalog/CustomModel.h"
#include "catalog/CustomModelCmds.h"
#include "document/Scene.h"
#include "catalog/SmoothnessDlg.h"
#include "objects/DesignHost.h"
#include "ui/UIToggle.h"
#include "ui/UiHost.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kEditPoints = 40, kEditPolygons = 41, kSelectConnected = 42, kSelectSameMaterial = 43,
              kFlip = 45, kSmoothness = 46;

std::vector<CustomModel*> Models(const std::vector<Object*>& selection)
{
    std::vector<CustomModel*> out;
    for (Object* object : selection)
        if (object && object->IsKindOf(CustomModel::kClassId))
            out.push_back(static_cast<CustomModel*>(object));
    return out;
}

} // namespace

CustomModelPropDlg::~CustomModelPropDlg()
{
    if (!TheUiHost().ShuttingDown())
        for (CustomModel* model : Models(Selection()))
            model->editMode = 0;
}

void CustomModelPropDlg::Create(Wnd* frame)
{
    PropDlg::Create(frame);
    Refresh();
}

void CustomModelPropDlg::SetEditMode(int mode)
{
    for (CustomModel* model : Models(Selection())) {
        if (mode != 0 && !model->HasTris())
            model->BuildTris();
        model->editMode = mode;
    }
}

bool CustomModelPropDlg::Pressed(int id)
{
    auto* toggle = dynamic_cast<UIToggle*>(FindControl(id));
    return toggle && toggle->state == 1;
}

void CustomModelPropDlg::ToggleEditPoints()
{
    // Releasing the other toggle runs its whole off path first: with polygons down, the mode goes
    // from 2 to 0 here and then to 1 below. The two methods call each other, so this relies on at
    // most one toggle being down.
    if (Pressed(kEditPolygons))
        ToggleEditPolygons();
    if (auto* toggle = dynamic_cast<UIToggle*>(FindControl(kEditPoints))) {
        const bool press = toggle->state != 1;
        toggle->SetState(press ? 1 : 0);
        SetEditPointsMode(press);
    }
    // Reads the design's mode back instead of using press, so the models stay at 0 if the mode did
    // not switch on.
    SetEditMode(EditPointsMode() ? 1 : 0);
}

void CustomModelPropDlg::ToggleEditPolygons()
{
    if (Pressed(kEditPoints))
        ToggleEditPoints();
    if (auto* toggle = dynamic_cast<UIToggle*>(FindControl(kEditPolygons))) {
        const bool press = toggle->state != 1;
        toggle->SetState(press ? 1 : 0);
        SetEditPointsMode(press);
    }
    SetEditMode(EditPointsMode() ? 2 : 0);
}

void CustomModelPropDlg::GrowSelection(bool connected)
{
    std::vector<std::pair<Object*, int>> before;
    // Taken before the models change their selection, because the undo step needs the old points.
    GetSelectedPoints(before);
    for (CustomModel* model : Models(Selection())) {
        if (connected)
            model->SelectConnected();
        else
            model->SelectSameMaterial();
    }
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->SubSelectUndoable(before);
}

void CustomModelPropDlg::OnControlChanged(int childId)
{
    switch (childId) {
    case kEditPoints: ToggleEditPoints(); break;
    case kEditPolygons: ToggleEditPolygons(); break;
    case kSelectConnected: GrowSelection(true); break;
    case kSelectSameMaterial: GrowSelection(false); break;
    case kFlip:
        TheDesignHost().DoCommand(std::make_unique<CustomModelFlipCmd>(TheDesignHost().OpenDesign(), Selection()));
        break;
    case kSmoothness: {
        int value = 30;
        // Cancelling leaves only the switch: no command is made, but Refresh still runs.
        if (!SmoothnessDlg::Run(this, value))
            break;
        TheDesignHost().DoCommand(
            std::make_unique<CustomModelSmoothCmd>(TheDesignHost().OpenDesign(), Selection(), SmoothnessAngle(value)));
        break;
    }
    default: return;
    }
    Refresh();
}

void CustomModelPropDlg::Refresh()
{
    // A nested call returns at once. Every way out below has to clear the flag, or the panel would
    // never refresh again.
    if (m_refreshing)
        return;
    m_refreshing = true;
    PropDlg::Refresh();
    if (IsDefaults()) {
        m_refreshing = false;
        return;
    }
    const std::vector<CustomModel*> models = Models(Selection());
    // The first model decides for all. If it is at 2 while the design's mode is on, another model
    // at 0 is raised to 2; if it is at 0, the design's mode is switched off.
    const int a = models.empty() ? 0 : models.front()->editMode;
    int m = 0;
    if (EditPointsMode()) {
        if (a == 1 || a == 2)
            m = a;
        else
            SetEditPointsMode(false);
    }
    SetEditMode(m);
    if (auto* toggle = dynamic_cast<UIToggle*>(FindControl(kEditPoints)))
        toggle->SetState(m == 1 ? 1 : 0);
    if (auto* toggle = dynamic_cast<UIToggle*>(FindControl(kEditPolygons)))
        toggle->SetState(m == 2 ? 1 : 0);
    EnableControls(true, kEditPoints, kEditPolygons);
    const bool editing = EditPointsMode();
    int n = 0;
    if (editing) {
        std::vector<std::pair<Object*, int>> points;
        GetSelectedPoints(points);
        n = int(points.size());
    }
    bool mapped = false;
    for (CustomModel* model : models)
        for (int i : model->GetActiveTris())
            mapped = mapped || (model->tris[size_t(i)]->flags & CustomModelTri::CustomMapping);
    bool changed = ShowControls(m != 1 && mapped, 32, 38);
    // With |= each ShowControls call runs even when changed is already true; || would skip the
    // later ones.
    changed |= ShowControls(m == 2, 42, 46);
    changed |= ShowControls(m == 1, 47, 47);
    const bool materials = m == 0 || (m == 2 && editing && n > 0);
    EnableControls(materials, 23, 38);
    if (materials) {
        // Rows 26 to 29 are hidden only if every active triangle of every model has DefaultRender.
        // No models, or a model without triangles, keeps them shown.
        bool allDefault = !models.empty();
        for (CustomModel* model : models) {
            const std::vector<int>& active = model->GetActiveTris();
            if (!model->HasTris() || active.empty())
                allDefault = false;
            for (int i : active)
                allDefault = allDefault && (model->tris[size_t(i)]->flags & CustomModelTri::DefaultRender);
        }
        changed |= ShowControls(!allDefault, 26, 29);
    } else {
        changed |= ShowControls(false, 26, 29);
    }
    EnableControls(m == 2 && editing && n > 0, 42, 46);
    EnableControls(m == 1 && editing && n > 0, 47, 47);
    const bool one = Selection().size() == 1 && editing;
    changed |= ShowControls(m == 1 && one, 54, 54);
    changed |= ShowControls(m == 2 && one, 53, 53);
    if (changed)
        Layout();
    m_refreshing = false;
}
