#pragma once

// The view material of an open row drawn along its outline (hedges, edgings): both parts of the
// class, from its folders, with its label, browser title and picture, the 3D part an object
// material with its offset and render rows, the plan part a plan-view material with its offset
// rows, and the plan picture made from them.
#include <string>

class ViewMaterial;

void InitOutlineMaterial(ViewMaterial& material, int classId, const wchar_t* folders, const std::wstring& label,
                         const std::wstring& browserTitle, const wchar_t* texture);
