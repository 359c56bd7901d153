#pragma once

// A viewpoint as the view tool reads and writes it: the eye's plan position, where it looks
// (degrees), the eye's height above the ground and the depth of field seen through it.
struct ToolViewpoint
{
    float x = 0, z = 0;
    float heading = 0, pitch = 0, height = 0;
    bool depthOfField = false;
    float focusStart = 0, focusRange = 0, blur = 0;
    int pointId = 0;
};
