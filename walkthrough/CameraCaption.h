#pragma once

// The on-screen text of one viewpoint of a camera path, with its place, size and look.
#include "render/RText.h"

#include <string>
#include <string_view>

class CameraCaption
{
public:
    CameraCaption();
    CameraCaption(const CameraCaption&) = delete;
    CameraCaption& operator=(const CameraCaption&) = delete;

    // Fields joined by the bell character; line feeds stay as they are (the caller turns them).
    std::wstring ToText() const;
    // Seven fields, or the older form of more than nine; any other count keeps the defaults.
    void FromText(std::wstring_view text);
    void CopyFrom(const CameraCaption& other);

    bool enabled = false;
    RText text;
    int fontSize = 20;
    int position = 4;
    int margin = 1;
    int transparency = 0;
    bool dropShadow = true;
};

// Where a caption of a text block (width, height in layout units) lands on a W x H frame.
struct CaptionPlacement
{
    float x = 0, y = 0, scale = 0, margin = 0, opacity = 1, shadowOpacity = 0, shadowOffset = 0;
};
CaptionPlacement PlaceCaption(const CameraCaption& caption, float frameWidth, float frameHeight, float textWidth,
                              float textHeight);
