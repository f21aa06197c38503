#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "UI/KVControl.h"
#include "UI/KVGeometry.h"

namespace kv {

struct KVImage;

// The current theme of the client's screens: every colour and picture they show,
// looked up by style key. Two themes exist, "PolarTheme" and "NightTheme", each a
// property-list file in the client's bundle folder "KestrovaSDK.bundle" under the
// host's resource folder.
class KVThemeManager {
 public:
  static constexpr const char* BUNDLE = "KestrovaSDK.bundle";

  static KVThemeManager& sharedTheme();
  // Sets the shared instance's theme name and loads that theme.
  static void initializeWithThemeName(const std::string& name);

  // Reads the theme file named by themeName; without the file no theme is loaded.
  void loadTheme();

  // The style's colour at alpha 1; opaque black with no theme loaded, for a key the
  // theme lacks, or for a value that is not a colour (which is logged).
  KVColor themedColor(const std::string& key) const;
  // The path of the style's picture in the bundle folder, "" when there is none.
  std::string themedImagePath(const std::string& key) const;
  // The style's picture, none when the key is missing or the file is not a picture.
  std::shared_ptr<const KVImage> themedImage(const std::string& key) const;

  const std::string& themeName() const { return themeName_; }
  void setThemeName(const std::string& name) { themeName_ = name; }
  const std::optional<std::map<std::string, std::string>>& styles() const { return styles_; }
  void setStyles(std::optional<std::map<std::string, std::string>> styles) { styles_ = std::move(styles); }

  // The bundle folder under the current platform's resource folder.
  static std::string bundleDir();

 private:
  KVThemeManager() = default;
  std::string themeName_;
  std::optional<std::map<std::string, std::string>> styles_;
};

// The close button of the promotion and account screens: the theme's "closeButton" picture.
KVControl themedCloseButton(const KVRect& frame, std::function<void()> onTap);

}  // namespace kv
