/*
 * Holds a field's children, data entries and last value. Where the children live depends on
 * residence: a field with a slot lists database ids in m_field.children, one without owns objects
 * in m_memoryChildren, and the accessors choose the list by testing slot(). Setters call
 * checkWritable before they touch m_field.
 */
#include "host/db/KyDbField.h"

#include "host/db/FaultInjection.h"
#include "host/db/Internal.h"
#include "host/db/OpenObject.h"

KYDB_DEFINE_MEMBERS(KyDbField, KyDbObject)

bool KyFdFieldValue::get(long& value) const {
  // The getters don't convert: a stored long 5 is not given out as a double. On a type mismatch
  // they return false and leave the caller's variable as it was.
  if (auto* number = std::get_if<long>(&m_value)) value = *number;
  return std::holds_alternative<long>(m_value);
}

bool KyFdFieldValue::get(double& value) const {
  if (auto* number = std::get_if<double>(&m_value)) value = *number;
  return std::holds_alternative<double>(m_value);
}

bool KyFdFieldValue::get(KyString& value) const {
  if (auto* text = std::get_if<std::u16string>(&m_value)) value = KyString(*text);
  return std::holds_alternative<std::u16string>(m_value);
}

KyDbField::KyDbField() = default;

KyDbField::KyDbField(const KyChar* code, bool textField) { setFieldCode(code, textField ? kTextField : 0); }

KyDbField::KyDbField(const KyDbField& other) : KyDbObject(other), m_field(other.m_field) {
  // The children are held by unique_ptr, so each is cloned; its own copy constructor clones the
  // next level down.
  for (const auto& child : other.m_memoryChildren) m_memoryChildren.push_back(std::make_unique<KyDbField>(*child));
}

KyDbField& KyDbField::operator=(const KyDbField& other) {
  // Without this test, self-assignment would clear m_memoryChildren and then copy from the emptied
  // list.
  if (this == &other) return *this;
  KyDbObject::operator=(other);
  m_field = other.m_field;
  m_memoryChildren.clear();
  for (const auto& child : other.m_memoryChildren) m_memoryChildren.push_back(std::make_unique<KyDbField>(*child));
  return *this;
}

KyDbField::~KyDbField() = default;

int KyDbField::childCount() const {
  return static_cast<int>(slot() != nullptr ? m_field.children.size() : m_memoryChildren.size());
}

KyDbObjectId KyDbField::childId(int index) const {
  if (slot() == nullptr || index < 0 || index >= childCount()) return KyDbObjectId::kNull;
  return m_field.children[index];
}

Qarn::ErrorStatus KyDbField::getChild(int index, KyDbField*& child, KyDb::OpenMode mode) {
  child = nullptr;
  if (index < 0 || index >= childCount()) return Qarn::eInvalidInput;
  if (slot() == nullptr) {
    // The field keeps ownership of an in-memory child, so the caller must not delete it; mode
    // plays no part here. A database child is opened instead and has to be closed.
    child = m_memoryChildren[index].get();
    return Qarn::eOk;
  }
  return kydbOpenObject(child, m_field.children[index], mode);
}

Qarn::ErrorStatus KyDbField::setChildIds(std::vector<KyDbObjectId> ids) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  m_field.children = std::move(ids);
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbField::setData(const KyChar* key, const KyFdFieldValue* value) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (key == nullptr || *key == 0) return Qarn::eInvalidInput;
  if (value == nullptr) {
    m_field.data.erase(key);
  } else {
    m_field.data[key] = *value;
  }
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbField::getData(const KyChar* key, KyFdFieldValue* value) const {
  auto it = key != nullptr ? m_field.data.find(key) : m_field.data.end();
  if (it == m_field.data.end()) return Qarn::eKeyNotFound;
  // A null value pointer asks only whether the key exists, which is how hasData uses this.
  if (value != nullptr) *value = it->second;
  return Qarn::eOk;
}

bool KyDbField::hasData(const KyChar* key) const { return getData(key, nullptr) == Qarn::eOk; }

Qarn::ErrorStatus KyDbField::getValue(KyString& value) const {
  value = KyString(m_field.value);
  return Qarn::eOk;
}

KyString KyDbField::getValue() const { return KyString(m_field.value); }

Qarn::ErrorStatus KyDbField::setValue(const KyChar* value) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  m_field.value = value != nullptr ? value : u"";
  // The flag is set even for null or empty text, so an empty value still counts as cached.
  // KyDbMText::fieldAttached then shows it without evaluating the field.
  m_field.state |= kHasCache;
  return Qarn::eOk;
}

Qarn::ErrorStatus kydbCopyField(const KyDbField* source, KyDbField* destination) {
  if (source == nullptr || destination == nullptr) return Qarn::eInvalidInput;
  if (source == destination) return Qarn::eOk;
  if (Qarn::ErrorStatus fault = ky::db::takeFault(ky::db::HostCall::CopyField, source->objectId());
      fault != Qarn::eOk) {
    return fault;
  }
  return destination->copyFrom(*source);
}
