#pragma once

// How a record's value reaches the value box: with its fields when the working field holds
// any, else as plain text.

class CAttRcd;
class CKyFdUiEdit;
class KyDbField;

// True for a field with at least one child field.
bool HasChildFields(const KyDbField* pField);

void ShowRecordValue(CKyFdUiEdit& valueEdit, const CAttRcd& record);
