#pragma once

// Seats and stairs set into a pool: the host pool search and the two mesh builders.
#include "hardscape/decks/BuildCoping.h"

#include <memory>
#include <vector>

class Mesh;
class MeshBoolean;
class Model;
class OutlineBsp;
class Part;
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
// A step's rise and its run, as their rows take them.
constexpr float kStepRiseRunMin = 4.0f;
constexpr float kStepRiseRunMax = 36.0f;
// The rise new stairs get, and stairs read without one.
constexpr float kStepRiseNew = 7.0f;
constexpr float kStepRunNew = 12.0f;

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

// The steps of the two builders.
// A seat's solid (top, bottom and the band between) into the solid mesh, its coping into the
// model, and its outline and nosing edge lines cut by the clip list.
void BuildSeatBody(PoolSeatMaterials& record, Shape& shape, Model& model, Mesh& solidMesh, float seatTop,
                   float seatBottom, std::vector<std::vector<Vec3>>& outlineLines, bool& outlineClosed,
                   std::vector<std::vector<Vec3>>& edgeLines, bool& edgeClosed,
                   const std::vector<const OutlineBsp*>& clipList);
// One coping over every curve of the seat (the first turned up, holes down) into the model's
// root part; each curve's line goes to outlineLines, the coping's inner lines to edgeLines.
void BuildSeatCoping(PoolSeatMaterials& record, Shape& shape, Model& model, float seatTop, float seatBottom,
                     const std::vector<const OutlineBsp*>& clipList, std::vector<std::vector<Vec3>>& outlineLines,
                     std::vector<std::vector<Vec3>>& edgeLines);
// One step: the outline grown by offset, from stepTop down to stepBottom, into the solid mesh
// and the step's part. Returns the tree that cuts the steps below it (from floor - 1 up to
// start + 1), or null when the grown outline holds nothing.
std::unique_ptr<OutlineBsp> BuildStairStep(PoolSeatMaterials& record, Part& part, Mesh& solidMesh, float offset,
                                           float stepTop, float stepBottom, float floor, float start,
                                           const std::vector<Vec3>& outline, const std::vector<uint8_t>& corners,
                                           std::vector<std::vector<Vec3>>& stepLines,
                                           std::vector<std::vector<Vec3>>& edgeLines,
                                           const std::vector<const OutlineBsp*>& clipList);
// The coping of one step into its part; nothing for an empty outline.
void BuildStepCoping(PoolSeatMaterials& record, Part& part, const std::vector<Vec3>& step,
                     const std::vector<uint8_t>& corners, float stepTop, float stepBottom,
                     const std::vector<const OutlineBsp*>& clipList, std::vector<std::vector<Vec3>>& stepLines,
                     std::vector<std::vector<Vec3>>& edgeLines);
