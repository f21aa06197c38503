// kvdemo under a real X server (Xvfb) against kv_fake_service, as a user would
// run it: the stand-in host screen, a pop-up opened and closed by clicks, and the
// window's picture compared with a reviewed reference.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <fstream>

#include "UI/KVBannerCenter.h"
#include "UI/KVImage.h"
#include "support/KvProgram.h"
#include "support/KvTempDir.h"

namespace kvtest {
namespace {

bool exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

std::string readFile(const std::string& path) { return KvProgram::slurp(path); }

// Mean difference per channel of two pictures of the same size, or 255.
double difference(const kv::KVImage& a, const kv::KVImage& b) {
  if (a.width != b.width || a.height != b.height) return 255;
  double sum = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
  return sum / static_cast<double>(a.rgba.size());
}

class KvDemoWindow : public testing::Test {
 protected:
  void SetUp() override { startServers("popup-day.json"); }
  void startServers(const std::string& scenario) {
    if (!exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
    // Xvfb picks a free display itself and writes its number to standard output.
    xvfb = std::make_unique<KvProgram>("/usr/bin/Xvfb",
                                       std::vector<std::string>{"-displayfd", "1", "-screen", "0", "1024x768x24",
                                                                "-nolisten", "tcp", "-noreset"});
    ASSERT_TRUE(xvfb->start());
    for (int i = 0; i < 1000 && display < 0; ++i) {
      std::string out = xvfb->out();
      if (out.find('\n') != std::string::npos)
        display = std::atoi(out.c_str());
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GE(display, 0) << xvfb->err();

    service = std::make_unique<KvProgram>(
        KV_FAKE_SERVICE_PATH,
        std::vector<std::string>{"--scenario", KV_SOURCE_DIR "/Hosts/scenarios/" + scenario, "--port", "0"});
    ASSERT_TRUE(service->start());
    for (int i = 0; i < 500 && baseUrl.empty(); ++i) {
      std::string out = service->out();
      size_t at = out.find("listening on ");
      if (at != std::string::npos && out.find('\n', at) != std::string::npos)
        baseUrl = out.substr(at + 13, out.find('\n', at) - at - 13);
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(baseUrl.empty()) << service->err();
  }
  void TearDown() override {
    if (service) service->stop();
    if (xvfb) xvfb->stop();
  }

  // Runs kvdemo on the display with a script; its standard output.
  std::string runDemo(const std::string& script, int* code) {
    std::ofstream(dir.file("script")) << script;
    KvProgram demo(KV_DEMO_PATH, {"--state-dir", dir.file("state"), "--base-url", baseUrl, "--api-key", "demo-key",
                                  "play", dir.file("script")});
    demo.env = {{"DISPLAY", ":" + std::to_string(display)},
                {"SDL_VIDEODRIVER", "x11"},
                {"KV_API_SECRET", "demo-secret"},
                {"ALSOFT_DRIVERS", "null"}};
    *code = demo.run(60);
    if (*code != 0) ADD_FAILURE() << demo.err();
    return demo.out();
  }

  int display = -1;
  std::unique_ptr<KvProgram> xvfb;
  std::unique_ptr<KvProgram> service;
  std::string baseUrl;
  TempDir dir;
};

TEST_F(KvDemoWindow, APopUpShownAndClosedByClicks) {
  const std::string shot = dir.file("popup.png");
  int code = 0;
  // Time moves by a fixed step a frame here, so the picture is the same on every run.
  const std::string out = runDemo(std::string("step 0.0166667\n"
                                              "frames 5\n"
                                              "print\n"
                                              "click 480 287\n"  // "Pop-up"
                                              "wait-for KVPromoViewController\n"
                                              "frames 150\n"
                                              "shot ") + shot + "\n"
                                              "print\n"
                                              "click 235 605\n"  // the pop-up's close button
                                              "frames 10\n"
                                              "print\n"
                                              "quit\n",
                                  &code);
  ASSERT_EQ(code, 0);
  const size_t shown = out.find("== KVPromoViewController");
  ASSERT_NE(shown, std::string::npos) << out;
  EXPECT_NE(out.find("\"Summer festival\"", shown), std::string::npos);
  EXPECT_NE(out.find("[button] joinButton \"JOIN\""), std::string::npos);
  EXPECT_NE(out.find("delegate: promoDidShow SUMMER1"), std::string::npos);
  EXPECT_NE(out.find("delegate: promoDidDismiss SUMMER1"), std::string::npos);
  // The last printout is the host screen alone.
  const size_t last = out.rfind("== QuarvlDemo");
  ASSERT_NE(last, std::string::npos);
  EXPECT_EQ(out.find("KVPromoViewController", last), std::string::npos);

  auto actual = kv::KVImage::decode(readFile(shot));
  ASSERT_TRUE(actual);
  const std::string reference = KV_SOURCE_DIR "/Renderer/tests/screenshots/kvdemo_popup.png";
  if (std::getenv("QUARVL_UPDATE_SCREENSHOTS")) {
    std::ofstream(reference, std::ios::binary) << readFile(shot);
  }
  auto expected = kv::KVImage::decode(readFile(reference));
  ASSERT_TRUE(expected) << "no reference picture " << reference;
  std::ofstream(KV_BINARY_DIR "/kvdemo_popup.actual.png", std::ios::binary) << readFile(shot);
  EXPECT_LT(difference(*actual, *expected), 2.0);
}

class KvDemoLogin : public KvDemoWindow {
 protected:
  void SetUp() override { startServers("logins.json"); }
};

TEST_F(KvDemoLogin, TypingIntoTheLoginScreenLogsIn) {
  int code = 0;
  const std::string out = runDemo("frames 5\n"
                                  "click 480 217\n"  // "Show client"
                                  "wait-for KVAccountViewController\n"
                                  // Its controls fade in over two seconds at the most; a
                                  // control still clear takes no touch.
                                  "frames 125\n"
                                  "click 680 35\n"  // "Log In"
                                  "wait-for KVLoginViewController\n"
                                  "frames 125\n"
                                  "click 480 202\n"  // the e-mail field
                                  "type player@quarvl.test\n"
                                  "click 480 241\n"  // the password field
                                  "type right-password\n"
                                  "print\n"
                                  "return\n"
                                  "wait-for Log Out\n"
                                  "print\n"
                                  "quit\n",
                                  &code);
  ASSERT_EQ(code, 0);
  EXPECT_NE(out.find("emailField \"player@quarvl.test\""), std::string::npos) << out;
  EXPECT_NE(out.find("passwordField \"**************\""), std::string::npos) << out;
  EXPECT_NE(out.find("accountTextView \"player@quarvl.test\""), std::string::npos) << out;
  EXPECT_NE(out.find("banner success in KVViewController: \"Successully Logged in\""), std::string::npos) << out;
  EXPECT_EQ(out.find("right-password"), std::string::npos);
}

// The client's banners keep to the real clock: the same banner lasts its own
// time whether kvdemo draws 15 or 120 frames a second.
TEST_F(KvDemoLogin, ABannerLastsItsOwnTimeAtAnyFrameRate) {
  int code = 0;
  std::string script;
  for (const char* rate : {"15", "120"})
    script += std::string("fps ") + rate + "\n"
              "click 480 357\n"  // "Deep link": the service knows no such campaign
              "wait-for Could not show promotion\n"
              "print\n"
              "wait-gone Could not show promotion\n";
  const std::string out = runDemo(script + "quit\n", &code);
  ASSERT_EQ(code, 0);
  // The banner's own time, from its texts.
  const std::string line = "-- banner warning in QuarvlDemo: \"Could not show promotion\" \"";
  const size_t at = out.find(line);
  ASSERT_NE(at, std::string::npos) << out;
  const size_t start = at + line.size();
  const std::string subtitle = out.substr(start, out.find('"', start) - start);
  const double expected = kv::KVBannerCenter::automaticDuration("Could not show promotion", subtitle);
  std::vector<double> measured;
  for (size_t pos = 0; (pos = out.find("gone after ", pos)) != std::string::npos; pos += 11)
    measured.push_back(std::atof(out.c_str() + pos + 11));
  ASSERT_EQ(measured.size(), 2u) << out;
  for (double seconds : measured) EXPECT_NEAR(seconds, expected, 0.5) << out;
  EXPECT_NEAR(measured[0], measured[1], 0.5);
}

}  // namespace
}  // namespace kvtest
