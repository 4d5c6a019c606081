/*
 * Owns the registered commands and indexes each one twice, by its case-folded global name and its
 * case-folded local name. The maps hold plain pointers to objects owned by m_commands, so adding
 * and removing must keep all three containers in step. Lookups fold the requested name in the same
 * way, and runCommand calls the function of the command that lookupCmd finds.
 */
#include "host/rx/KyEdCommandStack.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>

namespace {

std::u16string foldCase(std::u16string_view name) {
  // Folding can lengthen a name, hence three units for each one given, plus a terminator. A lone
  // "ß" gets a buffer of 4, folds to "ss" and is cut to length 2.
  std::u16string folded(name.size() * 3 + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = u_strFoldCase(folded.data(), static_cast<int32_t>(folded.size()), name.data(),
                                 static_cast<int32_t>(name.size()), U_FOLD_CASE_DEFAULT, &status);
  if (U_FAILURE(status)) return std::u16string(name);
  folded.resize(static_cast<std::size_t>(length));
  return folded;
}

std::u16string_view orEmpty(const KyChar* text) { return text == nullptr ? std::u16string_view() : text; }

}  // namespace

KyEdCommand::KyEdCommand(std::u16string group, std::u16string globalName, std::u16string localName, int flags,
                         KyRxFunctionPtr function)
    : m_group(std::move(group)),
      m_globalName(std::move(globalName)),
      m_localName(std::move(localName)),
      m_flags(flags),
      m_function(function) {}

KYRX_DEFINE_MEMBERS(KyEdCommandStack, KyRxObject)

bool KyEdCommandStack::addCommand(const KyChar* cmdGroupName, const KyChar* cmdGlobalName, const KyChar* cmdLocalName,
                                  int commandFlags, KyRxFunctionPtr functionAddr, KyEdUIContext*, int, HINSTANCE,
                                  KyEdCommand** cmdPtrRet) {
  std::u16string_view group = orEmpty(cmdGroupName);
  std::u16string_view global = orEmpty(cmdGlobalName);
  std::u16string_view local = orEmpty(cmdLocalName).empty() ? global : orEmpty(cmdLocalName);
  if (group.empty() || global.empty() || functionAddr == nullptr) return false;
  std::u16string globalKey = foldCase(global);
  std::u16string localKey = foldCase(local);
  // Both names are checked before either map changes, so a refusal leaves nothing half registered.
  // A local name may equal another command's global name; lookupCmd then prefers the global one.
  if (m_byGlobalName.contains(globalKey) || m_byLocalName.contains(localKey)) return false;

  auto command = std::make_unique<KyEdCommand>(std::u16string(group), std::u16string(global), std::u16string(local),
                                               commandFlags, functionAddr);
  // The pointers stay valid when m_commands grows, because the vector moves the unique_ptrs and
  // not the commands.
  m_byGlobalName.emplace(std::move(globalKey), command.get());
  m_byLocalName.emplace(std::move(localKey), command.get());
  if (cmdPtrRet != nullptr) *cmdPtrRet = command.get();
  m_commands.push_back(std::move(command));
  return true;
}

bool KyEdCommandStack::removeGroup(const KyChar* groupName) {
  std::u16string_view group = orEmpty(groupName);
  // Group names are compared exactly, unlike command names, which are folded.
  auto inGroup = [group](const std::unique_ptr<KyEdCommand>& command) { return command->commandGroup() == group; };
  // Moves the group's commands to the end and keeps the order of the rest: removing A from A, B,
  // A, C leaves B, C in front.
  auto first = std::stable_partition(m_commands.begin(), m_commands.end(),
                                     [&](const auto& command) { return !inGroup(command); });
  if (first == m_commands.end()) return false;
  // Must precede the erase: unindex reads the names from the commands, and the maps would
  // otherwise keep dangling pointers.
  for (auto it = first; it != m_commands.end(); ++it) unindex(**it);
  m_commands.erase(first, m_commands.end());
  return true;
}

void KyEdCommandStack::unindex(const KyEdCommand& command) {
  m_byGlobalName.erase(foldCase(command.globalName()));
  m_byLocalName.erase(foldCase(command.localName()));
}

KyEdCommand* KyEdCommandStack::find(const NameIndex& index, std::u16string_view name) {
  auto found = index.find(foldCase(name));
  return found == index.end() ? nullptr : found->second;
}

KyEdCommand* KyEdCommandStack::lookupGlobalCmd(const KyChar* cmdName) const {
  std::u16string_view name = orEmpty(cmdName);
  // Drops one underscore only, so "__LINE" looks for "_LINE".
  if (name.starts_with(u'_')) name.remove_prefix(1);
  return find(m_byGlobalName, name);
}

KyEdCommand* KyEdCommandStack::lookupLocalCmd(const KyChar* cmdName) const {
  return find(m_byLocalName, orEmpty(cmdName));
}

KyEdCommand* KyEdCommandStack::lookupCmd(const KyChar* cmdName) const {
  // With an underscore the local names are not tried, even when the global lookup fails.
  if (orEmpty(cmdName).starts_with(u'_')) return lookupGlobalCmd(cmdName);
  KyEdCommand* global = lookupGlobalCmd(cmdName);
  return global != nullptr ? global : lookupLocalCmd(cmdName);
}

bool KyEdCommandStack::runCommand(const KyChar* cmdName) const {
  KyEdCommand* command = lookupCmd(cmdName);
  if (command == nullptr) return false;
  command->functionAddr()();
  return true;
}
