#include "platform/error_text.h"

#include <cerrno>
#include <cstring>

namespace platform {

std::string errorText(int error) {
  // The errors a file operation can meet whose words differ between the
  // two C libraries, in the desktop's words; the rest read the same.
  switch (error) {
    case ELOOP: return "Too many levels of symbolic links";
    case ENAMETOOLONG: return "File name too long";
    case EDQUOT: return "Disk quota exceeded";
    case EIO: return "Input/output error";
    case EMFILE: return "Too many open files";
    case EBUSY: return "Device or resource busy";
    case EXDEV: return "Invalid cross-device link";
    case ENOMEM: return "Cannot allocate memory";
    case EOVERFLOW: return "Value too large for defined data type";
    case ENOTSUP: return "Operation not supported";
    default: return std::strerror(error);
  }
}

std::string errorText(const std::error_code& error) {
  if (error.category() == std::generic_category() || error.category() == std::system_category()) {
    return errorText(error.value());
  }
  return error.message();
}

}  // namespace platform
