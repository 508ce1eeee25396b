#include "host_qt/media/local_media_decoder.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioFormat>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <algorithm>
#include <optional>

namespace wk::qt {

namespace {

DecodedMedia decodeRecording(const QUrl& url) {
  QEventLoop loop;
  std::optional<DecodedMedia> answer;
  auto give = [&](DecodedMedia result) {
    if (answer) return;
    answer = std::move(result);
    loop.quit();
  };
  QAudioDecoder decoder;
  // The GStreamer decoder of Qt 6.4 fails to negotiate ("Internal data
  // stream error") unless a format is asked for. Mono at a quarter of CD
  // rate is cheap to convert to from the usual rates, and the length does
  // not depend on it.
  QAudioFormat format;
  format.setSampleFormat(QAudioFormat::Int16);
  format.setChannelCount(1);
  format.setSampleRate(11025);
  decoder.setAudioFormat(format);
  double decodedMs = 0;
  auto drain = [&] {
    while (decoder.bufferAvailable()) {
      QAudioBuffer buffer = decoder.read();
      int rate = buffer.format().sampleRate();
      if (buffer.isValid() && rate > 0) decodedMs += 1000.0 * buffer.frameCount() / rate;
    }
  };
  QObject::connect(&decoder, &QAudioDecoder::bufferReady, &loop, drain);
  QObject::connect(&decoder, &QAudioDecoder::finished, &loop, [&] {
    drain();
    give(decodedMs > 0 ? DecodedMedia::length(decodedMs) : DecodedMedia::failure("no sound in it"));
  });
  QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &loop,
                   [&](QAudioDecoder::Error) { give(DecodedMedia::failure(decoder.errorString().toStdString())); });
  decoder.setSource(url);
  // Started from inside the loop, so that an error reported at once
  // cannot quit it before it runs.
  QTimer::singleShot(0, &loop, [&] { decoder.start(); });
  loop.exec();
  QObject::disconnect(&decoder, nullptr, &loop, nullptr);
  decoder.stop();
  return *answer;
}

DecodedMedia decodeFilm(const QUrl& url) {
  QEventLoop loop;
  std::optional<DecodedMedia> answer;
  auto give = [&](DecodedMedia result) {
    if (answer) return;
    answer = std::move(result);
    loop.quit();
  };
  QVideoSink sink;  // outlives the player that draws into it
  QMediaPlayer player;
  // No audio output: the check needs no sound device, and the picture
  // alone shows that the film plays.
  player.setVideoSink(&sink);
  QObject::connect(&sink, &QVideoSink::videoFrameChanged, &loop, [&](const QVideoFrame& frame) {
    if (frame.isValid()) give(DecodedMedia::length(static_cast<double>(std::max<qint64>(0, player.duration()))));
  });
  QObject::connect(&player, &QMediaPlayer::errorOccurred, &loop, [&](QMediaPlayer::Error error, const QString& text) {
    if (error == QMediaPlayer::NoError) return;
    give(DecodedMedia::failure((text.isEmpty() ? player.errorString() : text).toStdString()));
  });
  QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &loop, [&](QMediaPlayer::MediaStatus status) {
    // Sound alone would otherwise play on to its end.
    bool loaded = status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia;
    if (loaded && !player.hasVideo()) {
      give(DecodedMedia::failure("no picture in it, sound only"));
    } else if (status == QMediaPlayer::InvalidMedia) {
      give(DecodedMedia::failure("not a film the media backend can play"));
    } else if (status == QMediaPlayer::EndOfMedia) {
      give(DecodedMedia::failure("no picture in it"));
    }
  });
  player.setSource(url);
  QTimer::singleShot(0, &loop, [&] { player.play(); });
  loop.exec();
  QObject::disconnect(&player, nullptr, &loop, nullptr);
  QObject::disconnect(&sink, nullptr, &loop, nullptr);
  player.stop();
  return *answer;
}

}  // namespace

DecodedMedia decodeMediaHere(const MediaToDecode& file) {
  // A relative path does not open as a file URL.
  QUrl url = QUrl::fromLocalFile(QFileInfo(QString::fromStdString(file.file)).absoluteFilePath());
  return file.kind == MediaKind::Film ? decodeFilm(url) : decodeRecording(url);
}

}  // namespace wk::qt
