#pragma once

// Mesa keeps the programs it compiles in a cache folder whose index file it sizes with ftruncate
// and maps for writing. On a full disk the first write into a page of that index without a block
// behind it ends the process with SIGBUS, however carefully everything else checks its writes.
// These two calls keep that from happening: the index gets its blocks while there is room, or the
// driver's cache stays off for the run (the driver compiles again, nothing else is lost).

namespace gpu {

// Before the first OpenGL context of the process, while the driver has not read its settings:
// an index already there gets all its blocks; where it cannot, or where there is no index yet and
// too little room for one, the driver's cache is turned off. Later calls do nothing.
void PrepareDriverShaderCache();

// After a context exists: an index the driver has just made gets its blocks, and what the first
// call decided is logged, once (the program's log is open by then).
void SettleDriverShaderCache();

} // namespace gpu
