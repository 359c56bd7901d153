/*
 * Limits orbit drags to view index 2 and refuses them without a current view.
 */
#include "tools/OrbitTool.h"

#include "render/View.h"

bool OrbitTool::DragsHere() const
{
    const View* view = CurrentView();
    return view && view->currentView == 2;
}
