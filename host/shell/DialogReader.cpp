/*
 * Finds the editor's open dialogs among the modal windows and copies their controls into the plain
 * ControlState values that scripts check and dumps print. A ControlRef is resolved in two steps,
 * first from its page to a window and then from its id to a control inside that window. Nothing is
 * remembered between calls: each lookup walks the live window tree again, and a dialog, page or
 * control that is absent comes back as null, nullopt or an empty list.
 */
#include "host/shell/DialogReader.h"

#include <algorithm>

#include "host/win/Afx.h"
#include "host/win/Dc.h"
#include "host/win/ResourceModule.h"
#include "host/win/WindowQueries.h"

namespace ky::shell {
namespace {

// Matched by index with the result of tabPages, so this order has to stay the order in which the
// pages are found in the window tree.
const Page kTabPages[] = {Page::Attribute, Page::TextOptions, Page::Properties};

HWND mainDialog() {
  auto dialogs = ky::win::modalDialogs();
  return dialogs.empty() ? nullptr : dialogs.front();
}

// The one dialog the editor opens over itself is the color list's choice of another color.
HWND colorDialog() {
  auto dialogs = ky::win::modalDialogs();
  return dialogs.size() < 2 ? nullptr : dialogs.back();
}

// Goes depth first and stops at a page, so a dialog nested inside a page is not counted as a page
// of its own and cannot shift the indexes that kTabPages relies on.
void collectPages(HWND window, std::vector<HWND>& pages) {
  for (HWND child : window->children) {
    if (ky::win::controlKind(child) == ky::win::ControlKind::Dialog) {
      pages.push_back(child);
    } else {
      collectPages(child, pages);
    }
  }
}

std::vector<HWND> tabPages(HWND dialog) {
  std::vector<HWND> pages;
  collectPages(dialog, pages);
  return pages;
}

// Page::Color is looked up among the modal dialogs, not below `dialog`; it gives null while only
// one dialog is open.
HWND pageWindow(HWND dialog, Page page) {
  if (page == Page::Main) return dialog;
  if (page == Page::Color) return colorDialog();
  auto pages = tabPages(dialog);
  for (size_t i = 0; i < pages.size() && i < std::size(kTabPages); ++i) {
    if (kTabPages[i] == page) return pages[i];
  }
  return nullptr;
}

RowColor rowColor(COLORREF color) {
  if (color == RGB(255, 0, 0)) return RowColor::Red;
  return color == GetSysColor(COLOR_WINDOWTEXT) ? RowColor::Plain : RowColor::Other;
}

// A list view's content goes into `rows` with a color for each row, and its `entries` are left
// empty; other kinds keep their entries.
ControlState converted(HWND window, ControlRef ref) {
  ky::win::ControlState state = ky::win::controlState(window);
  ControlState result;
  result.ref = ref;
  result.kind = ky::win::controlKindName(state.kind);
  result.text = state.text;
  result.enabled = state.enabled;
  result.visible = state.visible;
  result.checked = state.checked;
  result.focused = state.focused;
  result.tip = state.tip;
  result.selection = state.selection;
  if (state.kind != ky::win::ControlKind::ListView) result.entries = state.entries;
  for (const auto& row : state.rows) result.rows.push_back({row.texts, rowColor(row.textColor)});
  return result;
}

// Every control below `window`, with the page it belongs to; pages themselves are not listed.
void collectControls(HWND window, Page page, const std::vector<HWND>& pages, std::vector<ControlState>& out) {
  for (HWND child : window->children) {
    auto found = std::find(pages.begin(), pages.end(), child);
    if (found != pages.end()) {
      size_t index = static_cast<size_t>(found - pages.begin());
      // The page changes here for everything below the child. A dialog past the third has no Page
      // value, so it is skipped with all its controls.
      if (index < std::size(kTabPages)) collectControls(child, kTabPages[index], pages, out);
      continue;
    }
    out.push_back(converted(child, ControlRef{page, child->id}));
    collectControls(child, page, pages, out);
  }
}

}  // namespace

bool anyDialogOpen() { return mainDialog() != nullptr; }

HWND findDialogControl(const ControlRef& ref) {
  HWND dialog = mainDialog();
  HWND page = dialog ? pageWindow(dialog, ref.page) : nullptr;
  return page ? ky::win::findControl(page, ref.id) : nullptr;
}

std::optional<ControlState> readControl(const ControlRef& ref) {
  HWND window = findDialogControl(ref);
  if (!window) return std::nullopt;
  // Pending painting is done before the state is copied, so whatever painting changes is already
  // in the answer.
  ky::win::paintPending();
  return converted(window, ref);
}

std::vector<ControlState> readDialogControls() {
  std::vector<ControlState> controls;
  HWND dialog = mainDialog();
  if (!dialog) return controls;
  ky::win::paintPending();
  collectControls(dialog, Page::Main, tabPages(dialog), controls);
  // With an empty page list every window below the color dialog is listed under Page::Color, after
  // the main dialog's controls.
  if (HWND color = colorDialog()) collectControls(color, Page::Color, {}, controls);
  return controls;
}

// Searches breadth first, so the tab control nearest the dialog answers.
std::optional<int> readActiveTab() {
  HWND dialog = mainDialog();
  if (!dialog) return std::nullopt;
  auto pages = tabPages(dialog);
  std::vector<HWND> pending(dialog->children.begin(), dialog->children.end());
  while (!pending.empty()) {
    HWND window = pending.front();
    pending.erase(pending.begin());
    // Pages are not searched, so a tab control inside one is not taken for the dialog's own.
    if (std::find(pages.begin(), pages.end(), window) != pages.end()) continue;
    if (ky::win::controlKind(window) == ky::win::ControlKind::TabControl)
      return ky::win::controlState(window).selection;
    pending.insert(pending.end(), window->children.begin(), window->children.end());
  }
  return std::nullopt;
}

std::optional<std::u16string> loadResourceString(int id) {
  HMODULE resources = GetModuleHandle(u"KyEAtteditRes.dll");
  if (!resources) return std::nullopt;
  TCHAR buffer[1024];
  int length = LoadString(resources, static_cast<UINT>(id), buffer, static_cast<int>(std::size(buffer)));
  // A missing string and an empty one both end here, since both have length zero.
  if (length <= 0) return std::nullopt;
  return std::u16string(buffer, static_cast<size_t>(length));
}

}  // namespace ky::shell
