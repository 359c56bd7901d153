#pragma once

// The picture editor's Open and Save As dialogs: the filters, the starting folder, the proposed
// name and the preselected type; on OK the path becomes the chosen one, on Cancel empty.
#include "platform/window/WindowHandle.h"

#include <string>

namespace retoucher {

std::wstring OpenPictureFilter();
extern const wchar_t* const kSavePictureFilter;
// 1 ".tga", 2 ".bmp", 3 ".jpg", 4 ".png", 5 anything else.
int SaveAsTypeIndex(const std::wstring& path);

bool ShowOpenPictureDialog(std::wstring& path, WindowHandle parent);
bool ShowSaveAsPictureDialog(std::wstring& path, WindowHandle parent, bool forceTga);

} // namespace retoucher
