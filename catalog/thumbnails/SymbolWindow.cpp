/*
 * Passes the new path on with GetSymbolPreview as the thumbnail's source.
 */
#include "catalog/thumbnails/SymbolWindow.h"

#include "catalog/thumbnails/PreviewMgr.h"

int SymbolWindow::SetPath(const std::wstring& newPath) { return SetPathWith(newPath, GetSymbolPreview); }
