#pragma once

// What the design document asks of the main window, the view and the tools around it.
#include "core/Host.h"
#include "core/Vec3.h"

#include <memory>
#include <string>
#include <vector>

class Object;
class PropDlg;
class Shape;

class DocumentHost
{
public:
    static constexpr const char* kLayer = "document";
    virtual ~DocumentHost() = default;

    // ---- The view ----
    // The point moved inside the visible area of the view with the margin (View::KeepPointInView);
    // the point as it is when there is no view.
    virtual Vec3 KeepPointInView(const Vec3& point, float margin) = 0;

    // ---- The main window ----
    // Puts the path at the top of the recent-file list that the File menu shows, kept in the
    // profile across runs.
    virtual void AddToRecentFileList(const std::wstring& path) = 0;
    // The program runs to edit a design for another program ("-editdesign"): the designs it
    // opens are that program's temporary files, which the recent-file list never offers.
    virtual bool EditingForAnotherProgram() = 0;
    // A design, not an automatic backup, has replaced its file: what the program keeps across
    // designs is written with it.
    virtual void DesignSaved() = 0;
    // "LogoBottomOnly" of the program options: the logo only ever stands at the bottom.
    virtual bool LogoBottomOnly() = 0;

    // ---- The property panel ----
    // The panel on screen: its values gathered, refreshed, laid out and repainted.
    virtual void RefreshPropertyPanel() = 0;
    // A selection of one class: the panel on screen takes it when it shows that class's
    // selection, else the first object's new panel replaces it.
    virtual void ShowSelectionPanel(const std::vector<Object*>& selection) = 0;
    // A panel made by its owner (a tool's panel over its class defaults) replaces the one shown.
    virtual void ShowPropertyPanel(std::unique_ptr<PropDlg> panel) = 0;
    // An empty panel, of several classes (multi) or of none.
    virtual void ClearPropertyPanel(bool multi) = 0;
    // The design's view changed (notification 1): the panel on screen follows it.
    virtual void PanelViewChanged() = 0;
    // One wheel notch (+1 or -1) offered to the panel; true when the cursor is over it.
    virtual bool PanelWheel(int notches) = 0;

    // ---- The tools ----
    // The tool ids the design switches to.
    enum : int { kNoTool = 0, kSelectTool = 5, kWalkthroughTool = 16, kEditViewTool = 80 };
    // ToolMgr::SetTool on the program's tool manager; menuFlag 1 asks for the point-editing
    // counterpart in edit-points mode.
    virtual void SetTool(int tool, int menuFlag) = 0;
    // The current tool's id; -1 without one.
    virtual int CurrentTool() = 0;
    // The current tool's help topic; 0 for none.
    virtual int ToolHelpTopic() = 0;
    // Whether the current tool shows the selection's property panel (true without a tool), edits
    // points, takes a loaded outline.
    virtual bool ToolShowsSelectionPanel() = 0;
    virtual bool IsPointEditTool() = 0;
    virtual bool ToolCanTakeShape() = 0;
    // The current drawing tool makes a new object of the class from the outline; false when the
    // current tool draws no outlines.
    virtual bool CreateFromShape(const Shape& shape, int classId) = 0;
    // The round trip of a design through Sodwick Designer (AppWin::EditDesign): true when it
    // handed back a new file, whose path designFile then holds.
    virtual bool EditDesign(const std::wstring& designPath, std::wstring& designFile) = 0;
};

inline DocumentHost& TheDocumentHost() { return HostOf<DocumentHost>(); }
