#pragma once

#include <cstdlib>
#include <string>

#include "host_web/web_glue.h"

namespace wk::web {

// The text kept in local storage under NAME, read at most MAX_BYTES far;
// empty when there is none or the storage cannot be reached.
inline std::string storedText(const std::string& name, int maxBytes) {
  int length = 0;
  char* bytes = wk_storage_read(name.c_str(), maxBytes, &length);
  if (!bytes || bytes == reinterpret_cast<char*>(-1)) return "";
  std::string out(bytes, static_cast<std::size_t>(length));
  std::free(bytes);
  return out;
}

}  // namespace wk::web
