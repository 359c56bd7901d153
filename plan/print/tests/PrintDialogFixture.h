#pragma once

// The page dialogs under test: the window system, the light theme and the program's strings; a
// fresh settings object; a printer of fixed page (Letter at 600 dpi with a quarter inch of
// margin all round: 4800 x 6300 printable of 5100 x 6600, offsets 150) or none; and the calls the
// dialogs make to the program counted (compass placements, the design marked modified, message
// texts).
#include "app/tests/LogFixture.h"
#include "core/Measure.h"
#include "core/PrinterMargins.h"
#include "core/StringTable.h"
#include "core/tests/UnitSystem.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"
#include "document/PathUtils.h"
#include "objects/tests/FakeDesignHost.h"
#include "plan/dimensions/CompassPlacement.h"
#include "platform/print/Printer.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "settings/Settings.h"
#include "settings/tests/FakeSettingsHost.h"
#include "ui/NotifyEdit.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PrintDialogFixture : public LogFixture
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartWindowSystem());
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        SetProgramFolder(source && *source ? FromNativePath(source)
                                           : FromNativePath(std::filesystem::absolute("../bin").string()));
        StringTable::LoadProgram("designer");
    }
    static void TearDownTestSuite() { StopWindowSystem(); }

    void SetUp() override
    {
        LogFixture::SetUp();
        InitUiMetrics(96);
        theme = std::make_unique<UiTheme>();
        SetUiTheme(theme.get());
        LoadUiTheme(0, false);
        m_printerHost.printer = print::Printer::OpenFixed({8.5f, 11, 0.25f, 600});
        m_printerHost.printerOrientation = 1;
        m_settingsGuard = std::make_unique<ScopedHost<SettingsHost>>(m_printerHost);
        m_designGuard = std::make_unique<ScopedHost<DesignHost>>(m_designHost);
        settings = std::make_unique<Settings>();
        // Making the settings places the north arrow once: counted from here on.
        compassPlacements = modified = 0;
        texts.clear();
    }
    // The colour a Color fills a picture's pixel with (its 0xAARRGGBB).
    static uint32_t Shown(Color colour)
    {
        DrawBitmap one(1, 1);
        DrawContext dc(one);
        dc.FillRect({0, 0, 1, 1}, colour);
        return one.Pixel(0, 0);
    }
    void TearDown() override
    {
        SetModalHook({});
        nested = {};
        settings.reset();
        m_designGuard.reset();
        m_settingsGuard.reset();
        SetUiTheme(nullptr);
        theme.reset();
        LogFixture::TearDown();
    }

    void NoPrinter() { m_printerHost.printer.reset(); }
    int PrinterOrientation() const { return m_printerHost.printerOrientation; }
    void SetPrinterOrientation(int orientation) { m_printerHost.printerOrientation = orientation; }

    // Runs the dialog; the script drives it and ends it.
    template <class D> int Run(D& dialog, const std::function<void(D&)>& script)
    {
        bool ran = false;
        SetModalHook([&](Dialog& d) {
            if (ran) { // a dialog the script opened: the nested script drives it
                if (nested)
                    nested(d);
                return;
            }
            ran = true;
            script(static_cast<D&>(d));
        });
        const int result = dialog.DoModal();
        EXPECT_TRUE(ran);
        return result;
    }
    static void Command(Wnd& window, int id, int code = 0)
    {
        window.SendMessage(WM_COMMAND, MakeWParam(unsigned(id), unsigned(code)), 0);
    }
    static void Type(Wnd& page, int id, const std::wstring& text)
    {
        Wnd* edit = page.GetDlgItem(id);
        ASSERT_NE(edit, nullptr) << id;
        edit->SetWindowText(text);
        page.SendMessage(WM_COMMAND, MakeWParam(unsigned(id), EN_KILLFOCUS), 0);
    }
    static std::wstring Text(Wnd& page, int id)
    {
        Wnd* item = page.GetDlgItem(id);
        return item ? item->GetWindowText() : std::wstring();
    }

    static inline int compassPlacements = 0;
    static inline int modified = 0;
    static inline std::vector<std::wstring> texts;
    // Drives a dialog the script opens (a custom size); none cancels it.
    std::function<void(Dialog&)> nested;
    std::unique_ptr<UiTheme> theme;
    std::unique_ptr<Settings> settings;

    // The fixed printer measured afresh at each call, as the program's default printer is.
    struct PrinterHost : FakeSettingsHost
    {
        bool GetPrinterDeviceCaps(PrinterDeviceCaps& caps) override
        {
            if (!printer)
                return false;
            auto context = printer->OpenLike();
            context->SetPortrait(printerOrientation == 1);
            const print::DeviceMetrics m = context->Metrics();
            caps = {m.horzRes,         m.vertRes,         m.logPixelsX,    m.logPixelsY,
                    m.physicalOffsetX, m.physicalOffsetY, m.physicalWidth, m.physicalHeight};
            return true;
        }
        std::vector<PrinterPaper> GetPaperList() override
        {
            if (!printer)
                return {};
            return {{L"Letter", 8.5f, 11}, {L"A4", 8.2677164f, 11.692913f}};
        }
        void UpdateCompassPlacement() override
        {
            ++compassPlacements;
            ::UpdateCompassPlacement();
        }
        void MarkDesignModified() override { ++modified; }
        std::unique_ptr<print::Printer> printer;
    };
    struct TextDesignHost : FakeDesignHost
    {
        int MessageBoxText(std::wstring_view text, uint32_t, WindowHandle) override
        {
            texts.emplace_back(text);
            return 1;
        }
    };
    PrinterHost m_printerHost;
    TextDesignHost m_designHost;

private:
    std::unique_ptr<ScopedHost<SettingsHost>> m_settingsGuard;
    std::unique_ptr<ScopedHost<DesignHost>> m_designGuard;
};
