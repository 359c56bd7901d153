#pragma once

// The program's profile is the document layer's (document/UserProfile.h).
#include "document/UserProfile.h"
