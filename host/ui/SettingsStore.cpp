#include "host/ui/SettingsStore.h"

#include "host/win/CString.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include <stdlib.h>
#include <unistd.h>

namespace ky::ui {
namespace {

// Names and values may hold any character; those that would break a line of the file are
// written as %XX so that reading it back gives exactly what was stored.
constexpr std::string_view kSpecial = "%=[]\r\n";

// For example, "a=b" becomes "a%3Db" and a line feed becomes "%0A".
std::string escape(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (kSpecial.find(static_cast<char>(c)) == std::string_view::npos) {
      out += static_cast<char>(c);
      continue;
    }
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

// Accepts just the upper-case digits that escape writes; -1 marks anything else.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A percent sign without two valid digits after it stays as it is, so "50%" reads back as
    // "50%", while "%3D" gives 3 * 16 + 13 = 61, the equals sign.
    int high = i + 2 < text.size() && text[i] == '%' ? hexDigit(text[i + 1]) : -1;
    int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
    if (low < 0) {
      out += text[i];
      continue;
    }
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

std::filesystem::path fromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as not set.
  return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

std::filesystem::path SettingsStore::defaultPath() {
  if (auto path = fromEnvironment("KYHOST_SETTINGS"); !path.empty()) return path;
  if (auto config = fromEnvironment("XDG_CONFIG_HOME"); !config.empty()) return config / "kyhost" / "dialogs.ini";
  if (auto home = fromEnvironment("HOME"); !home.empty()) return home / ".config" / "kyhost" / "dialogs.ini";
  return {};
}

std::filesystem::path& SettingsStore::currentPath() {
  // The environment is consulted on the first call only; later the path changes just by assignment
  // through the returned reference.
  static std::filesystem::path path = defaultPath();
  return path;
}

std::optional<std::u16string> SettingsStore::read(const std::u16string& section, const std::u16string& key) const {
  Contents contents = load();
  auto found = contents.find(win::toUtf8(section));
  if (found == contents.end()) return std::nullopt;
  auto value = found->second.find(win::toUtf8(key));
  if (value == found->second.end()) return std::nullopt;
  return win::fromUtf8(value->second);
}

bool SettingsStore::write(const std::u16string& section, const std::u16string& key, const std::u16string& value) const {
  if (m_path.empty()) return false;
  // Loading first keeps the other entries, since store writes the whole file.
  Contents contents = load();
  contents[win::toUtf8(section)][win::toUtf8(key)] = win::toUtf8(value);
  return store(contents);
}

SettingsStore::Contents SettingsStore::load() const {
  Contents contents;
  // A file that cannot be opened ends the loop at once and gives empty contents.
  std::ifstream in(m_path, std::ios::binary);
  Section* current = nullptr;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      // Map elements stay in place when others are added, so `current` remains valid. A section
      // that appears twice is merged, the later value of a key winning.
      current = &contents[unescape(line.substr(1, line.size() - 2))];
      continue;
    }
    std::size_t equals = line.find('=');
    // The first equals sign is the separator, because escape leaves none in a name. Lines before
    // the first section are dropped.
    if (current && equals != std::string::npos)
      (*current)[unescape(line.substr(0, equals))] = unescape(line.substr(equals + 1));
  }
  return contents;
}

bool SettingsStore::store(const Contents& contents) const {
  std::ostringstream text;
  for (const auto& [section, entries] : contents) {
    text << '[' << escape(section) << "]\n";
    for (const auto& [key, value] : entries) text << escape(key) << '=' << escape(value) << '\n';
  }
  std::error_code error;
  std::filesystem::create_directories(m_path.parent_path(), error);
  // A name of its own for each writer: two programs saving at once must not write into one
  // temporary file and rename a mix of both.
  std::string pattern = m_path.string() + ".XXXXXX";
  int descriptor = ::mkstemp(pattern.data());
  if (descriptor < 0) return false;
  ::close(descriptor);
  std::filesystem::path temporary = pattern;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text.str();
    out.flush();
    if (!out) {
      std::filesystem::remove(temporary, error);
      return false;
    }
  }
  std::filesystem::rename(temporary, m_path, error);
  if (!error) return true;
  std::filesystem::remove(temporary, error);
  return false;
}

std::u16string formatColumnWidths(const std::vector<int>& widths) {
  std::u16string text;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    if (i) text += u',';
    for (char c : std::to_string(widths[i])) text += static_cast<char16_t>(c);
  }
  return text;
}

// With two columns, "120,80" gives 120 and 80; "120,,80" or "120,x" gives nothing.
std::optional<std::vector<int>> parseColumnWidths(const std::u16string& text, std::size_t columnCount) {
  // Widths beyond any screen come from a damaged file, not from a person dragging a header.
  constexpr long kMaxWidth = 10000;
  std::vector<int> widths;
  std::istringstream in(win::toUtf8(text));
  for (std::string item; std::getline(in, item, ',');) {
    char* end = nullptr;
    long width = std::strtol(item.c_str(), &end, 10);
    // The empty check is needed because strtol stops at the terminator of an empty item too and
    // would pass it as 0. Overflowing numbers come back as the limits of long and fail the range
    // check.
    if (item.empty() || *end != '\0' || width < 0 || width > kMaxWidth) return std::nullopt;
    widths.push_back(static_cast<int>(width));
  }
  // Widths saved for another number of columns cannot be matched to these.
  if (widths.size() != columnCount) return std::nullopt;
  return widths;
}

}  // namespace ky::ui
