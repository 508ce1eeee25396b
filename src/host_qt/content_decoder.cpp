#include "host_qt/content_decoder.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <iostream>
#include <memory>
#include <optional>

#include "host_qt/media_backend.h"
#include "host_qt/qt_app.h"

namespace wk::qt {

namespace {

// Set in a worker's environment; its command line is the checker's own.
constexpr const char* kWorkerVariable = "WK_CONTENT_DECODE_WORKER";

std::string request(const MediaToDecode& file) {
  return std::string(file.kind == MediaKind::Film ? "film " : "recording ") + file.file + "\n";
}

std::string reply(const DecodedMedia& answer) {
  if (!answer.decoded) {
    std::string why = answer.error;
    std::replace(why.begin(), why.end(), '\n', ' ');
    return "error " + why + "\n";
  }
  char buffer[64];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, answer.lengthMs).ptr;
  return "ok " + std::string(buffer, end) + "\n";
}

DecodedMedia parseReply(const std::string& line) {
  if (line.rfind("ok ", 0) == 0) {
    double ms = 0;
    // from_chars: the checker's locale must not change how a number reads.
    auto [end, err] = std::from_chars(line.data() + 3, line.data() + line.size(), ms);
    if (err == std::errc() && end == line.data() + line.size()) return DecodedMedia::length(ms);
  } else if (line.rfind("error ", 0) == 0) {
    return DecodedMedia::failure(line.substr(6));
  }
  return DecodedMedia::failure("the decoder answered '" + line + "'");
}

int runWorker() {
  std::string line;
  while (std::getline(std::cin, line)) {
    MediaToDecode file;
    if (line.rfind("film ", 0) == 0) {
      file = {line.substr(5), MediaKind::Film};
    } else if (line.rfind("recording ", 0) == 0) {
      file = {line.substr(10), MediaKind::Recording};
    } else {
      std::cout << "error the decoder was asked '" << line << "'\n" << std::flush;
      continue;
    }
    MediaBackend* backend = mediaBackend();
    std::cout << reply(backend ? backend->decode(file) : DecodedMedia::failure(mediaBackendError())) << std::flush;
  }
  return 0;
}

// One run of decode(): hands the files to the workers one at a time and
// collects the answers. Every file is answered exactly once: by its
// worker, by its worker's end, or by its time limit.
class WorkerPool {
 public:
  WorkerPool(const ContentDecoder::WorkerCommand& command, const std::vector<MediaToDecode>& files, int timeoutMs,
             int workers)
      : files_(files), answers_(files.size()), timeoutMs_(timeoutMs) {
    program_ = QString::fromStdString(command.program);
    for (const auto& a : command.arguments) arguments_ << QString::fromStdString(a);
    // Films first: waiting for their first picture takes longest.
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (files[i].kind == MediaKind::Film) order_.push_back(i);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (files[i].kind != MediaKind::Film) order_.push_back(i);
    }
    std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(workers, 1)), files.size());
    for (std::size_t k = 0; k < count; ++k) {
      auto& w = *workers_.emplace_back(std::make_unique<Worker>());
      w.timer.setSingleShot(true);
      QObject::connect(&w.timer, &QTimer::timeout, &loop_, [&w] {
        w.timedOut = true;
        if (w.process) w.process->kill();
      });
    }
  }

  std::vector<DecodedMedia> run() {
    if (files_.empty()) return {};
    // Started from inside the loop, so that answers given at once cannot
    // quit it before it runs.
    QTimer::singleShot(0, &loop_, [this] {
      for (auto& w : workers_) startWorker(*w);
    });
    loop_.exec();
    // Every file is answered: what the workers still do is of no use.
    for (auto& w : workers_) {
      if (!w->process) continue;
      QObject::disconnect(w->process.get(), nullptr, &loop_, nullptr);
      w->process->kill();
      w->process->waitForFinished();
    }
    return answers_;
  }

 private:
  struct Worker {
    std::unique_ptr<QProcess> process;
    std::optional<std::size_t> current;
    std::string received;
    QTimer timer;
    bool timedOut = false;
  };

  void startWorker(Worker& w) {
    if (next_ >= order_.size()) return;
    w.process = std::make_unique<QProcess>();
    QProcess* process = w.process.get();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kWorkerVariable, "1");
    process->setProcessEnvironment(env);
    process->setStandardErrorFile(QProcess::nullDevice());
    process->setProgram(program_);
    process->setArguments(arguments_);
    QObject::connect(process, &QProcess::readyReadStandardOutput, &loop_,
                     [this, &w] { readReplies(w, Then::FeedNext); });
    QObject::connect(process, &QProcess::finished, &loop_,
                     [this, &w](int, QProcess::ExitStatus status) { workerEnded(w, status); });
    process->start();
    if (!process->waitForStarted()) {
      std::string why = "cannot start a decoder: " + process->errorString().toStdString();
      QObject::disconnect(process, nullptr, &loop_, nullptr);
      if (w.current) give(*w.current, DecodedMedia::failure(why));
      w.current.reset();
      while (next_ < order_.size()) give(order_[next_++], DecodedMedia::failure(why));
      return;
    }
    feed(w);
  }

  void feed(Worker& w) {
    if (next_ >= order_.size()) {
      w.current.reset();
      w.process->closeWriteChannel();  // the worker ends at the end of its input
      return;
    }
    std::size_t i = order_[next_++];
    w.current = i;
    w.timedOut = false;
    std::string line = request(files_[i]);
    w.process->write(line.data(), static_cast<qint64>(line.size()));
    w.timer.start(timeoutMs_);
  }

  enum class Then { FeedNext, Stop };

  void readReplies(Worker& w, Then then) {
    w.received += w.process->readAllStandardOutput().toStdString();
    for (std::size_t end = w.received.find('\n'); end != std::string::npos; end = w.received.find('\n')) {
      std::string line = w.received.substr(0, end);
      w.received.erase(0, end + 1);
      if (!w.current) continue;
      w.timer.stop();
      std::size_t i = *w.current;
      w.current.reset();
      give(i, parseReply(line));
      if (then == Then::FeedNext) feed(w);
    }
  }

  void workerEnded(Worker& w, QProcess::ExitStatus status) {
    // An answer may have come just before the end; the next file goes to
    // a fresh worker.
    readReplies(w, Then::Stop);
    w.timer.stop();
    if (w.current) {
      std::string why = "the decoder ended without an answer";
      if (w.timedOut) {
        why = "no answer within " + timeLimit();
      } else if (status == QProcess::CrashExit) {
        why = "the media backend crashed on it";
      }
      give(*w.current, DecodedMedia::failure(why));
      w.current.reset();
    }
    QObject::disconnect(w.process.get(), nullptr, &loop_, nullptr);
    // Inside the process's own signal: it may not be deleted right here.
    w.process.release()->deleteLater();
    w.received.clear();
    startWorker(w);
  }

  std::string timeLimit() const {
    if (timeoutMs_ % 1000 == 0) return std::to_string(timeoutMs_ / 1000) + " s";
    return std::to_string(timeoutMs_) + " ms";
  }

  void give(std::size_t i, DecodedMedia answer) {
    answers_[i] = std::move(answer);
    if (++done_ == files_.size()) loop_.quit();
  }

  QString program_;
  QStringList arguments_;
  const std::vector<MediaToDecode>& files_;
  std::vector<DecodedMedia> answers_;
  std::vector<std::size_t> order_;
  std::vector<std::unique_ptr<Worker>> workers_;
  int timeoutMs_;
  std::size_t next_ = 0;
  std::size_t done_ = 0;
  QEventLoop loop_;
};

