/*
 * Gives the shared preview window GetModelPreview as its source of pictures.
 */
#include "catalog/thumbnails/ModelWindow.h"

#include "catalog/thumbnails/PreviewMgr.h"

int ModelWindow::SetPath(const std::wstring& newPath) { return SetPathWith(newPath, GetModelPreview); }
