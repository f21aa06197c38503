/*
 * Links the living scopes through their outer pointers. They must end in the reverse order of
 * their making, as locals do, because each destructor puts back the scope before it.
 */
#include "Misc/ContentWhere.h"

namespace {

// Content is read on the main thread only.
const ContentWhere* innermost = nullptr;

}  // namespace

ContentWhere::ContentWhere(const std::string& where) : where(where), outer(innermost) {
  innermost = this;
}

ContentWhere::~ContentWhere() { innermost = outer; }

std::string ContentWhere::suffix() {
  return innermost ? " (in " + innermost->where + ")" : std::string();
}

std::string ContentWhere::current() { return innermost ? innermost->where : std::string(); }
