// Pictures of views of 200,000 block references with four attributes each, as the browser page
// asks for them: the whole drawing (every reference a dot), a view zoomed in on a few title
// blocks, and a pan at that zoom, each as SVG.
#include <benchmark/benchmark.h>

#include "bench/picks/PickDrawing.h"
#include "host/ed/PickIndex.h"
#include "host/view/Picture.h"

namespace {

constexpr std::size_t kReferences = 200000;

ky::bench::PickDrawing& drawing() {
  static ky::bench::PickDrawing made = ky::bench::makePickDrawing(kReferences);
  return made;
}

ky::view::DrawingView wholeDrawing() { return *ky::view::fittedView(*drawing().database, 1400, 800); }

ky::view::DrawingView zoomedIn() {
  ky::view::DrawingView view = wholeDrawing();
  view.pixelsPerUnit = 4.0;  // about a dozen title blocks across
  return view;
}

void paint(benchmark::State& state, const ky::view::DrawingView& first, double panPixels) {
  ky::view::DrawingView view = first;
  ky::ed::currentPickIndex(*drawing().database);
  std::size_t bytes = 0;
  for (auto _ : state) {
    view.centreX += panPixels / view.pixelsPerUnit;
    bytes = ky::view::drawingPicture(*drawing().database, view, ky::view::PictureFormat::Svg).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["svg_bytes"] = double(bytes);
}

void BM_WholeDrawing(benchmark::State& state) { paint(state, wholeDrawing(), 0.0); }
void BM_ZoomedIn(benchmark::State& state) { paint(state, zoomedIn(), 0.0); }
void BM_PanZoomedIn(benchmark::State& state) { paint(state, zoomedIn(), 40.0); }

BENCHMARK(BM_WholeDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomedIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanZoomedIn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
