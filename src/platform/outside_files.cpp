#include "platform/outside_files.h"

#include <limits.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/file.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/error_text.h"

namespace platform::outside {

namespace fs = std::filesystem;

namespace {

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "something else";
}

// What stands at `path`, after links. `problem` is empty for a regular file
// and for nothing at all, else it says why this is no file to read or
// replace; a dangling link is both missing and a problem.
struct Look {
  bool missing = false;
  bool link = false;
  struct stat info {};
  std::string problem;
};

Look look(const std::string& path) {
  Look l;
  struct stat own {};
  if (::lstat(path.c_str(), &own) != 0) {
    int e = errno;
    // None of these can stand for a file that is there.
    if (e == ENOENT || e == ENOTDIR || e == ENAMETOOLONG) {
      l.missing = true;
    } else {
      l.problem = errorText(e);
    }
    return l;
  }
  l.info = own;
  if (S_ISLNK(own.st_mode)) {
    l.link = true;
    if (::stat(path.c_str(), &l.info) != 0) {
      int e = errno;
      if (e == ENOENT || e == ENOTDIR) {
        l.missing = true;
        l.problem = "it is a link that leads nowhere";
      } else if (e == ELOOP) {
        l.problem = "it is a link that leads round in a circle";
      } else {
        l.problem = errorText(e);
      }
      return l;
    }
    if (!S_ISREG(l.info.st_mode)) l.problem = "it is a link to " + kindOf(l.info.st_mode) + ", not to a regular file";
    return l;
  }
  if (!S_ISREG(own.st_mode)) l.problem = "it is " + kindOf(own.st_mode) + ", not a regular file";
  return l;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now: a failing close can be the first word of a failed write.
  int close() {
    int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

bool writeAll(int fd, const std::string& bytes, int& error) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    if (n == 0) {
      error = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string ensureFolder(const std::string& folder) {
  std::error_code made;
  fs::create_directories(folder, made);
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return "";
  struct stat info {};
  if (::lstat(folder.c_str(), &info) == 0) return "its folder " + folder + " is not a folder";
  return "its folder " + folder + " cannot be made: " + (made ? errorText(made) : errorText(errno));
}

}  // namespace

FileRead readRegularFile(const std::string& path, std::size_t maxBytes) {
  FileRead r;
  r.path = path;
  Look l = look(path);
  if (l.missing) {
    r.status = FileRead::Status::Missing;
    return r;
  }
  r.status = FileRead::Status::Failed;
  if (!l.problem.empty()) {
    r.reason = l.problem;
    return r;
  }
  // Without blocking: something put in the file's place since the look
  // (a FIFO with no writer) must not hold the program up.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    int e = errno;
    if (e == ENOENT) {
      r.status = FileRead::Status::Missing;
    } else {
      r.reason = errorText(e);
    }
    return r;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    r.reason = errorText(errno);
    return r;
  }
  if (!S_ISREG(info.st_mode)) {
    r.reason = "it is " + kindOf(info.st_mode) + ", not a regular file";
    return r;
  }
  std::string bytes(maxBytes, '\0');
  std::size_t got = 0;
  while (got < maxBytes) {
    ssize_t n = ::read(fd.get(), bytes.data() + got, maxBytes - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.reason = errorText(errno);
      return r;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  r.bytes = std::move(bytes);
  r.status = FileRead::Status::Read;
  return r;
}

namespace {

std::atomic<unsigned long> temporaryCount{0};

std::string temporaryNumbered(const std::string& path, unsigned long n) {
  return path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(n);
}

// Why a link at a path may not stand for one of our files; "" when it may.
// `l` is the look at the path; `target` the file it leads to.
std::string linkRefusal(const std::string& path, const Look& l, const OwnForm& form) {
  struct stat own {};
  if (::lstat(path.c_str(), &own) != 0) return errorText(errno);
  const uid_t me = ::geteuid();
  if (own.st_uid != me) return "it is a link that another user made";
  if (l.info.st_uid != me) return "it is a link to another user's file";
  if (!form || l.info.st_size == 0) return "";
  // A file of ours is small; anything far larger is not one.
  constexpr std::size_t kLook = 64 * 1024;
  FileRead held = readRegularFile(path, kLook + 1);
  if (!held.read()) return held.reason.empty() ? "it is a link to a file that cannot be read" : held.reason;
  if (held.bytes.size() > kLook || !form(held.bytes)) {
    return "it is a link to a file that holds something else";
  }
  return "";
}

// Where the bytes of the file at `l`'s path go: the file itself, or the
// regular file a link leads to, replaced beside it so that the rename
// stays on its file system and the link stays.
struct Destination {
  std::string target;
  std::string reason;
};

Destination destinationOf(const std::string& path, const Look& l, const OwnForm& form) {
  Destination d;
  if (!l.problem.empty()) {
    d.reason = l.problem;
    return d;
  }
  d.target = path;
  if (!l.link) return d;
  d.reason = linkRefusal(path, l, form);
  if (!d.reason.empty()) return d;
  std::error_code ec;
  d.target = fs::canonical(path, ec).string();
  if (ec) d.reason = errorText(ec);
  return d;
}

// Holds the advisory lock of a file while it lives. Copies of the program
// hold it for the few milliseconds of a read and a write; one that waits
// longer has met a copy that hangs, and gives up rather than freeze.
class FileLock {
 public:
  explicit FileLock(const std::string& path) : path_(path) {
    // Read-only is enough for a lock, and lets a lock file another user
    // made in a shared folder serve too.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0) {
      problem_ = errorText(errno);
      return;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
      problem_ = "it is " + kindOf(info.st_mode) + ", not a regular file";
      return;
    }
    for (int waited = 0;; waited += 5) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        held_ = true;
        return;
      }
      if (errno != EWOULDBLOCK && errno != EINTR) {
        problem_ = errorText(errno);
        return;
      }
      if (waited >= kLockWaitMs) {
        timedOut_ = true;
        return;
      }
      ::usleep(5000);
    }
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return held_; }
  // Another copy holds it and does not let go.
  bool timedOut() const { return timedOut_; }
  // Why it cannot be taken at all (something else at its name).
  const std::string& problem() const { return problem_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
  bool held_ = false;
  bool timedOut_ = false;
  std::string problem_;
};

// Writes `bytes` to a new temporary beside `target` and renames it over
// `target`; `w` gets the outcome. `mode` is the old file's, when there is one.
void writeAndRename(FileWrite& w, const std::string& target, const std::string& bytes, const struct stat* mode) {
  std::string temp;
  int fdNumber = -1;
  // A name already taken (another copy's temporary, or something put
  // there) is passed over: O_EXCL neither opens nor follows it.
  for (int attempt = 0; attempt < 16 && fdNumber < 0; ++attempt) {
    temp = temporaryNumbered(target, ++temporaryCount);
    // A name the file system cannot take fails here: the WebAssembly
    // build's file system would cut it short and make a file of another
    // name.
    if (fs::path(temp).filename().string().size() > NAME_MAX) {
      w.reason = errorText(ENAMETOOLONG);
      return;
    }
    fdNumber = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fdNumber < 0 && errno != EEXIST) {
      w.failedAt = temp;
      w.reason = errorText(errno);
      return;
    }
  }
  if (fdNumber < 0) {
    w.failedAt = temp;
    w.reason = "every name for its temporary file is taken";
    return;
  }
  Descriptor fd(fdNumber);
  auto fail = [&](const std::string& why) {
    ::unlink(temp.c_str());
    w.failedAt = temp;
    w.reason = why;
  };
  // The learner's own file keeps who may read it; we must be able to read
  // it back.
  if (mode) ::fchmod(fd.get(), (mode->st_mode & 07777) | S_IRUSR | S_IWUSR);
  int error = 0;
  if (!writeAll(fd.get(), bytes, error)) return fail(errorText(error));
  // Only bytes that reached the disk may replace the old file. The folder
  // is not synced after the rename: if that rename is lost in a crash, the
  // old file is still there whole.
  if (::fsync(fd.get()) != 0) return fail(errorText(errno));
  if (fd.close() != 0) return fail(errorText(errno));
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    int e = errno;
    ::unlink(temp.c_str());
    w.reason = errorText(e);
    return;
  }
  w.ok = true;
}

}  // namespace

