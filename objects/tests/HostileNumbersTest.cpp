// Every design object read back with one of its numbers made hostile -- far past anything a
// design holds, not finite, or too long to be a float -- still rebuilds in well under a second
// into finite bounds. The classes come from the one class list and the keys from each class's
// own record as it saves a default object, so a new class or key is covered without a change
// here. Built by the fuzz preset too, where the sanitizers watch every rebuild.
#include "app/App.h"
#include "core/Box3.h"
#include "core/TextConv.h"
#include "core/tests/LogLines.h"
#include "document/PersistStream.h"
#include "objects/Object.h"
#include "objects/tests/SceneFixture.h"
#include "render/Model.h"
#include "shape/Shape.h"

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct HostileClassRow
{
    int id;
    const char* name;
    bool creatable;
    uint32_t state;
};

// Each class's keys are shared out over this many test cases, so that no case of the classes
// with the longest records (a plant fill places its plants on every rebuild) runs long.
constexpr size_t kPartsPerClass = 4;

struct HostileCase
{
    HostileClassRow row;
    size_t part;
};

// Design objects are the classes with a state word; abstract classes make nothing.
const std::vector<HostileCase>& DesignObjectCases()
{
    static const std::vector<HostileCase> rows = [] {
        const HostileClassRow all[] = {
#define SODWICK_CLASS_ENTRY(Name, Creator, Creatable, State) {0, #Name, Creatable, State},
#include "objects/ControlClassList.inc"
#undef SODWICK_CLASS_ENTRY
        };
        std::vector<HostileCase> cases;
        for (size_t i = 0; i < std::size(all); ++i)
            if (all[i].creatable && all[i].state != 0)
                for (size_t part = 0; part < kPartsPerClass; ++part)
                    cases.push_back({{int(i) + 1, all[i].name, true, all[i].state}, part});
        return cases;
    }();
    return rows;
}

// A record ends within a second of its thread's processor time (the work's own, whatever else
// shares the processors: the thread pool's idle workers spin, so the process's time says little);
// the sanitizers' checks make the same work several times slower (the fuzz preset builds this
// test too, where what matters is that they report nothing).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif
constexpr double kSecondsPerRecord = kSanitized ? 10.0 : 1.0;
// A record whose count is hostile rebuilds within this much of its thread's processor time: a
// design's objects rebuild on every edit, and a count of billions must cost no more than a few.
constexpr double kSecondsPerCount = kSanitized ? 1.0 : 0.1;

// The numbers every numeric field takes in turn.
const std::vector<std::wstring>& HostileValues()
{
    static const std::vector<std::wstring> numbers = {L"1e30", L"-1e30", L"1e39", L"nan", L"inf",
                                                      std::wstring(60, L'9')};
    return numbers;
}

bool IsHostileNumberField(std::wstring_view field)
{
    if (field.empty())
        return false;
    const std::wstring text(field);
    wchar_t* end = nullptr;
    std::wcstod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

// A numeric key of a record: its line, and where each of its comma-separated numbers lies in it.
struct NumericKey
{
    size_t line;
    std::vector<std::pair<size_t, size_t>> fields;  // start, length
};

std::vector<NumericKey> NumericKeys(const std::vector<std::wstring>& lines)
{
    std::vector<NumericKey> keys;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::wstring& line = lines[i];
        const size_t equals = line.find(L'=');
        if (equals == std::wstring::npos || line.starts_with(L"["))
            continue;
        NumericKey key{i, {}};
        bool allNumbers = true;
        for (size_t start = equals + 1;;) {
            size_t end = line.find(L',', start);
            if (end == std::wstring::npos)
                end = line.size();
            if (!IsHostileNumberField(std::wstring_view(line).substr(start, end - start))) {
                allNumbers = false;
                break;
            }
            key.fields.emplace_back(start, end - start);
            if (end == line.size())
                break;
            start = end + 1;
        }
        if (allNumbers)
            keys.push_back(std::move(key));
    }
    return keys;
}

// The key's line with the number in place of some of its fields: each field of a short list (a
// point's coordinates, weight and id) in turn; of a long one (a matrix) the first and then all.
std::vector<std::wstring> HostileLines(const std::wstring& line, const NumericKey& key, const std::wstring& number)
{
    constexpr size_t kShortList = 7;
    std::vector<std::vector<size_t>> choices;
    for (size_t f = 0; f < key.fields.size() && (f == 0 || key.fields.size() <= kShortList); ++f)
        choices.push_back({f});
    if (key.fields.size() > 1) {
        choices.emplace_back();
        for (size_t f = 0; f < key.fields.size(); ++f)
            choices.back().push_back(f);
    }
    std::vector<std::wstring> out;
    for (const std::vector<size_t>& choice : choices) {
        std::wstring changed = line;
        // From the last field back, so that the earlier fields' places stay.
        for (auto f = choice.rbegin(); f != choice.rend(); ++f)
            changed.replace(key.fields[*f].first, key.fields[*f].second, number);
        out.push_back(std::move(changed));
    }
    return out;
}

