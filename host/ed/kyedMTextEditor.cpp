#include "host/ed/kyedMTextEditor.h"

#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbMText.h"
#include "host/ed/ReadOpen.h"
#include "host/win/InputSource.h"

namespace {

bool isMTextAttribute(KyDbObjectId attributeId) {
  if (attributeId.isNull() || attributeId.isErased()) return false;
  ky::ed::ReadOpen<KyDbAttribute> attribute(attributeId);
  return attribute && attribute->isMTextAttribute();
}

}  // namespace

bool kyEditMTextAttributeInteractive(KyDbMText* mtext, KyDbObjectId attributeId, bool) {
  if (mtext == nullptr || !isMTextAttribute(attributeId)) return false;
  ky::InputSource* source = ky::currentInputSource();
  std::optional<ky::UserAction> action = source != nullptr ? source->next(ky::Waiting::MTextEditor) : std::nullopt;
  if (!action) return false;
  switch (action->kind) {
    case ky::ActionKind::MTextResult:
      return mtext->setContents(action->text.c_str()) == Qarn::eOk;
    case ky::ActionKind::MTextCancel:
    case ky::ActionKind::Escape:
      return false;
    case ky::ActionKind::Click:
    case ky::ActionKind::Type:
    case ky::ActionKind::Key:
    case ky::ActionKind::Choose:
    case ky::ActionKind::Check:
    case ky::ActionKind::Focus:
    case ky::ActionKind::SelectTab:
    case ky::ActionKind::Wait:
    case ky::ActionKind::Answer:
    case ky::ActionKind::Pick:
    case ky::ActionKind::PickAt:
    case ky::ActionKind::PickNothing:
      break;
  }
  source->unusable(*action, ky::Waiting::MTextEditor, "the editor's outcome: mtext \"contents\" or mtext cancel");
  return false;
}
