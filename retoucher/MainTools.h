#pragma once

// The main tool bar across the top of the editor's window: one toolbar of file, edit, brush,
// picture and filter commands that fills the window and hands its commands on to the frame.
#include "platform/window/Wnd.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class DrawBitmap;
class Toolbar;
struct ToolbarEntry;

namespace retoucher {

class MainTools : public Wnd
{
public:
    // command 0 is a separator.
    struct Button
    {
        uint32_t command;
        int image;
        int helpTopic;
    };

    static std::span<const Button> Buttons();
    // The first line of the command's string: its name on the button's tooltip.
    static std::wstring ButtonText(const Button& button);
    // The buttons as toolbar entries.
    static std::vector<ToolbarEntry> Entries();

    // A child of the frame with its toolbar; failure is fatal ("Error creating maintools").
    // The pictures must outlive the bar.
    MainTools(Wnd* frame, const DrawBitmap& buttons, const DrawBitmap& icons, const DrawBitmap& dimmedIcons,
              bool labels);
    ~MainTools() override;

    int GetThickness() const;
    void ClearStates();
    void SetButtonState(int command, int state);
    Toolbar* Bar() const { return m_toolbar.get(); }

protected:
    void OnSize(int cx, int cy) override;
    bool OnCommand(int id, int code) override;

private:
    Wnd* m_frame;
    std::unique_ptr<Toolbar> m_toolbar;
};

} // namespace retoucher
