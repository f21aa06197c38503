// kvdemo: the promotion client's screens in a window over a stand-in host screen,
// against kv_fake_service or any service address. With "play SCRIPT" it plays a
// script of clicks, waits, printouts and screenshots instead of waiting for a user
// (the tests run it so under a real X server).
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "Platform/KVFiles.h"
#include "Platform/KVLinuxPlatform.h"
#include "Platform/KVPlatform.h"
#include "Net/KVRestClient.h"
#include "Renderer/KVRendererWindow.h"
#include "UI/KVPresenter.h"
#include "UI/KVTextRenderer.h"
#include "UI/Kestrova.h"
#include "kvdemo_host_screen.h"
#include "kvhost_options.h"

namespace {

// Goes to standard output for --help, with exit status 0, and to standard error after an error in
// the options, with status 2.
const char* kUsage =
    "usage: kvdemo [options] [play SCRIPT]\n"
    "  the options of kvhost (--state-dir, --base-url, --api-key, --api-secret-file, --theme, --resources)\n"
    "  SCRIPT lines: click X Y | type TEXT | return | frames N | fps N | step SECONDS | wait-for TEXT |\n"
    "                wait-gone TEXT | print | shot FILE.png | quit\n"
    "  Frames come at most 60 times a second (fps N sets another rate); the client's animations and\n"
    "  banners keep to the real clock at any rate, or, after step SECONDS (first in a script), move\n"
    "  by that step each frame, for pictures that come out the same on every run.\n";

// Prints what the host hears.
class PrintingDelegate : public kv::KVDelegate {
 public:
  void promoDidShow(const std::string& token) override { std::cout << "delegate: promoDidShow " << token << "\n"; }
  void promoEnrollDidSucceed(const std::string& token) override {
    std::cout << "delegate: promoEnrollDidSucceed " << token << "\n";
  }
  void featureDidUnlock(const std::string& id) override { std::cout << "delegate: featureDidUnlock " << id << "\n"; }
  void promoDidDismiss(const std::string& token) override { std::cout << "delegate: promoDidDismiss " << token << "\n"; }
  void featuresDidSync(const std::optional<std::map<std::string, bool>>& features) override {
    std::cout << "delegate: featuresDidSync " << (features ? std::to_string(features->size()) : "none") << "\n";
  }
};

// The system's clocks, except that a stepped clock's monotonic time moves by a
// fixed step each frame.
struct DemoClock : kv::Clock {
  double now() const override { return system.now(); }
  // With no step set this is the real clock. With one, time stands still between frames, so a slow
  // frame cannot move an animation further than a fast one.
  double monotonic() const override { return step > 0 ? stepped : system.monotonic(); }
  kv::SystemClock system;
  double step = 0;
  // Starts from the real monotonic time when the script first sets a step, and frame() adds to it
  // from then on.
  double stepped = 0;
};

// The window, the frame pacing and the clock of one run. The clock has to be the very object
// installed on the platform, since a step set here is meant to move the time the client reads.
struct Demo {
  using Clock = std::chrono::steady_clock;
  std::unique_ptr<kv::KVRendererWindow> window;
  std::shared_ptr<DemoClock> clock;
  double framesPerSecond = 60;
  Clock::time_point nextFrame = Clock::now();

  // One turn of the program: events, clock, queued work, drawing, then the wait for the frame's
  // turn. False means that the window's event handling asked to end, and then nothing is drawn.
  // The clock moves before the queue is drained and the screens are drawn, so both work with the
  // same stepped time; without a step it adds 0.
  bool frame() {
    if (!window->handleEvents()) return false;
    clock->stepped += clock->step;
    kv::Platform::current().mainQueue().drain();
    window->drawFrame(kv::KVPresenter::shared());
    window->present();
    // Keeps to the frame rate: waits for the frame's turn, and starts afresh
    // after frames that took longer.
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / framesPerSecond));
    // At 60 frames a second a step is about 16.7 ms, so a frame that took 5 ms sleeps for about
    // 11.7 ms. One that took 40 ms is already late: nextFrame is then set to the present, and the
    // missed frames are not made up in a burst.
    nextFrame += step;
    const auto now = Clock::now();
    if (nextFrame > now)
      std::this_thread::sleep_until(nextFrame);
    else
      nextFrame = now;
    return true;
  }
  // Looks in the text printout of the screens, not in the pixels. The match is an exact,
  // case-sensitive part of the printout, and an empty text is found in any printout.
  bool shows(const std::string& text) const {
    return kv::KVTextRenderer::render(kv::KVPresenter::shared()).find(text) != std::string::npos;
  }
};

