#pragma once

// The command stack: commands registered by modules in named groups, found and run by their
// global (untranslated) or local (translated) name. Names compare without regard to case, as a
// person types them, and a leading underscore asks for the global name explicitly.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/db/KyRxObject.h"

struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;

class KyEdUIContext;

typedef void (*KyRxFunctionPtr)();

// Command flags; the host keeps them with the command and hands them to whoever runs it.
inline constexpr int KYRX_CMD_MODAL = 0;
inline constexpr int KYRX_CMD_TRANSPARENT = 1;
// The command reads the selection made before it started, so the host must keep it.
inline constexpr int KYRX_CMD_USEPICKSET = 2;
inline constexpr int KYRX_CMD_REDRAW = 4;

class KyEdCommand {
 public:
  KyEdCommand(std::u16string group, std::u16string globalName, std::u16string localName, int flags,
              KyRxFunctionPtr function);

  const KyChar* commandGroup() const { return m_group.c_str(); }
  const KyChar* globalName() const { return m_globalName.c_str(); }
  const KyChar* localName() const { return m_localName.c_str(); }
  int commandFlags() const { return m_flags; }
  KyRxFunctionPtr functionAddr() const { return m_function; }

 private:
  std::u16string m_group;
  std::u16string m_globalName;
  std::u16string m_localName;
  int m_flags;
  KyRxFunctionPtr m_function;
};

class KyEdCommandStack : public KyRxObject {
 public:
  KYRX_DECLARE_MEMBERS(KyEdCommandStack)

  // Refuses (false) an empty group or global name, a null function, and a global or local name
  // that another command already answers to. An empty local name means the global one.
  bool addCommand(const KyChar* cmdGroupName, const KyChar* cmdGlobalName, const KyChar* cmdLocalName, int commandFlags,
                  KyRxFunctionPtr functionAddr, KyEdUIContext* uiContext = nullptr, int fcode = -1,
                  HINSTANCE hResourceHandle = nullptr, KyEdCommand** cmdPtrRet = nullptr);

  // Removes every command of the group; false when there was no such group.
  bool removeGroup(const KyChar* groupName);

  KyEdCommand* lookupGlobalCmd(const KyChar* cmdName) const;
  KyEdCommand* lookupLocalCmd(const KyChar* cmdName) const;
  // The global name first, then the local one, as a command line resolves what was typed.
  KyEdCommand* lookupCmd(const KyChar* cmdName) const;

  // Runs the command that `cmdName` resolves to; false when there is none.
  bool runCommand(const KyChar* cmdName) const;

 private:
  using NameIndex = std::map<std::u16string, KyEdCommand*, std::less<>>;

  static KyEdCommand* find(const NameIndex& index, std::u16string_view name);
  void unindex(const KyEdCommand& command);

  std::vector<std::unique_ptr<KyEdCommand>> m_commands;
  NameIndex m_byGlobalName;
  NameIndex m_byLocalName;
};
