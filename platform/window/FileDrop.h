#pragma once

// Files dropped on a window from other programs. Only local files are handed on, as paths in
// drop order; anything else (web addresses, text) is refused while it is dragged.
#include <functional>
#include <string>
#include <vector>

class Wnd;

using FileDropHandler = std::function<void(const std::vector<std::wstring>& paths)>;

// The window accepts drops from now on, also over the GPU surfaces its children have by then;
// false without a window.
bool AcceptDropFiles(Wnd& window, FileDropHandler handler);
// The local paths among dropped addresses (file URLs), in order.
std::vector<std::wstring> LocalDropPaths(const std::vector<std::wstring>& urls);
