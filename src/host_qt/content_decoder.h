#pragma once

#include <string>
#include <vector>

#include "console/content_check.h"

namespace wk::qt {

// Decodes course media for the content check in worker processes (this
// program again, each decoding one file after another with
// decodeMediaHere), several at once. A file that hangs the media backend is
// given up after the time limit and its worker killed; one that crashes the
// backend takes only its worker along. Either way that file gets its answer
// and the others go on.
//
// Needs a QCoreApplication; runs an event loop until every file has its
// answer.
class ContentDecoder {
 public:
  static constexpr int kTimeoutMs = 30000;

  // How a worker is started. It reads one request a line and answers each
  // with one line, in order:
  //   in:  "film PATH" or "recording PATH"
  //   out: "ok LENGTH_MS" or "error WHY"
  // and ends at the end of its input.
  struct WorkerCommand {
    std::string program;
    std::vector<std::string> arguments;
  };
  // This program as a worker.
  static WorkerCommand thisProgram();

  explicit ContentDecoder(WorkerCommand worker, int timeoutMs = kTimeoutMs, int workers = 0);

  // Whether the media backend can decode anything at all.
  static bool available();

  std::vector<DecodedMedia> decode(const std::vector<MediaToDecode>& files);

 private:
  WorkerCommand worker_;
  int timeoutMs_;
  int workers_;
};

// `wetterkurs --check-content DIR`: checks the course folder, prints the
// report and answers the exit status. Started as one of the decoder's
// workers, it decodes the files named on standard input instead.
int runContentCheck(int argc, char** argv, const std::string& dir);

}  // namespace wk::qt
