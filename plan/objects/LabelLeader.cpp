/*
 * Builds the derived parts that a plan label draws, and tests picks against it. PlaceArrow turns
 * leader points into an arrow matrix, larger bounds and a shorter line, while MakeFill turns an
 * outline into one translucent mesh. Pick works on finished geometry and records hits in the
 * query. The remaining functions supply default property rows, a default line style and the height
 * for drop shadows.
 */
#include "plan/objects/LabelLeader.h"

#include "core/GeomTests.h"
#include "core/PickQuery.h"
#include "core/PolylineEdit.h"
#include "core/Polyline.h"
#include "core/LineStyle.h"
#include "objects/Object.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/ArrowShapeSet.h"
#include "plan/dimensions/DimensionRows.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/ModelMesh.h"
#include "render/RenderContext.h"
#include "shape/Poly.h"
#include "shape/ShapePickDistance.h"
#include "shape/ShapeViewState.h"
#include "shape/kernels/ConvexClip.h"

namespace {
constexpr int kAlphaMeshSlot = 97;
}

namespace label {

void PlaceArrow(const std::vector<Vec3>& leader, int arrowIndex, float arrowSize, Mat4& arrowTransform, Box3& bounds,
                std::vector<Vec3>& clipped)
{
    // The last point stands unless the loop finds one far enough along. With size 24 the threshold
    // is 18: segments of 10 and 12 run to 10, then 22, so the third point gives the heading and a
    // short first kink does not twist the head.
    size_t k = leader.size() - 1;
    float run = 0.0f;
    for (size_t i = 1; i < leader.size(); ++i) {
        run += Length(leader[i] - leader[i - 1]);
        if (run > 0.75f * arrowSize) {
            k = i;
            break;
        }
    }
    arrowTransform = kIdentityMatrix;
    // Scale, turn and move are applied in this order, so the head grows and turns about its own
    // origin before that origin lands on the leader's first point.
    if (arrowSize != 1.0f)
        Mat4Scale(arrowTransform, arrowSize, 1.0f, arrowSize);
    Mat4RotateY(arrowTransform, HeadingAngle(leader[k] - leader[0]));
    Mat4TranslateVec(arrowTransform, leader[0]);

    ArrowShapeSet& arrows = ArrowShapeSet::Get();
    arrows.LoadArrowShapes();
    const ArrowShape* arrow =
        arrowIndex >= 0 && size_t(arrowIndex) < arrows.shapes.size() ? arrows.shapes[size_t(arrowIndex)].get() : nullptr;
    // Without a usable shape the matrix is still set, but the bounds and the line stay as they
    // came in.
    if (!arrow || arrow->points.empty())
        return;
    std::vector<Vec3> head = arrow->points;
    Mat4TransformPoints(arrowTransform, head.data(), int(head.size()));
    ExtendBoundsByPoints(bounds, head);
    // A closed head ends the leader at its outline; a stroke leaves it running to the tip.
    if (arrow->closed) {
        // The clip works towards the line's last point, as in PlanLabel::CutAtOutline, so the line
        // is reversed to bring the arrow end there. It is not reversed back here.
        ReversePoints(clipped);
        ClipPolylineAtOutline(clipped, head, clipped);
    }
}

ModelMesh* MakeFill(const std::vector<Vec3>& outline, float r, float g, float b, float a)
{
    Mesh mesh;
    mesh.AddPolygon(&outline, 1, {0, 1, 0}, kIdentityMatrix);
    Material material;
    material.type = 0;
    material.SetColor(r, g, b, a);
    material.SetShader(kAlphaMeshSlot);
    std::vector<ModelMesh*> made;
    mesh.Finish(made, material);
    if (made.empty())
        return nullptr;
    // One mesh is returned and the caller must delete it, as PlanLabel::FreeFill does; extra ones
    // have no owner and go now.
    for (size_t i = 1; i < made.size(); ++i)
        DeleteModelMesh(made[i]);
    return made.front();
}

void Pick(PickQuery& query, Object* object, bool selected, const Box3& bounds, const Poly& leader,
          std::initializer_list<const Poly*> areas)
{
    if (selected) {
        const RenderContext* view = ShapeViewState::Current().view;
        if (!view)
            view = dimension::MeasureContext();
        if (view)
            PickQuery::TestBounds(query, *view, bounds, object);
        return;
    }
    // The leader as placed, neither simplified nor cut.
    Vec3 hit;
    int index = -1;
    const float d = PickOutlineDistance(leader, query, hit, index);
    if (d < 9999999.0f && index >= 0)
        PickQuery::RecordHit(query, object, hit, {0, 0, 0}, Length(hit - query.Start), 0, 0);
    const float dy = query.End.y - query.Start.y;
    if (dy == 0.0f)
        return;
    // Fraction of the ray at height 0: from y 300 down to -100, dy is -400 and t is 0.75.
    const float t = -query.Start.y / dy;
    if (!(t >= 0.0f && t <= 1.0f))
        return;
    const Vec3 p = query.Start + (query.End - query.Start) * t;
    for (const Poly* area : areas)
        if (area->closed && area->points.size() >= 3 && PointInPolygonXZ(area->points, Vec2{p.x, p.z})) {
            PickQuery::RecordHit(query, object, p, {0, 1, 0}, Length(p - query.Start), -1, 0);
            return;
        }
}

void AddTitleAndObjectRows(PropList& table, const std::wstring& title)
{
    table.Set(Prop(11, title, 0, {}, {}, {}, 0, 0));
    Object::InitDefaultProps();
    const PropList& generic = Object::DefaultProps();
    for (size_t i = 1; i < generic.size(); ++i)
        table.Set(generic[i]);
}

std::wstring DefaultLineStyleText()
{
    LineStyle line;
    line.type = 1;
    line.width = 0.1f;
    line.corner = 1;
    line.color = 0xFF000000u;
    return line.Format();
}

Mat4 ShadowLift()
{
    Mat4 lift = kIdentityMatrix;
    if (const RenderContext* context = RenderContext::Current())
        Mat4Translate(lift, 0.0f, context->eye.y - context->nearPlane - 1.0f, 0.0f);
    return lift;
}

} // namespace label
