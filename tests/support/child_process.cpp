/*
 * Runs test bodies in a forked child and brings their answer back as text through a pipe. inChild
 * does the forking; underFileSizeLimit and onSmallTmpfs change the child's limits or mounts before
 * they call the body, so the change ends with the child. fillUp works in the process that calls
 * it.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace wktest {

std::string inChild(const std::function<std::string()>& body) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return std::string("pipe: ") + std::strerror(errno);
  pid_t child = ::fork();
  if (child < 0) return std::string("fork: ") + std::strerror(errno);
  if (child == 0) {
    ::close(pipeEnds[0]);
    std::string said = body();
    std::size_t done = 0;
    // write may take only part of the text, so the rest is sent from where it stopped.
    while (done < said.size()) {
      ssize_t n = ::write(pipeEnds[1], said.data() + done, said.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string said;
  char buf[512];
  // Reading to the end comes before waitpid: a child whose answer is larger than the pipe holds
  // would block in write while the parent waited for it. The end is seen only once the parent's
  // own write end is closed too.
  for (ssize_t n; (n = ::read(pipeEnds[0], buf, sizeof buf)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    said.append(buf, static_cast<std::size_t>(n));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Keeps a crash with no answer from passing for success. The number is the raw wait status, so a
  // body that calls exit(3) shows 768.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) said += " (the child ended with status " + std::to_string(status) + ")";
  return said;
}

std::string underFileSizeLimit(std::size_t bytes, const std::function<std::string()>& body) {
  return inChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {};
    // The limit applies to regular files and not to the pipe, so the answer still gets through.
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(bytes);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string(kSkip) + "setrlimit: " + std::strerror(errno);
    return body();
  });
}

std::string onSmallTmpfs(const std::string& folder, int kilobytes, const std::function<std::string()>& body) {
#ifdef __EMSCRIPTEN__
  // WebAssembly has no processes and no mounts; the node build leaves these
  // tests out by name (cmake/web_unit_tests.cmake), and this says why.
  (void)folder, (void)kilobytes, (void)body;
  return std::string(kSkip) + "no mounts under WebAssembly";
#else
  return inChild([&] {
    if (::unshare(CLONE_NEWNS) != 0) return std::string(kSkip) + "no mount namespace: " + std::strerror(errno);
    // Nothing mounted here may show outside the child.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return std::string(kSkip) + "mounts cannot be made private: " + std::strerror(errno);
    }
    std::string size = "size=" + std::to_string(kilobytes) + "k";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0) {
      return std::string(kSkip) + "cannot mount a tmpfs: " + std::strerror(errno);
    }
    return body();
  });
#endif
}

// Writes until the file system refuses, so `folder` should lie on a small one, such as the tmpfs
// of onSmallTmpfs.
void fillUp(const std::string& folder) {
  int fd = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  char block[512] = {};
  while (::write(fd, block, sizeof block) > 0) {
  }
  ::close(fd);
}

}  // namespace wktest
