// Opaque meshes into the G-buffer; kLit and kAccent select the lit and accent variants.
#include "utils.h"
#include "meshgeom.h"
