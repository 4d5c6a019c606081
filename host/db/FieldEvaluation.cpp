/*
 * Works out what a field shows and stores it in the field with its state bits. KyDbField::evaluate
 * brings the children up to date first, then chooses by the start of the field's code: a text
 * field is put together from its children's values, while a date, file name or object property
 * comes from one of the helpers above it. A property that cannot be found gives a placeholder
 * value, not an error status. A kind that matches no branch leaves value and state as they were.
 */
#include <ctime>
#include <string>

#include "host/db/Internal.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbField.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/db/KyDbSymbolTable.h"

// The field kinds the host evaluates itself. A kind it does not know keeps the value it has
// (the one the file carried), so foreign fields show what their program last showed.

namespace {

constexpr std::u16string_view kInvalid = u"####";

// Widens char by char, which is right for ASCII only; the callers pass just digits and commas.
std::u16string narrowToWide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// A title block shows the drawing's own name, not the folder it was opened from.
std::u16string_view withoutFolder(std::u16string_view path) {
  // Either separator counts, and a path without one comes back whole. The result is a view into
  // `path`, so it must be copied before that string goes.
  std::size_t slash = path.find_last_of(u"/\\");
  return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

// "yyyy-MM-dd HH:mm:ss" style formats; other characters are copied.
std::u16string formatDate(std::u16string_view format, const std::tm& time) {
  struct Token {
    std::u16string_view text;
    int value;
    int width;
  };
  // The match is case-sensitive, which keeps months (MM) apart from minutes (mm). std::tm counts
  // years from 1900 and months from 0, hence the two corrections.
  const Token tokens[] = {{u"yyyy", time.tm_year + 1900, 4}, {u"MM", time.tm_mon + 1, 2}, {u"dd", time.tm_mday, 2},
                          {u"HH", time.tm_hour, 2},          {u"mm", time.tm_min, 2},     {u"ss", time.tm_sec, 2}};
  std::u16string result;
  for (std::size_t i = 0; i < format.size();) {
    bool matched = false;
    for (const Token& token : tokens) {
      if (!format.substr(i).starts_with(token.text)) continue;
      std::string digits = std::to_string(token.value);
      // A 7 of width 2 gets one zero and becomes "07". The max keeps a number longer than its
      // width from turning into a huge unsigned count.
      digits.insert(0, static_cast<std::size_t>(std::max(0, token.width - static_cast<int>(digits.size()))), '0');
      result += narrowToWide(digits);
      i += token.text.size();
      matched = true;
      break;
    }
    if (!matched) result += format[i++];
  }
  return result;
}

std::u16string dateValue(std::u16string_view code) {
  std::u16string_view format = u"yyyy-MM-dd";
  // The searched text is four characters long, so `option + 4` is where the format begins: \f
  // "HH:mm" gives HH:mm. Without a closing quote the default format stays.
  std::size_t option = code.find(u"\\f \"");
  if (option != std::u16string_view::npos) {
    std::size_t end = code.find(u'"', option + 4);
    if (end != std::u16string_view::npos) format = code.substr(option + 4, end - option - 4);
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return formatDate(format, local);
}

std::u16string colorText(const KyCmColor& color) {
  if (color.isByLayer()) return u"ByLayer";
  if (color.isByBlock()) return u"ByBlock";
  if (color.isByColor()) {
    return narrowToWide(std::to_string(color.red()) + "," + std::to_string(color.green()) + "," +
                        std::to_string(color.blue()));
  }
  return narrowToWide(std::to_string(color.colorIndex()));
}

std::u16string ownedText(KyChar* text) {
  std::u16string result = text != nullptr ? text : u"";
  kyutDelString(text);
  return result;
}

// Names are matched exactly. A handle can be asked of any object and a name of symbol table
// records; everything after that needs an entity. An attribute is also a text, so it answers to
// TextString as well as Tag.
std::u16string propertyOf(const KyDbObject& object, std::u16string_view property) {
  if (property == u"Handle") return object.objectHandle().wideText();
  if (auto* record = KyDbSymbolTableRecord::cast(&object); record != nullptr && property == u"Name") {
    return record->nameConst();
  }
  auto* entity = KyDbEntity::cast(&object);
  if (entity == nullptr) return std::u16string(kInvalid);
  if (property == u"Layer") return ownedText(entity->layer());
  if (property == u"Linetype") return ownedText(entity->linetype());
  if (property == u"Color") return colorText(entity->color());
  auto* text = KyDbText::cast(&object);
  if (text != nullptr && property == u"TextString") return text->textStringConst();
  auto* attribute = KyDbAttribute::cast(&object);
  if (attribute != nullptr && property == u"Tag") return attribute->tagConst();
  return std::u16string(kInvalid);
}

// "\KyObjProp Object(%<\_ObjId 2A>%).Layer"
std::u16string objectPropertyValue(std::u16string_view code, KyDbDatabase* database) {
  constexpr std::u16string_view kReference = u"%<\\_ObjId ";
  // A failed search is handed on as npos, so the one test of `dot` covers all three. In the
  // example above start is 18, end 30 and dot 32: the handle is the two characters from 28, and
  // the property begins at 34.
  std::size_t start = code.find(kReference);
  std::size_t end = start == std::u16string_view::npos ? start : code.find(u">%", start);
  std::size_t dot = end == std::u16string_view::npos ? end : code.find(u").", end);
  if (dot == std::u16string_view::npos || database == nullptr) return std::u16string(kInvalid);
  std::optional<KyDbHandle> handle =
      KyDbHandle::fromText(code.substr(start + kReference.size(), end - start - kReference.size()));
  KyDbObjectId id;
  if (!handle || database->getKyDbObjectId(id, false, *handle) != Qarn::eOk) return std::u16string(kInvalid);
  // Peeking goes round the open rules, so an erased object has to be ruled out here.
  const KyDbObject* object = ky::db::peekObject(id);
  if (object == nullptr || object->isErased()) return std::u16string(kInvalid);
  std::u16string_view property = code.substr(dot + 2);
  while (!property.empty() && (property.back() == u' ' || property.back() == u'>')) property.remove_suffix(1);
  return propertyOf(*object, property);
}

}  // namespace

// The only error returned is that of a field that cannot be written; eOk does not mean that a
// value was found, which the state bits tell.
Qarn::ErrorStatus KyDbField::evaluate(KyDbDatabase* database) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  // The database may still be null after both fallbacks: a date does not need one, a file name
  // then becomes empty and an object property "####".
  if (database == nullptr) database = this->database();
  if (database == nullptr) database = kydbHostApplicationServices()->workingDatabase();
  // A field without a slot holds its children in memory; otherwise they are ids, each written on
  // behalf of this field so that a rollback takes both changes back.
  for (int i = 0; i < childCount(); ++i) {
    if (slot() == nullptr) {
      m_memoryChildren[i]->evaluate(database);
      continue;
    }
    ky::db::InternalWrite write(*this, m_field.children[i]);
    if (auto* childField = write.as<KyDbField>()) childField->evaluate(database);
  }
  std::u16string_view code = m_field.code;
  if (m_field.textField) {
    // A text field knows its value only when every child knows its own.
    std::u16string value = m_field.code;
    for (int i = childCount() - 1; i >= 0; --i) {
      const KyDbField* known = child(i);
      // Either bit is enough, so a child with only a cached value counts as known. Leaving here
      // drops the half-filled copy and keeps the old value.
      if (known == nullptr || (known->state() & (kEvaluated | kHasCache)) == 0) return Qarn::eOk;
      std::u16string marker = u"%<\\_FldIdx " + narrowToWide(std::to_string(i)) + u">%";
      std::size_t at = value.find(marker);
      if (at != std::u16string::npos) value.replace(at, marker.size(), known->getValue().str());
    }
    m_field.value = std::move(value);
  } else if (code.starts_with(u"\\KyVar Date")) {
    m_field.value = dateValue(code);
  } else if (code.starts_with(u"\\KyVar Filename")) {
    m_field.value = database != nullptr ? std::u16string(withoutFolder(database->fileName().str())) : u"";
  } else if (code.starts_with(u"\\KyObjProp")) {
    m_field.value = objectPropertyValue(code, database);
  } else {
    return Qarn::eOk;
  }
  m_field.state |= kEvaluated | kHasCache;
  return Qarn::eOk;
}
