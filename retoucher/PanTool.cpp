/*
 * Pans the view from the offsets stored in SaveStart rather than from the previous move; without a
 * view both steps do nothing.
 */
#include "retoucher/PanTool.h"

#include "retoucher/View.h"

namespace retoucher {

void PanTool::SaveStart()
{
    if (View* view = View::Current()) {
        savedPanX = view->PanX();
        savedPanY = view->PanY();
    }
}

void PanTool::Drag(Point p)
{
    if (View* view = View::Current())
        view->PanDrag(p, capturePoint, savedPanX, savedPanY);
}

} // namespace retoucher
