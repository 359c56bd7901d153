#pragma once

#include <string_view>
#include <vector>

class ControlCreator;

// Every control class's creator in class-id order; entry 0 is null. Complete before the first
// call returns and read-only afterwards.
using CreatorRegistry = std::vector<ControlCreator*>;

CreatorRegistry& GetCreatorRegistry();

// The first creator (walking from entry 1) with that id, or with that name compared without
// regard to case; null when none. Creation itself goes through App::CreateControl.
ControlCreator* FindCreator(int classId);
ControlCreator* FindCreatorByName(std::wstring_view className);

// Start-up, before the first design: every class builds its default table, in id order.
void InitClassDefaultProps();

// Appends every class's creator in id order. The program's composition root defines it (it alone
// knows every class); the first GetCreatorRegistry call runs it.
void RegisterControlClasses(CreatorRegistry& registry);
