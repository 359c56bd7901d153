#pragma once

// Lists of the string table: a text whose items are separated by commas.
#include <string>
#include <vector>

std::vector<std::wstring> SplitStringList(int stringId);
