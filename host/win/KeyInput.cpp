/*
 * Turns key names, text and clicks into pairs of down and up messages, all handed to postInput. A
 * script's key name is first looked up by parseKeyName, and the resulting stroke goes to
 * postKeyStroke; postTyping builds its strokes straight from characters and takes the same path.
 * Clicks bypass the key helpers.
 */
#include <map>

#include "host/win/InputDriver.h"
#include "host/win/MessageQueue.h"

namespace ky::win {
namespace {

// A release sets bits 30 and 31, the platform's "was down" and "going up" flags; both forms carry
// a repeat count of 1.
LPARAM keyParam(bool up) { return up ? static_cast<LPARAM>(0xC0000001u) : 1; }

void postKey(HWND target, UINT message, int virtualKey, char16_t character) {
  POINT cursor;
  GetCursorPos(&cursor);
  postInput(target, message, static_cast<WPARAM>(virtualKey), keyParam(message == WM_KEYUP), cursor, character);
}

// Letters share one key for both cases, so 'c' gives 'A' + 2, which is 'C'. Characters without a
// simple key become VK_PACKET and are told apart by the character sent along.
int virtualKeyOf(char16_t ch) {
  if (ch >= u'a' && ch <= u'z') return 'A' + (ch - u'a');
  if ((ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9')) return ch;
  if (ch == u' ') return VK_SPACE;
  return VK_PACKET;
}

}  // namespace

bool parseKeyName(const std::string& name, KeyStroke* stroke) {
  static const std::map<std::string, KeyStroke> keys = {
      {"ENTER", {VK_RETURN, u'\r', false, false}},
      {"ESC", {VK_ESCAPE, 0x1B, false, false}},
      {"ESCAPE", {VK_ESCAPE, 0x1B, false, false}},
      {"TAB", {VK_TAB, u'\t', false, false}},
      {"SHIFT+TAB", {VK_TAB, u'\t', false, true}},
      {"CTRL+ENTER", {VK_RETURN, u'\n', true, false}},
      {"BACKSPACE", {VK_BACK, 0x08, false, false}},
      {"DELETE", {VK_DELETE, 0, false, false}},
      {"CTRL+A", {'A', 0x01, true, false}},
      {"SPACE", {VK_SPACE, u' ', false, false}},
      {"LEFT", {VK_LEFT, 0, false, false}},
      {"RIGHT", {VK_RIGHT, 0, false, false}},
      {"UP", {VK_UP, 0, false, false}},
      {"DOWN", {VK_DOWN, 0, false, false}},
      {"HOME", {VK_HOME, 0, false, false}},
      {"END", {VK_END, 0, false, false}},
      {"F1", {VK_F1, 0, false, false}},
  };
  auto it = keys.find(name);
  if (it == keys.end()) return false;
  *stroke = it->second;
  return true;
}

void postKeyStroke(HWND target, const KeyStroke& stroke) {
  // Modifiers go down before the key and come up after it in reverse order, so they are held for
  // the whole stroke. Only the main key's press carries a character.
  if (stroke.control) postKey(target, WM_KEYDOWN, VK_CONTROL, 0);
  if (stroke.shift) postKey(target, WM_KEYDOWN, VK_SHIFT, 0);
  postKey(target, WM_KEYDOWN, stroke.virtualKey, stroke.character);
  postKey(target, WM_KEYUP, stroke.virtualKey, 0);
  if (stroke.shift) postKey(target, WM_KEYUP, VK_SHIFT, 0);
  if (stroke.control) postKey(target, WM_KEYUP, VK_CONTROL, 0);
}

void postTyping(HWND target, const std::u16string& text) {
  for (char16_t ch : text) postKeyStroke(target, KeyStroke{virtualKeyOf(ch), ch, false, false});
}

void postClick(POINT screen) {
  postInput(nullptr, WM_LBUTTONDOWN, MK_LBUTTON, 0, screen, 0);
  postInput(nullptr, WM_LBUTTONUP, 0, 0, screen, 0);
}

}  // namespace ky::win
