#pragma once

#include <string>
#include <string_view>

class Scene;

// Base of undoable commands. The design's command stack (document/CommandStack.h) runs a new
// command at once and owns it from then on. A command acts on the design it is handed by whoever
// makes it, and remembers whether that design had unsaved changes then, so that undoing it can
// clear the modified flag again. Objects a command holds outside the design stay alive until
// the command is destroyed; its destructor deletes exactly those.
class Cmd
{
public:
    // scene: the design the command acts on; null when none is open.
    // stringId: string-table text whose menu part names the command in Undo and Redo.
    // mergeKind: 0 never merges; commands of one non-zero kind may merge with each other.
    Cmd(Scene* scene, int stringId, int mergeKind);
    virtual ~Cmd() = default;
    Cmd(const Cmd&) = delete;
    Cmd& operator=(const Cmd&) = delete;

    // Do is also Redo.
    virtual void Do() = 0;
    virtual void Undo() = 0;
    // True when this command has absorbed the next one, which is then destroyed.
    virtual bool MergeWith(Cmd* /*next*/) { return false; }
    virtual bool ModifiesDesign() const { return true; }

    const std::wstring& Name() const { return m_name; }
    int MergeKind() const { return m_mergeKind; }
    bool ModifiedAtCreation() const { return m_modifiedAtCreation; }

    // The menu part of a command text cut before the first " (": "Hide deck boards (for
    // viewing frame)" names the command "Hide deck boards".
    static std::wstring DisplayName(std::wstring_view menuText);

protected:
    // Starts every Do: a design-changing command marks the design modified and stamps the
    // change; every command flags a selection change and drops the debug drawings.
    void BeginDo();
    // Ends every Undo: back to the state the command was made in, the design is unmodified
    // again when it was then.
    void EndUndo();
    // The design the command was made for; null when none was open.
    Scene* CmdScene() const { return m_scene; }

private:
    std::wstring m_name;
    int m_mergeKind;
    bool m_modifiedAtCreation = false;
    Scene* m_scene = nullptr;
};
