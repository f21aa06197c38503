#pragma once

#include <string>

// The desktop's share sheet: it asks the player, in a message box with Post
// and Cancel, whether to post the text and the link, and records what was
// posted in "shares.jsonl" in the data folder. Nothing goes over the network.
class ShareSheet {
 public:
  enum Result { Cancelled = 0, Done = 1 };

  static const char* FILE_NAME;

  // A sheet exists for "twitter" and "facebook" only.
  static bool hasService(const std::string& service);

  explicit ShareSheet(const std::string& service) : service(service) {}
  void addImage(const std::string& imagePath) { image = imagePath; }
  void setInitialText(const std::string& text) { message = text; }
  void addUrl(const std::string& link) { url = link; }

  // Asks the player and waits. A post that cannot be recorded counts as
  // cancelled, with a log line.
  Result present();

  // The title of the sheet's box: "Post to Twitter" or "Post to Facebook".
  std::string title() const;

 private:
  bool record() const;

  std::string service;
  std::string message;
  std::string url;
  std::string image;
};
