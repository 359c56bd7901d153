#pragma once

// Where the frames of a camera path's film are rendered offscreen: a target set of the frame's
// size, made here (and owned) unless the user brings its own.
class RenderTarget;

class PathFrameTarget
{
public:
    // renderTarget null: one of width x height is made and owned, drawing into its own
    // sRGB picture.
    PathFrameTarget(int width, int height, RenderTarget* renderTarget = nullptr);
    ~PathFrameTarget();
    PathFrameTarget(const PathFrameTarget&) = delete;
    PathFrameTarget& operator=(const PathFrameTarget&) = delete;

    void Release();
    // Whether the target set has the size asked (a failed creation leaves it empty).
    bool IsValid() const;

    int width = 0, height = 0;
    RenderTarget* renderTarget = nullptr;
    bool ownsTarget = false;
};
