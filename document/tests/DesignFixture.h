#pragma once

#include "app/App.h"
#include "core/FrameTiming.h"
#include "app/tests/LogFixture.h"
#include "core/GeomTests.h"
#include "core/PickQuery.h"
#include "document/ObjectList.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "objects/Object.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A box-shaped design object with settable priorities, dependency and flags, that records what
// the design asked of it.
class TestBox : public Object
{
public:
    explicit TestBox(Box3 box = kEmptyBox3, uint32_t update = kDefaultUpdatePriority,
                     uint32_t render = kDefaultRenderPriority)
        : box(box), update(update), render(render)
    {
    }

    Box3 GetBounds3D() const override { return box; }
    Box3 GetCullBounds() const override { return box; }
    uint32_t GetUpdatePriority() const override { return update; }
    uint32_t GetRenderPriority() const override { return render; }
    int GetChangeReach() const override { return dependency; }
    bool AffectsTerrain() const override { return shapesTerrain; }
    void Rebuild() override
    {
        ++rebuilds;
        rebuiltWith |= GetChangeMask();
    }
    void UpdateFrame() override { animated = ++*clock; }
    void UpdateFrameLate() override { postUpdated = ++*clock; }
    void RegisterMirrors() override { ++mirrorRounds; }
    void IntersectRay(PickQuery& q) override
    {
        ++offered;
        // The box's top face.
        Vec3 entry;
        if (RayIntersectBox(box, q.Start, q.Dir, q.Length, &entry))
            PickQuery::RecordHit(q, this, entry, {0, 1, 0}, Length(entry - q.Start), -1, 0);
    }

    Box3 box;
    uint32_t update, render;
    int dependency = 3;
    bool shapesTerrain = false;
    int rebuilds = 0;
    uint32_t rebuiltWith = 0;
    int offered = 0;
    int mirrorRounds = 0;
    int animated = 0, postUpdated = 0;
    inline static int s_clock = 0;
    int* clock = &s_clock;
};

// A new design over a lot of 3000 x 3000 inches (print scale 120 : 1, 25 x 25 inches of paper)
// as the open design; each test case runs in a process of its own.
class DesignFixture : public LogFixture
{
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        App::InitDefaultFolders();
        settings = std::make_unique<Settings>();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
    }
    void TearDown() override
    {
        // The test owns its boxes: take them out before the design lets go of its objects.
        for (auto& box : boxes)
            if (box->HasState(Object::StateInList))
                scene->RemoveObject(box.get());
        App::SetScene(nullptr);
        LogFixture::TearDown();
    }

    TestBox* AddBox(Box3 box, uint32_t update = Object::kDefaultUpdatePriority)
    {
        boxes.push_back(std::make_unique<TestBox>(box, update));
        scene->AddObject(boxes.back().get());
        return boxes.back().get();
    }
    // Opens a second design and reads the text into it, as opening a document does.
    std::vector<Object*> LoadIntoNewDesign(const std::wstring& text)
    {
        second = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(second);
        second->NewDesign();
        PersistStream in(text);
        return second->GetObjectList().Load(in);
    }
    // Runs frames until nothing is left to rebuild.
    void Settle()
    {
        for (int k = 0; k < 3; ++k) {
            ++FrameCount;
            scene->Update();
        }
    }

    std::unique_ptr<Settings> settings;
    Scene* scene = nullptr;
    // The design LoadIntoNewDesign read into.
    Scene* second = nullptr;
    std::vector<std::unique_ptr<TestBox>> boxes;
};
