/*
 * Keeps the tools registered with a tooltip window and answers messages about their text, their
 * number, the maximum width and the active flag. A tool is known by its owner window together with
 * its id. toolText turns the caller's text into a stored copy when a tool is added or updated, so
 * the caller's buffer need not outlive the message.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "host/win/CommCtrl.h"
#include "host/win/ResourceModule.h"
#include "host/win/WindowInternals.h"

namespace ky::win {
namespace {

class ToolTipData : public WindowData {
 public:
  struct Tool {
    HWND owner;
    UINT_PTR id;
    UINT flags;
    RECT rect;
    std::u16string text;
  };
  std::vector<Tool> tools;
  int maxWidth = -1;
  bool active = true;
};

std::u16string toolText(const TOOLINFO* info) {
  // Null has to be tested first, because IS_INTRESOURCE is also true for it.
  if (!info->lpszText) return {};
  // Here the pointer is really a string id, to be looked up in the module the caller names. A
  // string that is not found gives an empty text.
  if (IS_INTRESOURCE(info->lpszText)) {
    const char16_t* text = findString(info->hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(info->lpszText)));
    return text ? text : u"";
  }
  // -1 is the Win32 mark for text supplied later by a callback. It is no address and must not be
  // read as a string.
  if (info->lpszText == reinterpret_cast<LPTSTR>(-1)) return {};
  return info->lpszText;
}

// The result points into the vector, so it holds only until a tool is added or removed.
ToolTipData::Tool* find(ToolTipData& data, const TOOLINFO* info) {
  auto it = std::find_if(data.tools.begin(), data.tools.end(),
                         [info](const auto& tool) { return tool.owner == info->hwnd && tool.id == info->uId; });
  return it == data.tools.end() ? nullptr : &*it;
}

LRESULT getText(ToolTipData& data, WPARAM size, TOOLINFO* info) {
  ToolTipData::Tool* tool = find(data, info);
  if (!info->lpszText) return 0;
  // An unknown tool reads as empty text with a count of 0.
  std::u16string text = tool ? tool->text : std::u16string();
  size_t room = size ? static_cast<size_t>(size) - 1 : text.size();
  size_t count = std::min(text.size(), room);
  std::copy_n(text.data(), count, info->lpszText);
  info->lpszText[count] = 0;
  return static_cast<LRESULT>(count);
}

}  // namespace

LRESULT CALLBACK toolTipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ToolTipData& data = windowData<ToolTipData>(hwnd);
  // Only the tool messages carry a TOOLINFO. For TTM_SETMAXTIPWIDTH lParam is a plain number, so
  // info must not be read before the message is known.
  auto* info = reinterpret_cast<TOOLINFO*>(lParam);
  switch (message) {
    case TTM_ADDTOOL:
      // Adding a known tool replaces its text alone; the stored flags and rectangle stay.
      if (ToolTipData::Tool* tool = find(data, info))
        tool->text = toolText(info);
      else
        data.tools.push_back({info->hwnd, info->uId, info->uFlags, info->rect, toolText(info)});
      return TRUE;
    case TTM_DELTOOL:
      data.tools.erase(std::remove_if(data.tools.begin(), data.tools.end(),
                                      [info](const auto& t) { return t.owner == info->hwnd && t.id == info->uId; }),
                       data.tools.end());
      return 0;
    case TTM_UPDATETIPTEXT:
      if (ToolTipData::Tool* tool = find(data, info)) tool->text = toolText(info);
      return 0;
    case TTM_GETTEXT:
      return getText(data, wParam, info);
    case TTM_GETTOOLCOUNT:
      return static_cast<LRESULT>(data.tools.size());
    case TTM_SETMAXTIPWIDTH: {
      // The former width is the result, -1 until one has been set.
      int old = data.maxWidth;
      data.maxWidth = static_cast<int>(lParam);
      return old;
    }
    case TTM_GETMAXTIPWIDTH:
      return data.maxWidth;
    case TTM_ACTIVATE:
      data.active = wParam != 0;
      return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace ky::win