// The report says what is wrong with each file; the backend's own warnings
// about the same files would only bury it.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << "\n";
  if (type == QtFatalMsg) std::abort();
}

}  // namespace

ContentDecoder::WorkerCommand ContentDecoder::thisProgram() {
  // The worker environment variable turns the checker into a worker.
  return {QCoreApplication::applicationFilePath().toStdString(), {"--check-content"}};
}

ContentDecoder::ContentDecoder(WorkerCommand worker, int timeoutMs, int workers)
    : worker_(std::move(worker)),
      timeoutMs_(timeoutMs),
      workers_(workers > 0 ? workers : std::clamp(QThread::idealThreadCount(), 2, 8)) {}

bool ContentDecoder::available() {
  MediaBackend* backend = mediaBackend();
  return backend && backend->canDecode();
}

std::vector<DecodedMedia> ContentDecoder::decode(const std::vector<MediaToDecode>& files) {
  WorkerPool pool(worker_, files, timeoutMs_, workers_);
  return pool.run();
}

int runContentCheck(int argc, char** argv, const std::string& dir) {
  qInstallMessageHandler(quietMessages);
  prepareEnvironment();
  // Nothing is shown, so no display is needed.
  static int appArgc = 1;
  static char name[] = "wetterkurs";
  static char* appArgv[] = {argc > 0 && argv[0] ? argv[0] : name, nullptr};
  if (!QCoreApplication::instance()) new QCoreApplication(appArgc, appArgv);

  if (qEnvironmentVariableIsSet(kWorkerVariable)) {
    int status = runWorker();
    // Tearing down the media backend's pipelines would only cost time.
    std::cout.flush();
    std::_Exit(status);
  }
  if (!mediaBackend()) {
    std::cerr << "wetterkurs: the media module cannot be loaded: " << mediaBackendError() << "\n";
    return 2;
  }
  if (!ContentDecoder::available()) {
    std::cerr << "wetterkurs: Qt Multimedia found no media backend to decode with; "
                 "the check needs its GStreamer backend (Debian: gstreamer1.0-plugins-good, "
                 "gstreamer1.0-libav)\n";
    return 2;
  }
  ContentDecoder decoder(ContentDecoder::thisProgram());
  ContentReport report =
      checkContent(dir, courseMedia(), [&decoder](const std::vector<MediaToDecode>& files) {
        return decoder.decode(files);
      });
  return printContentReport(report, std::cout);
}

}  // namespace wk::qt
