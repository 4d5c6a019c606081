/*
 * Plays the multi-line text editor by asking the input source for its outcome and writing accepted
 * contents into the caller's text object.
 */
#include "host/ed/kyedMTextEditor.h"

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

}  // namespace

bool kyEditMTextAttributeInteractive(KyDbMText* mtext, KyDbObjectId attributeId, bool) {
  // Checked before asking, so a bad call uses up no input.
  if (mtext == nullptr || !isMTextAttribute(attributeId)) return false;
  std::optional<ky::UserAction> action = ky::ed::askInput(
      ky::Waiting::MTextEditor, {ky::ActionKind::MTextResult, ky::ActionKind::MTextCancel, ky::ActionKind::Escape},
      "the editor's outcome: mtext \"contents\" or mtext cancel");
  // The order matters: the contents are set only for a result, never for a cancel or Escape, and
  // contents that setContents refuses also count as failure.
  return action && action->kind == ky::ActionKind::MTextResult && mtext->setContents(action->text.c_str()) == Qarn::eOk;
}
