#pragma once

// The one main window of Sodwick Retoucher: the menu and its keys, the view, the window title
// and the states of the commands, and the close path that ends the exchange of "-exec" by
// writing the result file.
#include "platform/window/Menu.h"
#include "platform/window/Wnd.h"

#include <cstdint>
#include <optional>
#include <string>

namespace retoucher {

class AppWin : public Wnd
{
public:
    AppWin();
    ~AppWin() override;

    static AppWin* Current();

    // The frame, its menu and the view; false when the view cannot be made.
    bool Create();
    // The stored placement ("AppWindow", exactly 44 bytes), else maximised.
    void RestorePlacement();
    void UpdateUi();
    void RecalcLayout();
    void ShowHelp(const std::wstring& file, int command, uint32_t data);
    void ShowContextHelp(int helpId);
    // Carries out a menu, key or button command; false when the frame knows no such command.
    bool RunCommand(int id);
    MenuHandle Menu() const { return m_menu; }

    // The window's rectangle from a stored placement: the normal rectangle kept inside the
    // virtual screen (its corner at least 200 pixels in, never left or above it) and at least
    // 200 pixels wide and high. Nothing when the record is not 44 bytes.
    static std::optional<Rect> PlacementRect(const std::vector<uint8_t>& record, const Rect& screen);

protected:
    void OnSize(int cx, int cy) override;
    bool OnCommand(int id, int code) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    bool PreTranslateMessage(WndMessage& message) override;

private:
    void OnClose();
    void StorePlacement();

    MenuHandle m_menu = nullptr;
    bool m_maximiseAtStart = true;
};

// The path as the result of the exchange: FF FE and the path's UTF-16LE units, nothing else.
// Written to a temporary beside the file and renamed over it; false (and nothing left behind)
// when it cannot be written.
bool WriteResultFile(const std::wstring& resultFile, const std::wstring& savedPath);

} // namespace retoucher
