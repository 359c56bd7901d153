#pragma once

// What a design stores of its view: the eye and target of the three camera records (0 and 1
// plan, 2 perspective), the current record and the saved viewpoints. The view works on these
// records; the design document writes and reads them.
#include "core/Vec3.h"
#include "render/SavedView.h"

#include <vector>

class PersistStream;

class ViewSettings
{
public:
    static constexpr int kRecords = 3;

    // The "[ViewSettings n]" sections, "ViewSetting" and the saved viewpoints.
    void SaveViewSettings(PersistStream& stream) const;
    // Finds "[ViewSettings 0]" and reads from there; missing lines keep the values. The plan
    // records always look straight down; a view index outside 0..2 from the file is ignored
    // (the current view) or taken as the perspective view (a saved viewpoint).
    void LoadViewSettings(PersistStream& stream);
    // Replaces the saved viewpoints; true when the list differs (the design is then modified).
    bool SetSavedViews(const std::vector<SavedView>& views);

    Vec3 eye[kRecords] = {};
    Vec3 target[kRecords] = {};
    int currentView = 2;
    std::vector<SavedView> savedViews;
};
