#include "walkthrough/PathFrameTarget.h"

#include "render/RenderTarget.h"

PathFrameTarget::PathFrameTarget(int w, int h, RenderTarget* given) : width(w), height(h), renderTarget(given)
{
    if (renderTarget)
        return;
    ownsTarget = true;
    renderTarget = new RenderTarget;
    const int32_t size[2] = {w, h};
    renderTarget->Create(size, nullptr, true);
    renderTarget->outputView = renderTarget->ldrA.target;
}

PathFrameTarget::~PathFrameTarget() { Release(); }

void PathFrameTarget::Release()
{
    if (ownsTarget && renderTarget) {
        renderTarget->Release();
        delete renderTarget;
    }
    renderTarget = nullptr;
    ownsTarget = false;
}

bool PathFrameTarget::IsValid() const
{
    return renderTarget && renderTarget->size[0] == width && renderTarget->size[1] == height &&
           renderTarget->ldrA.texture;
}
