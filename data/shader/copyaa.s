// Full-screen copy blended over the target by its alpha (the water pass keeps its edges soft);
// the program is the plain copy's, the blend state differs.
#include "copysample.s"
