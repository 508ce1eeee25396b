#pragma once

#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

namespace wktest {

// Takes what is written to std::cerr while it lives, where the core writes
// its notes to the learner. It swaps the stream's buffer, where gtest's
// CaptureStderr redirects descriptor 2, which the WebAssembly build's
// standard streams do not follow under node.
class CerrCapture {
 public:
  CerrCapture() : old_(std::cerr.rdbuf(text_.rdbuf())) {}
  ~CerrCapture() { restore(); }
  CerrCapture(const CerrCapture&) = delete;
  CerrCapture& operator=(const CerrCapture&) = delete;

  // Gives std::cerr back and answers what was written.
  std::string take() {
    restore();
    return text_.str();
  }

 private:
  void restore() {
    if (old_) std::cerr.rdbuf(old_);
    old_ = nullptr;
  }

  std::ostringstream text_;
  std::streambuf* old_;
};

}  // namespace wktest
