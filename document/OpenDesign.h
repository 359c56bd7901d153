#pragma once

// The open design: the one the program shows and edits. Null between designs and in a program
// that opens none. The layers below the design reach it through DesignHost::OpenDesign.
class Scene;

Scene* OpenDesign();
// The design becomes the open one; the frame draws its sky.
void SetOpenDesign(Scene* scene);
