#pragma once

// The picture editor's byte and text-line streams are the program's: one stream abstraction
// over files and memory blocks, with UTF-16 or 8-bit lines chosen by a byte-order mark.
#include "document/DataStream.h"

class FileStream;
class MemStream;

namespace retoucher {

using ::DataStream;
using ::FileStream;
using ::MemStream;
using ::TextEncoding;

} // namespace retoucher
