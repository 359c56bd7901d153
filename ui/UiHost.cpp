/*
 * Gives a null camera preview by default, defined where Wnd is complete because unique_ptr's
 * deleter needs that.
 */
#include "ui/UiHost.h"

#include "platform/window/Wnd.h"

std::unique_ptr<Wnd> UiHost::MakeCameraPreview() { return nullptr; }
