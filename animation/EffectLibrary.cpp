/*
 * Reads effect definitions into a list of key tables and makes effects from them by name. Lookups
 * go through Find, which takes the first match, so the order of the list decides between
 * definitions of one name. The number readers share ParseNumber and fall back to the caller's
 * value when a key is missing or unusable. CreateEffect picks the class from the "Type" key, and
 * each type is set up from the same table.
 */
#include "animation/EffectLibrary.h"

#include "animation/Effect.h"
#include "animation/FireEffect.h"
#include "animation/ParticleEmitter.h"
#include "core/TextCompare.h"
#include "document/KeyValueFile.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "objects/Object.h"
#include "objects/ObjectTable.h"
#include "settings/Settings.h"

#include <cmath>
#include <cwchar>

namespace {
constexpr int kTextFileKind = 5;
// Numbers of definitions are sizes, rates and counts; beyond this they are damage.
constexpr double kLargestNumber = 1e9;

// Reads one number and moves the text pointer behind it, so that a caller can go on from there.
// Without a number the pointer stays put and ok is false. Trailing text does no harm: "12abc"
// gives 12 and leaves the pointer on "abc".
double ParseNumber(const wchar_t*& text, bool& ok)
{
    wchar_t* end = nullptr;
    const double value = std::wcstod(text, &end);
    ok = end != text && std::isfinite(value) && std::fabs(value) <= kLargestNumber;
    text = end;
    return value;
}
} // namespace

const std::wstring* FindEffectKey(const EffectDefinition& definition, std::wstring_view key)
{
    auto it = definition.find(key);
    return it == definition.end() ? nullptr : &it->second;
}

namespace {
// The key's number; false when the key is missing or holds no usable number.
bool KeyNumber(const EffectDefinition& definition, std::wstring_view key, double& value)
{
    const std::wstring* text = FindEffectKey(definition, key);
    if (!text)
        return false;
    const wchar_t* at = text->c_str();
    bool ok = false;
    value = ParseNumber(at, ok);
    return ok;
}
} // namespace

float EffectKeyFloat(const EffectDefinition& definition, std::wstring_view key, float fallback)
{
    double value = 0;
    return KeyNumber(definition, key, value) ? float(value) : fallback;
}

int EffectKeyInt(const EffectDefinition& definition, std::wstring_view key, int fallback)
{
    double value = 0;
    // The cast drops the fraction, so "2.9" gives 2. The size limit in ParseNumber keeps the value
    // within the range of a 32-bit int.
    return KeyNumber(definition, key, value) ? int(value) : fallback;
}

// Components are replaced one at a time until the text stops making sense. With a fallback of
// 0,1,0 the text "5, 6" gives 5,6,0, and "5,,7" gives 5,1,0 because the empty second place ends
// the reading.
Vec3 EffectKeyVec3(const EffectDefinition& definition, std::wstring_view key, const Vec3& fallback)
{
    Vec3 v = fallback;
    const std::wstring* text = FindEffectKey(definition, key);
    if (!text)
        return v;
    const wchar_t* at = text->c_str();
    float* parts[3] = {&v.x, &v.y, &v.z};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const double value = ParseNumber(at, ok);
        if (!ok)
            break;
        *parts[i] = float(value);
        // Blanks before a comma are skipped here; those after it are skipped by wcstod.
        while (*at == L' ' || *at == L'\t')
            ++at;
        if (*at != L',')
            break;
        ++at;
    }
    return v;
}

void EffectLibrary::Load()
{
    PathList files;
    SuperFileMgr::Get().ListFilesOfKind(kTextFileKind, L"data\\effect\\", files);
    for (const std::wstring& file : files) {
        KeyValueFile text;
        if (!text.Read(file))
            continue;
        EffectDefinitionEntry entry;
        std::wstring name = GetFileName(file);
        // Only the last extension goes: "a.b.txt" is listed as "a.b".
        if (const size_t dot = name.rfind(L'.'); dot != std::wstring::npos)
            name.resize(dot);
        entry.name = name;
        // The first line of a key counts, as the file's own lookup has it.
        for (const KeyValueFile::Entry& e : text.Entries())
            entry.keys.emplace(e.key, e.value);
        m_entries.push_back(std::move(entry));
    }
}

void EffectLibrary::AddDefinition(std::wstring_view name, std::wstring_view type)
{
    EffectDefinitionEntry entry;
    entry.name = name;
    entry.keys.emplace(L"Type", std::wstring(type));
    // Going in at the front makes this definition win over an earlier one of the same name. The
    // insertion moves the entries, so pointers from Find must not be kept across it.
    m_entries.insert(m_entries.begin(), std::move(entry));
}

const EffectDefinition* EffectLibrary::Find(std::wstring_view name) const
{
    for (const EffectDefinitionEntry& entry : m_entries)
        if (EqualNoCase(entry.name, name))
            return &entry.keys;
    return nullptr;
}

std::wstring EffectLibrary::GetType(std::wstring_view name) const
{
    const EffectDefinition* definition = Find(name);
    const std::wstring* type = definition ? FindEffectKey(*definition, L"Type") : nullptr;
    return type ? *type : std::wstring();
}

Effect* EffectLibrary::CreateEffect(std::wstring_view name, const Vec3& position, const Vec3& normal,
                                    Object* owner) const
{
    const EffectDefinition* definition = Find(name);
    if (!definition)
        return nullptr;
    const std::wstring* typeText = FindEffectKey(*definition, L"Type");
    // A missing type becomes an empty text, which matches no branch below and ends in null.
    const std::wstring type = typeText ? *typeText : std::wstring();
    Effect* effect = nullptr;
    if (EqualNoCase(type, L"Particle")) {
        auto* emitter = static_cast<ParticleEmitter*>(ObjectTable::CreateControl(ClassIds::ParticleEmitter));
        if (emitter)
            ParticleEmitter::InitFromDefinition(*emitter, owner, *definition, position, normal);
        effect = emitter;
    } else if (EqualNoCase(type, L"Sound")) {
        auto* sound = static_cast<SoundEffect*>(ObjectTable::CreateControl(ClassIds::SoundEffect));
        if (sound) {
            sound->SetOwner(owner);
            sound->Init(*definition, position);
        }
        effect = sound;
    } else if (EqualNoCase(type, L"Fire")) {
        // Checked before the control is created, so nothing is left over when fires are off.
        if (!DesignSettings().FireEnabled)
            return nullptr;
        auto* fire = static_cast<FireEffect*>(ObjectTable::CreateControl(ClassIds::FireEffect));
        if (fire) {
            // Init reads the owner's scale through this handle; set afterwards, the flame would
            // keep its unscaled size.
            fire->SetOwner(owner);
            fire->Init(*definition, position);
        }
        effect = fire;
    }
    if (!effect)
        return nullptr;
    // Common to the types above, and set after their own initialisation.
    effect->Name = name;
    effect->Direction = normal;
    return effect;
}
