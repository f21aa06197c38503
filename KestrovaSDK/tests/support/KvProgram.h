/*
 * Runs a child process with its three standard streams bound to files in a temporary folder, so no
 * pipe can fill up and block it. env and input must be set before start(), which reads them once.
 * wait() polls for the end and reaps the child, and out() and err() read whatever the files hold
 * at that moment. pid is positive only while a started child has not been reaped, and wait() and
 * stop() both go by it.
 */
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/KvTempDir.h"

extern char** environ;

namespace kvtest {

// A program of ours run as a user would: argument list, environment,
// standard input from a text, standard output and error to files.
class KvProgram {
 public:
  KvProgram(std::string path, std::vector<std::string> args) : path(std::move(path)), args(std::move(args)) {}
  // The members are destroyed after this body, so the program has ended before dir removes its
  // files.
  ~KvProgram() { stop(); }

  std::map<std::string, std::string> env;  // added to (or replacing in) this process's environment
  std::string input;                       // standard input

  bool start() {
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the program opens it.
    std::ofstream(dir.file("stdin")) << input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, dir.file("stdin").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, dir.file("stdout").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, dir.file("stderr").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> all{path};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers lead into the strings of all, which must stay unchanged until posix_spawn
    // returns; envp depends on envText likewise.
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
      std::string entry = *e;
      std::string name = entry.substr(0, entry.find('='));
      // An inherited name that env also sets is skipped, so the program does not get both values.
      if (!env.count(name)) envText.push_back(entry);
    }
    for (const auto& e : env) envText.push_back(e.first + "=" + e.second);
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    int status = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (status != 0) pid = -1;
    return pid > 0;
  }

  // Waits for the end; the exit code, or -1 on a time-out (the program is killed).
  int wait(double timeoutSeconds = 30) {
    if (pid <= 0) return -1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (true) {
      int status = 0;
      pid_t done = waitpid(pid, &status, WNOHANG);
      if (done == pid) {
        // After reaping, the system may reuse the number; forgetting it keeps stop() from
        // signalling a stranger.
        pid = -1;
        if (WIFEXITED(status)) return WEXITSTATUS(status);
        // An end by signal follows the shell's convention: SIGKILL (9) gives 137.
        return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
      }
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        pid = -1;
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  int run(double timeoutSeconds = 30) { return start() ? wait(timeoutSeconds) : -1; }

  void stop() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      // A program still running five seconds after SIGTERM is killed by the time-out in wait().
      wait(5);
    }
  }

  std::string out() const { return slurp(dir.file("stdout")); }
  std::string err() const { return slurp(dir.file("stderr")); }

  static std::string slurp(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::string path;
  std::vector<std::string> args;
  pid_t pid = -1;
  TempDir dir;
};

}  // namespace kvtest
