/*
 * Asks through the platform's message box whether to post, and on a yes appends the post to a
 * local file as one line of JSON. present reports Done only when both the answer and the write
 * succeeded.
 */
#include "Shell/ShareSheet.h"

#include <ctime>

#include "Misc/DataFile.h"
#include "Misc/JsonText.h"
#include "Misc/Log.h"
#include "Shell/Platform.h"
#include "Shell/ResourcePaths.h"

const char* ShareSheet::FILE_NAME = "shares.jsonl";

bool ShareSheet::hasService(const std::string& service) {
  return service == "twitter" || service == "facebook";
}

std::string ShareSheet::title() const {
  // Any service other than "twitter" gets the Facebook title, so hasService is the check to make
  // first.
  return service == "twitter" ? "Post to Twitter" : "Post to Facebook";
}

ShareSheet::Result ShareSheet::present() {
  Platform::MessageBox box;
  box.title = title();
  box.message = message;
  // The blank line goes in only between a text and a link; a link alone stands without it.
  if (!url.empty()) box.message += (box.message.empty() ? "" : "\n\n") + url;
  box.buttons = {"Cancel", "Post"};
  box.defaultButton = 0;
  box.cancelButton = 0;
  // The answer is an index into buttons, so 1 is Post. Cancel is both the default and the cancel
  // answer, so posting takes a deliberate choice.
  if (Platform::instance()->showMessageBox(box) != 1) return Cancelled;
  return record() ? Done : Cancelled;
}

bool ShareSheet::record() const {
  const std::string& folder = ResourcePaths::instance()->getDocumentsPath();
  if (folder.empty()) {
    Log::plain("Could not record the post: there is no data folder");
    return false;
  }
  // Quoting escapes the texts, so a line break in the message cannot split the record. Only the
  // image's file name is kept.
  std::string line = "{\"time\":" + JsonText::quoted(JsonText::isoTime(std::time(nullptr))) +
                     ",\"service\":" + JsonText::quoted(service) +
                     ",\"message\":" + JsonText::quoted(message) +
                     ",\"url\":" + JsonText::quoted(url) +
                     ",\"image\":" + JsonText::quoted(DataFile::baseName(image)) + "}";
  std::string error;
  if (DataFile::appendLine(folder + "/" + FILE_NAME, line, error)) return true;
  Log::plain("Could not record the post in %s: %s", FILE_NAME, error.c_str());
  return false;
}