// A key of one whole number: a count, a flag, an index or an id (a point's or a placement's list
// of numbers holds coordinates, which the test above bounds).
bool IsWholeNumberKey(const std::wstring& line, const NumericKey& key)
{
    if (key.fields.size() != 1)
        return false;
    const auto [start, length] = key.fields[0];
    for (size_t i = start; i < start + length; ++i)
        if (!(std::iswdigit(line[i]) || (i == start && line[i] == L'-')))
            return false;
    return length > 0;
}

bool IsFiniteBox(const Box3& box)
{
    return std::isfinite(box.minX) && std::isfinite(box.minY) && std::isfinite(box.minZ) &&
           std::isfinite(box.maxX) && std::isfinite(box.maxY) && std::isfinite(box.maxZ);
}

class HostileNumbers : public SceneFixture, public ::testing::WithParamInterface<HostileCase>
{
protected:
    // A default object of the class, with an outline of four points where it has a shape, as
    // its record.
    std::wstring DefaultRecord(int classId)
    {
        auto* object = static_cast<Object*>(App::CreateControl(classId));
        if (Shape* shape = object->GetShape())
            shape->SetFromPoints(kIdentityMatrix, {{100, 0, 100}, {220, 0, 100}, {220, 0, 200}, {100, 0, 180}},
                                 {}, true);
        PersistStream out;
        object->Save(out);
        App::DestroyControl(object);
        return out.Text();
    }

    static double ThreadSeconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    }

    struct Outcome
    {
        double seconds = 0; // the processor time the rebuilding thread took
        double wallSeconds = 0;
        bool finite = true;
    };
    // Reads the record into a new object of the class, rebuilds it and saves it again.
    Outcome LoadAndRebuild(int classId, const std::wstring& record)
    {
        auto* object = static_cast<Object*>(App::CreateControl(classId));
        Outcome outcome;
        const auto start = std::chrono::steady_clock::now();
        const double startClock = ThreadSeconds();
        {
            PersistStream in(record);
            object->Load(in);
        }
        object->Rebuild();
        outcome.finite = IsFiniteBox(object->GetBounds3D());
        std::vector<Model*> models;
        object->GetModels(models);
        for (Model* model : models)
            if (model)
                outcome.finite = outcome.finite && IsFiniteBox(model->GetBounds());
        PersistStream again;
        object->Save(again);
        outcome.seconds = ThreadSeconds() - startClock;
        outcome.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        App::DestroyControl(object);
        return outcome;
    }
};

TEST_P(HostileNumbers, EveryNumericKeyOfTheRecordStaysBounded)
{
    const HostileClassRow& row = GetParam().row;
    const std::wstring record = DefaultRecord(row.id);
    const std::vector<std::wstring> lines = SplitLogLines(record);
    const std::vector<NumericKey> keys = NumericKeys(lines);
    // Every design object saves numbers (its layer and flags at least): a record without any
    // would test nothing.
    ASSERT_FALSE(keys.empty()) << row.name;
    ASSERT_TRUE(LoadAndRebuild(row.id, record).finite) << row.name << ": its own default record";

    // Each of the numbers in place of the key's fields: every rebuild within the seconds, its clock
    // on the wall within some times them (the other tests share the processors, but a rebuild that
    // waits or sleeps shows), its bounds finite.
    auto tryNumbers = [&](const NumericKey& key, const std::vector<std::wstring>& numbers, double seconds,
                          double wallTimes) {
        for (const std::wstring& number : numbers) {
            for (const std::wstring& line : HostileLines(lines[key.line], key, number)) {
                std::wstring text;
                for (size_t i = 0; i < lines.size(); ++i)
                    text += (i == key.line ? line : lines[i]) + L"\r\n";
                const Outcome outcome = LoadAndRebuild(row.id, text);
                const std::string where = std::string(row.name) + ": " + WideToUtf8(line);
                EXPECT_LT(outcome.seconds, seconds) << where;
                EXPECT_LT(outcome.wallSeconds, seconds * wallTimes) << where;
                EXPECT_TRUE(outcome.finite) << where;
            }
        }
    };
    for (size_t k = GetParam().part; k < keys.size(); k += kPartsPerClass) {
        const NumericKey& key = keys[k];
        tryNumbers(key, HostileValues(), kSecondsPerRecord, 10);
        // A count read from a design (steps, posts, rows, segments, columns) is bounded where the
        // record is read: a hostile count of two billion, or one below nothing, rebuilds the
        // record in a moment.
        if (IsWholeNumberKey(lines[key.line], key))
            tryNumbers(key, {L"2000000000", L"-2000000000", L"65535"}, kSecondsPerCount, 20);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryClass, HostileNumbers, ::testing::ValuesIn(DesignObjectCases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                             return std::string(info.param.row.name) + "_" + std::to_string(info.param.part + 1);
                         });

} // namespace
