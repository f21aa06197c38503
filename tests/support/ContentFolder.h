/*
 * Redirects the shared ResourcePaths to a temporary folder and back again by scope. Because each
 * object restores what it found, nested ones must end in reverse order of creation.
 */
#pragma once

#include <string>

#include "Shell/ResourcePaths.h"
#include "support/PngWriter.h"
#include "support/TempDir.h"

// A scratch bundle: while it lives, content names resolve into its
// "Content/" (plain) and "Content-hires/" (scaled) folders.
class ContentFolder {
 public:
  ContentFolder() {
    ResourcePaths* paths = ResourcePaths::instance();
    // Saved before the setters below overwrite them.
    previousBundle = paths->getBundlePath();
    previousHiRes = paths->isHiRes();
    paths->setBundlePath(dir.path());
    paths->setHiRes(true);
  }
  ~ContentFolder() {
    // The destructor body runs before dir is destroyed, so the shared paths have left the folder
    // by then.
    ResourcePaths::instance()->setBundlePath(previousBundle);
    ResourcePaths::instance()->setHiRes(previousHiRes);
  }

  std::string scaledPath(const std::string& name) const { return dir.file("Content-hires/" + name); }
  std::string plainPath(const std::string& name) const { return dir.file("Content/" + name); }
  void writeScaled(const std::string& name, const std::string& bytes) const {
    dir.write("Content-hires/" + name, bytes);
  }
  void writePlain(const std::string& name, const std::string& bytes) const {
    dir.write("Content/" + name, bytes);
  }
  // Pictures go to the scaled folder only; no plain copy is written.
  void writePicture(const std::string& name, const PngSpec& spec) const {
    writePng(scaledPath(name), spec);
  }

 private:
  TempDir dir;
  std::string previousBundle;
  bool previousHiRes;
};
