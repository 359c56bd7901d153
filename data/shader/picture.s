// Picture meshes into the G-buffer: the mesh body, marked to be lit as the ground they stand on.
// A picture is a photograph of a thing (a person, a pet, a car) that mostly turns itself towards
// the viewer: lit by the face it turns, it went dark whenever the camera looked towards the sun,
// though the ground beside it lay in full light. Lit as the ground under it, it keeps the colours
// of its photograph in each hour's light, seen from every side.
#define kPicture 1
#include "utils.h"
#include "meshgeom.h"
