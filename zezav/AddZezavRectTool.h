#pragma once

// The base of the photo picture and photo plant tools: a preview picture follows the cursor on
// the photo plane and a click adds it, 40 units tall and as wide as its picture's proportions
// ask, centred on the point.
#include "core/Vec3.h"
#include "tools/CreateTool.h"

class PropDlg;
class ZezavPicture;

class AddZezavRectTool : public CreateTool
{
public:
    static constexpr float kHalfHeight = 20.0f;

    explicit AddZezavRectTool(int index) : CreateTool(index) {}
    ~AddZezavRectTool() override;

    virtual void CreatePreview(const Vec3& point) = 0;
    virtual void PlacePreview(const Vec3& point) = 0;
    // The preview at the photo-plane point under the cursor.
    void UpdatePreview(int x, int y);
    // Sets the preview up at the point from the default rows: picture 13, transparency 15,
    // cast shadow 14, flips 16 and 17.
    void PlaceRect(const Vec3& point, const PropList* defaults);
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    void Deactivate() override;
    void RemovePreviewObjects();

    ZezavPicture* preview = nullptr;

protected:
    // A preview object of the tool's class at the point, put into the design.
    void MakePreview(const Vec3& point);
};
