#pragma once

// Work that may never end or may take all the memory (reading files from outside with libraries
// that do not defend themselves) runs in a child process of its own, with a time and a memory
// limit; the program goes on whatever the child does.
#include <cstddef>
#include <functional>

enum class ChildResult
{
    Done,      // the work answered true
    Failed,    // the work answered false
    TimedOut,  // still running at the deadline: ended
    Crashed,   // ended by a signal, or out of memory
    Unavailable // no child could be started
};

// The work runs in a forked child that may take memoryBytes of address space beyond what it
// starts with; it is ended after timeoutMs. The work must not touch windows or message boxes.
ChildResult RunInChildProcess(const std::function<bool()>& work, int timeoutMs, size_t memoryBytes);
