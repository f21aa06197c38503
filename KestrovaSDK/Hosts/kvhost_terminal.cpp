/*
 * Reads one line as a password, with the terminal's echo switched off around the read when
 * standard input is a terminal.
 */
#include "kvhost_terminal.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>

bool readPassword(const std::string& prompt, std::istream& in, bool plain, std::string* password) {
  bool terminal = !plain && ::isatty(STDIN_FILENO);
  termios saved{};
  if (terminal) {
    std::cerr << prompt << std::flush;
    ::tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // With ECHO off, ECHONL still shows the Enter key's newline, so later output starts on a fresh
    // line.
    quiet.c_lflag |= ECHONL;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  bool ok = static_cast<bool>(std::getline(in, *password));
  // Restored even when the read failed; the terminal would otherwise stay without echo after the
  // program ends.
  if (terminal) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  if (ok && !password->empty() && password->back() == '\r') password->pop_back();
  return ok;
}
