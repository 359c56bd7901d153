// The pool of shared texts lives in core, where every layer reaches it.
#include "app/App.h"
#include "core/StringPool.h"

uint32_t App::InternString(std::wstring_view text) { return ::InternString(text); }
std::wstring App::GetInternedString(uint32_t index) { return ::GetInternedString(index); }
