// The content check's worker pool: whatever a worker does with a file
// (answers, hangs, crashes, talks nonsense), every file gets one answer in
// bounded time and the other files go on. The workers here are small shell
// scripts speaking the workers' protocol, so no media are decoded.
#include "host_qt/content_decoder.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <string>
#include <vector>

#include "host_qt/qt_test_support.h"

namespace {

using wk::DecodedMedia;
using wk::MediaKind;
using wk::MediaToDecode;
using wk::qt::ContentDecoder;

// Answers a recording named after a number with that length and a film
// with 0; hangs, crashes, garbles or quits on files so named.
const char* kFakeWorker = R"(
while IFS= read -r line; do
  case "$line" in
    *hang*) exec sleep 30 ;;
    *crash*) kill -SEGV $$ ;;
    *garble*) echo "what" ;;
    *quit*) exit 0 ;;
    film*) echo "ok 0" ;;
    *) name=${line##*/}; echo "ok ${name%.*}" ;;
  esac
done
)";

struct Expected {
  MediaToDecode file;
  bool decoded;
  double lengthMs;
  std::string error;
};

TEST(ContentDecoder, EveryFileGetsItsOwnAnswerWhateverTheWorkersDo) {
  wkqt::application();
  const std::vector<Expected> table = {
      {{"/c/1500.mp3", MediaKind::Recording}, true, 1500, ""},
      {{"/c/hang.mp3", MediaKind::Recording}, false, 0, "no answer within 400 ms"},
      {{"/c/2500.mp3", MediaKind::Recording}, true, 2500, ""},
      {{"/c/crash.mp3", MediaKind::Recording}, false, 0, "the media backend crashed on it"},
      {{"/c/garble.mp3", MediaKind::Recording}, false, 0, "the decoder answered 'what'"},
      {{"/c/quit.mp3", MediaKind::Recording}, false, 0, "the decoder ended without an answer"},
      {{"/c/7000.flv", MediaKind::Film}, true, 0, ""},
      {{"/c/3500.5.mp3", MediaKind::Recording}, true, 3500.5, ""},
  };
  std::vector<MediaToDecode> files;
  for (const auto& e : table) files.push_back(e.file);
  // One worker has to be replaced after the hang and the crash; with
  // several, the others carry on meanwhile.
  for (int workers : {1, 3}) {
    SCOPED_TRACE("workers: " + std::to_string(workers));
    ContentDecoder decoder({"/bin/sh", {"-c", kFakeWorker}}, 400, workers);
    QElapsedTimer clock;
    clock.start();
    auto answers = decoder.decode(files);
    EXPECT_LT(clock.elapsed(), 5000);
    ASSERT_EQ(answers.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
      SCOPED_TRACE(table[i].file.file);
      EXPECT_EQ(answers[i].decoded, table[i].decoded) << answers[i].error;
      EXPECT_EQ(answers[i].lengthMs, table[i].lengthMs);
      EXPECT_EQ(answers[i].error, table[i].error);
    }
  }
}

TEST(ContentDecoder, AWorkerThatCannotStartFailsEveryFileAndReturns) {
  wkqt::application();
  ContentDecoder decoder({"/nonexistent/wetterkurs", {}}, 400, 2);
  auto answers = decoder.decode({{"/c/1.mp3", MediaKind::Recording},
                                 {"/c/2.mp3", MediaKind::Recording},
                                 {"/c/3.flv", MediaKind::Film}});
  ASSERT_EQ(answers.size(), 3u);
  for (const auto& a : answers) {
    EXPECT_FALSE(a.decoded);
    EXPECT_EQ(a.error.rfind("cannot start a decoder", 0), 0u) << a.error;
  }
  EXPECT_TRUE(decoder.decode({}).empty());
}

}  // namespace
