#pragma once

#include <memory>
#include <vector>

struct Bird;
struct BirdPerch;
struct Vec3;
class Object;

// The walkthrough's birds and the perches the placed models offer them. Owned by the design;
// nothing of it is saved. Started and cleared with the walkthrough, stepped once per frame.
class BirdFlock
{
public:
    static constexpr float kRefreshSeconds = 10.0f;
    static constexpr float kPerchSpacingSq = 2304.0f; // 48 in
    static constexpr float kSpookDistanceSq = 1296.0f; // 36 in

    BirdFlock();
    ~BirdFlock();
    BirdFlock(const BirdFlock&) = delete;
    BirdFlock& operator=(const BirdFlock&) = delete;

    // 2, 8 or 16 birds by the wildlife amount (Low, Medium, High), all waiting to appear.
    void Start();
    void Update();
    // Deletes the birds; the perches stay (no occupant).
    void Clear();
    // A new or opened design: no birds, no perches, no candidates.
    void Reset();
    void RefreshPerches();
    void CollectPerches();
    // A placed model offers a landing place at a part's world position.
    void AddCandidate(const Object& host, const Vec3& position);
    // Queues every bird that is not waiting.
    void Draw();
    static int BirdCount(int wildlifeAmount);

    std::vector<std::unique_ptr<Bird>> birds;
    std::vector<std::unique_ptr<BirdPerch>> perches;
    std::vector<std::unique_ptr<BirdPerch>> candidates;
    float lastRefresh = 0;
};
