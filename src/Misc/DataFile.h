#pragma once

#include <map>
#include <string>

// The small files of the data folder: records, stores and logs of events;
// and the one way any file is opened for reading without waiting.
namespace DataFile {

// Writes the file so that a crash or a full disk never leaves a half-written
// file behind: the bytes go to a temporary file in the same folder, are
// flushed to the disk and then renamed over the old file. On failure the old
// file is left as it was. False, with the reason in error, when it could not
// be written.
bool writeAtomically(const std::string& path, const std::string& bytes, std::string& error);

// Appends a line (the text and a line break) to the file, which is made when
// missing. False, with the reason in error, when that failed or the path
// holds something other than a regular file.
bool appendLine(const std::string& path, const std::string& text, std::string& error);

// Opens a regular file without ever waiting: O_NONBLOCK keeps a FIFO (or a
// device) from holding the open up, anything but a regular file is refused
// once open, and the descriptor is handed back blocking again. -1 otherwise,
// with the reason ("it is a FIFO", or the system's message) and, when the
// open itself failed, its errno (ENOENT: nothing there). The content readers
// open their files through it too.
int openRegular(const std::string& path, int flags, std::string& reason, int* openErrno = nullptr);

// Reads a whole file of at most maxBytes. False when it is missing, unreadable,
// larger or not a regular file (a folder, a FIFO, a device: those are never
// opened in a way that could wait); missing tells the first case apart, and
// reason, when given, says what was found instead.
bool read(const std::string& path, std::string& bytes, size_t maxBytes, bool* missing = nullptr,
          std::string* reason = nullptr);

// Moves the file at path aside to the first free name of stem + suffix,
// stem + ".2" + suffix, stem + ".3" + suffix and so on: a name in use is
// never replaced. False, with the reason in error, when that failed; kept is
// the name taken.
bool moveAside(const std::string& path, const std::string& stem, const std::string& suffix,
               std::string& kept, std::string& error);
// The same for bytes in memory: they are written to a new file under the
// first free name.
bool writeAside(const std::string& bytes, const std::string& stem, const std::string& suffix,
                std::string& kept, std::string& error);

// A record of "key=value" lines. Reading skips blank lines, comments ("#")
// and lines without "="; false when the file is missing or unreadable.
bool readKeyValues(const std::string& path, std::map<std::string, std::string>& values);
// The same for the bytes of such a record.
void parseKeyValues(const std::string& bytes, std::map<std::string, std::string>& values);
// Writes the record atomically, under a comment line. Keys hold no "=" or
// line break and values no line break (they are dropped from the text).
bool writeKeyValues(const std::string& path, const std::string& comment,
                    const std::map<std::string, std::string>& values, std::string& error);

// The last component of a path, for log lines that must not show the
// player's home folder.
std::string baseName(const std::string& path);

}  // namespace DataFile
