/*
 * Splits a field code into a flat text with numbered placeholders plus child fields, and joins the
 * two again. parseCode works down recursively and expandedCode reverses it. setFieldCode either
 * takes the caller's ready-made children or drops the old ones and parses new ones, and both ways
 * end in an evaluation. The number in a placeholder is the child's index, so the order of the
 * children must match the code.
 */
#include "host/db/Internal.h"
#include "host/db/KyDbField.h"
#include "host/db/OpenObject.h"

// Field codes keep each child at a placeholder "%<\_FldIdx N>%"; object references
// "%<\_ObjId HANDLE>%" stay in the code as they are.

namespace {

constexpr std::u16string_view kOpen = u"%<";
constexpr std::u16string_view kClose = u">%";
constexpr std::u16string_view kChildMarker = u"\\_FldIdx ";
constexpr std::u16string_view kObjectMarker = u"\\_ObjId";

// The position of the ">%" that closes the "%<" at `start`, or npos.
std::size_t matchingClose(std::u16string_view code, std::size_t start) {
  // For "%<a%<b>%c>%" the depth goes 1, 2, 1, 0 and the result is 9. Each marker is skipped whole,
  // so that the "%" in ">%<" is not read again as the start of an opening.
  int depth = 0;
  for (std::size_t i = start; i + 1 < code.size(); ++i) {
    if (code.substr(i, 2) == kOpen) {
      ++depth;
      ++i;
    } else if (code.substr(i, 2) == kClose) {
      if (--depth == 0) return i;
      ++i;
    }
  }
  return std::u16string_view::npos;
}

std::u16string placeholder(std::size_t index) {
  std::string digits = std::to_string(index);
  return std::u16string(kOpen) + std::u16string(kChildMarker) + std::u16string(digits.begin(), digits.end()) +
         std::u16string(kClose);
}

}  // namespace

void KyDbField::parseCode(std::u16string_view code, bool textField) {
  // The outer markers go only when they are one pair around everything. "%<A>%" closes at 3, which
  // is size - 2, and becomes "A"; "%<A>% %<B>%" also closes at 3 but is 11 long, so it stays.
  if (!textField && code.starts_with(kOpen) && matchingClose(code, 0) == code.size() - 2) {
    code = code.substr(2, code.size() - 4);
  }
  std::u16string result;
  std::vector<std::unique_ptr<KyDbField>> children;
  std::size_t i = 0;
  while (i < code.size()) {
    std::size_t close = code.substr(i, 2) == kOpen ? matchingClose(code, i) : std::u16string_view::npos;
    // An ordinary character or an unclosed "%<" advances by one character, while an object
    // reference is copied whole so that its handle stays in the code.
    if (close == std::u16string_view::npos || code.substr(i + 2).starts_with(kObjectMarker)) {
      std::size_t end = close == std::u16string_view::npos ? i + 1 : close + 2;
      result.append(code.substr(i, end - i));
      i = end;
      continue;
    }
    auto childField = std::make_unique<KyDbField>();
    childField->parseCode(code.substr(i + 2, close - i - 2), false);
    // "A %<X>% B" becomes "A %<\_FldIdx 0>% B" with a child whose code is "X".
    result += placeholder(children.size());
    children.push_back(std::move(childField));
    i = close + 2;
  }
  m_field.code = std::move(result);
  m_field.textField = textField;
  // The children are left in memory even if this field is in a database; setFieldCode moves them
  // on.
  m_memoryChildren = std::move(children);
}

std::u16string KyDbField::expandedCode() const {
  std::u16string result = m_field.code;
  for (int i = childCount() - 1; i >= 0; --i) {
    const KyDbField* original = child(i);
    // The closing marker is part of the search text, so index 1 does not match inside index 10.
    std::size_t at = result.find(placeholder(static_cast<std::size_t>(i)));
    if (original == nullptr || at == std::u16string::npos) continue;
    std::u16string expanded = std::u16string(kOpen) + original->expandedCode() + std::u16string(kClose);
    result.replace(at, placeholder(static_cast<std::size_t>(i)).size(), expanded);
  }
  return result;
}

Qarn::ErrorStatus KyDbField::getFieldCode(KyString& code, int flags, std::vector<KyDbField*>* childFields,
                                          KyDb::OpenMode mode) const {
  // With a child list the code comes back with its placeholders and the flags are not used.
  // In-memory children are lent as they are, while database children are opened in `mode` and are
  // the caller's to close.
  if (childFields == nullptr) {
    code = getFieldCode(flags);
    return Qarn::eOk;
  }
  childFields->clear();
  for (int i = 0; i < childCount(); ++i) {
    KyDbField* opened = slot() == nullptr ? m_memoryChildren[i].get() : nullptr;
    Qarn::ErrorStatus status = opened != nullptr ? Qarn::eOk : kydbOpenObject(opened, m_field.children[i], mode);
    if (status != Qarn::eOk) {
      // All or nothing: the children opened so far are closed again and the list is emptied, with
      // `code` left untouched.
      for (KyDbField* done : *childFields) done->close();
      childFields->clear();
      return status;
    }
    childFields->push_back(opened);
  }
  code = KyString(m_field.code);
  return Qarn::eOk;
}

KyString KyDbField::getFieldCode(int flags) const {
  // The evaluated text takes precedence over the other flags.
  if ((flags & kEvaluatedText) != 0) return KyString(m_field.value);
  std::u16string code = expandedCode();
  if ((flags & kAddMarkers) != 0 && !m_field.textField && !code.empty()) {
    code = std::u16string(kOpen) + code + std::u16string(kClose);
  }
  return KyString(code);
}

Qarn::ErrorStatus KyDbField::setFieldCode(const KyChar* code, int flags, std::vector<KyDbField*>* childFields) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (code == nullptr) return Qarn::eInvalidInput;
  bool textField = (flags & kTextField) != 0;
  if (childFields != nullptr) {
    // Checked before any child is taken, so a refused list leaves the field as it was.
    if (Qarn::ErrorStatus status = checkGivenChildren(*childFields); status != Qarn::eOk) return status;
    takeChildren(*childFields);
    m_field.code = code;
    m_field.textField = textField;
  } else {
    // The old ids must go first, because moveChildrenIntoDatabase appends and the placeholders
    // count from 0.
    dropChildren();
    parseCode(code, textField);
    moveChildrenIntoDatabase();
  }
  if (m_field.code.empty()) m_field.value.clear();
  // Drops the evaluated and cached bits, which belonged to the old code; evaluate sets them again
  // when it finds a value.
  m_field.state = kInitialized | kModified;
  noteModified();
  return evaluate();
}
