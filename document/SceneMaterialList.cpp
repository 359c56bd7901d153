// The design's side of the Project Material List: the objects that take part add their rows
// while the design builds the list.
#include "core/WaitCursor.h"
#include "document/Scene.h"
#include "objects/Object.h"
#include "objects/ObjectMaterial.h"
#include "plan/print/MatList.h"
#include "render/Model.h"
#include "render/TextureDisplayName.h"
#include "settings/Settings.h"

namespace {
constexpr int kIncludeHiddenLayers = 0x1;
} // namespace

// The no-options overload builds with the ML_Options stored in the design's settings.
void Scene::BuildMaterialList(MatList& list) { BuildMaterialList(list, DesignSettings().ML_Options); }

// A negative m_buildingOptions means no build is running, so the stored setting answers. During a
// build the options passed to BuildMaterialList win, even when they differ from the setting.
int Scene::MaterialListOptions() const { return m_buildingOptions >= 0 ? m_buildingOptions : DesignSettings().ML_Options; }

// The list is reachable through m_buildingList only while this method runs, and the
// AddMaterialList methods write to it. Sorting and totalling come after the loop because they need
// all the rows.
void Scene::BuildMaterialList(MatList& list, int options)
{
    WaitCursor wait;
    m_buildingList = &list;
    // Dropping the sign bit keeps the value at zero or above, so no caller's options can look like
    // the idle mark: -1 is stored as 0x7FFFFFFF.
    m_buildingOptions = options & 0x7FFFFFFF;
    list.Clear();
    const bool includeHidden = (options & kIncludeHiddenLayers) != 0;
    {
        ObjectListLock lock(&m_objects);
        for (Object* o : m_objects.UpdateOrder()) {
            if (!o->HasState(Object::StateMaterialList) || !(o->AdvFlags & Object::AdvMaterialList))
                continue;
            // IsInside guards the index into the layer table. An object whose layer falls outside
            // it is not treated as hidden and still gets listed.
            if (!includeHidden && layers.IsInside(o->Layer) && layers.layers[o->Layer].hidden)
                continue;
            o->AddToMaterialList();
        }
    }
    list.Sort();
    list.ComputeTotals();
    m_buildingList = nullptr;
    m_buildingOptions = -1;
}

// Outside a build the call does nothing. A null material still adds its row, with an empty
// description.
void Scene::AddMaterialListItem(int categoryId, int itemId, const ObjectMaterial* material, float quantity,
                                int quantityKind, int unitId)
{
    if (!m_buildingList)
        return;
    const std::wstring description = material ? GetTextureDisplayName(material->texture) : std::wstring();
    m_buildingList->AddItem(*m_priceList, categoryId, itemId, description, quantity, quantityKind, unitId);
}

void Scene::AddMaterialListText(int categoryId, int itemId, std::wstring_view description, float quantity,
                                int quantityKind, int unitId)
{
    if (m_buildingList)
        m_buildingList->AddItem(*m_priceList, categoryId, itemId, description, quantity, quantityKind, unitId);
}

void Scene::AddMaterialListModelItem(int categoryId, int itemId, const Model* model, float quantity,
                                     int quantityKind)
{
    if (!m_buildingList)
        return;
    const std::wstring description = model ? model->GetDisplayName() : std::wstring();
    m_buildingList->AddItem(*m_priceList, categoryId, itemId, description, quantity, quantityKind, 0);
}
