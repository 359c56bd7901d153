#pragma once

class Shader;

// Fills the device's shader table: exactly 166 slots, each holding the class of its row, built
// and loaded in the table's creation order, the parents adopting their children.
void CreateAllShaders();

// Builds the shader of one slot as the table builder does (class, includes, defines, programs,
// constant buffer, states, purpose mask), without its children; the caller owns it.
Shader* CreateTableShader(int slot);
