#pragma once

#include "app/App.h"
#include "core/tests/TempFolder.h"
#include "document/Scene.h"
#include "objects/Object.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <memory>

// A design to put objects into, with a settings object in a home of its own; each test case
// runs in a process of its own.
class SceneFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_home.UseAsHome();
        m_settings = std::make_unique<Settings>();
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

    TempFolder m_home;
    std::unique_ptr<Settings> m_settings;
    Scene* m_scene = nullptr;
};
