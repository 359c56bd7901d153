/*
 * Each rounding is worked out from a copied outline, so repeating it with another radius does not
 * accumulate. TakeShapeSnapshots makes the copies and records the dependent placements before
 * anything changes; FilletCmd then owns both, and Do and Undo go through Apply with different
 * radii. Objects are held by handle, and one that no longer resolves is skipped.
 */
#include "tools/FilletCmd.h"

#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "shape/Shape.h"

#include <algorithm>

// Defined here because the header only forward-declares Shape, and unique_ptr needs the complete
// type to delete it.
ShapeSnapshot::ShapeSnapshot(ObjectHandle o, std::unique_ptr<Shape> s) : object(o), shape(std::move(s)) {}
ShapeSnapshot::ShapeSnapshot(ShapeSnapshot&&) noexcept = default;
ShapeSnapshot& ShapeSnapshot::operator=(ShapeSnapshot&&) noexcept = default;
ShapeSnapshot::~ShapeSnapshot() = default;

std::vector<ShapeSnapshot> TakeShapeSnapshots(DependentPlacements& children)
{
    std::vector<ShapeSnapshot> out;
    Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return out;
    std::vector<std::pair<Object*, int>> points;
    scene->GetObjectList().GetSelectedSubObjects(points);
    // The selection holds one pair per point, so without this search an object with three selected
    // corners would be copied three times.
    std::vector<Object*> objects;
    for (const auto& [object, id] : points)
        if (std::find(objects.begin(), objects.end(), object) == objects.end())
            objects.push_back(object);
    for (Object* o : objects) {
        const Shape* shape = o->GetShape();
        if (!shape)
            continue;
        auto copy = std::make_unique<Shape>(shape->slot);
        copy->CopyFrom(*shape, shape->slot);
        out.emplace_back(o->Handle(), std::move(copy));
        children.Record(o);
    }
    return out;
}

FilletCmd::FilletCmd(Scene* scene, std::vector<ShapeSnapshot> snapshots,
                     DependentPlacements children, float radius, bool live, bool bevel)
    : Cmd(scene, bevel ? 1711 : 1710, 0), m_snapshots(std::move(snapshots)),
      m_children(std::move(children)), m_radius(radius), m_live(live), m_bevel(bevel)
{
}

FilletCmd::~FilletCmd() = default;

void FilletCmd::Apply(float radius, bool live)
{
    for (const ShapeSnapshot& s : m_snapshots)
        if (Object* o = Object::FromHandle(s.object); o && s.shape)
            o->RoundCorners(*s.shape, radius, live, m_bevel);
    // Comes last, since the placements must be put back after the outlines have changed.
    m_children.Restore();
}

void FilletCmd::Do()
{
    BeginDo();
    Apply(m_radius, m_live);
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->OnSelectionChanged();
}

void FilletCmd::Undo()
{
    EndUndo();
    // Radius 0 applied to the stored copy brings the old outline back; FilletTool::Cancel relies
    // on the same call.
    Apply(0, true);
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->OnSelectionChanged();
}
