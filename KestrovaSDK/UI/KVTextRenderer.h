#pragma once

#include <string>

namespace kv {

class KVScreen;
class KVPresenter;

// Prints view-models as text, for the command-line host and the tests: one line per
// shown control with its kind, id, text and frame; masked fields print one "*" per
// character and never their text.
class KVTextRenderer {
 public:
  static std::string render(const KVScreen& screen);
  // Every stacked screen, bottom to top, and the banners showing.
  static std::string render(const KVPresenter& presenter);
};

}  // namespace kv
