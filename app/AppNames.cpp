// The names under which the program presents its designs, kept by document/ProgramIdentity.
#include "app/App.h"
#include "document/ProgramIdentity.h"

void App::InitProgramIdentity() { ::InitProgramIdentity(); }
const std::wstring& App::ProgramName() { return ::ProgramName(); }

const std::wstring& App::DesignExtension() { return ::DesignExtension(); }
