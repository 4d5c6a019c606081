/*
 * Reads text styles from the working database and copies what the tab needs into plain
 * TextStyleFacts, so no style record stays open once a lookup returns. Listing names and finding a
 * style by name share one walk over the table, which applies the offered-style filter; a lookup by
 * id opens the record directly and skips that filter. ContributionOf then turns the facts into
 * control values without touching the database.
 */
#include "eattedit/tabs/TextStyleScan.h"

#include <memory>

#include "eattedit/etlib/Utility/Utility.h"
#include "host/db/KyDbAnnotativeObjectPE.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/db/KyDbSymbolTables.h"
#include "host/db/OpenObject.h"

namespace {

constexpr std::uint8_t kBackwardsFlag = 0x02;
constexpr std::uint8_t kUpsideDownFlag = 0x04;

TextStyleFacts FactsOf(const KyDbTextStyleTableRecord& style) {
  TextStyleFacts facts;
  facts.id = style.objectId();
  facts.textSize = style.textSize();
  facts.obliquingAngle = style.obliquingAngle();
  facts.xScale = style.xScale();
  facts.flagBits = style.flagBits();
  // Only the value 1 counts as vertical; any other answer is treated as horizontal.
  facts.direction = style.isVertical() == 1 ? TextStyleDirection::Vertical : TextStyleDirection::Horizontal;
  const auto* pExtension = KyDbAnnotativeObjectPE::cast(style.queryX(KyDbAnnotativeObjectPE::desc()));
  if (pExtension != nullptr) facts.annotative = pExtension->annotative(&style);
  return facts;
}

// Visits each offered style in table order until `visit` answers false; false when the table
// cannot be read. Records that cannot be opened are passed over.
template <class Visit>
bool ForEachOfferedTextStyle(Visit visit) {
  KyDbDatabase* pDatabase = kydbHostApplicationServices()->workingDatabase();
  KyDbTextStyleTable* pTable = nullptr;
  if (pDatabase == nullptr || pDatabase->getSymbolTable(pTable, KyDb::kForRead) != Qarn::eOk) return false;
  KyDbTextStyleTableIterator* pRaw = nullptr;
  bool readable = pTable->newIterator(pRaw) == Qarn::eOk;
  std::unique_ptr<KyDbTextStyleTableIterator> pIterator(pRaw);
  // When no iterator was made, `more` starts false and the null pointer is never used.
  for (bool more = readable; more && !pIterator->done(); pIterator->step()) {
    KyDbTextStyleTableRecord* pStyle = nullptr;
    if (pIterator->getRecord(pStyle, KyDb::kForRead) != Qarn::eOk) continue;
    if (IsOfferedTextStyle(*pStyle)) more = visit(*pStyle);
    // Closed before `more` is tested again, so a visit that ends the walk leaves no record open.
    CloseOrAbort(pStyle->close());
  }
  CloseOrAbort(pTable->close());
  // Stays true when a visit stops the walk early; that is no failure.
  return readable;
}

}  // namespace

bool IsOfferedTextStyle(const KyDbTextStyleTableRecord& style) {
  return !style.isDependent() && style.isShapeFile() != 1;
}

bool OfferedTextStyleNames(std::vector<CString>& names) {
  return ForEachOfferedTextStyle([&names](const KyDbTextStyleTableRecord& style) {
    names.emplace_back(style.nameConst());
    return true;
  });
}

StyleLookup FindOfferedTextStyle(const CString& name, TextStyleFacts& facts) {
  bool found = false;
  bool readable = ForEachOfferedTextStyle([&](const KyDbTextStyleTableRecord& style) {
    // Overwritten for each style, which is sound because the walk ends at the first match.
    found = name == style.nameConst();
    if (found) facts = FactsOf(style);
    return !found;
  });
  if (!readable) return StyleLookup::TableUnreadable;
  return found ? StyleLookup::Found : StyleLookup::NotFound;
}

StyleLookup ReadTextStyle(KyDbObjectId id, TextStyleFacts& facts) {
  KyDbTextStyleTableRecord* pStyle = nullptr;
  // A null id and a failed open both give NotFound; TableUnreadable comes only from the walk by
  // name.
  if (id.isNull() || kydbOpenKyDbObject(pStyle, id, KyDb::kForRead) != Qarn::eOk) return StyleLookup::NotFound;
  facts = FactsOf(*pStyle);
  CloseOrAbort(pStyle->close());
  return StyleLookup::Found;
}

StyleContribution ContributionOf(const TextStyleFacts& facts, AnnotativeLock lock) {
  StyleContribution contribution;
  // A text size of 0 means the style fixes no height, so fixedHeight stays empty.
  if (facts.textSize != 0.0) contribution.fixedHeight = facts.textSize;
  contribution.oblique = facts.obliquingAngle;
  contribution.widthFactor = facts.xScale;
  // Each flag is tested alone: flag bits 0x06 set both backwards and upside down.
  contribution.backwards = (facts.flagBits & kBackwardsFlag) != 0;
  contribution.upsideDown = (facts.flagBits & kUpsideDownFlag) != 0;
  if (lock == AnnotativeLock::Free) contribution.annotative = facts.annotative;
  return contribution;
}
