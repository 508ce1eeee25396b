#include "host_qt/media_backend.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace wk::qt {

namespace {

constexpr const char* kModuleFile = "libwk_media.so";

#define WK_STRINGIFY_(x) #x
#define WK_STRINGIFY(x) WK_STRINGIFY_(x)

struct Loaded {
  MediaBackend* backend = nullptr;
  std::string error;
};

// Next to the program first (the build folder, an installed bundle), then
// wherever the program's run path and the system look for libraries.
std::vector<std::string> candidates() {
  std::vector<std::string> paths;
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) paths.push_back((self.parent_path() / kModuleFile).string());
  paths.emplace_back(kModuleFile);
  return paths;
}

Loaded load() {
  Loaded result;
  for (const std::string& path : candidates()) {
    if (path.find('/') != std::string::npos && !std::filesystem::exists(path)) continue;
    // Never closed: its objects live as long as the program.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      result.error = ::dlerror();
      continue;
    }
    using Entry = MediaBackend* (*)();
    auto entry = reinterpret_cast<Entry>(::dlsym(module, WK_STRINGIFY(WK_MEDIA_ENTRY)));
    if (!entry) {
      result.error = path + " is a media module of another build";
      continue;
    }
    result.backend = entry();
    result.error.clear();
    return result;
  }
  if (result.error.empty()) result.error = std::string(kModuleFile) + " not found";
  return result;
}

const Loaded& loaded() {
  static const Loaded once = load();
  return once;
}

}  // namespace

MediaBackend* mediaBackend() { return loaded().backend; }

const std::string& mediaBackendError() { return loaded().error; }

}  // namespace wk::qt
