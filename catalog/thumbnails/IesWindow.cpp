/*
 * Passes the profile's relative name and GetIesPreview on to SetPathWith.
 */
#include "catalog/thumbnails/IesWindow.h"

#include "catalog/thumbnails/PreviewMgr.h"
#include "document/PathUtils.h"

int IesWindow::SetPath(const std::wstring& name) { return SetPathWith(MakeRelativePath(name), GetIesPreview); }
