#pragma once

// Rounded or bevelled corners as one undo step: each object's outline from before is kept
// whole, Do rounds that copy again, Undo puts the copy back; the objects standing on the
// outlines get their placements back either way.
#include "document/Cmd.h"
#include "document/CmdObjects.h"
#include "objects/ObjectHandle.h"

#include <memory>
#include <vector>

class Shape;

// One object's outline before the rounding.
struct ShapeSnapshot
{
    ShapeSnapshot(ObjectHandle object, std::unique_ptr<Shape> shape);
    ShapeSnapshot(ShapeSnapshot&&) noexcept;
    ShapeSnapshot& operator=(ShapeSnapshot&&) noexcept;
    ~ShapeSnapshot();

    ObjectHandle object;
    std::unique_ptr<Shape> shape;
};

class FilletCmd : public Cmd
{
public:
    FilletCmd(Scene* scene, std::vector<ShapeSnapshot> snapshots, DependentPlacements children,
              float radius, bool live, bool bevel);
    ~FilletCmd() override;
    void Do() override;
    void Undo() override;

    void Apply(float radius, bool live);

private:
    std::vector<ShapeSnapshot> m_snapshots;
    DependentPlacements m_children;
    float m_radius;
    bool m_live;
    bool m_bevel;
};

// Every object with selected points, its outline copied.
std::vector<ShapeSnapshot> TakeShapeSnapshots(DependentPlacements& children);
