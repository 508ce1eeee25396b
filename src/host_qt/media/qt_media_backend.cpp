// The media module: recordings and films on Qt Multimedia behind the
// MediaBackend interface. Built as its own shared library and loaded when
// the first medium is opened.
#include <QAudioDecoder>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <memory>
#include <optional>

#include "host_qt/media/gstreamer_setup.h"
#include "host_qt/media/local_media_decoder.h"
#include "host_qt/media_backend.h"

namespace wk::qt {

namespace {

// Qt's own notes of what it found missing, printed once each, whose
// meaning the program states itself: that PulseAudio has no server (the
// notice of no sound), that pictures are converted without a GPU (they
// are meant to be).
constexpr const char* kOwnNotes[] = {"PulseAudioService:", "QRhi* initializeRHI"};
QtMessageHandler gPassOn = nullptr;
void withoutOwnNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  for (const char* note : kOwnNotes) {
    if (message.startsWith(QLatin1String(note))) return;
  }
  if (gPassOn) gPassOn(type, context, message);
}

// Around the calls that make those notes; main thread only.
class OwnNotesQuiet {
 public:
  OwnNotesQuiet() { gPassOn = qInstallMessageHandler(withoutOwnNotes); }
  ~OwnNotesQuiet() { qInstallMessageHandler(gPassOn); }
  OwnNotesQuiet(const OwnNotesQuiet&) = delete;
  OwnNotesQuiet& operator=(const OwnNotesQuiet&) = delete;
};

// A QMediaPlayer with its notices turned into MediaStream's. The player is
// deleted later, not with the stream: the stream may be destroyed inside
// one of the player's own signals.
class PlayerStream : public MediaStream {
 public:
  PlayerStream(bool withPicture, bool withSound) : player_(new QMediaPlayer) {
    QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, player_, [this](QMediaPlayer::MediaStatus status) {
      // A film asked to play before it was loaded may pass straight on to
      // buffered.
      if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia) tell(Notice::Loaded);
      if (status == QMediaPlayer::EndOfMedia) tell(Notice::Ended);
      if (status == QMediaPlayer::InvalidMedia) tell(Notice::Failed);
    });
    QObject::connect(player_, &QMediaPlayer::errorOccurred, player_, [this](QMediaPlayer::Error error, const QString&) {
      if (error != QMediaPlayer::NoError) tell(Notice::Failed);
    });
    if (!player_->isAvailable()) return;
    // Without an output the player builds no audio branch at all: nothing
    // tries the missing devices again.
    if (withSound) {
      output_ = new QAudioOutput(player_);
      player_->setAudioOutput(output_);
    }
    if (withPicture) {
      sink_ = new QVideoSink(player_);
      player_->setVideoSink(sink_);
      QObject::connect(sink_, &QVideoSink::videoFrameChanged, player_, [this](const QVideoFrame& frame) {
        if (!frame.isValid()) return;
        latest_ = frame;
        fresh_ = true;
        auto arrived = pictureArrived;
        if (arrived) arrived();
      });
    }
  }

  ~PlayerStream() override {
    QObject::disconnect(player_, nullptr, nullptr, nullptr);
    if (sink_) QObject::disconnect(sink_, nullptr, nullptr, nullptr);
    // Not stopped first: on a pipeline that failed or is still loading,
    // stop() waits a second for a change of state that never comes, and
    // deleting the player takes its pipeline down all the same.
    player_->deleteLater();
  }

  bool available() const { return player_->isAvailable(); }

  void open(const std::string& file) override { player_->setSource(QUrl::fromLocalFile(QString::fromStdString(file))); }
  void play() override { player_->play(); }
  void pause() override { player_->pause(); }
  void stop() override { player_->stop(); }
  void setPosition(double ms) override { player_->setPosition(static_cast<qint64>(ms)); }
  double position() const override { return static_cast<double>(player_->position()); }
  void setVolume(double volume) override {
    if (output_) output_->setVolume(static_cast<float>(volume));
  }

  QImage picture() override {
    // Converted only when painted: most frames of a hidden or paused view
    // are never looked at.
    if (fresh_) {
      OwnNotesQuiet quiet;
      image_ = latest_.toImage();
      fresh_ = false;
    }
    return image_;
  }

 private:
  void tell(Notice n) {
    // The listener may destroy this stream; nothing here runs after it.
    auto listener = notice;
    if (listener) listener(n);
  }

  QMediaPlayer* player_;
  QAudioOutput* output_ = nullptr;
  QVideoSink* sink_ = nullptr;
  QVideoFrame latest_;
  QImage image_;
  bool fresh_ = false;
};

class QtMediaBackend : public MediaBackend {
 public:
  QtMediaBackend() { prepareGStreamer(); }

  std::unique_ptr<MediaStream> newSound() override {
    if (!audioOutputWorks()) return nullptr;
    return newStream(false, true);
  }
  std::unique_ptr<MediaStream> newFilm() override { return newStream(true, audioOutputWorks()); }

  bool audioOutputWorks() override {
    if (!audio_) {
      bool listed = false;
      {
        OwnNotesQuiet quiet;
        listed = !QMediaDevices::audioOutputs().isEmpty();
      }
      audio_ = findAudioOutput(listed);
    }
    return *audio_;
  }

  bool canDecode() override {
    QAudioDecoder probe;
    QMediaPlayer player;
    return probe.isSupported() && player.isAvailable();
  }

  DecodedMedia decode(const MediaToDecode& file) override { return decodeMediaHere(file); }

 private:
  static std::unique_ptr<MediaStream> newStream(bool withPicture, bool withSound) {
    auto stream = std::make_unique<PlayerStream>(withPicture, withSound);
    if (!stream->available()) return nullptr;
    return stream;
  }

  std::optional<bool> audio_;
};

}  // namespace

}  // namespace wk::qt

extern "C" __attribute__((visibility("default"))) wk::qt::MediaBackend* WK_MEDIA_ENTRY() {
  static wk::qt::QtMediaBackend backend;
  return &backend;
}