std::string temporaryFor(const std::string& path) { return temporaryNumbered(path, temporaryCount + 1); }

std::string lockFor(const std::string& path) { return path + ".lock"; }

FileRead readOwnFile(const std::string& path, std::size_t maxBytes, const OwnForm& form) {
  Look l = look(path);
  if (l.link && l.problem.empty()) {
    if (std::string why = linkRefusal(path, l, form); !why.empty()) {
      FileRead r;
      r.path = path;
      r.status = FileRead::Status::Failed;
      r.reason = why;
      return r;
    }
  }
  return readRegularFile(path, maxBytes);
}

FileWrite replaceFile(const std::string& folder, const std::string& name, const std::string& bytes,
                      const OwnForm& form) {
  return updateFile(folder, name, 0, form, [&bytes](const std::string&) { return bytes; });
}

FileWrite updateFile(const std::string& folder, const std::string& name, std::size_t maxBytes, const OwnForm& form,
                     const FileUpdate& update) {
  FileWrite w;
  w.path = (fs::path(folder) / name).string();
  if (std::string why = ensureFolder(folder); !why.empty()) {
    w.reason = why;
    return w;
  }
  Destination d = destinationOf(w.path, look(w.path), form);
  if (!d.reason.empty()) {
    w.reason = d.reason;
    return w;
  }
  // A plain replacement (maxBytes 0) reads nothing and needs no turn.
  std::optional<FileLock> lock;
  if (maxBytes > 0) {
    lock.emplace(lockFor(d.target));
    if (lock->timedOut()) {
      w.reason = "another copy of the course holds its lock file " + lock->path() + " and does not let go";
      return w;
    }
    // Something in the lock file's place must not stop the learner's
    // progress from being saved; it is only told.
    if (!lock->held()) {
      w.warning = "its lock file " + lock->path() + " cannot be used (" + lock->problem() + "); saved without it";
    }
  }
  // Looked at again under the lock: another copy may have replaced it.
  const Look now = look(d.target);
  if (!now.problem.empty()) {
    w.reason = now.problem;
    return w;
  }
  std::string current;
  if (maxBytes > 0 && !now.missing) {
    FileRead held = readRegularFile(d.target, maxBytes);
    if (held.failed()) {
      w.reason = held.reason;
      return w;
    }
    current = std::move(held.bytes);
  }
  writeAndRename(w, d.target, update(current), now.missing ? nullptr : &now.info);
  return w;
}

