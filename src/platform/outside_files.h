#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What reading a file from outside the program gave.
struct FileRead {
  enum class Status { Read, Missing, Failed };
  Status status = Status::Missing;
  std::string bytes;
  // The file's path, for messages.
  std::string path;
  // Why it failed, in a few words ("Permission denied", "is a folder, not a
  // regular file").
  std::string reason;

  bool read() const { return status == Status::Read; }
  bool failed() const { return status == Status::Failed; }
  std::optional<std::string> contents() const { return read() ? std::optional<std::string>(bytes) : std::nullopt; }
};

// What replacing a file gave; true when the new bytes are in place.
struct FileWrite {
  bool ok = false;
  std::string path;
  std::string reason;

  explicit operator bool() const { return ok; }
};

// Files that come from outside the program (the storage folder, the course
// media) are opened without blocking and read only when they are regular
// files: a FIFO, a device or a folder in their place counts as unreadable
// and never holds the program up. Both hosts use these, so the rules are
// the same in the window and headless.
namespace outside {

// Reads at most `maxBytes` of the regular file at `path`, following links.
// Nothing there (no such file, a folder on the way that is a file, a name
// too long to exist, a link that leads nowhere) is Missing; anything else
// that cannot be read is Failed with its reason.
FileRead readRegularFile(const std::string& path, std::size_t maxBytes);

// Replaces `name` in `folder` whole, or leaves the old file as it was: the
// bytes go to a temporary file beside it, which must take every byte and
// reach the disk before it is renamed over the old one. The folder is made
// when missing. A link to a regular file is written through (people keep
// their data in synced folders this way); a link to anything else, a
// dangling one, or anything at the name that is not a regular file is left
// alone and the write fails.
FileWrite replaceFile(const std::string& folder, const std::string& name, const std::string& bytes);

// The temporary file replaceFile writes for the file at `path`.
std::string temporaryFor(const std::string& path);

// Whether `entry` (a name in the storage folder) is a temporary that an
// interrupted write of one of `names` left: ours ("NAME.tmp"), or one of
// the six random letters earlier versions of the window left
// ("NAME.qZmTfa").
bool isStaleTemporary(const std::string& entry, const std::vector<std::string>& names);

// Removes those temporaries from `folder` (files or links, never folders);
// answers the names removed.
std::vector<std::string> removeStaleTemporaries(const std::string& folder, const std::vector<std::string>& names);

}  // namespace outside
}  // namespace platform
