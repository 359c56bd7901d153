#pragma once

// Which error text a file that could not be written gets.
#include <string>

// The string id of the error box for full: the reason the system gave (error, an errno value)
// when it gave one: 7033 for a read-only file or folder, 7032 for a folder that is not there,
// 6172 for a full disk or a size limit, 6208 for a file in use; without one, what the file
// system tells of the path: 7033 when it is read-only, 7032 when it can be written, else 6208.
int WriteErrorStringId(int error, const std::wstring& full);

// True for the errors of a file or folder the user may not write.
bool IsReadOnlyError(int error);