// Four bytes a pixel, with rows following each other without gaps: a window 960 wide has a row of
// 3840 bytes. The PNG writer returns 0 on failure, which becomes false here.
bool writeShot(const kv::KVRendererWindow& window, const std::string& file) {
  std::vector<uint8_t> pixels = window.readFrame();
  return stbi_write_png(file.c_str(), window.width(), window.height(), 4, pixels.data(), window.width() * 4) != 0;
}

// Runs the script line by line and returns the exit status: 0 at the end or at "quit", 1 when a
// wait runs out of time or a picture cannot be written, 2 for a line it cannot accept. The first
// such failure ends the script. Blank lines and lines whose first word starts with # are passed
// over.
int play(Demo& demo, std::istream& script) {
  std::string line;
  while (std::getline(script, line)) {
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb) || verb[0] == '#') continue;
    if (verb == "click") {
      float x = 0, y = 0;
      words >> x >> y;
      demo.window->queueClick(x, y);
      // The click is only queued above; these frames give it time to be handled and its effects
      // time to be drawn before the next script line.
      for (int i = 0; i < 4; ++i) demo.frame();
    } else if (verb == "type") {
      std::string text;
      // Drops the blanks before the text and takes the rest of the line as it is, so "type Ann
      // Lee" enters both words with the space between them.
      std::getline(words >> std::ws, text);
      demo.window->queueText(text);
      for (int i = 0; i < 3; ++i) demo.frame();
    } else if (verb == "return") {
      demo.window->queueReturn();
      for (int i = 0; i < 3; ++i) demo.frame();
    } else if (verb == "frames") {
      int n = 0;
      // A missing or unreadable number leaves n at 0, and no frame is run.
      words >> n;
      for (int i = 0; i < n; ++i) demo.frame();
    } else if (verb == "fps") {
      double rate = 0;
      // The lower limit keeps 1 / framesPerSecond finite and a frame no longer than one second.
      if (!(words >> rate) || rate < 1 || rate > 1000) {
        std::cerr << "kvdemo: fps takes a rate from 1 to 1000\n";
        return 2;
      }
      demo.framesPerSecond = rate;
    } else if (verb == "step") {
      double seconds = 0;
      // Zero is refused because a step of 0 stands for the real clock. Once a script has set a
      // step it can change it, but not return to real time.
      if (!(words >> seconds) || seconds <= 0 || seconds > 1) {
        std::cerr << "kvdemo: step takes a time from 0 to 1 second\n";
        return 2;
      }
      // Done for the first step only: stepped time carries on from the real clock's reading, and a
      // later "step" changes the pace without setting the time back.
      if (demo.clock->step == 0) demo.clock->stepped = demo.clock->system.monotonic();
      demo.clock->step = seconds;
    } else if (verb == "wait-for" || verb == "wait-gone") {
      // Frames until the text shows (or has gone) in the screens' printout;
      // wait-gone tells how long that took.
      std::string text;
      std::getline(words >> std::ws, text);
      const bool present = verb == "wait-for";
      // Measured on the real clock, so the limit of 20 seconds holds even when the client's time
      // is stepped.
      const auto start = std::chrono::steady_clock::now();
      // If the text is already in the wanted state no frame is run, and wait-gone reports a time
      // close to zero.
      while (demo.shows(text) != present) {
        if (std::chrono::steady_clock::now() > start + std::chrono::seconds(20)) {
          std::cerr << "kvdemo: \"" << text << "\" did not " << (present ? "show" : "go") << "\n";
          return 1;
        }
        demo.frame();
      }
      if (!present) {
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", took.count());
        std::cout << "gone after " << seconds << " s: " << text << "\n" << std::flush;
      }
    } else if (verb == "print") {
      std::cout << kv::KVTextRenderer::render(kv::KVPresenter::shared()) << std::flush;
    } else if (verb == "shot") {
      std::string file;
      words >> file;
      // Draws the present state of the screens before the pixels are read. Under a set step this
      // frame moves the client's time as well, like any other.
      demo.frame();
      if (!writeShot(*demo.window, file)) {
        std::cerr << "kvdemo: cannot write " << file << "\n";
        return 1;
      }
    } else if (verb == "quit") {
      return 0;
    } else {
      std::cerr << "kvdemo: unknown script line: " << line << "\n";
      return 2;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  KvHostOptions options;
  std::string error;
  if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  // Either no words are left after the options, for a window driven by the user, or exactly two,
  // "play" and the script's name. When the words are wrong but the options were fine, error is
  // empty and the message is supplied here.
  if (!options.parse(argc, argv, &error) ||
      !(options.command.empty() || (options.command.size() == 2 && options.command[0] == "play"))) {
    std::cerr << "kvdemo: " << (error.empty() ? "unknown words after the options" : error) << "\n" << kUsage;
    return 2;
  }
  std::string secret;
  if (!loadApiSecret(options.apiSecretFile, &secret, &error)) {
    std::cerr << "kvdemo: " << error << "\n";
    return 2;
  }
  std::ifstream script;
  if (!options.command.empty()) {
    // Opened before the platform and the window are set up, so a wrong name ends the program
    // early.
    script.open(options.command[1]);
    if (!script) {
      std::cerr << "kvdemo: cannot read the script " << options.command[1] << "\n";
      return 2;
    }
  }

  kv::LinuxPlatform::Options platformOptions;
  platformOptions.appName = "kvdemo";
  platformOptions.bundleId = "org.quarvl.kvdemo";
  platformOptions.displayName = "kvdemo";
  platformOptions.stateDir = options.stateDir;
  platformOptions.resourceDir = options.resourceDir.empty() ? std::string(KV_DEMO_RESOURCES) : options.resourceDir;
  // With a state folder of its own the run keeps away from the system's keyring.
  platformOptions.useSystemKeyring = options.stateDir.empty();
  if (!kv::files::makeDirectories(kv::LinuxPlatform::stateDirFor(platformOptions), 0700)) {
    std::cerr << "kvdemo: cannot make the state folder\n";
    return 2;
  }
  // Has to come before the calls below that use Platform::current(), and before the session
  // starts.
  kv::Platform::install(kv::LinuxPlatform::create(platformOptions));
  auto clock = std::make_shared<DemoClock>();
  // The same clock goes into demo further down, which is how the script's "step" reaches the
  // client.
  kv::Platform::current().setClock(clock);
  // Set before the session starts, so that a request made by the start already goes to the given
  // address.
  if (!options.baseUrl.empty()) kv::KVRestClient::setBaseURLOverride(options.baseUrl);
  kv::Kestrova::startSessionWithAPIKey(
      options.apiKey, secret,
      {{"DisplayTheme", options.theme.empty() ? "PolarTheme" : options.theme},
       {"UseFacebookSDK", options.socialMode == "client"}});
  auto delegate = std::make_shared<PrintingDelegate>();
  kv::Kestrova::sharedClient().setKestrovaDelegate(delegate);

  Demo demo;
  demo.clock = clock;
  demo.window = kv::KVRendererWindow::open({960, 640, "Quarvl: promotion client demo"}, &error);
  if (!demo.window) {
    std::cerr << "kvdemo: " << error << "\n";
    return 1;
  }
  // The same size as the window opened above, so that the layout fills it.
  kv::KVPresenter::shared().setHostSize({960, 640});
  kv::KVPresenter::shared().setRoot(std::make_shared<KvDemoHostScreen>("quarvl://promo?kv_promo_id=42&kv_ref=kvdemo"));

  int result = 0;
  if (script.is_open()) {
    result = play(demo, script);
  } else {
    while (demo.frame()) {
    }
  }
  // The screens go first, then the window, and the platform last, so that each is taken down while
  // what it was set up on still exists.
  kv::KVPresenter::shared().setRoot(nullptr);
  demo.window.reset();
  kv::Platform::resetForTesting();
  return result;
}
