#pragma once

// The dialogs' saved settings: one small text file in the user's configuration folder, read and
// written whole on each access so that several dialogs (and several runs of the program) never
// overwrite each other's entries. A missing or damaged file reads as empty: saved settings are a
// convenience, and losing them must never stop a dialog from opening.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ky::ui {

class SettingsStore {
 public:
  // The file used by every dialog of the program: `KYHOST_SETTINGS` when set, else
  // `$XDG_CONFIG_HOME/kyhost/dialogs.ini`, else `$HOME/.config/kyhost/dialogs.ini`. Empty when no
  // folder can be found; settings are then not kept.
  static std::filesystem::path defaultPath();

  // The path the framework's dialogs use; tests point it at a folder of their own.
  static std::filesystem::path& currentPath();

  explicit SettingsStore(std::filesystem::path path) : m_path(std::move(path)) {}

  std::optional<std::u16string> read(const std::u16string& section, const std::u16string& key) const;

  // Answers false when the file could not be written; the old file then stays as it was.
  bool write(const std::u16string& section, const std::u16string& key, const std::u16string& value) const;

 private:
  using Section = std::map<std::string, std::string>;
  using Contents = std::map<std::string, Section>;

  Contents load() const;
  bool store(const Contents& contents) const;

  std::filesystem::path m_path;
};

// Column widths are kept as a comma-separated list; anything else reads as no saved widths.
std::u16string formatColumnWidths(const std::vector<int>& widths);
std::optional<std::vector<int>> parseColumnWidths(const std::u16string& text, std::size_t columnCount);

}  // namespace ky::ui
