#pragma once

// The fish school of one pond while the walkthrough runs: its fish and the food pellets that
// float on the pond. The first school of a run loads the fish clips and the pellet model, the
// last one gone lets them go.
#include "objects/ObjectHandle.h"

#include <memory>
#include <string>
#include <vector>

class Anim;
class FishFood;
class Model;
class Pond;
struct Fish;

class PondFish
{
public:
    enum Clip { kIdle, kSlowSwim, kFastSwim, kEat, kClipCount };
    static constexpr const wchar_t* kClipFolder = L"data\\wildlife\\fish\\anim\\";
    static constexpr const wchar_t* kFishFolder = L"data\\wildlife\\fish\\";
    static constexpr int kMaxFood = 31;

    explicit PondFish(Pond& pond);
    ~PondFish();
    PondFish(const PondFish&) = delete;
    PondFish& operator=(const PondFish&) = delete;

    // 2, 4 or 6 fish by the wildlife amount (Low, Medium, High), as many as the pond has room for.
    void Populate();
    void Update();
    // A pellet landed on the pond: it joins the food, pushing out the oldest when there are many.
    void AddFood(FishFood* pellet);
    void Draw();

    static Anim* SharedClip(int clip);
    static Model* SharedPellet();
    // The 8 fish models, below the fish folder.
    static const wchar_t* FishModelName(int index);

    Pond* pond;
    std::vector<std::unique_ptr<Fish>> fish;
    // By handle: a pellet may be gone while the school still names it.
    std::vector<ObjectHandle> food;
    float nextCollisionCheck = 0;
};
