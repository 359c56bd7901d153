#pragma once

// Preset files of the wizards: design documents whose objects a wizard page offers.
#include "platform/window/WindowHandle.h"

#include <string_view>

class ObjectList;

// Reads the objects of the file's "[SceneObjects]" section into the list, interpreting their
// values by the file's own version; a terrain in the file is not read, so the design keeps its
// own. A missing file shows "Error opening %s" over the page and gives false.
bool LoadObjectsFile(std::wstring_view path, ObjectList& list, WindowHandle page);
