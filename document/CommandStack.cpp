// The design's undo stack.
#include "document/CommandStack.h"
#include "core/Caption.h"
#include "core/StringTable.h"
#include "document/Cmd.h"

#include <vector>

namespace {
struct StackState
{
    std::vector<std::unique_ptr<Cmd>> commands;
    int current = -1;
};

StackState& Stack()
{
    static StackState stack;
    return stack;
}

constexpr uint32_t kUndoWord = 57643, kRedoWord = 57644;
constexpr uint32_t kUndoKey = 10250, kRedoKey = 10251;
} // namespace

void CommandStack::DoCommand(std::unique_ptr<Cmd> command)
{
    if (!command)
        return;
    StackState& s = Stack();
    // The undone commands go in the order in which they were first done.
    while (s.current + 1 < static_cast<int>(s.commands.size()))
        s.commands.erase(s.commands.begin() + (s.current + 1));
    s.commands.push_back(std::move(command));
    s.current = static_cast<int>(s.commands.size()) - 1;
    Cmd* added = s.commands.back().get();
    added->Do();
    if (s.current >= 1 && s.commands[s.current - 1]->MergeWith(added)) {
        --s.current;
        s.commands.pop_back();
    }
}

void CommandStack::UndoCommand()
{
    StackState& s = Stack();
    if (s.current < 0)
        return;
    --s.current;
    s.commands[s.current + 1]->Undo();
}

void CommandStack::RedoCommand()
{
    StackState& s = Stack();
    if (s.current + 1 >= static_cast<int>(s.commands.size()))
        return;
    ++s.current;
    s.commands[s.current]->Do();
}

void CommandStack::ClearCommands()
{
    StackState& s = Stack();
    // Taken off the stack first: a destructor must not find itself still listed.
    std::vector<std::unique_ptr<Cmd>> doomed;
    doomed.swap(s.commands);
    s.current = -1;
    for (std::unique_ptr<Cmd>& command : doomed)
        command.reset();
}

int CommandStack::CommandIndex() { return Stack().current; }
int CommandStack::CommandCount() { return static_cast<int>(Stack().commands.size()); }

Cmd* CommandStack::GetCommand(int index)
{
    StackState& s = Stack();
    if (index < 0 || index >= static_cast<int>(s.commands.size()))
        return nullptr;
    return s.commands[index].get();
}

std::wstring CommandStack::UndoMenuText(bool redo, bool* enabled)
{
    const Cmd* command = GetCommand(redo ? CommandIndex() + 1 : CommandIndex());
    if (enabled)
        *enabled = command != nullptr;
    std::wstring text = L"&" + GetCommandText(0, redo ? kRedoWord : kUndoWord) + L" ";
    if (command)
        text += command->Name();
    return text + L"\t" + LoadStr(redo ? kRedoKey : kUndoKey);
}
