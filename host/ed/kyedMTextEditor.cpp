/*
 * Runs one edit of a multi-line attribute's text: it checks the attribute, publishes the old
 * contents for a front end, waits for the outcome and writes accepted contents into the caller's
 * text.
 */
#include "host/ed/kyedMTextEditor.h"

#include <string>

#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbMText.h"
#include "host/ed/EditorInput.h"
#include "host/ed/ReadOpen.h"

namespace {

bool isMTextAttribute(KyDbObjectId attributeId) {
  if (attributeId.isNull() || attributeId.isErased()) return false;
  // The attribute is open only for this check and is closed again on return, before the editor
  // waits for input.
  ky::ed::ReadOpen<KyDbAttribute> attribute(attributeId);
  return attribute && attribute->isMTextAttribute();
}

// The text's field made the old contents; kept with new ones, it would give the old text back
// the next time it is shown or evaluated.
bool takeContents(KyDbMText& mtext, const std::u16string& contents) {
  // Unchanged contents count as success and leave the field in place, since it still matches them.
  if (contents == mtext.contentsConst()) return true;
  Qarn::ErrorStatus removed = mtext.removeField(u"TEXT");
  // eKeyNotFound is accepted because a text without a field has nothing to remove.
  if (removed != Qarn::eOk && removed != Qarn::eKeyNotFound) return false;
  return mtext.setContents(contents.c_str()) == Qarn::eOk;
}

const std::u16string* g_contentsBeingEdited = nullptr;

// Holds its own copy of the contents and publishes a pointer to it for as long as it lives;
// copying is barred because that pointer refers to this very object.
class EditedContents {
 public:
  explicit EditedContents(const KyDbMText& mtext) : m_contents(mtext.contentsConst()) {
    g_contentsBeingEdited = &m_contents;
  }
  ~EditedContents() { g_contentsBeingEdited = nullptr; }
  EditedContents(const EditedContents&) = delete;
  EditedContents& operator=(const EditedContents&) = delete;

 private:
  std::u16string m_contents;
};

}  // namespace

const std::u16string* kyMTextContentsBeingEdited() { return g_contentsBeingEdited; }

bool kyEditMTextAttributeInteractive(KyDbMText* mtext, KyDbObjectId attributeId, bool) {
  if (mtext == nullptr || !isMTextAttribute(attributeId)) return false;
  // Must exist before askInput, so that the contents can be read during the wait; every return
  // after this withdraws them.
  EditedContents shown(*mtext);
  std::optional<ky::UserAction> action = ky::ed::askInput(
      ky::Waiting::MTextEditor, {ky::ActionKind::MTextResult, ky::ActionKind::MTextCancel, ky::ActionKind::Escape},
      "the editor's outcome: mtext \"contents\" or mtext cancel");
  return action && action->kind == ky::ActionKind::MTextResult && takeContents(*mtext, action->text);
}
