#pragma once

// The document shell. The design itself is the Scene and its files are read and written by the
// design document code; the shell only routes the file commands of the menu (New, Open, Save,
// Save As) to the main window, which handles them, and keeps the modified flag the window
// system's document carries.
//
// There are no embedded objects on Linux (an embedded item keeps its stored data and shows a
// placeholder), so the command that edits their links to external files is routed nowhere and
// stays disabled.
#include <cstdint>

// What the main window provides for the file commands.
class DocCommandHandler
{
public:
    virtual ~DocCommandHandler() = default;
    virtual void OnNew() = 0;
    virtual void OnOpen() = 0;
    virtual void OnSave57603() = 0; // Save
    virtual void OnSave57604() = 0; // Save As
};

class Doc
{
public:
    static constexpr uint32_t kCmdNew = 57600;
    static constexpr uint32_t kCmdOpen = 57601;
    static constexpr uint32_t kCmdSave = 57603;
    static constexpr uint32_t kCmdSaveAs = 57604;
    static constexpr uint32_t kCmdEditLinks = 57857;

    explicit Doc(DocCommandHandler* handler = nullptr) : m_handler(handler) {}

    // The main window registers itself once it exists.
    void SetHandler(DocCommandHandler* handler) { m_handler = handler; }

    // Runs the handler of a routed command; false when the command is not routed here (or no
    // main window exists yet), so that the caller can offer it to others.
    bool OnCmdMsg(uint32_t command);
    // The menu state of a command: enabled when routed here and a handler exists.
    bool IsCommandEnabled(uint32_t command) const;

    // Run at the end of every design clear: a new document starts unmodified, so the window
    // system never asks to save on its own.
    bool OnNewDocument();
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified) { m_modified = modified; }

private:
    DocCommandHandler* m_handler;
    bool m_modified = false;
};
