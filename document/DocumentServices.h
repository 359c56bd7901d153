#pragma once

// What the design document procedures need of the main window and the view that have no home
// yet. The view and the main window install these; without them (tests, command-line runs)
// points stay where they are and no recent-file list is kept.
#include "core/Vec3.h"

#include <memory>
#include <string>
#include <vector>

class Object;
class PropDlg;

struct DocumentServices
{
    // Moves the view so that the point lies inside the visible area with the margin and
    // returns the point as it is then to be used.
    Vec3 (*keepPointInView)(const Vec3& point, float margin) = nullptr;
    // Adds a path to the recent-file list.
    void (*addRecentFile)(const std::wstring& path) = nullptr;
    // The property panel on screen: its values gathered, refreshed, laid out and repainted.
    void (*refreshPropertyPanel)() = nullptr;
    // A selection of one class: the panel on screen takes it when it shows that class's
    // selection, else the first object's new panel replaces it.
    void (*showSelectionPanel)(const std::vector<Object*>& selection) = nullptr;
    // A panel made by its owner (a tool's panel over its class defaults) replaces the one shown.
    void (*showPropertyPanel)(std::unique_ptr<PropDlg> panel) = nullptr;
    // An empty panel, of several classes (multi) or of none.
    void (*clearPropertyPanel)(bool multi) = nullptr;
    // The design's view changed (notification 1): the panel on screen follows it.
    void (*panelViewChanged)() = nullptr;
    // One wheel notch (+1 or -1) offered to the property panel; true when the cursor is over it.
    bool (*panelWheel)(int notches) = nullptr;
    // The main window brings menus and bars up to date.
    void (*updateUi)() = nullptr;
    // A design, not an automatic backup, has replaced its file: what the program keeps across
    // designs is written with it.
    void (*designSaved)() = nullptr;
};

DocumentServices& GetDocumentServices();
