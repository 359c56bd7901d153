#pragma once

// What the design document procedures need of the main window and the view that have no home
// yet. The view and the main window install these; without them (tests, command-line runs)
// points stay where they are and no recent-file list is kept.
#include "core/Vec3.h"

#include <string>

struct DocumentServices
{
    // Moves the view so that the point lies inside the visible area with the margin and
    // returns the point as it is then to be used.
    Vec3 (*keepPointInView)(const Vec3& point, float margin) = nullptr;
    // Adds a path to the recent-file list.
    void (*addRecentFile)(const std::wstring& path) = nullptr;
};

DocumentServices& GetDocumentServices();
