#pragma once

// How the pool family's objects read and write the texts of their rows.
#include <string>

// A string of the table by its number.
std::wstring PoolStringText(int id);
// "%f", as the rows show a length.
std::wstring PoolFloatText(float v);
// A typed or stored number that is not finite leaves the value as it was: a NaN height or top
// would reach everything built on it.
void PoolTakeNumber(const std::wstring& text, float& field);
// Integers as the C library reads them ("2.7" is 2, no number 0), saturated to the int range.
int PoolInteger(const std::wstring& text);
