#include "core/Mat4.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

void Shape::OffsetCurves(float distance)
{
    // The distance is measured in the world, so the curves are offset there and brought back.
    Mat4 inverse = transform;
    Mat4Invert(inverse);
    for (Curve* c : curves) {
        c->Transform(transform);
        c->Offset(distance);
        c->Transform(inverse);
    }
    selection.clear();
}
