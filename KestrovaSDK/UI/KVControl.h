#pragma once

#include <functional>
#include <optional>
#include <string>

#include "UI/KVGeometry.h"

namespace kv {

enum class KVControlKind { View, Label, Button, TextField, TextView, Image, ScrollView, Slideshow };

enum class KVTextAlign { Left, Centre, Right };

// What a text field's keyboard shows; only the e-mail keyboard differs on the desktop.
enum class KVKeyboard { Default, Email };

// One control of a screen's view-model: what it is, where it lies, what it shows
// and what it does when touched. The frame is relative to its parent control
// (empty parent: the screen's own view); a renderer draws controls in the order
// the screen added them, parents before their children.
struct KVControl {
  std::string id;
  KVControlKind kind = KVControlKind::View;
  std::string parent;
  KVRect frame;
  int tag = 0;

  std::string title;        // buttons
  std::string text;         // labels, text fields, text views
  std::string placeholder;  // text fields
  std::string image;        // path of the picture a button or image view shows

  bool hidden = false;
  bool enabled = true;
  float alpha = 1;

  // Looks. Unset colours are not drawn (clear).
  std::optional<KVColor> background;
  std::optional<KVColor> textColor;
  std::optional<KVColor> borderColor;
  std::optional<KVColor> placeholderColor;
  float borderWidth = 0;
  float fontSize = 17;
  bool bold = false;
  int maxLines = 1;
  bool shrinksToFit = false;
  KVTextAlign align = KVTextAlign::Left;
  bool clipsToBounds = false;
  // How far a scroll view's content has scrolled down.
  float scrollY = 0;

  // Text entry.
  bool secure = false;  // masked entry: the text is never shown or printed
  bool editable = false;
  KVKeyboard keyboard = KVKeyboard::Default;
  // A button that empties the field shows while it is edited and holds text.
  bool clearButtonWhileEditing = false;

  // Actions: a touch released inside, a touch down, the return key of a text field.
  std::function<void()> onTap;
  std::function<void()> onTouchDown;
  std::function<bool()> onReturn;
};

}  // namespace kv
