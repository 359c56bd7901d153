#pragma once

#include "app/App.h"
#include "document/Scene.h"
#include "objects/Object.h"

#include <gtest/gtest.h>

// A design to put objects into; each test case runs in a process of its own.
class SceneFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(m_scene);
    }
    void TearDown() override { App::SetScene(nullptr); }

    Object* AddObject(int classId = ClassIds::Plant, int layer = 0)
    {
        auto* object = static_cast<Object*>(App::CreateControl(classId));
        object->Layer = layer;
        m_scene->AddObject(object);
        return object;
    }

    Scene* m_scene = nullptr;
};
