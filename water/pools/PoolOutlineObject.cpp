#include "water/pools/PoolOutlineObject.h"

#include "core/Box3.h"
#include "core/PickQuery.h"
#include "render/Model.h"
#include "water/pools/PoolValueText.h"

#include <algorithm>
#include <cmath>

PoolOutlineObject::PoolOutlineObject(const ObjectHandle& handle, float copingHeight, float copingOverhang)
    : Object(handle), CopingHeight(copingHeight), CopingOverhang(copingOverhang)
{
}

bool PoolOutlineObject::GetCopingRow(const CopingRowIds& ids, int id, std::wstring& value) const
{
    if (id == ids.height)
        value = PoolFloatText(CopingHeight);
    else if (id == ids.overhang)
        value = PoolFloatText(CopingOverhang);
    else if (id == ids.addTile)
        value = AddTile ? L"1" : L"0";
    else if (id == ids.singleTile)
        value = SingleTile ? L"1" : L"0";
    else if (id == ids.tileSize)
        value = PoolFloatText(TileSize);
    else
        return false;
    return true;
}

bool PoolOutlineObject::SetCopingRow(const CopingRowIds& ids, int id, const std::wstring& value)
{
    if (id == ids.height)
        PoolTakeNumber(value, CopingHeight);
    else if (id == ids.overhang)
        PoolTakeNumber(value, CopingOverhang);
    else if (id == ids.addTile)
        AddTile = PoolInteger(value) > 0;
    else if (id == ids.singleTile)
        SingleTile = PoolInteger(value) > 0;
    else if (id == ids.tileSize)
        PoolTakeNumber(value, TileSize);
    else
        return false;
    return true;
}

void PoolOutlineObject::SetTransform(const Mat4& matrix)
{
    m_outline.transform = matrix;
    MarkChanged(1);
}

void PoolOutlineObject::Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly,
                                  bool snap)
{
    if (!FiniteMove(position, offset))
        return;
    if (!heightOnly) {
        Object::Translate(reference, position, offset, false, snap);
        return;
    }
    Elevation = std::clamp(position.y + offset.y, -kMaxElevation, kMaxElevation);
    if (snap && std::fabs(Elevation) < 6.0f)
        Elevation = 0.0f;
    SetTransform(reference);
}

bool PoolOutlineObject::FiniteMove(const Vec3& position, const Vec3& offset)
{
    for (float v : {position.x, position.y, position.z, offset.x, offset.y, offset.z})
        if (!std::isfinite(v))
            return false;
    return true;
}

Model* PoolOutlineObject::GetModel() const { return static_cast<Model*>(m_model.Get()); }

void PoolOutlineObject::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = GetModel())
        models.push_back(model);
}

void PoolOutlineObject::DrawShadow()
{
    if (Model* model = GetModel())
        model->DrawShadow(this);
}

void PoolOutlineObject::DrawGrassBlocker()
{
    if (Model* model = GetModel())
        model->DrawGrassBlocker(std::fabs(Elevation) < 1.0f);
}

Vec3 PoolOutlineObject::PivotIn(const Box3& box) const
{
    if (Box3IsEmpty(box))
        return {0, Elevation, 0};
    return {(box.minX + box.maxX) * 0.5f, Elevation, (box.minZ + box.maxZ) * 0.5f};
}

void PoolOutlineObject::PickOutlineAndModel(PickQuery& query)
{
    if (query.Mode == 1)
        m_outline.PickOutline(query, this);
    if (Model* model = GetModel())
        model->Pick(query, this, 0);
}

bool PoolOutlineObject::DrawEdgeMarks()
{
    if (!IsSelected() || editMode != kEditEdges)
        return false;
    m_outline.poly.DrawPlanEdges(0, 0xFF7F7F7F, 1.0f);
    m_outline.DrawPointMarkers();
    return true;
}
