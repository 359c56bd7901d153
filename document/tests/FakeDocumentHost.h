#pragma once

// The document host of unit tests: neutral answers. A test that needs others derives from it and puts
// its own in for its scope with ScopedHost<DocumentHost>.
//
// No view (points stay where they are), no recent-file list, no main window, no property panel,
// the logo placed freely. The tools are the tool manager a test made current (ToolMgr::SetCurrent),
// as the program's are its own; without one there is no tool.
#include "document/DocumentHost.h"
#include "tools/ToolMgr.h"

class FakeDocumentHost : public DocumentHost
{
public:
    Vec3 KeepPointInView(const Vec3& point, float) override { return point; }
    void AddToRecentFileList(const std::wstring&) override {}
    bool EditingForAnotherProgram() override { return false; }
    void DesignSaved() override {}
    bool LogoBottomOnly() override { return false; }

    void RefreshPropertyPanel() override {}
    void ShowSelectionPanel(const std::vector<Object*>&) override {}
    void ShowPropertyPanel(std::unique_ptr<PropDlg>) override {}
    void ClearPropertyPanel(bool) override {}
    void PanelViewChanged() override {}
    bool PanelWheel(int) override { return false; }

    void SetTool(int tool, int menuFlag) override { ToolMgr::Switch(tool, menuFlag); }
    int CurrentTool() override { return ToolMgr::Current() ? ToolMgr::Current()->GetCurrentTool() : -1; }
    int ToolHelpTopic() override { return ToolMgr::Current() ? ToolMgr::Current()->GetHelpTopic() : 0; }
    bool ToolShowsSelectionPanel() override { return !ToolMgr::Current() || ToolMgr::Current()->ShowsSelectionPanel(); }
    bool IsPointEditTool() override { return ToolMgr::Current() && ToolMgr::Current()->IsPointEditTool(); }
    bool ToolCanTakeShape() override { return ToolMgr::Current() && ToolMgr::Current()->CanTakeShape(); }
    bool CreateFromShape(const Shape& shape, int classId) override
    {
        return ToolMgr::Current() && ToolMgr::Current()->CreateFromShape(shape, classId);
    }
    bool EditDesign(const std::wstring&, std::wstring& designFile) override
    {
        designFile.clear();
        return false;
    }
};
