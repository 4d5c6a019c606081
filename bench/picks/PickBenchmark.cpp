// Picks by point on 100,000 block references with four attributes each: through the index
// when it is warm and when one edit has made it stale, and the walk over every entity the
// index replaces, for comparison.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/picks/PickDrawing.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/db/OpenObject.h"
#include "host/ed/HitTest.h"
#include "host/ed/PickIndex.h"
#include "host/ed/kyedPick.h"

namespace {

constexpr std::size_t kReferences = 100000;

// Built on the first call and shared by all benchmarks here, so edits made by one remain for the
// next. The working database stays valid when the result is moved, because moving the pointer
// leaves the database where it is.
ky::bench::PickDrawing& drawing() {
  static ky::bench::PickDrawing made = [] {
    ky::bench::PickDrawing built = ky::bench::makePickDrawing(kReferences);
    kydbHostApplicationServices()->setWorkingDatabase(built.database.get());
    return built;
  }();
  return made;
}

// 100,000 references give 101 points, so iteration 101 starts again at the first.
const KyGePoint3d& pointFor(std::size_t iteration) {
  const auto& points = drawing().attributePoints;
  return points[iteration % points.size()];
}

void editOneAttribute(std::size_t iteration) {
  KyDbAttribute* attribute = nullptr;
  const auto& attributes = drawing().attributes;
  // The stride shares no factor with the 400,000 attributes, so each is reached once before any
  // repeats, and neighbouring iterations land far apart: 0, then 7919, then 15838.
  if (kydbOpenObject(attribute, attributes[(iteration * 7919) % attributes.size()], KyDb::kForWrite) != Qarn::eOk)
    std::abort();
  attribute->setTextString(iteration % 2 == 0 ? u"Value 1235" : u"Value 1234");
  attribute->close();
}

// The index is asked for anew on each pick, so the cost of bringing it up to date after an edit
// falls within the pick.
KyDbObjectId pickByPoint(std::size_t iteration) {
  return ky::ed::currentPickIndex(*drawing().database).topLevelAt(pointFor(iteration));
}

// kyedNEntSelP with a given point: the top-level pick, then the attribute within it.
std::int64_t nestedPick(std::size_t iteration) {
  const KyGePoint3d& point = pointFor(iteration);
  ads_name picked = {0, 0};
  ads_point at = {point.x, point.y, point.z};
  // Anything but a hit ends the program, so misses cannot pass as fast picks.
  if (kyedNEntSelP(nullptr, picked, at, 1, nullptr, nullptr) != RTNORM) std::abort();
  return picked[0];
}

void BM_PickByPointWalk(benchmark::State& state) {
  // Builds the drawing before the loop starts the clock.
  drawing();
  std::size_t iteration = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ky::ed::HitTester().topLevelAt(*drawing().database, pointFor(iteration++)));
  }
}

void BM_PickByPoint(benchmark::State& state) {
  drawing();
  // One untimed pick makes the index ready, so the loop measures lookups alone.
  pickByPoint(0);
  std::size_t iteration = 0;
  for (auto _ : state) {
    if (pickByPoint(iteration++).isNull()) std::abort();
  }
}

void BM_NestedPick(benchmark::State& state) {
  drawing();
  pickByPoint(0);
  std::size_t iteration = 0;
  for (auto _ : state) benchmark::DoNotOptimize(nestedPick(iteration++));
}

// Needs no warming pick, since every round edits first. The edit is timed along with the pick.
void BM_PickByPointAfterEdit(benchmark::State& state) {
  drawing();
  std::size_t iteration = 0;
  for (auto _ : state) {
    editOneAttribute(iteration);
    // The counter moves on only here, so the edit and the pick share one iteration number.
    if (pickByPoint(iteration++).isNull()) std::abort();
  }
}

void BM_NestedPickAfterEdit(benchmark::State& state) {
  drawing();
  std::size_t iteration = 0;
  for (auto _ : state) {
    editOneAttribute(iteration);
    benchmark::DoNotOptimize(nestedPick(iteration++));
  }
}

}  // namespace

BENCHMARK(BM_PickByPointWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickByPoint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NestedPick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickByPointAfterEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NestedPickAfterEdit)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
