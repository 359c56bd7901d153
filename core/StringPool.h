#pragma once

// The pool of shared texts: resource information, products and the library browser keep these
// small indices instead of texts. An equal text (exact comparison) keeps its index; an empty
// text is 0. Indices stay valid for the whole run; any thread may ask.
#include <cstdint>
#include <string>
#include <string_view>

uint32_t InternString(std::wstring_view text);
// The text of an index; empty for an index never given out.
std::wstring GetInternedString(uint32_t index);
