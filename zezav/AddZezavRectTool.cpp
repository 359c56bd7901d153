/*
 * Shows a preview picture under the cursor and turns it into the added object on a click. A mouse
 * move or press goes through UpdatePreview, which creates the preview the first time and moves it
 * after that. The press then gives the object away and clears the pointer, so the next move starts
 * a new preview.
 */
#include "zezav/AddZezavRectTool.h"

#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/properties/PropList.h"
#include "render/Texture.h"
#include "render/View.h"
#include "tools/ToolHost.h"
#include "zezav/ZezavPicture.h"
#include "zezav/ZezavToolRows.h"
#include "zezav/ZezavToolPreview.h"

AddZezavRectTool::~AddZezavRectTool() = default;

void AddZezavRectTool::Deactivate()
{
    RemovePreviewObjects();
    CreateTool::Deactivate();
}

void AddZezavRectTool::RemovePreviewObjects()
{
    EndCapture();
    // The pointer is cleared before the object is discarded, so nothing reached from the discard
    // finds a preview that is going away.
    ZezavPicture* object = preview;
    preview = nullptr;
    DiscardToolPreview(object);
}

void AddZezavRectTool::UpdatePreview(int x, int y)
{
    if (!selectionSaved)
        return;
    View* view = View::Current();
    if (!view)
        return;
    const int screen[2] = {x, y};
    Vec3 point{0, 0, 0};
    view->PickPoint(screen, point, nullptr, 0, 0);
    // The photo plane is y = 0, so whatever height the pick returned is dropped.
    point.y = 0.0f;
    if (preview)
        PlacePreview(point);
    else
        CreatePreview(point);
}

void AddZezavRectTool::MakePreview(const Vec3& point)
{
    if (preview)
        return;
    auto* object = dynamic_cast<ZezavPicture*>(TheToolHost().CreateObject(GetClassId()));
    if (!object)
        return;
    // Set before PlacePreview, because PlaceRect returns at once while there is no preview.
    preview = object;
    // A preview is never saved, whatever happens while the tool is current.
    object->SetStateBits(Object::StateSaved, false);
    PlacePreview(point);
    object->BeginEdit();
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddObject(object);
}

void AddZezavRectTool::PlaceRect(const Vec3& point, const PropList* defaults)
{
    if (!preview)
        return;
    using namespace ZezavToolRows;
    const std::wstring path = Text(defaults, 13);
    const float transp = Number(defaults, 15);
    const bool flipHoriz = Flag(defaults, 16), flipVert = Flag(defaults, 17),
               shadow = Flag(defaults, 14);
    float a = 1.0f;
    if (Texture* picture = TheDesignHost().LoadTexture(path, 0)) {
        // The logical size wins where it is set; otherwise the texture's own size counts. With no
        // texture or a zero size the ratio stays 1, a square.
        const uint32_t w = picture->logicalWidth ? picture->logicalWidth : picture->width;
        const uint32_t h = picture->logicalHeight ? picture->logicalHeight : picture->height;
        if (w > 0 && h > 0)
            a = float(w) / float(h);
    }
    const float x = point.x, y = point.y, z = point.z, half = kHalfHeight;
    // A 200 by 100 picture gives a = 2, so the corners lie 40 units left and right of the point
    // and 20 above and below it: 80 by 40.
    const std::vector<Vec3> outline = {{x - half * a, y, z + half},
                                       {x + half * a, y, z + half},
                                       {x + half * a, y, z - half},
                                       {x - half * a, y, z - half}};
    preview->Setup(outline, std::vector<int>(4, 0), path, flipHoriz, flipVert, shadow, transp);
}

bool AddZezavRectTool::OnMouseMove(int x, int y)
{
    if (Tool::OnMouseMove(x, y))
        return true;
    UpdatePreview(x, y);
    return true;
}

bool AddZezavRectTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
        return true;
    if (!selectionSaved)
        return true;
    BeginCapture();
    // A click with no move before it still gets its preview here, at the clicked point.
    UpdatePreview(x, y);
    if (!preview)
        return true;
    ZezavPicture* object = preview;
    preview = nullptr;
    AddPreviewObject(object, GetPromptId());
    return true;
}
