/*
 * Times reading a symbol file of 100 line sections into a CadSymbol, and beside it a plain
 * ObjectList load of the same sections. Sections makes the text for both by saving real line
 * controls, so the two timings differ by the symbol's own work and its file access. Building the
 * text and writing the file stay outside the timed loops, while freeing what was read falls inside
 * them.
 */
#include "plan/objects/CadSymbol.h"

#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "document/ObjectList.h"
#include "document/PersistStream.h"
#include "objects/ClassIds.h"
#include "objects/ObjectTable.h"
#include "shape/Shape.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <vector>
#include <string>

// A symbol file of 100 plan lines read into a symbol, beside the design reader on the same
// sections (what the symbol adds: centring and placing its members).

namespace {

std::wstring Sections(int count)
{
    PersistStream out;
    for (int i = 0; i < count; ++i) {
        auto* line = static_cast<Object*>(ObjectTable::CreateControl(ClassIds::CadLine));
        line->GetShape()->SetFromPoints(kIdentityMatrix, {{float(i), 0, 0}, {float(i), 0, 100}}, {0, 0}, false);
        out.WriteString(L"[Class]", line->ClassName());
        line->Save(out);
        ObjectTable::DestroyControl(line);
    }
    return out.Text();
}

void BM_LoadSymbolFile(benchmark::State& state)
{
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "hundred.sym";
    {
        // The file is little-endian UTF-16 behind an FF FE mark, each character written low byte
        // first. The inner scope closes the stream, so all bytes are on disk before the first
        // load.
        const std::wstring text = L"Count=100\r\n" + Sections(100);
        std::ofstream out(path, std::ios::binary);
        out.put(char(0xFF));
        out.put(char(0xFE));
        for (wchar_t c : text) {
            out.put(char(c & 0xFF));
            out.put(char((c >> 8) & 0xFF));
        }
    }
    CadSymbol symbol(kNoHandle);
    symbol.Path = Utf8ToWide(path.string());
    for (auto _ : state) {
        symbol.LoadSymbolFile();
        benchmark::DoNotOptimize(symbol.Members.size());
        // Emptied in each pass, so deferred deletions cannot pile up over the iterations.
        ObjectTable::DeletePendingControls();
    }
}
BENCHMARK(BM_LoadSymbolFile)->Unit(benchmark::kMillisecond);

void BM_DesignReaderOnTheSections(benchmark::State& state)
{
    const std::wstring text = Sections(100);
    for (auto _ : state) {
        std::vector<Object*> read;
        {
            ObjectList list;
            PersistStream in{std::wstring_view(text)};
            read = list.Load(in);
            benchmark::DoNotOptimize(read.size());
        }
        for (Object* o : read)
            ObjectTable::DestroyControl(o);
    }
}
BENCHMARK(BM_DesignReaderOnTheSections)->Unit(benchmark::kMillisecond);

} // namespace
