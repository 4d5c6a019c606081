/*
 * Translates between result buffers and the typed values of the system variables. Reading takes
 * the variable's kind and value and tags the buffer to suit the kind. Writing checks the buffer's
 * type against the kind, converts it to a VarValue and passes it to setSysVar, where an empty
 * answer means success.
 */
#include "host/ed/kyedSysVar.h"

#include "host/ed/SystemVariables.h"

namespace {

using ky::ed::VarKind;
using ky::ed::VarValue;

std::optional<VarValue> valueOf(const resbuf& rb) {
  switch (rb.restype) {
    case RTSHORT:
      return VarValue(long(rb.resval.rint));
    case RTLONG:
      return VarValue(long(rb.resval.rlong));
    case RTREAL:
    case RTANG:
      return VarValue(rb.resval.rreal);
    case RTSTR:
      // A null pointer cannot be made into a u16string; answering no value makes kyedSetVar return
      // RTERROR.
      if (rb.resval.rstring == nullptr) return std::nullopt;
      return VarValue(std::u16string(rb.resval.rstring));
    default:
      return std::nullopt;
  }
}

// Integer variables take only integers: a real is refused rather than silently cut.
bool typeFits(VarKind kind, const resbuf& rb) {
  switch (kind) {
    case VarKind::Short:
    case VarKind::Long:
      return rb.restype == RTSHORT || rb.restype == RTLONG;
    case VarKind::Real:
      // Integers are accepted for a real variable but not converted here: a short 2 reaches
      // setSysVar as long 2, not as 2.0.
      return rb.restype == RTREAL || rb.restype == RTANG || rb.restype == RTSHORT || rb.restype == RTLONG;
    case VarKind::Text:
      return rb.restype == RTSTR;
  }
  return false;
}

}  // namespace

int kyedGetVar(const KyChar* sym, resbuf* result) {
  if (sym == nullptr || result == nullptr) return RTERROR;
  std::optional<ky::ed::SysVarInfo> info = ky::ed::sysVarInfo(sym);
  std::optional<VarValue> value = ky::ed::sysVarValue(sym);
  if (!info || !value) return RTERROR;
  // The buffer's old contents are overwritten, not freed, so a caller reusing it must free an
  // earlier string first.
  result->rbnext = nullptr;
  // The std::get calls rely on the value holding the type that the kind announces; a mismatch
  // would throw.
  switch (info->kind) {
    case VarKind::Short:
      result->restype = RTSHORT;
      result->resval.rint = static_cast<short>(std::get<long>(*value));
      break;
    case VarKind::Long:
      result->restype = RTLONG;
      result->resval.rlong = static_cast<std::int32_t>(std::get<long>(*value));
      break;
    case VarKind::Real:
      result->restype = RTREAL;
      result->resval.rreal = std::get<double>(*value);
      break;
    case VarKind::Text:
      result->restype = RTSTR;
      result->resval.rstring = ky::ed::newRbString(std::get<std::u16string>(*value));
      break;
  }
  return RTNORM;
}

int kyedSetVar(const KyChar* sym, const resbuf* value) {
  if (sym == nullptr || value == nullptr) return RTERROR;
  std::optional<ky::ed::SysVarInfo> info = ky::ed::sysVarInfo(sym);
  if (!info || !typeFits(info->kind, *value)) return RTERROR;
  std::optional<VarValue> typed = valueOf(*value);
  if (!typed) return RTERROR;
  return ky::ed::setSysVar(sym, *typed).empty() ? RTNORM : RTERROR;
}
