#pragma once

// What the pool decking and the pool wall are alike: an outline whose model is built from it,
// raised by an elevation that a height-only move changes, drawn in the plan with its edges marked
// while they are edited, picked by its outline and its model. The shape, the model and those
// operations are here; what each builds, draws and keeps stays its own.
#include "core/Mat4.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "objects/Object.h"
#include "shape/Shape.h"

#include <string>
#include <vector>

class Model;
struct Box3;
struct PickQuery;

class PoolOutlineObject : public Object
{
public:
    // The reach of a height-only move either way.
    static constexpr float kMaxElevation = 3600.0f;
    // The edit mode in which the outline's edges are chosen.
    static constexpr int kEditEdges = 2;

    // Where the rows of the coping's size and of the tile band sit in a panel.
    struct CopingRowIds
    {
        int height, overhang, addTile, singleTile, tileSize;
    };

    // The coping's height and overhang a new one has.
    PoolOutlineObject(const ObjectHandle& handle, float copingHeight, float copingOverhang);

    // A change reaches the objects standing in or on it.
    int GetChangeReach() const override { return 1; }
    Shape* GetShape() const override { return &m_outline; }
    Mat4 GetTransform() const override { return m_outline.transform; }
    void SetTransform(const Mat4& matrix) override;
    // A height-only move sets the elevation (within the reach, to 0 within 6 inches when
    // snapping) and keeps the placement; any other is the object's move. Nothing for a move
    // that is no number.
    void Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    void GetModels(std::vector<Model*>& models) const override;
    void DrawShadow() override;
    // Only what stands on the ground keeps the grass out.
    void DrawGrassBlocker() override;

    // Whether a move's numbers are all numbers: a move that is not is ignored.
    static bool FiniteMove(const Vec3& position, const Vec3& offset);

    Model* GetModel() const;
    Shape& Outline() const { return m_outline; }

    int editMode = 0;
    float Elevation = 0.0f;
    float CopingHeight;
    float CopingOverhang;
    bool AddTile = true;
    bool SingleTile = false;
    float TileSize = 8.0f;

protected:
    // The value of one of the coping's and tile band's rows; false for any other id.
    bool GetCopingRow(const CopingRowIds& ids, int id, std::wstring& value) const;
    // One of those rows applied; false for any other id (the caller marks the change).
    bool SetCopingRow(const CopingRowIds& ids, int id, const std::wstring& value);
    // The middle of the box at the elevation; the origin at the elevation for an empty box.
    Vec3 PivotIn(const Box3& box) const;
    // Selection picks (mode 1) on the outline, then the model.
    void PickOutlineAndModel(PickQuery& query);
    // While the edges are edited: the outline's edges and point markers; false otherwise.
    bool DrawEdgeMarks();

    mutable Shape m_outline{0};
    ResourceRef m_model;
};
