#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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
  // The file's path, for messages.
  std::string path;
  std::string reason;
  // The path that failed when it is not the file's own (its temporary, its
  // lock file), for messages; empty otherwise.
  std::string failedAt;
  // Something worth telling about a write that went through anyway.
  std::string warning;

  explicit operator bool() const { return ok; }
};

// Files that come from outside the program (the storage folder, the course
// media) are opened without blocking and read only when they are regular
// files: a FIFO, a device or a folder in their place counts as unreadable
// and never holds the program up. Both hosts use these, so the rules are
// the same in the window and headless.
namespace outside {

// What one of the program's own files holds when the program wrote it:
// true for such bytes. It decides whether a link may stand for the file.
using OwnForm = std::function<bool(std::string_view bytes)>;

// Makes the new bytes of a file from what it holds as it stands ("" when
// there is none).
using FileUpdate = std::function<std::string(const std::string& current)>;

// Reads at most `maxBytes` of the regular file at `path`, following links.
// Nothing there (no such file, a folder on the way that is a file, a name
// too long to exist, a link that leads nowhere) is Missing; anything else
// that cannot be read is Failed with its reason.
FileRead readRegularFile(const std::string& path, std::size_t maxBytes);

// Reads one of the program's own files. As readRegularFile, but a link
// stands for the file only when the link and the file it leads to belong to
// the user running the program and that file is empty or holds `form`:
// anything else (someone's notes, a system file) is Failed, saying why, and
// never taken for the program's data.
FileRead readOwnFile(const std::string& path, std::size_t maxBytes, const OwnForm& form);

// Replaces `name` in `folder` whole, or leaves the old file as it was: the
// bytes go to a temporary file beside it, which must take every byte and
// reach the disk before it is renamed over the old one. The folder is made
// when missing. A link is written through (people keep their data in synced
// folders this way) only when it and the regular file it leads to belong to
// the user running the program, and, given a `form`, that file is empty or
// holds it; a link to anything else, a dangling one, or anything at the name
// that is not a regular file is left alone and the write fails. The
// temporary's name is new for every write, so that copies of the program on
// one folder never take each other's, and whatever already stands at a
// name (a folder, a FIFO, a link) is passed over, never written through.
FileWrite replaceFile(const std::string& folder, const std::string& name, const std::string& bytes,
                      const OwnForm& form = {});

// Replaces `name` in `folder` with what `update` makes of the file as it
// stands, read as readOwnFile reads it (at most `maxBytes`): copies of the
// program that share the folder take turns by an advisory lock on
// "NAME.lock" beside the file, so that none undoes what another wrote in
// between. A file that cannot be read is not replaced.
FileWrite updateFile(const std::string& folder, const std::string& name, std::size_t maxBytes, const OwnForm& form,
                     const FileUpdate& update);

// How long updateFile waits for another copy to let go of the lock before
// it gives up, rather than freeze the course.
constexpr int kLockWaitMs = 1000;

// The lock file updateFile takes for the file at `path`.
std::string lockFor(const std::string& path);

// The first temporary name the next write of the file at `path` tries:
// "PATH.tmp.PID.N", N counting this process's writes.
std::string temporaryFor(const std::string& path);

// How old a temporary must be before start-up takes it for a leftover: a
// write of a few hundred bytes is over long before, so it is no live copy's.
constexpr int kStaleTemporarySeconds = 60;

// Whether `entry` (a name in the storage folder) is a temporary that a
// write of one of `names` makes: ours ("NAME.tmp.PID.N", and "NAME.tmp"
// as earlier versions named it), or one of the six random letters earlier
// versions of the window left ("NAME.qZmTfa").
bool isStaleTemporary(const std::string& entry, const std::vector<std::string>& names);

// Removes those temporaries from `folder` (files or links, never folders)
// that were last changed at least kStaleTemporarySeconds ago, so that a
// copy of the program starting up never takes one another copy is
// writing; answers the names removed.
std::vector<std::string> removeStaleTemporaries(const std::string& folder, const std::vector<std::string>& names);

}  // namespace outside
}  // namespace platform
