#pragma once

// What every model-based light fixture carries: the settings the user edits (brightness, filter
// colour, colour temperature, range, beam, shadows, schedule, effect, profile), the emitters
// found in the fixture's model, the glow of its glass parts, its marker parts, and the queueing
// of its emitters into the light shaders every frame.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "render/LightEmitter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Model;
class Object;
class Part;
class PersistStream;
class PropList;
struct ModelMesh;

using PropUndoData = std::vector<std::vector<uint8_t>>;

// The colour of a light now: filter colour (red in the low byte), brightness, temperature in
// kelvin, effect 0-4 with its speed (percent) and offset (seconds); frozen stands still at time
// 0. intensity is linear and already divided by 4 pi, displayColor gamma-encoded in 0..1.
void LightColorAt(uint32_t color, float brightness, float temperature, int effect, float effectSpeed,
                  float effectOffset, bool frozen, Vec3& intensity, Vec3& displayColor);
// The same at an explicit animation time (seconds).
void LightColorAtTime(uint32_t color, float brightness, float temperature, int effect, float effectSpeed,
                      float effectOffset, float t, Vec3& intensity, Vec3& displayColor);
// The seven colours the Cycle effect walks through, linear.
const Vec3* LightCycleColors();
// The beam angles a light accepts, in degrees: a cone of 0 or of 180 and more has no
// perspective (1 / tan(beam / 2) is infinite or negative).
float ClampBeamAngle(float degrees, float fallback);

class LightComponent
{
public:
    static constexpr int kFirstRow = 100, kLastRow = 115;
    static constexpr const wchar_t* kDefaultProfile = L"data\\light\\profile\\Light Profile14.dds";
    static constexpr const wchar_t* kProfileFolder = L"data\\light\\profile\\";
    static constexpr int kMaxShadowedLights = 1000;

    struct GlassMeshState
    {
        ModelMesh* mesh = nullptr;
        float color[4] = {1, 1, 1, 1};
        int32_t kind = -1;
        uint32_t type = 0;
        float value = 0;
    };
    struct MarkerPart
    {
        Part* part;
        Mat4 matrix;
    };

    LightComponent() = default;
    ~LightComponent();
    LightComponent(const LightComponent&) = delete;
    LightComponent& operator=(const LightComponent&) = delete;

    void ResetFromDefaults(Object* owner, const PropList* defaults);
    static void AddDefaultRows(PropList& list, const std::wstring& className);
    void ListProperties(PropList& list, const std::wstring& className, int classId) const;
    bool SetProperty(int id, const std::wstring& text, const PropUndoData* values);
    bool GetProperty(int id, std::wstring& text, PropUndoData* values) const;
    void Save(PersistStream& stream) const;
    // format 15 the current layout, 14 the old one.
    void Load(PersistStream& stream, int format);
    void ApplyModelAttributes(const std::wstring& modelPath);
    void PlaceModel(Model* model, const Vec3& size, const Vec3& angles);
    void AddEmittersForPart(const std::wstring& name, const Vec3& position, const Vec3& direction,
                            const Mat4& rootMatrix);
    void UpdateEmitters();
    void Draw(Model* model, bool isOn, bool showMarkers);
    float EffectiveRange() const;
    // Intensity (with the render's light scale) and the glass glow colour now.
    void CurrentColor(float t, float lightScale, Vec3& intensity, Vec3& glow) const;
    bool IsEditingOwner() const;

    Object* Owner = nullptr;
    std::wstring ModelPath;
    std::vector<MarkerPart> MarkerParts;
    uint32_t Color = 0xFFFFFFFFu;
    float Brightness = 300;
    float Temperature = 6500;
    float Range = 36;
    float Falloff = 100;
    float BeamAngle = 90;
    bool CastShadows = false;
    bool FixtureShadows = false;
    bool SetRange = false;
    int32_t OnTime = 2;
    int32_t Effect = 0;
    float EffectSpeed = 100;
    float EffectOffset = 0;
    std::vector<std::unique_ptr<LightEmitter>> Emitters;
    bool OwnsEmitters = true;
    std::vector<GlassMeshState> GlassMeshes;
    bool UseIes = false;
    std::wstring IesPath;
    ResourceRef Profile;
    Box3 Bounds = kEmptyBox3;
    Vec3 Scale{1, 1, 1};
    Vec3 Rotation{0, 0, 0};
    Vec3 LastGlow{-1, -1, -1};

    // Whether the emitters stand for the current model: a reset takes them away until the next
    // placement, so a light between the two is not one without emitter parts.
    bool Placed = false;

    // What the last Draw handed to the light shaders, for the status and the benchmarks.
    int QueuedEmitters = 0;
    int ShadowedEmitters = 0;

    // The shadowed lights of the current frame, counted over every light.
    static int& ShadowedThisFrame();
};
