#pragma once

// The settings host of unit tests: neutral answers. A test that needs others derives from it and puts
// its own in for its scope with ScopedHost<SettingsHost>.
//
// No folders (the folder table is empty), the first font for every family, no north arrow to
// place, no printer, the design told through its own Notify, the current view rendered, no frame
// to repaint, nothing marked modified, and no sound preview.
#include "core/PrinterMargins.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "render/View.h"
#include "settings/SettingsHost.h"

class FakeSettingsHost : public SettingsHost
{
public:
    std::wstring DefaultFolder(int, std::string*) override { return {}; }
    int FindFontOrDefault(const std::wstring&) override { return 0; }
    void UpdateCompassPlacement() override {}
    void SetPrinterOrientation(int orientation) override { printerOrientation = orientation == 1 ? 1 : 2; }
    int GetPrinterOrientation() override { return printerOrientation; }
    bool GetPrinterDeviceCaps(PrinterDeviceCaps&) override { return false; }
    std::vector<PrinterPaper> GetPaperList() override { return {}; }
    void RunPrintSetup(Wnd*) override {}
    int printerOrientation = 2;
    void NotifyDesign(int code) override
    {
        if (Scene* scene = TheDesignHost().OpenDesign())
            scene->Notify(code);
    }
    void RenderView() override
    {
        if (View* view = View::Current())
            view->RenderFrame();
    }
    void RepaintMainFrame() override {}
    void MarkDesignModified() override {}
    bool PlayPreview(const std::wstring&, int) override { return false; }
    void StopPreview() override {}
    void SetPreviewVolume(int) override {}
    void ReloadSound(const std::wstring&) override {}
    void RestartAmbientSound() override {}
};
