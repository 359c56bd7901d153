#pragma once

// The two gate placing tools: a preview gate follows the cursor, jumping to the nearest point of
// the fence under it (or of the nearest visible fence of its kind, however far), and a click adds
// it. They refuse to start while no fence of their kind is visible.
#include "tools/CreateTool.h"

#include <string>
#include <vector>

class Object;
struct Vec3;

class GatePlacingTool : public CreateTool
{
public:
    GatePlacingTool(int index, int commandId, int hostClassId, int hostNameId, int defaultsHelp);
    ~GatePlacingTool() override;

    // The visible-host check: a warning and false while every host class is hidden by the type
    // filter (8454) or no visible host exists (8453).
    static bool RequireVisibleHosts(const std::vector<int>& hostClassIds, const std::vector<int>& hostNameIds);

    bool Activate() override;
    void Deactivate() override;
    void Update() override;
    void DrawOverlay(int pass) override;
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    void Cancel() override;
    int GetPromptId() const override { return m_commandId; }
    void RestoreCursor() override;

    void RemovePreviewObjects();
    void UpdatePreview(int x, int y);
    void CreatePreview();
    void ApplyDefaultsAndPlace(int x, int y);
    void PlaceAtCursor(int x, int y);

    Object* Preview = nullptr;
    uint32_t LastAddFrame = 0;

protected:
    // The gate kind's own steps.
    virtual void SetUpPreview(const std::wstring& model, float angle, bool hinge) = 0;
    virtual void PlaceOnHost(Object* host, const Vec3& hit) = 0;
    virtual void PlaceNearest(const Vec3& hit, const std::vector<Object*>& hosts) = 0;

    std::vector<Object*> VisibleHosts() const;

    int m_commandId;
    int m_hostClassId;
    int m_hostNameId;
};

class AddFenceGateTool : public GatePlacingTool
{
public:
    static constexpr int kToolIndex = 23;
    static constexpr int kCommandId = 1511;

    AddFenceGateTool();
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;

protected:
    void SetUpPreview(const std::wstring& model, float angle, bool hinge) override;
    void PlaceOnHost(Object* host, const Vec3& hit) override;
    void PlaceNearest(const Vec3& hit, const std::vector<Object*>& hosts) override;
};

class AddPanelFenceGateTool : public GatePlacingTool
{
public:
    static constexpr int kToolIndex = 25;
    static constexpr int kCommandId = 1599;

    AddPanelFenceGateTool();
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;

protected:
    void SetUpPreview(const std::wstring& model, float angle, bool hinge) override;
    void PlaceOnHost(Object* host, const Vec3& hit) override;
    void PlaceNearest(const Vec3& hit, const std::vector<Object*>& hosts) override;
};
