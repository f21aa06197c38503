/*
 * Checks how a device gets its id and how that id and the host's facts become a session record. An
 * id is made once, written to a device-id file in the state folder and read back from there on
 * later calls; without a usable folder an id is still given. KVSession::forThisDevice joins that
 * id with the host facts of the installed test platform, and fields() hands the same values on as
 * a plain struct. Tests that depend on the platform install a fresh one and set its host facts
 * before asking for the record.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Model/KVSession.h"
#include "Model/KVUtilities.h"
#include "Platform/KVTestPlatform.h"
#include "support/KvTempDir.h"

namespace kv {
namespace {

// Returns an empty text when the file cannot be opened, so a missing file shows up as a failed
// comparison.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(KVSession, DeviceIdIsARandomUpperCaseUuidVersion4) {
  std::set<std::string> seen;
  for (int i = 0; i < 64; ++i) {
    const std::string id = KVUtilities::makeDeviceId();
    ASSERT_TRUE(KVUtilities::isDeviceId(id)) << id;
    // In the 8-4-4-4-12 layout, index 14 is the version digit and index 19 the variant digit,
    // which is 8, 9, A or B.
    EXPECT_EQ(id[14], '4') << id;
    EXPECT_NE(std::string("89AB").find(id[19]), std::string::npos) << id;
    seen.insert(id);
  }
  // A repeated id would leave the set smaller than the 64 rounds.
  EXPECT_EQ(seen.size(), 64u);
  // The first text fails for its lower-case letters, the second because its last group has ten
  // digits instead of twelve.
  EXPECT_FALSE(KVUtilities::isDeviceId("0f0e0d0c-0b0a-4908-8706-050403020100"));
  EXPECT_FALSE(KVUtilities::isDeviceId("0F0E0D0C-0B0A-4908-8706-0504030201"));
}

TEST(KVSession, DeviceIdIsMadeOnceAndKeptInTheStateFolder) {
  kvtest::TempDir scratch;
  // The path lies two levels below the scratch folder, so the call has to create the folders
  // itself.
  const std::string folder = scratch.file("state/kestrova");
  const std::string first = KVUtilities::deviceIdInFolder(folder);
  EXPECT_TRUE(KVUtilities::isDeviceId(first));
  EXPECT_EQ(KVUtilities::deviceIdInFolder(folder), first);
  EXPECT_EQ(readFile(folder + "/device-id"), first + "\n");
  // The id file and its folder are open to their owner alone.
  EXPECT_EQ(kvtest::modeOf(folder + "/device-id"), 0600u);
  EXPECT_EQ(kvtest::modeOf(folder), 0700u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no temporary file left";

  // A damaged file is replaced by a new id, which is then kept.
  std::ofstream(folder + "/device-id") << "not-an-id";
  const std::string second = KVUtilities::deviceIdInFolder(folder);
  EXPECT_TRUE(KVUtilities::isDeviceId(second));
  EXPECT_NE(second, first);
  EXPECT_EQ(KVUtilities::deviceIdInFolder(folder), second);
}

TEST(KVSession, DeviceIdStillComesWhenTheFolderCannotBeMade) {
  kvtest::TempDir scratch;
  // A plain file stands where a parent folder is needed, so the folder cannot be created. The
  // temporary stream closes at the end of the statement, before the call runs.
  std::ofstream(scratch.file("file")) << "x";
  const std::string id = KVUtilities::deviceIdInFolder(scratch.file("file/below"));
  EXPECT_TRUE(KVUtilities::isDeviceId(id));
}

TEST(KVSession, RecordTakesEachFieldFromItsKey) {
  const KVSession full({{"deviceId", "D"},
                        {"device_model", "Simulator"},
                        {"package_name", "org.example.host"},
                        {"version_name", "2.1"},
                        {"firmware_version", "12"},
                        {"country", "de_DE"},
                        {"sdk_version", "0.9.6"},
                        {"user", "ignored"}});
  EXPECT_EQ(full.deviceId(), "D");
  EXPECT_EQ(full.device_model(), "Simulator");
  EXPECT_EQ(full.package_name(), "org.example.host");
  EXPECT_EQ(full.version_name(), "2.1");
  EXPECT_EQ(full.firmware_version(), "12");
  EXPECT_EQ(full.country(), "de_DE");
  EXPECT_EQ(full.sdk_version(), "0.9.6");
  // The user is not taken from the attributes, even when they hold a key of that name.
  EXPECT_EQ(full.user(), nullptr);

  // Keys that are not given read as empty texts.
  const KVSession partial(KVSession::Attributes{{"country", "en_US"}});
  EXPECT_EQ(partial.country(), "en_US");
  EXPECT_EQ(partial.deviceId(), "");
  EXPECT_EQ(partial.package_name(), "");
}

TEST(KVSession, ThisDeviceRecordComesFromTheHostFactsAndTheKeptId) {
  kvtest::TempDir scratch;
  // The facts are set on the platform installed here, since a later install would replace it. The
  // app version is left unset on purpose for the checks on version_name.
  TestPlatform& platform = TestPlatform::installFresh(scratch.path());
  HostInfo host;
  host.bundleId = "org.example.host";
  host.machine = "x86_64";
  host.osVersion = "12";
  host.locale = "pt_BR";
  platform.setHostInfo(host);

  const auto session = KVSession::forThisDevice();
  // The file ends with a newline; the first 36 characters are the id itself.
  EXPECT_EQ(session->deviceId(), readFile(scratch.file("device-id")).substr(0, 36));
  EXPECT_TRUE(KVUtilities::isDeviceId(session->deviceId()));
  EXPECT_EQ(session->device_model(), "Simulator");
  EXPECT_EQ(session->firmware_version(), "12");
  EXPECT_EQ(session->package_name(), "org.example.host");
  EXPECT_EQ(session->country(), "pt_BR");
  EXPECT_EQ(session->sdk_version(), "0.9.6");
  EXPECT_EQ(KVSession::deviceAttributes().count("version_name"), 0u) << "an empty fact is left out";
  const KVSessionFields fields = session->fields();
  EXPECT_EQ(fields.deviceId, session->deviceId());
  EXPECT_EQ(fields.deviceModel, "Simulator");
  EXPECT_EQ(fields.firmwareVersion, "12");
  EXPECT_EQ(fields.packageName, "org.example.host");
  // The fact left out of the attributes comes back as an empty text in the struct.
  EXPECT_EQ(fields.versionName, "");
  EXPECT_EQ(fields.sdkVersion, "0.9.6");
  EXPECT_EQ(fields.country, "pt_BR");
  EXPECT_EQ(KVSession::forThisDevice()->deviceId(), session->deviceId());

  // Keeping nothing on disk: one id for the whole process, a new one after a reset.
  TestPlatform::installFresh();
  const std::string inMemory = KVUtilities::deviceId();
  EXPECT_TRUE(KVUtilities::isDeviceId(inMemory));
  EXPECT_NE(inMemory, session->deviceId());
  EXPECT_EQ(KVUtilities::deviceId(), inMemory);
  TestPlatform::installFresh();
  EXPECT_NE(KVUtilities::deviceId(), inMemory);
}

}  // namespace
}  // namespace kv
