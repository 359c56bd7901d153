// App's undo stack, kept by document/CommandStack.
#include "app/App.h"
#include "document/Cmd.h"
#include "document/CommandStack.h"

// Taking the unique_ptr by value makes the caller give up the command; it is moved on, since a
// unique_ptr cannot be copied.
void App::DoCommand(std::unique_ptr<Cmd> command) { CommandStack::DoCommand(std::move(command)); }
void App::UndoCommand() { CommandStack::UndoCommand(); }
void App::RedoCommand() { CommandStack::RedoCommand(); }
void App::ClearCommands() { CommandStack::ClearCommands(); }
int App::CommandIndex() { return CommandStack::CommandIndex(); }
int App::CommandCount() { return CommandStack::CommandCount(); }
// The index goes on without a range check here, and the plain pointer hands over no ownership.
Cmd* App::GetCommand(int index) { return CommandStack::GetCommand(index); }
std::wstring App::UndoMenuText(bool redo, bool* enabled) { return CommandStack::UndoMenuText(redo, enabled); }
