#include "shape/Shape.h"
#include "core/CurvePoints.h"
#include "shape/Curve.h"

#include <algorithm>

namespace {
// Sub-object id: point index in bits 0-15, curve index from bit 16, shape slot in bits 27-28.
constexpr int kCurveShift = 16;
constexpr int kSlotShift = 27;
constexpr int32_t kSlotMask = 0x3;
} // namespace

Shape::Shape(int slot) : transform(kIdentityMatrix), slot(slot) {}

Shape::~Shape() { DeleteCurves(); }

void Shape::DeleteCurves()
{
    if (ownsCurves) {
        for (Curve* c : curves)
            delete c;
    }
    curves.clear();
}

void Shape::SetFromPoints(const Mat4& xform, const std::vector<Vec3>& positions,
                          const std::vector<int32_t>& types, bool closed)
{
    DeleteCurves();
    auto* curve = new Curve;
    curve->closed = closed;
    curve->points.resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        CurvePoint& p = curve->points[i];
        p.position = p.inHandle = p.outHandle = positions[i];
        p.type = i < types.size() ? types[i] : kPointLine;
    }
    curve->RenumberIds(500);
    curve->SetOrientation(1);
    curves.push_back(curve);
    transform = xform;
}

void Shape::ToggleSelected(int32_t id, bool selected)
{
    const auto at = std::lower_bound(selection.begin(), selection.end(), id);
    const bool present = at != selection.end() && *at == id;
    if (selected && !present)
        selection.insert(at, id);
    else if (!selected && present)
        selection.erase(at);
}

// The corners are rounded in the curve's own coordinates; radius limits per edge, re-rounding of
// earlier arcs and the world transform arrive with the full shape editing code.
void Shape::RoundCorners(float radius, bool /*addToRadius*/, bool bevel)
{
    for (size_t c = 0; c < curves.size(); ++c) {
        Curve& curve = *curves[c];
        const size_t n = curve.points.size();
        if (n < 3)
            continue;
        auto isSelected = [&](size_t i) {
            const int32_t id = static_cast<int32_t>(i) | static_cast<int32_t>(c) << kCurveShift |
                               (slot & kSlotMask) << kSlotShift;
            return std::binary_search(selection.begin(), selection.end(), id);
        };
        std::vector<CurvePoint> out;
        std::vector<CurvePoint> fillet;
        for (size_t i = 0; i < n; ++i) {
            const bool inner = curve.closed || (i > 0 && i + 1 < n);
            if (inner && isSelected(i)) {
                const CurvePoint& prev = curve.points[(i + n - 1) % n];
                const CurvePoint& next = curve.points[(i + 1) % n];
                if (FilletCorner(prev.position, curve.points[i].position, next.position, radius,
                                 fillet, bevel)) {
                    for (size_t k = 0; k < fillet.size(); ++k) {
                        CurvePoint p = fillet[k];
                        p.id = k == 0 ? curve.points[i].id : curve.nextId++;
                        std::copy(std::begin(curve.points[i].data), std::end(curve.points[i].data),
                                  p.data);
                        out.push_back(p);
                    }
                    continue;
                }
            }
            out.push_back(curve.points[i]);
        }
        curve.points = std::move(out);
        curve.RemoveShortSegments(0.01f);
        curve.NormalizePointTypes();
    }
}
