/*
 * Drag hands the view the zoom stored by SaveStart, not the present one; without a current view
 * both do nothing.
 */
#include "retoucher/ZoomTool.h"

#include "retoucher/View.h"

namespace retoucher {

void ZoomTool::SaveStart()
{
    if (View* view = View::Current())
        savedZoom = view->Zoom();
}

void ZoomTool::Drag(Point p)
{
    if (View* view = View::Current())
        view->ZoomDrag(p, capturePoint, savedZoom);
}

} // namespace retoucher
