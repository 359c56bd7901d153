#pragma once

// The view rendered to the picture file the user chose (Export Viewport to File, from the main
// window and from the walk), with every way the file is not written told to the user: a file type
// no picture is written as, a folder that cannot be written or a full disk. Cancel and the
// panorama's own message say it themselves.
#include <string>

class View;

// True when the file was written; the path is the program's form of it.
bool ExportViewPicture(View& view, const std::wstring& path, const int size[2], int pictureKind, int renderStyle);
// True when the view's pictures are written as files of this name's type.
bool IsViewPictureFileType(const std::wstring& path);
