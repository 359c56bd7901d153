#pragma once

#include "ui/ObjectMaterialPropDlg.h"
#include "ui/PropDlg.h"
#include "ui/ViewMaterialPropDlg.h"

#include <memory>

// The panel of objects with an editable outline: the shape-edit toggle that switches the
// design's edit-points mode, and the curve-type and curve-command rows, which only make sense
// for the selected points while that mode is on (a class's defaults always offer the type).
class ShapePropDlg : public PropDlg
{
public:
    // The material base ids are -1 when the class has no such rows; the curve rows -1 when the
    // class has none.
    void InitForDefaults(PropList* rows, int classId, int viewMaterialBase, int objectMaterialBase, int toggleId,
                         int curveTypeId, int curveCommandsId);
    void InitForSelection(const std::vector<Object*>& selection, int viewMaterialBase, int objectMaterialBase,
                          int toggleId, int curveTypeId, int curveCommandsId);

    void Create(Wnd* frame) override;
    void OnViewChanged() override;
    void Refresh() override;
    virtual void ToggleShapeEdit();
    virtual bool IsShapeEditActive(bool& supported) const;
    void OnControlChanged(int childId) override;

    int ViewMaterialBase() const { return m_viewMaterialBase; }
    // The material parts, null when the class has no such rows (or before Create).
    ViewMaterialPropDlg* ViewMaterialPanel() const { return m_viewMaterial.get(); }
    ObjectMaterialPropDlg* ObjectMaterialPanel() const { return m_objectMaterial.get(); }
    int ObjectMaterialBase() const { return m_objectMaterialBase; }

private:
    void SetIds(int viewMaterialBase, int objectMaterialBase, int toggleId, int curveTypeId, int curveCommandsId);
    // Shows or hides one row by id; true when it changed.
    bool ShowRow(int id, bool show);

    int m_viewMaterialBase = -1;
    int m_objectMaterialBase = -1;
    int m_toggleId = -1;
    int m_curveTypeId = -1;
    int m_curveCommandsId = -1;
    std::unique_ptr<ViewMaterialPropDlg> m_viewMaterial;
    std::unique_ptr<ObjectMaterialPropDlg> m_objectMaterial;
};
