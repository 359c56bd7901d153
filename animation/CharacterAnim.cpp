/*
 * Measures a clip by posing the model with it: a temporary controller drives the skeleton, then
 * the root bone's displacement and the model's boxes are read back. Matrices marked stale are
 * refreshed before each reading. The root's local matrix is set to identity for the measurement
 * and put back at the end.
 */
#include "animation/CharacterAnim.h"

#include "animation/AnimCtrl.h"
#include "animation/AnimInst.h"
#include "catalog/Anim.h"
#include "core/Mat4.h"
#include "document/PathUtils.h"
#include "objects/DesignHost.h"
#include "render/Model.h"
#include "render/Part.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const wchar_t* CharacterAnimRootBones[] = {L"bird_root", L"flamingo_main_ctrl", L"Arm_Cat",
                                                     L"CC_Base_Hip", L"root_bone", L"CS_Hips",
                                                     L"mixamorig:Hips", L"duck_pelvis_bone"};

void CharacterAnimRefresh(Model& model)
{
    if (model.flags & Model::MatricesStale)
        model.UpdateMatrices();
}

Vec3 CharacterAnimWorldTranslation(const Part* part) { return {part->world.m[12], part->world.m[13], part->world.m[14]}; }

} // namespace

bool CharacterAnim::IsRootBoneName(const std::wstring& name)
{
    for (const wchar_t* root : CharacterAnimRootBones)
        if (CompareNoCase(name, root) == 0)
            return true;
    return false;
}

Anim* CharacterAnim::GetClip() const { return static_cast<Anim*>(clip.Get()); }

// Never returns null: without a model or root part the record comes back with no clip and moves
// false.
std::unique_ptr<CharacterAnim> CharacterAnim::Create(Model* model, const std::wstring& clipPath)
{
    auto record = std::make_unique<CharacterAnim>();
    if (!model || !model->Root())
        return record;
    Part* root = model->Root();
    // Measuring under an identity root keeps its placement and scale out of the result: a root
    // scaled by 2 would turn 4 inches of travel into 8 and pass kMinTravel.
    const Mat4 remembered = root->local;
    if (!Mat4NearlyEqual(remembered, kIdentityMatrix, 1e-5f)) {
        root->local = kIdentityMatrix;
        model->flags |= Model::MatricesStale | Model::BoundsStale;
    }
    record->clip.Reset(static_cast<Resource*>(TheDesignHost().LoadAnim(clipPath)));
    Anim* anim = record->GetClip();
    const size_t tracks = anim ? anim->tracks.size() : 0;
    for (size_t i = 0; i < tracks; ++i) {
        CharacterAnimRefresh(*model);
        const std::wstring& name = anim->tracks[i].partName;
        Part* part = root->FindByName(name);
        if (!part)
            continue;
        record->chain.push_back(name);
        if (!IsRootBoneName(name))
            continue;
        {
            AnimCtrl ctrl(model);
            ctrl.Play(anim, false, 0, 0);
            AnimInst* inst = ctrl.Current();
            CharacterAnimRefresh(*model);
            const Vec3 start = CharacterAnimWorldTranslation(part);
            if (inst) {
                for (size_t k = 0; k < inst->states.size(); ++k) {
                    // Tracks may end at different times, so each is sampled at its own last key;
                    // states and tracks share the index k.
                    const auto& keys = anim->tracks[k].keys;
                    inst->SampleTrack(k, keys.empty() ? 0.0f : keys.back().time);
                }
                ctrl.ApplyPose();
            }
            CharacterAnimRefresh(*model);
            const Vec3 end = CharacterAnimWorldTranslation(part);
            // Straight-line distance over three axes: an offset of (3, 0, 4) gives 5, below 6, so
            // the clip idles and rootTravel stays 0. A clip that ends where it began idles too.
            const float travel = Length(end - start);
            if (travel >= kMinTravel) {
                record->moves = true;
                record->rootTravel = travel;
            }
            // A NaN or infinite length becomes 0 and skips the sweep; the 300-second cap limits it
            // to 1200 samples.
            const float length = std::isfinite(anim->length) ? std::min(anim->length, kMaxSweptSeconds) : 0.0f;
            if (inst && length > 0.0f) {
                bool first = true;
                for (int step = 0; step * 0.25f < length; ++step) {
                    const float t = step * 0.25f;
                    for (size_t k = 0; k < inst->states.size(); ++k)
                        inst->SampleTrack(k, t);
                    ctrl.ApplyPose();
                    CharacterAnimRefresh(*model);
                    const Box3 box = model->GetBounds();
                    record->sweepTimes.push_back(t);
                    if (first) {
                        record->sweepBounds = box;
                        first = false;
                        continue;
                    }
                    Box3& s = record->sweepBounds;
                    // Later boxes count only by width and depth, centred on the origin, so forward
                    // travel does not stretch the sweep: a box with X from 90 to 130 asks for -20
                    // to 20.
                    const float w = box.maxX - box.minX, d = box.maxZ - box.minZ;
                    s.minX = std::min(s.minX, -w / 2);
                    s.maxX = std::max(s.maxX, w / 2);
                    s.minZ = std::min(s.minZ, -d / 2);
                    s.maxZ = std::max(s.maxZ, d / 2);
                }
            }
        }
        record->chain.resize(i + 1);
        // The first root bone found ends the scan; without one, the chain lists each track whose
        // part exists.
        break;
    }
    if (!Mat4NearlyEqual(root->local, remembered, 1e-5f)) {
        root->local = remembered;
        model->flags |= Model::MatricesStale | Model::BoundsStale;
    }
    return record;
}
