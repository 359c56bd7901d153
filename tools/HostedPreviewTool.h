#pragma once

// A creation tool whose object only exists on a host: a preview follows the cursor, hung on the
// host under it (or the nearest one), and a click adds it; while it has no host it is neither
// drawn nor added. Each tool says how its preview finds its host, what of the defaults it takes
// and how it is drawn; the rest of the life of the preview is here.
#include "tools/CreateTool.h"
#include "tools/ToolHost.h"

template <class Hosted>
class HostedPreviewTool : public CreateTool
{
public:
    // The cursors over a host and off one.
    static constexpr int kPlacedCursor = 19;
    static constexpr int kFreeCursor = 90;

    HostedPreviewTool(int toolIndex, int commandId) : CreateTool(toolIndex), m_commandId(commandId) {}

    void Deactivate() override
    {
        RemovePreview();
        CreateTool::Deactivate();
    }
    void Cancel() override
    {
        RemovePreview();
        CreateTool::Cancel();
    }
    void RestoreCursor() override { SetCursor(); }
    int GetPromptId() const override { return m_commandId; }
    void Update() override
    {
        CreateTool::Update();
        if (Placed())
            Preview->Rebuild();
    }
    void DrawOverlay(int pass) override
    {
        if (Placed())
            DrawPreview();
        CreateTool::DrawOverlay(pass);
    }
    bool OnMouseMove(int x, int y) override
    {
        if (Tool::OnMouseMove(x, y))
            return true;
        UpdatePreview(x, y);
        return true;
    }
    bool OnLButtonDown(int x, int y) override
    {
        if (Tool::OnLButtonDown(x, y) || !selectionSaved)
            return true;
        BeginCapture();
        UpdatePreview(x, y);
        if (!Placed())
            return true;
        Hosted* added = Preview;
        Preview = nullptr;
        added->EndEdit();
        AddObject(added, m_commandId);
        return true;
    }

    void SetCursor() { ShowCursor(Placed() ? kPlacedCursor : kFreeCursor); }
    void UpdatePreview(int x, int y)
    {
        if (!selectionSaved)
            return;
        if (!Preview) {
            Preview = static_cast<Hosted*>(TheToolHost().CreateObject(Hosted::kClassId));
            if (!Preview)
                return;
            Preview->BeginEdit();
        }
        TakeDefaults();
        PlacePreviewAtCursor(x, y);
        SetCursor();
    }
    virtual void PlacePreviewAtCursor(int x, int y) = 0;
    void RemovePreview()
    {
        EndCapture();
        if (selectionSaved)
            RestoreSelection();
        if (Preview) {
            // Its destructor takes it out of its host's list.
            Hosted* gone = Preview;
            Preview = nullptr;
            TheToolHost().DeleteObject(gone);
        }
    }

    Hosted* Preview = nullptr;

protected:
    bool Placed() const { return Preview && Preview->GetHost(); }
    // The preview takes the tool's defaults before each placement.
    virtual void TakeDefaults() = 0;
    virtual void DrawPreview() { Preview->Draw(); }

private:
    int m_commandId;
};
