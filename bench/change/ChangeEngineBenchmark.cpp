// ApplyToDrawing as a typed value reaches it: the attribute got for write through the
// dialog's transaction, its text set, the changed graphics queued and flushed and the display
// updated. Its cost must not grow with the drawing, so it runs on drawings of a thousand and a
// million entities (title blocks of a reference and four attributes).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>

#include "bench/picks/PickDrawing.h"
#include "eattedit/session/EAttEdit.h"
#include "eattedit/session/winRoutesOpen.h"
#include "host/db/KyApDocManager.h"
#include "host/rx/rxdefs.h"
#include "host/win/InputSource.h"
#include "host/win/WindowQueries.h"

extern "C" KyRx::AppRetCode kyrxEntryPoint(KyRx::AppMsgCode message, void* pAppId);

namespace {

constexpr std::size_t kEntitiesPerReference = 5;

// The drawing of about `entities` entities as the current document, made once per size.
KyApDocument& documentOf(std::size_t entities, KyDbObjectId& referenceId) {
  static std::map<std::size_t, std::pair<KyApDocument*, KyDbObjectId>> documents;
  auto found = documents.find(entities);
  if (found == documents.end()) {
    ky::bench::PickDrawing drawing = ky::bench::makePickDrawing(entities / kEntitiesPerReference);
    KyDbObjectId first = drawing.references.front();
    KyApDocument* document = kyDocManagerPtr()->addDocument(std::move(drawing.database));
    found = documents.emplace(entities, std::make_pair(document, first)).first;
  }
  if (kyDocManagerPtr()->setCurDocument(found->second.first) != Qarn::eOk) std::abort();
  referenceId = found->second.second;
  return *found->second.first;
}

// The person at the dialog: once it is open, the measured loop runs in its place; then nothing
// more comes, and the dialog gives up as Cancel does, taking the writes back.
class MeasuringPerson : public ky::InputSource {
 public:
  explicit MeasuringPerson(benchmark::State& state) : m_state(state) {}
  std::optional<ky::UserAction> next(ky::Waiting) override {
    if (m_measured) return std::nullopt;
    m_measured = true;
    auto* pDialog = dynamic_cast<CEAttEdit*>(CWnd::FromHandlePermanent(ky::win::activeModalDialog()));
    if (pDialog == nullptr) std::abort();
    pDialog->m_attTab.m_valueEdit.ShowText(u"Value 5678", 0);
    for (auto _ : m_state) pDialog->ApplyToDrawing();
    // A run that wrote nothing would measure nothing.
    if (!pDialog->m_modified) std::abort();
    return std::nullopt;
  }
  void unusable(const ky::UserAction&, ky::Waiting, std::string_view) override { std::abort(); }

 private:
  benchmark::State& m_state;
  bool m_measured = false;
};

void BM_ApplyValueAndFlushGraphics(benchmark::State& state) {
  static const bool loaded = kyrxEntryPoint(KyRx::kInitAppMsg, nullptr) == KyRx::kRetOK;
  if (!loaded) std::abort();
  KyDbObjectId referenceId;
  documentOf(static_cast<std::size_t>(state.range(0)), referenceId);
  MeasuringPerson person(state);
  ky::InputSource* pPrevious = ky::currentInputSource();
  ky::setCurrentInputSource(&person);
  OpenEAttEditDialog(u"TITLE", u"TITLE", referenceId);
  ky::setCurrentInputSource(pPrevious);
}

BENCHMARK(BM_ApplyValueAndFlushGraphics)
    ->Arg(1000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
