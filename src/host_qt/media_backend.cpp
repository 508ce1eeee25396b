#include "host_qt/media_backend.h"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>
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

std::vector<std::string>& extraFolders() {
  static std::vector<std::string> folders;
  return folders;
}

// Next to the program first (the build folder, an installed bundle), then
// in the folders added, then wherever the system looks for libraries.
std::vector<std::string> candidates() {
  std::vector<std::string> paths;
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) paths.push_back((self.parent_path() / kModuleFile).string());
  for (const std::string& folder : extraFolders()) paths.push_back((std::filesystem::path(folder) / kModuleFile).string());
  paths.emplace_back(kModuleFile);
  return paths;
}

Loaded load() {
  Loaded result;
  for (const std::string& path : candidates()) {
    // Without an error code, a folder it may not look into would throw, and
    // an exception that leaves here ends the program with abort().
    std::error_code ec;
    if (path.find('/') != std::string::npos && !std::filesystem::exists(path, ec)) continue;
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

void addMediaModuleFolder(const std::string& folder) { extraFolders().push_back(folder); }

MediaBackend* mediaBackend() { return loaded().backend; }

const std::string& mediaBackendError() { return loaded().error; }

void tellNoSoundOnce() {
  static bool told = false;
  if (told) return;
  told = true;
  std::cerr << "wetterkurs: no audio output works here";
  if (!mediaBackend()) std::cerr << " (" << mediaBackendError() << ")";
  std::cerr << "; narrations run silently on their own clock, films play without sound\n";
}

}  // namespace wk::qt
