#include "host/ed/kyedMTextEditor.h"

#include <string>

#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbMText.h"
#include "host/ed/EditorInput.h"
#include "host/ed/ReadOpen.h"

namespace {

bool isMTextAttribute(KyDbObjectId attributeId) {
  if (attributeId.isNull() || attributeId.isErased()) return false;
  ky::ed::ReadOpen<KyDbAttribute> attribute(attributeId);
  return attribute && attribute->isMTextAttribute();
}

// The text's field made the old contents; kept with new ones, it would give the old text back
// the next time it is shown or evaluated.
bool takeContents(KyDbMText& mtext, const std::u16string& contents) {
  if (contents == mtext.contentsConst()) return true;
  Qarn::ErrorStatus removed = mtext.removeField(u"TEXT");
  if (removed != Qarn::eOk && removed != Qarn::eKeyNotFound) return false;
  return mtext.setContents(contents.c_str()) == Qarn::eOk;
}

}  // namespace

bool kyEditMTextAttributeInteractive(KyDbMText* mtext, KyDbObjectId attributeId, bool) {
  if (mtext == nullptr || !isMTextAttribute(attributeId)) return false;
  std::optional<ky::UserAction> action = ky::ed::askInput(
      ky::Waiting::MTextEditor, {ky::ActionKind::MTextResult, ky::ActionKind::MTextCancel, ky::ActionKind::Escape},
      "the editor's outcome: mtext \"contents\" or mtext cancel");
  return action && action->kind == ky::ActionKind::MTextResult && takeContents(*mtext, action->text);
}
