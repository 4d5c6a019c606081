#pragma once

// The drawing's text styles as the Text Options tab sees them: which styles its list offers,
// and what a style contributes to the tab when it is chosen.

#include <cstdint>
#include <optional>
#include <vector>

#include "eattedit/tabs/TextOptionRules.h"
#include "host/db/KyDbObjectId.h"
#include "host/win/CString.h"

class KyDbTextStyleTableRecord;

struct TextStyleFacts {
  KyDbObjectId id;
  double textSize = 0.0;
  double obliquingAngle = 0.0;
  double xScale = 1.0;
  std::uint8_t flagBits = 0;
  TextStyleDirection direction = TextStyleDirection::Horizontal;
  // Empty when the style does not answer the annotative protocol.
  std::optional<bool> annotative;
};

// Externally referenced styles and shape files are not for text, so the list leaves them out.
bool IsOfferedTextStyle(const KyDbTextStyleTableRecord& style);

// The offered styles' names in table order; false when the table cannot be read.
bool OfferedTextStyleNames(std::vector<CString>& names);

enum class StyleLookup { Found, NotFound, TableUnreadable };

// The offered style named exactly `name`, case included.
StyleLookup FindOfferedTextStyle(const CString& name, TextStyleFacts& facts);
// The style `id`, offered or not: a record's own style that the list leaves out.
StyleLookup ReadTextStyle(KyDbObjectId id, TextStyleFacts& facts);

// What choosing a style puts into the tab.
struct StyleContribution {
  // Shown in the height edit, which then stays disabled; empty for a style without one.
  std::optional<double> fixedHeight;
  double oblique = 0.0;
  double widthFactor = 1.0;
  bool backwards = false;
  bool upsideDown = false;
  // Empty when the check box stays as it is.
  std::optional<bool> annotative;
};

// A locked annotative state belongs to an annotative block reference.
enum class AnnotativeLock { Free, Locked };

StyleContribution ContributionOf(const TextStyleFacts& facts, AnnotativeLock lock);
