#pragma once

// The tool palette under the main tab strip: ten toolbar pages, one shown at a time, and a map
// from command to the page that holds its button. Commands of the pages go on to the frame.
#include "platform/window/Wnd.h"

#include <array>
#include <map>
#include <vector>

class Toolbar;
struct ToolbarEntry;
class AppWin;

class MainTools : public Wnd
{
public:
    static constexpr int kPages = 10;

    // Failure to make the window is fatal ("Error creating maintools"). Page 0 is current.
    explicit MainTools(AppWin* frame);
    ~MainTools() override;

    void BuildPages();
    void DestroyPages();
    void RegisterPage(int page, const std::vector<ToolbarEntry>& items);
    // The state of the command's button on the page the map names (page 0 when none).
    void SetButtonState(int command, int state);
    // Hides the current page and shows the page; nothing when it is already current.
    void ShowPage(int page);

    Toolbar* Page(int index) const;
    int CurrentPage() const { return m_current; }
    // The page the map gives for the command, -1 for none.
    int PageOf(int command) const;
    bool Labels() const { return m_labels; }

protected:
    bool OnCommand(int id, int code) override;
    void OnSize(int cx, int cy) override;

private:
    AppWin* m_frame;
    std::array<Toolbar*, kPages> m_pages{};
    int m_current = -1;
    std::map<int, int> m_commandPages;
    bool m_labels = true;
};
