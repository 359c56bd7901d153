#pragma once

// The preview object of a click-placing tool, let go: out of the design (a save would hold it)
// and deleted by the tool host.
class Object;

void DiscardToolPreview(Object* object);
