#pragma once

// Fields: a field code, child fields, data entries and the last evaluated value. A field is
// in memory (owned by whoever made it, children included) or in a database (children are
// database objects it owns).
//
// Field codes: a text field (flag kTextField) holds text with its children at placeholders
// "%<\_FldIdx N>%"; given with kAddMarkers, each child appears as "%<its code>%" instead.
// Field kinds the host evaluates: "\KyVar Date" (optionally \f "yyyy-MM-dd HH:mm"),
// "\KyVar Filename", "\KyObjProp Object(%<\_ObjId HANDLE>%).Property" with the properties
// Handle, Layer, Linetype, Color, TextString, Tag, Name. Other kinds keep the value they have.

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "host/db/KyDbObject.h"

class KyFdFieldValue {
 public:
  KyFdFieldValue() = default;
  KyFdFieldValue(int value) : m_value(static_cast<long>(value)) {}
  KyFdFieldValue(long value) : m_value(value) {}
  KyFdFieldValue(double value) : m_value(value) {}
  KyFdFieldValue(const KyChar* value) : m_value(std::u16string(value)) {}

  bool isEmpty() const { return std::holds_alternative<std::monostate>(m_value); }
  bool get(long& value) const;
  bool get(double& value) const;
  bool get(KyString& value) const;
  bool operator==(const KyFdFieldValue&) const = default;

 private:
  std::variant<std::monostate, long, double, std::u16string> m_value;
};

class KyDbField : public KyDbObject {
 public:
  enum FieldCodeFlag {
    kFieldCode = 0x1,
    kEvaluatedText = 0x2,
    kEvaluatedChildren = 0x4,
    kObjectReference = 0x8,
    kAddMarkers = 0x10,
    kEscapeBackslash = 0x20,
    kStripOptions = 0x40,
    kPreserveFields = 0x80,
    kTextField = 0x100,
    kPreserveOptions = 0x200,
    kDetachChildren = 0x400,
    kChildObjectReference = 0x800,
    kForExpression = 0x1000,
  };
  enum State { kInitialized = 0x1, kCompiled = 0x2, kModified = 0x4, kEvaluated = 0x8, kHasCache = 0x10 };

  KyDbField();
  explicit KyDbField(const KyChar* code, bool textField = false);
  KyDbField(const KyDbField& other);
  KyDbField& operator=(const KyDbField& other);
  ~KyDbField() override;
  KYDB_DECLARE_MEMBERS(KyDbField)

  // With `childFields`, the code keeps its placeholders and the children are handed out (each
  // opened in `mode` when the field is in a database; the caller closes them); without, the
  // children are written into the code (kAddMarkers) or the evaluated value is given
  // (kEvaluatedText).
  Qarn::ErrorStatus getFieldCode(KyString& code, int flags, std::vector<KyDbField*>* childFields = nullptr,
                                 KyDb::OpenMode mode = KyDb::kForRead) const;
  KyString getFieldCode(int flags) const;
  // Replaces code and children. With `childFields`, the code's placeholders refer to them and
  // the field takes them over: the caller must not free them afterwards. Each is given once and
  // is a field in no database, or one of this field's own children, which keeps its place;
  // children not given back are dropped. When the call fails, nothing is taken. Without
  // `childFields`, each "%<…>%" in a text field becomes a child. An empty code with kTextField
  // clears the field.
  Qarn::ErrorStatus setFieldCode(const KyChar* code, int flags = 0, std::vector<KyDbField*>* childFields = nullptr);

  int childCount() const;
  Qarn::ErrorStatus getChild(int index, KyDbField*& child, KyDb::OpenMode mode);
  KyDbObjectId childId(int index) const;
  bool isTextField() const { return m_field.textField; }

  // Data entries by key; a null value removes the entry.
  Qarn::ErrorStatus setData(const KyChar* key, const KyFdFieldValue* value);
  Qarn::ErrorStatus setData(const KyChar* key, const KyFdFieldValue& value) { return setData(key, &value); }
  Qarn::ErrorStatus getData(const KyChar* key, KyFdFieldValue* value) const;
  bool hasData(const KyChar* key) const;

  // Evaluates the host's own kinds (and text fields from their children) against `database`
  // (the field's own, or the working database when null).
  Qarn::ErrorStatus evaluate(KyDbDatabase* database = nullptr);
  // The value as last evaluated, or as the file had it.
  Qarn::ErrorStatus getValue(KyString& value) const;
  KyString getValue() const;
  Qarn::ErrorStatus setValue(const KyChar* value);
  int state() const { return m_field.state; }

  // Internal: in-memory children become database objects when the field enters a database.
  void moveChildrenIntoDatabase();
  const std::vector<KyDbObjectId>& childIds() const { return m_field.children; }
  Qarn::ErrorStatus setChildIds(std::vector<KyDbObjectId> ids);
  Qarn::ErrorStatus copyFrom(const KyDbField& source);

 private:
  // Children as in-memory copies, whatever the field's residence.
  std::vector<std::unique_ptr<KyDbField>> copyChildren() const;
  const KyDbField* child(int index) const;
  void dropChildren();
  void adoptChildren(std::vector<std::unique_ptr<KyDbField>> children);
  Qarn::ErrorStatus addChild(KyDbField* child, KyDbObjectId& childId);
  bool isOwnChild(const KyDbField& field) const;
  Qarn::ErrorStatus checkGivenChildren(const std::vector<KyDbField*>& given) const;
  void takeChildren(const std::vector<KyDbField*>& given);
  void parseCode(std::u16string_view code, bool textField);
  std::u16string expandedCode() const;

 private:
  struct Data {
    std::u16string code;
    bool textField = false;
    std::vector<KyDbObjectId> children;  // in a database
    std::u16string value;
    int state = kInitialized;
    std::map<std::u16string, KyFdFieldValue> data;
  };
  Data m_field;
  std::vector<std::unique_ptr<KyDbField>> m_memoryChildren;  // in memory
};

// Copies code, children (deeply), data and value of `source` into `destination`, which keeps
// its own identity. Both must be readable, the destination writable.
Qarn::ErrorStatus kydbCopyField(const KyDbField* source, KyDbField* destination);
