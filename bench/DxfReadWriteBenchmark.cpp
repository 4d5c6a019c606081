// Reading and writing a drawing of 200,000 block references with four attributes each; the
// figures are bytes of DXF per second.
#include "bench/AttributeDrawingGenerator.h"
#include "host/dxf/DxfDrawing.h"
#include "host/dxf/DxfFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr std::size_t kReferences = 200000;

const std::string& drawing()
{
    static const std::string text = ky::bench::generateAttributeDrawing(kReferences);
    return text;
}

void setThroughput(benchmark::State& state, std::size_t bytes)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_ReadSections(benchmark::State& state)
{
    drawing();
    for (auto _ : state) {
        auto file = ky::dxf::readDxfFile(drawing());
        if (!file)
            std::abort();
        benchmark::DoNotOptimize(file.value().sections.size());
    }
    setThroughput(state, drawing().size());
}

void BM_WriteSections(benchmark::State& state)
{
    auto file = ky::dxf::readDxfFile(drawing());
    if (!file)
        std::abort();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string written = ky::dxf::writeDxfFile(file.value());
        bytes = written.size();
        benchmark::DoNotOptimize(written.data());
    }
    setThroughput(state, bytes);
}

// Opening into the database: tags, sections, checks and every object with its properties.
void BM_OpenDrawing(benchmark::State& state)
{
    drawing();
    for (auto _ : state) {
        auto database = ky::dxf::readDxfDrawing(drawing());
        if (!database)
            std::abort();
        benchmark::DoNotOptimize(database.value()->objectCount());
    }
    setThroughput(state, drawing().size());
}

void BM_SaveDrawing(benchmark::State& state)
{
    auto database = ky::dxf::readDxfDrawing(drawing());
    if (!database)
        std::abort();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string written = ky::dxf::writeDxfDrawing(*database.value());
        bytes = written.size();
        benchmark::DoNotOptimize(written.data());
    }
    setThroughput(state, bytes);
}

} // namespace

BENCHMARK(BM_ReadSections)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteSections)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenDrawing)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SaveDrawing)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
