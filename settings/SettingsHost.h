#pragma once

// What the settings and their dialogs ask of the program above them. The open design and the
// message boxes are the design host's (DesignHost::OpenDesign, MessageBoxRes, ErrorBoxRes).
#include "core/Host.h"

#include <string>
#include <vector>

struct PrinterDeviceCaps;
struct PrinterPaper;
class Wnd;

class SettingsHost
{
public:
    static constexpr const char* kLayer = "settings";
    virtual ~SettingsHost() = default;

    // ---- What the settings read and tell ----
    // The default folder of a folder kind (0..26); profileKey, when given, receives its
    // "LastDir_" profile key.
    virtual std::wstring DefaultFolder(int kind, std::string* profileKey) = 0;
    // The index of the family in the program's font list; Arial's when it is missing, else 0.
    virtual int FindFontOrDefault(const std::wstring& family) = 0;
    // Places the north arrow beside the lot of the published settings.
    virtual void UpdateCompassPlacement() = 0;
    // The default printer's orientation: 1 portrait, anything else landscape.
    virtual void SetPrinterOrientation(int orientation) = 0;
    // ---- The default printer, for the page set-up and printing ----
    // Its orientation: 1 portrait, 2 landscape.
    virtual int GetPrinterOrientation() = 0;
    // Its page measured afresh in device pixels; false without a printer.
    virtual bool GetPrinterDeviceCaps(PrinterDeviceCaps& caps) = 0;
    // Its papers (portrait, inches); none without a printer.
    virtual std::vector<PrinterPaper> GetPaperList() = 0;
    // The platform's print set-up dialog over the owner; nothing without a printer.
    virtual void RunPrintSetup(Wnd* owner) = 0;

    // ---- What the settings dialogs change around them ----
    // The open design hears a change of its settings (Scene::Notify's code).
    virtual void NotifyDesign(int code) = 0;
    // Renders the view behind the dialog once.
    virtual void RenderView() = 0;
    // Repaints the main frame, its rulers with it, at once.
    virtual void RepaintMainFrame() = 0;
    // Marks the open design modified as a command does, without an undo entry.
    virtual void MarkDesignModified() = 0;
    // The ambient sound preview: starts the sound at the volume (0..100), false when it cannot;
    // stops it; sets its volume.
    virtual bool PlayPreview(const std::wstring& path, int volume) = 0;
    virtual void StopPreview() = 0;
    virtual void SetPreviewVolume(int volume) = 0;
    // A sound file replaced on disk is loaded again where it is held.
    virtual void ReloadSound(const std::wstring& path) = 0;
    // The design's ambient sound starts again (a running walkthrough takes a new choice).
    virtual void RestartAmbientSound() = 0;
};

inline SettingsHost& TheSettingsHost() { return HostOf<SettingsHost>(); }
