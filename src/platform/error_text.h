#pragma once

#include <string>
#include <system_error>

namespace platform {

// The words for a system error, the same in every build: the WebAssembly
// build's C library words some errors differently from the desktop's
// ("Filename too long" for "File name too long"), and what the learner is
// told about a file must not depend on the build.
std::string errorText(int error);
std::string errorText(const std::error_code& error);

}  // namespace platform
