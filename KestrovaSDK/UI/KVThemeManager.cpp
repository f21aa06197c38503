/*
 * Loads the string entries of one theme's property list and answers colour and picture lookups
 * from them. The name has to be set before loadTheme, and changing it alone leaves the earlier
 * styles in use. Lookups that find nothing fall back to black or an empty path instead of failing.
 * One shared instance serves the callers, made on first use and dropped when the platform resets.
 */
#include "UI/KVThemeManager.h"

#include <mutex>

#include "Model/KVUtilities.h"
#include "Platform/KVFiles.h"
#include "Platform/KVPlatform.h"
#include "Platform/KVPlist.h"
#include "UI/KVHexColor.h"
#include "UI/KVImage.h"

namespace kv {

namespace {
std::unique_ptr<KVThemeManager>& instance() {
  static std::unique_ptr<KVThemeManager> theme;
  return theme;
}
}  // namespace

KVThemeManager& KVThemeManager::sharedTheme() {
  static std::once_flag hookOnce;
  // The hook is registered once, however often the instance is made again. After a reset the next
  // call builds a new object with no theme, so a reference must not be kept across one.
  std::call_once(hookOnce, [] { Platform::addResetHook([] { instance().reset(); }); });
  if (!instance()) instance().reset(new KVThemeManager());
  return *instance();
}

void KVThemeManager::initializeWithThemeName(const std::string& name) {
  KVThemeManager& theme = sharedTheme();
  theme.setThemeName(name);
  theme.loadTheme();
}

std::string KVThemeManager::bundleDir() { return KVUtilities::frameworkBundle(); }

void KVThemeManager::loadTheme() {
  // Cleared first, so a rejected name or an unusable file leaves no theme rather than the previous
  // one.
  styles_.reset();
  // Only a plain name: a theme name never reaches outside the bundle folder.
  if (themeName_.empty() || themeName_.find('/') != std::string::npos || themeName_.find("..") != std::string::npos)
    return;
  const std::string path = bundleDir() + "/" + themeName_ + ".plist";
  std::string error;
  std::optional<nlohmann::json> file = plist::readFile(path, &error);
  if (!file || !file->is_object()) {
    // A theme that is not there is the host's choice; one that is there and
    // cannot be used is worth a line naming it.
    if (files::exists(path))
      Platform::current().logger().log("Ignoring theme " + path + ": " +
                                       (file ? std::string("it is not a dictionary") : error));
    return;
  }
  std::map<std::string, std::string> styles;
  for (auto it = file->begin(); it != file->end(); ++it)
    if (it.value().is_string()) styles[it.key()] = it.value().get<std::string>();
  styles_ = std::move(styles);
}

KVColor KVThemeManager::themedColor(const std::string& key) const {
  if (!styles_) return blackColor();
  auto found = styles_->find(key);
  if (found == styles_->end()) return blackColor();
  std::optional<KVColor> colour = parseHexColor(found->second);
  if (!colour) {
    Platform::current().logger().log("theme " + themeName_ + ": \"" + key + "\" is not a colour");
    return blackColor();
  }
  return *colour;
}

std::string KVThemeManager::themedImagePath(const std::string& key) const {
  if (!styles_) return "";
  auto found = styles_->find(key);
  if (found == styles_->end() || found->second.empty()) return "";
  const std::string& file = found->second;
  // The picture must be a plain file name, as with the theme name: "a/b.png" gives "". Whether the
  // file exists is not checked here.
  if (file.find('/') != std::string::npos || file.find("..") != std::string::npos) return "";
  return bundleDir() + "/" + file;
}

std::shared_ptr<const KVImage> KVThemeManager::themedImage(const std::string& key) const {
  std::string path = themedImagePath(key);
  return path.empty() ? nullptr : KVImage::named(path);
}

KVControl themedCloseButton(const KVRect& frame, std::function<void()> onTap) {
  KVControl close;
  close.id = "closeButton";
  close.kind = KVControlKind::Button;
  close.frame = frame;
  // Without a theme picture the path is empty, but the button keeps its frame and tap action.
  close.image = KVThemeManager::sharedTheme().themedImagePath("closeButton");
  close.onTap = std::move(onTap);
  return close;
}

}  // namespace kv
