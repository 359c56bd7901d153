// The names under which the program presents its designs, kept by document/ProductIdentity.
#include "app/App.h"
#include "document/ProductIdentity.h"

const std::wstring& App::ProgramName() { return ::ProgramName(); }

const std::wstring& App::DesignExtension() { return ::DesignExtension(); }
