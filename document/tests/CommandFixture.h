#pragma once

// A design, a tool manager and a log for the undoable commands; each case starts with an empty
// command stack.
#include "app/App.h"
#include "app/tests/LogFixture.h"
#include "core/Mat4.h"
#include "core/StringTable.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/tests/FakeDesignHost.h"
#include "objects/Object.h"
#include "platform/window/DialogScript.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "tools/ToolMgr.h"

#include <gtest/gtest.h>

#include <vector>

class CommandFixture : public LogFixture
{
protected:
    // The design's boxes show as the program's do, so that the fixture's script sees them.
    using ShowingBoxes = BoxShowingDesignHost;

    void SetUp() override
    {
        LogFixture::SetUp();
        App::ClearCommands();
        m_scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(m_scene);
        m_scene->ResetDesign();
        m_tools = static_cast<ToolMgr*>(App::CreateControl(ClassIds::ToolMgr));
        ToolMgr::SetCurrent(m_tools);
    }
    void TearDown() override
    {
        App::ClearCommands();
        ToolMgr::SetCurrent(nullptr);
        App::SetScene(nullptr);
        LogFixture::TearDown();
    }

    Object* Make(int classId, int layer = 0)
    {
        auto* object = static_cast<Object*>(App::CreateControl(classId));
        object->Layer = layer;
        return object;
    }
    Object* Add(int classId, int layer = 0)
    {
        Object* object = Make(classId, layer);
        m_scene->AddObject(object);
        return object;
    }
    // An object with an outline of Line points in the plan (x, z), rebuilt.
    Object* AddOutline(int classId, const std::vector<std::pair<float, float>>& xz, bool closed)
    {
        Object* object = Add(classId);
        std::vector<Vec3> points;
        for (auto [x, z] : xz)
            points.push_back({x, 0, z});
        object->GetShape()->SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), 0), closed);
        object->Rebuild();
        return object;
    }
    // A gate standing in the fence at (x, z).
    Object* AddGate(Object* fence, float x, float z)
    {
        Object* gate = Add(ClassIds::FenceGate);
        Mat4 m = kIdentityMatrix;
        Mat4Translate(m, x, 0, z);
        gate->SetTransform(m);
        const ObjectHandle host = fence->Handle();
        gate->SetHost(&host);
        return gate;
    }
    static std::vector<Vec3> Points(const Object* object, int curve = 0)
    {
        std::vector<Vec3> out;
        const Shape* shape = object->GetShape();
        if (shape && curve < int(shape->curves.size()))
            for (const CurvePoint& p : shape->curves[curve]->points)
                out.push_back(p.position);
        return out;
    }
    // Whether a message box showed the string-table text.
    bool Shown(int stringId) const
    {
        // A text with a %s placeholder is shown filled in: match what stands around it.
        const std::wstring text = LoadStr(static_cast<uint32_t>(stringId));
        const size_t hole = text.find(L"%s");
        for (const DialogScript::MessageBoxAsked& box : m_script.MessageBoxes()) {
            if (box.text == text)
                return true;
            if (hole != std::wstring::npos && box.text.size() >= text.size() - 2 &&
                box.text.compare(0, hole, text, 0, hole) == 0 &&
                box.text.compare(box.text.size() - (text.size() - hole - 2), std::wstring::npos, text,
                                 hole + 2) == 0)
                return true;
        }
        return false;
    }
    static bool InDesign(const Object* object) { return object && object->HasState(Object::StateInList); }
    static bool Alive(const ObjectHandle& handle) { return Object::FromHandle(handle) != nullptr; }

    DialogScript m_script;
    ShowingBoxes m_boxes;
    ScopedHost<DesignHost> m_boxesGuard{m_boxes};
    Scene* m_scene = nullptr;
    ToolMgr* m_tools = nullptr;
};
