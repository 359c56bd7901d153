#pragma once

// Seats and stairs set into a pool: the host pool search and the two mesh builders.
#include "hardscape/decks/BuildCoping.h"

#include <memory>
#include <vector>

class MeshBoolean;
class Model;
class Pool;
class Shape;
struct Vec3;

// The coping record of a seat or stairs build: the three materials (main, nosing, tile) and the
// options the builder stores into it.
struct PoolSeatMaterials
{
    CopingMaterials materials;
    float NosingSize = 1.0f;
    bool AddNosing = false;
    bool AddTile = false;
    float TileSize = 1.0f;
    bool SingleTile = true;
};

// Steps never exceed what the stairs row offers, whatever a design file holds.
constexpr int kPoolStairsMaxSteps = 12;

// The pool of the design's pool list that holds the points: one holding all of them before one
// holding only some; of those alike the higher top, tops within 0.1 the smaller perimeter.
Pool* FindHostPool(const std::vector<Vec3>& points);
// The same over a given pool list (in pool order).
Pool* FindHostPool(const std::vector<Vec3>& points, const std::vector<Pool*>& pools);

// Both return the reference elevation: the host's top, or one derived from the ground.
float BuildPoolSeat(PoolSeatMaterials& record, Shape& shape, Model& model, bool usePoolMaterial, float nosingSize,
                    bool addNosing, bool addTile, float tileSize, float depth, Pool*& hostPool,
                    std::vector<std::vector<Vec3>>& outlineLines, bool& outlineClosed,
                    std::vector<std::vector<Vec3>>& edgeLines, bool& edgeClosed, std::unique_ptr<MeshBoolean>& solid,
                    bool singleTile);
float BuildPoolStairs(PoolSeatMaterials& record, Shape& shape, Model& model, bool usePoolMaterial, float nosingSize,
                      bool addNosing, bool addTile, float tileSize, float rise, float run, int numSteps, float depth,
                      Pool*& hostPool, std::vector<std::vector<Vec3>>& stepLines, bool& stepLinesClosed,
                      std::vector<std::vector<Vec3>>& edgeLines, bool& edgeClosed,
                      std::unique_ptr<MeshBoolean>& solid, bool singleTile);
