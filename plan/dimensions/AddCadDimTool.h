#pragma once

// The plan dimension tools. The linear one takes the two measured points and then the place of
// the dimension line; the radial one a point on the circle, the centre and the label point, or
// a click on a circle (which gives both at once) and the label point. Each shows the dimension
// itself in the scene as its preview from the moment it has enough points.
#include "core/Vec3.h"
#include "shape/ArcRecord.h"
#include "tools/CreateTool.h"

#include <vector>

class CadDim;
class CadRadialDim;
class Object;

class AddCadDimTool : public CreateTool
{
public:
    static constexpr int kToolIndex = 112;

    AddCadDimTool() : CreateTool(kToolIndex) {}
    ~AddCadDimTool() override;

    using CreateTool::Defaults;
    using CreateTool::PromptId;
    using CreateTool::Reselect;

    int GetPromptId() const override;
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    void Deactivate() override;
    void Cancel() override;
    void RestoreCursor() override;
    void DrawOverlay(int pass) override;
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnRButtonDown(int x, int y) override;
    bool OnRButtonUp(int x, int y) override;
    bool OnKeyDown(int key) override;

    // The cursor point picked and snapped at the screen point; then the preview's four points.
    void UpdatePreview(int x, int y);
    void UpdatePreview();
    void AddPoint();
    void CreatePreviewObject();
    void RemovePreviewObjects();
    // The four points of the dimension from the clicked points and the cursor point.
    static std::vector<Vec3> DimensionPoints(const std::vector<Vec3>& clicked, const Vec3& cursor);

    std::vector<Vec3> points;
    Vec3 cursorPoint = {0, 0, 0};
    CadDim* preview = nullptr;
};

class AddCadRadialDimTool : public CreateTool
{
public:
    static constexpr int kToolIndex = 113;

    AddCadRadialDimTool() : CreateTool(kToolIndex) {}
    ~AddCadRadialDimTool() override;

    int GetPromptId() const override;
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    bool Activate() override;
    void Deactivate() override;
    void Cancel() override;
    void RestoreCursor() override;
    void Update() override;
    void DrawOverlay(int pass) override;
    void AddSnapCandidates(SnapEngine& engine) override;
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnRButtonDown(int x, int y) override;
    bool OnKeyDown(int key) override;

    // The previews shown again: the points dropped and the design's arcs gathered.
    void ShowPreviewObjects();
    Vec3 PickCursorPoint(int x, int y);
    void UpdatePreview(int x, int y);
    void UpdatePreview();
    void AddPoint();
    void RemovePreviewObjects();

    std::vector<Vec3> points;
    Vec3 cursorPoint = {0, 0, 0};
    CadRadialDim* preview = nullptr;
    std::vector<ArcRecord> arcs;
    bool circlePicked = false;
    Vec3 circleCentre = {0, 0, 0};
    float circleRadius = 0.0f;

private:
    void CreatePreviewObject();
    void DeletePreviewNow();
};
