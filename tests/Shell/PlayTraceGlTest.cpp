// The play scripts' replay tool, run as a player of the scripts runs it: from
// a folder of one's own, saving the frames asked for under relative paths.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/Screenshot.h"
#include "support/TempDir.h"

namespace {

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the tool in the folder with the arguments; the exit status.
int runTrace(const TempDir& folder, const std::string& arguments) {
  std::string command = "cd " + folder.path() + " && " + QUARVL_PLAYTRACE_PATH + " " + arguments +
                        " > out.txt 2> err.txt";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// Frames by number and by the script line of a step, several in one option
// and one alone, under paths relative to the working folder (one of them a
// bare file name, which once crashed the tool), each a different frame of
// the level as the game drew it.
TEST(PlayTraceGl, SavesEveryFrameAskedForUnderARelativePath) {
  TempDir folder;
  // Line 8 of the first level's script starts its fifth step, at frame 220.
  ASSERT_EQ(runTrace(folder, "--direct --every 100000 --shot 5,line:8 shots/trace.png --shot 60 single.png "
                             "tutorial.first"),
            0)
      << readText(folder.file("err.txt"));
  std::string out = readText(folder.file("out.txt"));
  EXPECT_NE(out.find("frame     5 saved as shots/trace-5.png"), std::string::npos) << out;
  EXPECT_NE(out.find("frame   220 saved as shots/trace-line8.png"), std::string::npos) << out;
  EXPECT_NE(out.find("frame    60 saved as single.png"), std::string::npos) << out;
  EXPECT_NE(out.find("tutorial.first: finished"), std::string::npos) << out;

  Screenshot pictures[3];
  const char* names[] = {"shots/trace-5.png", "shots/trace-line8.png", "single.png"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Screenshot::load(folder.file(names[i]), pictures[i])) << names[i];
    EXPECT_EQ(pictures[i].width, 960) << names[i];
    EXPECT_EQ(pictures[i].height, 640) << names[i];
  }
  EXPECT_NE(pictures[0].rgb, pictures[1].rgb);
  EXPECT_NE(pictures[0].rgb, pictures[2].rgb);
  EXPECT_NE(pictures[1].rgb, pictures[2].rgb);
}

// A frame the level never reaches and a path that cannot be written are
// told and make the run fail; the frames that can be saved still are.
TEST(PlayTraceGl, TellsWhatItCouldNotSave) {
  TempDir folder;
  EXPECT_EQ(runTrace(folder, "--direct --every 100000 --shot 99999 never.png --shot 3 /proc/no/such.png "
                             "--shot 4 kept.png tutorial.first"),
            1);
  std::string err = readText(folder.file("err.txt"));
  EXPECT_NE(err.find("frame 99999 was not saved as never.png"), std::string::npos) << err;
  EXPECT_NE(err.find("cannot write /proc/no/such.png"), std::string::npos) << err;
  Screenshot kept;
  EXPECT_TRUE(Screenshot::load(folder.file("kept.png"), kept));
  EXPECT_FALSE(std::ifstream(folder.file("never.png")).good());

  // Options it does not know, or a WHEN that is no frame, are refused at once.
  EXPECT_EQ(runTrace(folder, "--shot soon x.png tutorial.first"), 2);
  EXPECT_EQ(runTrace(folder, "--shot line:2 x.png tutorial.first"), 2);  // a comment line, no step
  EXPECT_EQ(runTrace(folder, "--nonsense tutorial.first"), 2);
  EXPECT_EQ(runTrace(folder, "--help"), 0);
  EXPECT_NE(readText(folder.file("out.txt")).find("line:N"), std::string::npos);
}
