#include "platform/outside_files.h"

#include <limits.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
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

std::string temporaryFor(const std::string& path) { return path + ".tmp"; }

FileWrite replaceFile(const std::string& folder, const std::string& name, const std::string& bytes) {
  FileWrite w;
  w.path = (fs::path(folder) / name).string();
  if (std::string why = ensureFolder(folder); !why.empty()) {
    w.reason = why;
    return w;
  }
  Look l = look(w.path);
  if (!l.problem.empty()) {
    w.reason = l.problem;
    return w;
  }
  // Through a link to a regular file the file itself is replaced, beside
  // it, so that the rename stays on its file system and the link stays.
  std::string target = w.path;
  if (l.link) {
    std::error_code ec;
    target = fs::canonical(w.path, ec).string();
    if (ec) {
      w.reason = errorText(ec);
      return w;
    }
  }
  const std::string temp = temporaryFor(target);
  // A name the file system cannot take fails here: the WebAssembly build's
  // file system would cut it short and make a file of another name.
  if (fs::path(temp).filename().string().size() > NAME_MAX) {
    w.reason = errorText(ENAMETOOLONG);
    return w;
  }
  // O_NOFOLLOW: a link planted at the temporary's name is not written
  // through either.
  Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
  if (fd.get() < 0) {
    w.reason = errorText(errno);
    return w;
  }
  auto fail = [&](const std::string& why) {
    ::unlink(temp.c_str());
    w.reason = why;
    return w;
  };
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return fail("its temporary file is not a regular file");
  // The learner's own file keeps who may read it; we must be able to read
  // it back.
  if (!l.missing) ::fchmod(fd.get(), (l.info.st_mode & 07777) | S_IRUSR | S_IWUSR);
  int error = 0;
  if (!writeAll(fd.get(), bytes, error)) return fail(errorText(error));
  // Only bytes that reached the disk may replace the old file. The folder
  // is not synced after the rename: if that rename is lost in a crash, the
  // old file is still there whole.
  if (::fsync(fd.get()) != 0) return fail(errorText(errno));
  if (fd.close() != 0) return fail(errorText(errno));
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errorText(errno));
  w.ok = true;
  return w;
}

bool isStaleTemporary(const std::string& entry, const std::vector<std::string>& names) {
  for (const auto& name : names) {
    if (entry.size() <= name.size() + 1 || entry.compare(0, name.size(), name) != 0 || entry[name.size()] != '.') {
      continue;
    }
    const std::string rest = entry.substr(name.size() + 1);
    if (rest == "tmp") return true;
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
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (!isStaleTemporary(entry, names)) continue;
    const std::string path = it->path().string();
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0 || S_ISDIR(own.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) removed.push_back(entry);
  }
  return removed;
}

}  // namespace platform::outside
