#pragma once

// Base of undoable commands. A command remembers whether the design had unsaved changes when
// it was made, so that undoing it can clear the modified flag again.
class Cmd
{
public:
    // nameId: string-table id of the command's display name.
    Cmd(int nameId, int argument);
    virtual ~Cmd() = default;
    Cmd(const Cmd&) = delete;
    Cmd& operator=(const Cmd&) = delete;

    // Do is also Redo.
    virtual void Do() = 0;
    virtual void Undo() = 0;
    virtual bool MergeWith(Cmd* /*next*/) { return false; }
    virtual bool ModifiesDesign() const { return true; }

    int NameId() const { return m_nameId; }
    int Argument() const { return m_argument; }

protected:
    // Starts every Do: a design-changing command marks the design modified.
    void BeginDo();
    // Ends every Undo: the design is unmodified again when it was when the command was made.
    void EndUndo();

private:
    int m_nameId;
    int m_argument;
    bool m_designWasModified = false;
};
