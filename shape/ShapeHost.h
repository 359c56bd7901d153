#pragma once

// What outlines and snapping ask of the program: the view they measure in, the objects they snap to.
// The open design, its commands and the heights under a point are the design host's
// (objects/DesignHost.h).
#include "core/Host.h"

#include <string>

class ChamferDlg;
class Control;
class SnapEngine;
class SnapSettings;
struct ShapeViewState;

class ShapeHost
{
public:
    static constexpr const char* kLayer = "shape";
    virtual ~ShapeHost() = default;

    // ---- The design's modes and the view ----
    // Brings the state up to the design's edit-points mode and handle flag and to the view
    // being drawn or, between frames, the one the tools work in.
    virtual void RefreshViewState(ShapeViewState& state) = 0;

    // ---- Snapping ----
    // The design's objects, in list order with the list locked, each offered to the engine
    // (SnapEngine::OfferObject).
    virtual void OfferDesignObjects(SnapEngine& engine) = 0;
    // The current tool's own offers (the first point of an outline being drawn, its guides).
    virtual void OfferToolCandidates(SnapEngine& engine) = 0;
    // The label font's index in the program's font list ("Segoe UI", else "Arial"); -1 while
    // the program has no font list.
    virtual int FindLabelFont() = 0;
    // Size of a label word in the label font at a height, in pixels.
    virtual void MeasureLabelText(const std::wstring& text, float height, float& width, float& textHeight) = 0;

    // ---- Solid booleans ----
    // A new object of the class from the object table, not yet in the design; null when it
    // cannot be made.
    virtual Control* CreateControl(int classId) = 0;

    // ---- The shape dialogs' windows ----
    // Each runs its dialog modally over the dialog's data and answers IDOK or IDCANCEL.
    virtual int RunSnapSettingsWindow(SnapSettings& dialog) = 0;
    virtual int RunChamferWindow(ChamferDlg& dialog) = 0;
};

inline ShapeHost& TheShapeHost() { return HostOf<ShapeHost>(); }
