#pragma once

// The thumbnail window of a resource (a texture, model, style or symbol): a square showing the
// resource's preview picture. A left click reaches the parent as a left button press at the
// thumbnail's centre, a right click as a right button press at the point, both in the parent's
// coordinates. Kinds of resources set their picture in SetResource.
#include "platform/draw/DrawBitmap.h"
#include "platform/window/Wnd.h"

#include <string>

class PreviewWindow : public Wnd
{
public:
    // Made as the largest square centred in the rectangle.
    bool Create(Wnd* parent, const Rect& rect, int id);
    // Keeps the resource name; 0 when it equals the current one (letters folded), else 1.
    virtual int SetResource(const std::wstring& name);
    const std::wstring& GetResource() const { return resourceName; }

    std::wstring resourceName;
    DrawBitmap previewBitmap;

protected:
    void DrawItem(DrawContext& dc) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnRButtonDown(unsigned flags, Point point) override;
};
