#pragma once

// The undo stack. DoCommand drops the redo tail (oldest first), appends the command, runs it and
// lets the command before it absorb it (MergeWith), in which case the new one is destroyed and
// the earlier entry stands for both. Undo moves the current index down and undoes the command
// that was current; Redo moves it up and does that command again; both do nothing at the end of
// the stack. The stack owns its commands. App's undo operations forward here.
#include <memory>
#include <string>

class Cmd;

namespace CommandStack {

void DoCommand(std::unique_ptr<Cmd> command);
void UndoCommand();
void RedoCommand();
// Destroys every command, oldest first; nothing is left to undo or redo.
void ClearCommands();
// Position of the last command in effect, -1 when none.
int CommandIndex();
int CommandCount();
Cmd* GetCommand(int index);
// The Undo (or Redo) menu item: "&Undo name\tCtrl+Z"; enabled tells whether there is a command
// to undo (redo).
std::wstring UndoMenuText(bool redo, bool* enabled = nullptr);

} // namespace CommandStack
