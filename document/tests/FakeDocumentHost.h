#pragma once

// The document host of unit tests: neutral answers. A test that needs others derives from it and puts
// its own in for its scope with ScopedHost<DocumentHost>.
#include "document/DocumentHost.h"

class FakeDocumentHost : public DocumentHost
{
public:
};
