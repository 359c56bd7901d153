#pragma once

struct PickQuery;
class Object;

// The pick filter of what stands on surfaces (models, plants, primitives): objects not being
// edited that offer a surface others stand on (decks, patios, pools, roads and the like).
bool SnapSurfaceFilter(const PickQuery& query, Object* object);
