#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class Game;

// What the fuzz targets share. The game stops on bad content with a log line
// that names the file (a failed check after it): here such a stop ends one
// input and the run goes on. A stop with no log line before it, an exception
// that would end the game, and every memory or undefined-behaviour error of
// the sanitizers are findings.
namespace Fuzz {

// Runs one input's work under the rules above.
void run(const std::function<void()>& work);

// A folder of this process's own, removed at its end (in memory where the
// machine has /dev/shm).
const std::string& scratch();
// Writes bytes to a file under scratch(); returns its path.
std::string writeScratch(const std::string& name, const uint8_t* data, size_t size);
// Writes bytes to a path, folders made as needed, replacing what stood there.
void writeFile(const std::string& path, const std::string& bytes);

// A content folder over the repository's demo content: every file and folder
// of it linked in, the plain and picture folders and their "ui" and "levels"
// as real folders so that files can be put in place of the demo's own, and
// an empty "fuzz" folder in each. It becomes the content folder; the data folder is a
// scratch one. Returns the content folder's path.
const std::string& useOverlayContent();
// Puts bytes in the overlay content folder at a path under it ("Content/fuzz/x.mnu").
void writeContent(const std::string& relative, const uint8_t* data, size_t size);
// Puts the demo content's own file back at that path.
void restoreContent(const std::string& relative);

// The game initialised once on the overlay content, with a real GL context
// (SDL's offscreen driver) and a 960 x 640 game area; with a level, the
// first level of the demo game flow started from the map.
Game* startGame(bool withLevel);

// Seeds a target makes itself (from the demo content, by the game's own
// writers): when QUARVL_FUZZ_SEEDS names a folder, the target writes them
// there at its first input. True when it did.
bool seedsWanted();
void writeSeed(const std::string& name, const std::string& bytes);

}  // namespace Fuzz
