#pragma once

// The settings dialogs under test: a home and profile of their own, a fresh settings object, the
// light theme loaded, and the dialogs' calls to the program counted through hosts of the
// fixture's own (renders, notifications, message boxes, the design marked modified).
#include "document/UserProfile.h"
#include "app/tests/LogFixture.h"
#include "document/PathUtils.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/EditWnd.h"
#include "platform/window/MessageBox.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "settings/Settings.h"
#include "settings/tests/FakeSettingsHost.h"
#include "ui/NotifyEdit.h"
#include "ui/UiMetrics.h"
#include "ui/tests/FakeUiHost.h"
#include "ui/UiTheme.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SettingsDialogFixture : public LogFixture
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartWindowSystem());
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        SetProgramFolder(source && *source
                             ? FromNativePath(source)
                             : FromNativePath(std::filesystem::absolute("../bin").string()));
    }
    static void TearDownTestSuite() { StopWindowSystem(); }

    void SetUp() override
    {
        LogFixture::SetUp();
        InitUiMetrics(96);
        theme = std::make_unique<UiTheme>();
        SetUiTheme(theme.get());
        LoadUiTheme(0, false);
        renders = 0;
        modified = 0;
        notifications.clear();
        boxes.clear();
        answer = IDYES;
        m_settingsGuard = std::make_unique<ScopedHost<SettingsHost>>(m_settingsHost);
        m_designGuard = std::make_unique<ScopedHost<DesignHost>>(m_designHost);
        settings = std::make_unique<Settings>();
    }

    void TearDown() override
    {
        SetModalHook({});
        settings.reset();
        m_designGuard.reset();
        m_settingsGuard.reset();
        SetUiTheme(nullptr);
        theme.reset();
        LogFixture::TearDown();
    }

    // Runs the dialog; the script drives it and ends it.
    template <class D> int Run(D& dialog, const std::function<void(D&)>& script)
    {
        bool ran = false;
        SetModalHook([&](Dialog& d) {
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
    // Types into the edit and leaves it.
    static void Type(Wnd& page, int id, const std::wstring& text)
    {
        Wnd* edit = page.GetDlgItem(id);
        ASSERT_NE(edit, nullptr) << id;
        edit->SetWindowText(text);
        page.SendMessage(WM_COMMAND, MakeWParam(unsigned(id), EN_KILLFOCUS), 0);
    }
    // Types into the edit by keys, as a user does: the edit focused, its text cleared, the
    // characters typed; the edit keeps the focus. The edit, or null.
    static EditWnd* KeyIn(Wnd& page, int id, std::wstring_view text)
    {
        auto* edit = static_cast<EditWnd*>(page.GetDlgItem(id));
        if (!edit)
            return nullptr;
        edit->SetFocus();
        edit->SetSelAll();
        ScriptedInput input;
        input.Key(VK_BACK);
        input.Type(text);
        return edit;
    }
    static std::wstring Text(Wnd& page, int id)
    {
        Wnd* item = page.GetDlgItem(id);
        return item ? item->GetWindowText() : std::wstring();
    }

    struct Box
    {
        int id;
        std::wstring argument;
    };
    static inline int renders = 0;
    static inline int modified = 0;
    static inline int answer = IDYES;
    static inline std::vector<int> notifications;
    static inline std::vector<Box> boxes;
    // The program's profile, which the dialogs read and write through the widgets' host.
    struct ProfileProgram : FakeUiHost
    {
        int ProfileInt(const char* section, const char* key, int value) override
        {
            return AppProfile::GetInt(section, key, value);
        }
        void WriteProfileInt(const char* section, const char* key, int value) override
        {
            AppProfile::WriteInt(section, key, value);
        }
    };
    ProfileProgram profile;
    ScopedHost<UiHost> profileGuard{profile};
    std::unique_ptr<UiTheme> theme;
    std::unique_ptr<Settings> settings;

private:
    struct CountingSettingsHost : FakeSettingsHost
    {
        void RenderView() override { ++renders; }
        void NotifyDesign(int code) override { notifications.push_back(code); }
        void MarkDesignModified() override { ++modified; }
    };
    struct AnsweringDesignHost : FakeDesignHost
    {
        int MessageBoxRes(int id, std::wstring_view argument, uint32_t, WindowHandle) override
        {
            boxes.push_back({id, std::wstring(argument)});
            return answer;
        }
        void ErrorBoxRes(int id, std::wstring_view argument, WindowHandle) override { boxes.push_back({id, std::wstring(argument)}); }
    };
    CountingSettingsHost m_settingsHost;
    AnsweringDesignHost m_designHost;
    std::unique_ptr<ScopedHost<SettingsHost>> m_settingsGuard;
    std::unique_ptr<ScopedHost<DesignHost>> m_designGuard;
};
