#pragma once

class Object;

// Ground shapers apply in the order they were made: a new one goes after all in the open design.
void TakeLastTerrainPriority(Object* object);
