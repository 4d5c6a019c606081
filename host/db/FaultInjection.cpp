/*
 * Keeps a list of planned failures and hands each out once, when the matching call on the matching
 * object comes round. Host calls ask takeFault for a status, and eOk means that nothing is planned
 * for them. While a HostWorkScope is alive, no fault is taken or counted down, so the database's
 * own work does not use up the plan. The name table translates between calls and their text in
 * both directions.
 */
#include "host/db/FaultInjection.h"

#include <array>
#include <utility>
#include <vector>

namespace ky::db {
namespace {

struct PlannedFault {
  HostCall call;
  KyDbHandle handle;
  Qarn::ErrorStatus status;
  // Matching calls let through before the failure: with 2, the third one fails.
  int callsToPass;
};

std::vector<PlannedFault>& plan() {
  static std::vector<PlannedFault> faults;
  return faults;
}

// A depth and not a flag, because scopes nest: leaving an inner one must not end the outer one.
int& hostWorkDepth() {
  static int depth = 0;
  return depth;
}

// Names for the same call must stay adjacent, with the main one first: hostCallName returns the
// first match, and hostCallNames puts a following alias in brackets, as in "getName (name)".
constexpr std::array<std::pair<std::string_view, HostCall>, 18> kNames{{
    {"open", HostCall::Open},
    {"openForRead", HostCall::OpenForRead},
    {"openForWrite", HostCall::OpenForWrite},
    {"close", HostCall::Close},
    {"upgradeOpen", HostCall::UpgradeOpen},
    {"downgradeOpen", HostCall::DowngradeOpen},
    {"erase", HostCall::Erase},
    {"getName", HostCall::GetName},
    {"name", HostCall::GetName},
    {"getAt", HostCall::GetAt},
    {"newIterator", HostCall::NewIterator},
    {"getObject", HostCall::GetObject},
    {"getObjectForRead", HostCall::GetObjectForRead},
    {"getObjectForWrite", HostCall::GetObjectForWrite},
    {"getField", HostCall::GetField},
    {"setField", HostCall::SetField},
    {"copyField", HostCall::CopyField},
    {"getEntityId", HostCall::GetEntityId},
}};

}  // namespace

std::optional<HostCall> hostCallFromName(std::string_view name) {
  for (const auto& [text, call] : kNames) {
    if (text == name) return call;
  }
  return std::nullopt;
}

std::string_view hostCallName(HostCall call) {
  for (const auto& [text, known] : kNames) {
    if (known == call) return text;
  }
  return {};
}

std::string hostCallNames() {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (i > 0 && kNames[i].second == kNames[i - 1].second)
      names.back() += " (" + std::string(kNames[i].first) + ")";
    else
      names.emplace_back(kNames[i].first);
  }
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  return text;
}

void planFault(HostCall call, KyDbHandle handle, Qarn::ErrorStatus status, int callsToPass) {
  plan().push_back({call, handle, status, callsToPass});
}

void clearFaults() { plan().clear(); }

int plannedFaultCount() { return static_cast<int>(plan().size()); }

Qarn::ErrorStatus takeFault(HostCall call, const KyDbObjectId& id) {
  if (hostWorkDepth() > 0 || plan().empty() || id.isNull()) return Qarn::eOk;
  auto& faults = plan();
  KyDbHandle handle = id.handle();
  for (auto it = faults.begin(); it != faults.end(); ++it) {
    if (it->call != call || it->handle != handle) continue;
    // A fault still waiting does not end the search, so a later entry for the same call can fire
    // now. Entries behind the one that fires are not counted down: with counts 0 and 1 planned in
    // that order, calls one and three fail.
    if (it->callsToPass > 0) {
      --it->callsToPass;
      continue;
    }
    Qarn::ErrorStatus status = it->status;
    faults.erase(it);
    return status;
  }
  return Qarn::eOk;
}

// The specific form is tried first; if it fires, faults planned for the general call stay
// untouched.
Qarn::ErrorStatus takeFault(HostCall call, HostCall form, const KyDbObjectId& id) {
  Qarn::ErrorStatus status = takeFault(form, id);
  return status != Qarn::eOk ? status : takeFault(call, id);
}

HostWorkScope::HostWorkScope() { ++hostWorkDepth(); }
HostWorkScope::~HostWorkScope() { --hostWorkDepth(); }

}  // namespace ky::db
