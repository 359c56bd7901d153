#pragma once

// The style files of decks and railings: the style block alone as key=value lines, read
// whichever way they were written, written new and renamed into place, and saved by the user
// only inside the custom folder of their kind.
#include "document/MemStream.h"

#include <functional>
#include <memory>
#include <string>

class ModelListMgr;
class PersistStream;

// The file through the virtual file system: UTF-16 with or without its byte-order mark, or
// 8-bit text; null when it cannot be opened.
std::unique_ptr<MemStream> OpenStyleFile(const std::wstring& path);
// Reads the file with the reader; false (an error box naming the path, nothing read) when it
// cannot be opened.
bool ReadStyleFile(const std::wstring& path, const std::function<void(PersistStream&)>& read);
// Writes the block as a new file renamed over the path; false (nothing replaced) when a write
// fails.
bool WriteStyleFile(const std::wstring& path, const std::function<void(PersistStream&)>& write);
// "Save Style...": asks for a file inside the user's custom folder of the kind (again after a
// warning while the answer lies outside it), writes it and names it in the panel's style row,
// so that the change is one undoable edit; an error box when it cannot be written.
void SaveCustomStyleFile(const wchar_t* customFolder, const std::function<void(PersistStream&)>& write);
// A list entry's name as a style file carries it: one line, no longer than a stored text; the
// empty text for an index out of range.
std::wstring StyleListName(ModelListMgr& list, int index);