bool isStaleTemporary(const std::string& entry, const std::vector<std::string>& names) {
  for (const auto& name : names) {
    if (entry.size() <= name.size() + 1 || entry.compare(0, name.size(), name) != 0 || entry[name.size()] != '.') {
      continue;
    }
    const std::string rest = entry.substr(name.size() + 1);
    if (rest == "tmp") return true;
    // "tmp.PID.N"
    if (rest.rfind("tmp.", 0) == 0) {
      const std::string numbers = rest.substr(4);
      const auto dot = numbers.find('.');
      auto digits = [](std::string_view t) { return !t.empty() && t.find_first_not_of("0123456789") == t.npos; };
      if (dot != numbers.npos && digits(std::string_view(numbers).substr(0, dot)) &&
          digits(std::string_view(numbers).substr(dot + 1))) {
        return true;
      }
    }
    // Earlier windows left six random letters of either case. A word such
    // as "backup", "Backup" or "BACKUP" is someone's own file and stays.
    bool letters = rest.size() == 6, lower = false, innerUpper = false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
      const auto c = static_cast<unsigned char>(rest[i]);
      letters = letters && std::isalpha(c) && c < 0x80;
      lower = lower || std::islower(c);
      innerUpper = innerUpper || (i > 0 && std::isupper(c));
    }
    if (letters && lower && innerUpper) return true;
  }
  return false;
}

std::vector<std::string> removeStaleTemporaries(const std::string& folder, const std::vector<std::string>& names) {
  std::vector<std::string> removed;
  const std::time_t now = std::time(nullptr);
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (!isStaleTemporary(entry, names)) continue;
    const std::string path = it->path().string();
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0 || S_ISDIR(own.st_mode)) continue;
    if (own.st_mtime > now - kStaleTemporarySeconds) continue;
    if (::unlink(path.c_str()) == 0) removed.push_back(entry);
  }
  return removed;
}

}  // namespace platform::outside
