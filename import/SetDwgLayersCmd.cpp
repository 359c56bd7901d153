/*
 * The constructor records the overlay's layers, size, position and drawing centre, and the scale
 * between overlay and drawing. Do and Undo work from those saved values and not from where the
 * overlay stands now, so undoing and redoing does not add up shifts. Both find the overlay again
 * by its handle and move it through one helper that marks it changed only when its position
 * differs.
 */
#include "import/SetDwgLayersCmd.h"

#include "core/Mat4.h"
#include "core/WaitCursor.h"
#include "import/Overlay.h"

namespace {

Overlay* Resolve(const ObjectHandle& handle)
{
    Object* o = Object::FromHandle(handle);
    return o && o->IsKindOf(Overlay::kClassId) ? static_cast<Overlay*>(o) : nullptr;
}

void PlaceAt(Overlay& o, const Vec3& position)
{
    const Vec3 p{position.x, 0.0f, position.z};
    if (p.x == o.Pos.x && p.y == o.Pos.y && p.z == o.Pos.z)
        return;
    o.Pos = p;
    o.MarkChanged(1);
}

}  // namespace

SetDwgLayersCmd::SetDwgLayersCmd(Scene* scene, Overlay& o, const DwgLayerArray& layers)
    : Cmd(scene, kNameId, 0), overlay(o.Handle()), oldLayers(o.layers), oldWidth(o.Width), oldLength(o.Length),
      newLayers(layers), oldPosition(o.Pos)
{
    WaitCursor wait;
    // Read before Do switches the layers, while the drawing still has its old extents. An overlay
    // 200 wide over a drawing 100 wide gives scale 2; without a width the scale stays 1.
    if (const DwgDrawing* drawing = o.Drawing()) {
        oldDrawingCentre = drawing->centreWorld;
        if (drawing->widthInches > 0)
            scale = o.Width / drawing->widthInches;
    }
}

void SetDwgLayersCmd::Do()
{
    BeginDo();
    WaitCursor wait;
    if (Overlay* o = Resolve(overlay)) {
        o->SetDwgLayers(newLayers);
        if (const DwgDrawing* drawing = o->Drawing()) {
            o->SetSize(scale * drawing->widthInches, scale * drawing->heightInches);
            // The drawing's y runs up the picture, which is the overlay's -z unless it is mirrored;
            // the shift turns with the overlay.
            const Vec3 c = drawing->centreWorld;
            // At scale 2, a centre that moves from x 50 to x 75 shifts an unturned overlay by 50
            // in x.
            Vec3 shift{scale * (c.x - oldDrawingCentre.x), 0.0f,
                       (o->Mirror ? 1.0f : -1.0f) * scale * (c.z - oldDrawingCentre.z)};
            Mat4 turn = kIdentityMatrix;
            Mat4RotateY(turn, -o->RotationDegrees() * 0.017453292f);
            Mat4TransformPoints(turn, &shift, 1);
            PlaceAt(*o, {oldPosition.x + shift.x, 0.0f, oldPosition.z + shift.z});
        }
    }
    done = true;
}

void SetDwgLayersCmd::Undo()
{
    EndUndo();
    WaitCursor wait;
    if (Overlay* o = Resolve(overlay)) {
        o->SetDwgLayers(oldLayers);
        o->SetSize(oldWidth, oldLength);
        PlaceAt(*o, oldPosition);
    }
    done = false;
}
