#pragma once

// An embedded object of the plan as kept data: its stored bytes travel unchanged, its size in
// pixels is what the object last reported, and it always sits at (30, 30) in its own window.
// No program here edits such an object.
#include "objects/ObjectHandle.h"

#include <cstdint>
#include <vector>

class OleItem
{
public:
    static constexpr int32_t kItemOrigin = 30;

    struct Rect
    {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
    };

    // The rectangle the object is shown in.
    Rect GetItemPosition() const;
    // A new frame for the object: only its size is taken, the place stays (30, 30). False for an
    // empty or inverted frame.
    bool ChangeItemPosition(const Rect& frame);
    // A size the object reports, in pixels: taken (and the picture marked for redrawing) unless it
    // is the one kept or the object is being edited in place. True when taken.
    bool UpdateExtent(int32_t width, int32_t height, bool activeInPlace);
    // The object says it changed: drawn again; the owner, while its handle resolves, is marked
    // changed.
    void OnChange();

    ObjectHandle owner = kNoHandle;
    bool dirty = true;
    int32_t extentWidth = 100, extentHeight = 100;
    std::vector<uint8_t> storedData;
};
