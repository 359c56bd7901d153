/*
 * Fits the panel to the current selection: whether row 13 offers materials, whether rows 20 to 35
 * show, and which of rows 28 to 35 can be edited. Create lets the base class do its part first and
 * then calls Refresh, which looks controls up by number. Refresh works everything out again from
 * the selection on each call and keeps no state of its own.
 */
#include "hardscape/buildings/WallObjectPropDlg.h"

#include "document/PathUtils.h"
#include "hardscape/buildings/WallObject.h"
#include "render/Model.h"
#include "catalog/ModelOptionsButton.h"
#include "ui/UIModel.h"

void WallObjectPropDlg::Create(Wnd* frame)
{
    PropDlg::Create(frame);
    Refresh();
}

void WallObjectPropDlg::Refresh()
{
    PropDlg::Refresh();
    const std::vector<Object*> selection = Selection();
    std::vector<const WallObject*> objects;
    for (Object* o : selection)
        if (o && o->IsKindOf(WallObject::kClassId))
            objects.push_back(static_cast<const WallObject*>(o));
    if (!selection.empty()) {
        bool same = true;
        std::wstring first;
        for (size_t i = 0; i < objects.size() && same; ++i) {
            const Model* model = objects[i]->GetModel();
            const std::wstring path = model ? model->GetPath() : std::wstring{};
            if (i == 0)
                first = path;
            else
                same = CompareNoCase(first, path) == 0;
        }
        if (auto* row = dynamic_cast<UIModel*>(FindControl(13)); row && row->options)
            row->options->materialsOffered = same && row->materialsId != 0;
    }
    bool glass = !objects.empty();
    for (const WallObject* o : objects)
        glass = glass && !o->MirrorSurfaces.empty();
    bool changed = ShowControls(glass, 20, 35);
    if (glass) {
        // Interior must hold for all the objects, while facade and custom need just one. If two
        // objects both show the interior, one has AddFacade set and both keep FacadeDefaults, rows
        // 28 to 32 are enabled and 33 to 35 disabled.
        bool interior = true, facade = false, custom = false;
        for (const WallObject* o : objects) {
            interior = interior && !o->ClipMeshes.Empty() && o->ShowInterior;
            facade = facade || o->AddFacade;
            custom = custom || !o->FacadeDefaults;
        }
        if (!interior) {
            EnableControls(false, 28, 35);
        } else {
            EnableControls(true, 28, 30);
            EnableControls(facade, 31, 32);
            EnableControls(facade && custom, 33, 35);
        }
    }
    if (changed)
        Layout();
}
