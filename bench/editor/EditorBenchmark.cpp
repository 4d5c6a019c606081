// The editor on a block of 1,000 attributes in a drawing of 10,000 layers and 1,000 text
// styles: opening it (up to the first wait for the person, then closed with nothing changed),
// and Cancel after 1,000 live writes, on drawings of one and of 200 such references, so that
// Cancel shows what it costs per edit and not per drawing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "bench/AttributeDrawingGenerator.h"
#include "eattedit/session/EAttEdit.h"
#include "eattedit/session/winRoutesOpen.h"
#include "host/db/KyApDocManager.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/db/OpenObject.h"
#include "host/dxf/DxfDrawing.h"
#include "host/rx/rxdefs.h"
#include "host/win/InputSource.h"
#include "host/win/WindowQueries.h"

namespace {

constexpr std::size_t kAttributes = 1000;
constexpr int kEdits = 1000;

// The person: asked once the dialog waits, does what the benchmark says and then closes it the
// way Cancel does (no answer).
class Person : public ky::InputSource {
 public:
  explicit Person(std::function<void()> turn) : m_turn(std::move(turn)) {}
  std::optional<ky::UserAction> next(ky::Waiting) override {
    if (m_turn) std::exchange(m_turn, nullptr)();
    return std::nullopt;
  }
  void unusable(const ky::UserAction&, ky::Waiting, std::string_view) override { std::abort(); }

 private:
  std::function<void()> m_turn;
};

struct OpenDrawing {
  KyApDocument* document = nullptr;
  KyDbObjectId reference;
  std::vector<KyDbObjectId> attributes;
};

OpenDrawing openDrawing(std::size_t references) {
  static bool loaded = kyrxEntryPoint(KyRx::kInitAppMsg, nullptr) == KyRx::kRetOK;
  if (!loaded) std::abort();
  ky::bench::DrawingShape shape{references, 10000, 1000, kAttributes};
  auto database = ky::dxf::readDxfDrawing(ky::bench::generateAttributeDrawing(shape));
  if (!database) std::abort();
  OpenDrawing drawing;
  drawing.document = kyDocManagerPtr()->addDocument(std::move(database.value()));
  KyDbDatabase& opened = *drawing.document->database();
  kydbHostApplicationServices()->setWorkingDatabase(&opened);
  // The first reference follows the three linetypes, the layers, the styles and the definitions.
  opened.getKyDbObjectId(drawing.reference, false, KyDbHandle(0x100 + 3 + 10000 + 1000 + kAttributes));
  KyDbBlockReference* reference = nullptr;
  if (kydbOpenObject(reference, drawing.reference, KyDb::kForRead) != Qarn::eOk) std::abort();
  drawing.attributes = reference->attributeIds();
  reference->close();
  return drawing;
}

void runEditor(const OpenDrawing& drawing, std::function<void()> turn) {
  Person person(std::move(turn));
  ky::InputSource* previous = ky::currentInputSource();
  ky::setCurrentInputSource(&person);
  OpenEAttEditDialog(u"", u"TB", drawing.reference);
  ky::setCurrentInputSource(previous);
}

CEAttEdit& openDialog() { return dynamic_cast<CEAttEdit&>(*ky::win::wndFromHandle(ky::win::activeModalDialog())); }

// Values written through the dialog's transaction, as the change engine writes them.
void writeValues(const OpenDrawing& drawing, int edits) {
  CEAttEdit& dialog = openDialog();
  for (int i = 0; i < edits; ++i) {
    KyDbObject* object = nullptr;
    KyDbObjectId id = drawing.attributes[static_cast<std::size_t>(i) % drawing.attributes.size()];
    if (dialog.m_pTransaction->getObject(object, id, KyDb::kForWrite) != Qarn::eOk) std::abort();
    KyDbAttribute::cast(object)->setTextString(i % 2 == 0 ? u"edited" : u"edited again");
  }
  dialog.m_modified = true;
}

void BM_OpenEditor(benchmark::State& state) {
  OpenDrawing drawing = openDrawing(1);
  for (auto _ : state) runEditor(drawing, nullptr);
  kyDocManagerPtr()->closeDocument(drawing.document);
}

void BM_CancelAfterEdits(benchmark::State& state) {
  OpenDrawing drawing = openDrawing(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    runEditor(drawing, [&] {
      writeValues(drawing, kEdits);
      state.ResumeTiming();
    });
  }
  state.counters["entities"] = static_cast<double>(drawing.document->database()->objectCount());
  kyDocManagerPtr()->closeDocument(drawing.document);
}

}  // namespace

BENCHMARK(BM_OpenEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CancelAfterEdits)->Arg(1)->Arg(200)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
