/*
 * Carries content between field objects, plain strings and the control. The runs in m_content name
 * their fields by key, and m_fields owns a copy of each field under that key. Field code instead
 * refers to children by index, so ShowField turns placeholders into keyed runs and StoreField
 * numbers the fields afresh in text order. The runs and the map are replaced together before
 * showContent updates the window.
 */
#include "host/ui/KyFdUiEdit.h"

#include <vector>

#include "host/ui/FieldCode.h"

namespace {

constexpr std::u16string_view kPlaceholderStart = u"%<\\_FldIdx ";
constexpr std::u16string_view kPlaceholderEnd = u">%";
// What a field without a value shows, so that it can still be seen, selected and removed.
constexpr std::u16string_view kNoValue = u"####";

std::unique_ptr<KyDbField> copyOf(const KyDbField* field) {
  auto copy = std::make_unique<KyDbField>();
  if (kydbCopyField(field, copy.get()) != Qarn::eOk) return nullptr;
  return copy;
}

std::u16string shownValue(const KyDbField& field) {
  std::u16string value = field.getValue().str();
  return value.empty() ? std::u16string(kNoValue) : value;
}

// Reads "%<\_FldIdx N>%" at `position`: the child index, and the position after it.
bool readPlaceholder(const std::u16string& code, std::size_t position, std::size_t& index, std::size_t& end) {
  if (code.compare(position, kPlaceholderStart.size(), kPlaceholderStart) != 0) return false;
  std::size_t digits = position + kPlaceholderStart.size();
  std::size_t cursor = digits;
  index = 0;
  while (cursor < code.size() && code[cursor] >= u'0' && code[cursor] <= u'9')
    index = index * 10 + static_cast<std::size_t>(code[cursor++] - u'0');
  // At least one digit is needed, with the end mark directly behind it. The cursor may equal the
  // code's size here; compare then sees an empty rest and reports a difference.
  if (cursor == digits || code.compare(cursor, kPlaceholderEnd.size(), kPlaceholderEnd) != 0) return false;
  end = cursor + kPlaceholderEnd.size();
  return true;
}

void closeHandedOut(const std::vector<KyDbField*>& children) {
  for (KyDbField* child : children)
    if (child && !child->objectId().isNull()) child->close();
}

}  // namespace

CKyFdUiEdit::CKyFdUiEdit() = default;

CKyFdUiEdit::~CKyFdUiEdit() = default;

void CKyFdUiEdit::ShowText(const CString& text, int) { setPlainContent(text.str()); }

void CKyFdUiEdit::GetText(CString& text, int) const { text = CString(m_content.visibleText()); }

void CKyFdUiEdit::setPlainContent(const std::u16string& text) {
  m_content.clear();
  m_content.appendText(text);
  m_fields.clear();
  showContent();
}

Qarn::ErrorStatus CKyFdUiEdit::ShowField(const KyDbField* field) {
  if (!field) return Qarn::eNullObjectId;
  // The new content is built in locals and moved into the members at the end, so an error return
  // leaves the shown content as it was.
  ky::ui::FieldText content;
  std::map<int, std::unique_ptr<KyDbField>> fields;
  auto keep = [&](std::unique_ptr<KyDbField> child) {
    std::u16string shown = shownValue(*child);
    content.appendField(shown, m_nextKey);
    // Keys only count upward over the life of the edit, so a new field does not take the key of
    // one shown earlier.
    fields[m_nextKey++] = std::move(child);
  };
  if (!field->isTextField()) {
    std::unique_ptr<KyDbField> whole = copyOf(field);
    if (!whole) return Qarn::eInvalidInput;
    keep(std::move(whole));
  } else {
    KyString code;
    std::vector<KyDbField*> children;
    Qarn::ErrorStatus status = field->getFieldCode(code, KyDbField::kFieldCode, &children, KyDb::kForRead);
    if (status != Qarn::eOk) return status;
    const std::u16string& text = code.str();
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      std::size_t index = 0;
      std::size_t end = 0;
      // A placeholder whose index has no child is not cut out: plainFrom stays where it is, and
      // the characters go out with the surrounding plain text.
      if (!readPlaceholder(text, i, index, end) || index >= children.size() || !children[index]) continue;
      content.appendText(std::u16string_view(text).substr(plainFrom, i - plainFrom));
      if (std::unique_ptr<KyDbField> child = copyOf(children[index])) keep(std::move(child));
      plainFrom = end;
      // The loop's own increment then lands on the first character after the placeholder. One that
      // starts at 3 with a single digit is 14 characters long, so end is 17 and i becomes 16.
      i = end - 1;
    }
    content.appendText(std::u16string_view(text).substr(plainFrom));
    // The children are closed only now because copyOf reads them in the loop above.
    closeHandedOut(children);
  }
  m_content = std::move(content);
  m_fields = std::move(fields);
  showContent();
  return Qarn::eOk;
}

Qarn::ErrorStatus CKyFdUiEdit::StoreField(KyDbField* field) const {
  if (!field) return Qarn::eNullObjectId;
  std::u16string code;
  std::vector<std::unique_ptr<KyDbField>> children;
  for (const ky::ui::TextRun& run : m_content.runs()) {
    auto found = run.isField() ? m_fields.find(run.fieldKey) : m_fields.end();
    // Plain text and a field whose key is not in the map both go out as the text they show.
    if (found == m_fields.end()) {
      code += run.text;
      continue;
    }
    code += kPlaceholderStart;
    // The count before the copy is added is the index this child will get, so the second field is
    // written as 1 whatever its key.
    for (char c : std::to_string(children.size())) code += static_cast<char16_t>(c);
    code += kPlaceholderEnd;
    children.push_back(copyOf(found->second.get()));
  }
  return ky::ui::setTextFieldCode(*field, code, children);
}

void CKyFdUiEdit::SetHighlightFields(BOOL highlight) {
  m_highlight = highlight != FALSE;
  // Without a window the flag is just remembered, and the first paint uses it.
  if (GetSafeHwnd()) Invalidate();
}

void CKyFdUiEdit::releaseFields(const std::vector<int>& keys) {
  for (int key : keys) m_fields.erase(key);
}
