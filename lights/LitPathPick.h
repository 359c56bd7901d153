#pragma once

// The ray pick of a lit path (string and strip lights): the cord's line, recorded as item 0,
// then the inside of a closed path on the ground plane y = 0, recorded as item -1. The cord
// model is the caller's third test.
class Object;
class Shape;
struct PickQuery;

void PickLitPath(const Shape& shape, bool closed, PickQuery& query, Object* owner);
