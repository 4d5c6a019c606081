// Reading and writing a drawing of 200,000 block references with four attributes each; the
// figures are bytes of DXF per second.
#include "bench/AttributeDrawingGenerator.h"
#include "host/dxf/DrawingLoader.h"
#include "host/dxf/DxfDrawing.h"
#include "host/dxf/DxfFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr std::size_t kReferences = 200000;

const std::string& drawing() {
  static const std::string text = ky::bench::generateAttributeDrawing(kReferences);
  return text;
}

void setThroughput(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// What `read` makes of the drawing, or the end of the benchmark program.
template <class Read>
auto readOrAbort(Read read) {
  auto result = read(drawing());
  if (!result) std::abort();
  return result;
}

template <class Read>
void benchmarkRead(benchmark::State& state, Read read) {
  drawing();
  for (auto _ : state) benchmark::DoNotOptimize(readOrAbort(read));
  setThroughput(state, drawing().size());
}

template <class Read, class Write>
void benchmarkWrite(benchmark::State& state, Read read, Write write) {
  auto source = readOrAbort(read);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string written = write(source.value());
    bytes = written.size();
    benchmark::DoNotOptimize(written.data());
  }
  setThroughput(state, bytes);
}

auto readSections = [](std::string_view data) { return ky::dxf::readDxfFile(data); };
auto readDrawing = [](std::string_view data) { return ky::dxf::readDxfDrawing(data); };

// The tag and section layers alone.
void BM_ReadSections(benchmark::State& state) { benchmarkRead(state, readSections); }
void BM_WriteSections(benchmark::State& state) {
  benchmarkWrite(state, readSections, [](const ky::dxf::DxfFile& file) { return ky::dxf::writeDxfFile(file); });
}

// Opening into the database: tags, sections, checks and every object with its properties.
void BM_OpenDrawing(benchmark::State& state) { benchmarkRead(state, readDrawing); }
void BM_SaveDrawing(benchmark::State& state) {
  benchmarkWrite(state, readDrawing,
                 [](const std::unique_ptr<KyDbDatabase>& database) { return ky::dxf::writeDxfDrawing(*database); });
}

// The database built from the file's groups alone, its entities read on this many threads (the
// load takes as many as the machine has, up to eight, for a drawing this big).
void BM_BuildDatabase(benchmark::State& state) {
  ky::dxf::EntityPieces pieces{static_cast<std::size_t>(state.range(0))};
  for (auto _ : state) {
    state.PauseTiming();
    auto file = readOrAbort(readSections);
    state.ResumeTiming();
    auto database = ky::dxf::DrawingLoader(file.value(), nullptr, pieces).load();
    if (!database) std::abort();
    state.PauseTiming();
    database.value().reset();
    file.value() = ky::dxf::DxfFile();
    state.ResumeTiming();
  }
  setThroughput(state, drawing().size());
}

}  // namespace

BENCHMARK(BM_ReadSections)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteSections)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenDrawing)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SaveDrawing)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BuildDatabase)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8);

BENCHMARK_MAIN();
