/*
 * Fills the 3D and plan parts of a view material with the same class, folders, texts and picture,
 * then sets what differs between them. The plan picture is updated last, once both parts hold
 * their final values.
 */
#include "objects/OutlineMaterial.h"

#include "objects/ViewMaterial.h"

void InitOutlineMaterial(ViewMaterial& material, int classId, const wchar_t* folders, const std::wstring& label,
                         const std::wstring& browserTitle, const wchar_t* texture)
{
    for (ObjectMaterial* m : {&material.material3D, &material.planMaterial}) {
        m->classId = classId;
        m->folderList = folders;
        m->label = label;
        m->browserTitle = browserTitle;
        m->texture = texture;
        m->UpdateUVTransform();
    }
    material.material3D.materialKind = 2;
    material.material3D.RowFlags = 3;
    material.planMaterial.materialKind = 3;
    material.planMaterial.RowFlags = 1;
    material.UpdatePlanTexture();
}
