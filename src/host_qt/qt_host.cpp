/*
 * Hands the course's host calls on to the sound player, the film player, the painter, the font
 * book and the file helpers. Media paths are resolved against the content directory, stored files
 * against the storage directory. With media held, sound loads wait in a list and the film player
 * is told to hold, until releaseMedia() lets both go. Film pictures and paint requests end in the
 * same repaintWanted callback.
 */
#include "host_qt/qt_host.h"

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QInputDevice>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <cmath>
#include <fstream>
#include <unistd.h>

#include "host_qt/font_book.h"

namespace wk::qt {

std::uint64_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  // The first two numbers of statm are the total and the resident size in pages, so 2560 resident
  // pages of 4096 bytes give 10485760. A failed read answers 0; an unknown page size counts as
  // 4096.
  std::uint64_t size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  long page = sysconf(_SC_PAGESIZE);
  return resident * static_cast<std::uint64_t>(page > 0 ? page : 4096);
}

std::string QtHost::defaultStorageDir() {
  // With no organisation name the location is the app's own folder.
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
}

// Without a storage directory in the options, the application name must be set before a host is
// made, because the default location is derived from it.
QtHost::QtHost(Options options)
    : storageDir_(options.storageDir.empty() ? defaultStorageDir() : options.storageDir),
      contentDir_(std::move(options.contentDir)),
      launchName_(std::move(options.launchName)),
      windowW_(options.windowW),
      windowH_(options.windowH),
      sounds_(options.audio),
      painter_([this](int stream) {
        FilmPlayer::Frame f = films_.frame(stream);
        return TreePainter::FilmFrame{f.image, f.serial};
      }),
      mediaHeld_(options.holdMedia) {
  clock_.start();
  if (mediaHeld_) films_.hold();
  films_.frameArrived = [this] {
    // Looked up at each frame, so the callback may be set after construction; while unset, a frame
    // asks for no repaint.
    if (repaintWanted) repaintWanted();
  };
}

QtHost::~QtHost() = default;

void QtHost::setWindowSize(int w, int h) {
  windowW_ = w;
  windowH_ = h;
}

// Only the first call has an effect. The flag falls before the waiting loads start, so a later
// loadSound() goes straight to the sound player; the waiting ones start in the order they were
// asked for.
void QtHost::releaseMedia() {
  if (!mediaHeld_) return;
  mediaHeld_ = false;
  films_.release();
  auto loads = std::move(heldLoads_);
  heldLoads_.clear();
  for (auto& [path, done] : loads) sounds_.load(resolveMedia(path), std::move(done));
}

// With a content directory /opt/course, Audios/a.mp3 becomes /opt/course/Audios/a.mp3. An absolute
// path comes back unchanged, as does any path when no content directory is set.
std::string QtHost::resolveMedia(const std::string& path) const {
  if (contentDir_.empty() || QDir::isAbsolutePath(QString::fromStdString(path))) return path;
  return QDir(QString::fromStdString(contentDir_)).filePath(QString::fromStdString(path)).toStdString();
}

double QtHost::nowMs() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e6; }

void QtHost::loadSound(const std::string& path, SoundLoaded done) {
  if (mediaHeld_) {
    // The path is kept as given and resolved at release; no handle exists until then.
    heldLoads_.emplace_back(path, std::move(done));
    return;
  }
  sounds_.load(resolveMedia(path), std::move(done));
}

void QtHost::playSound(int handle, std::function<void()> ended) { sounds_.play(handle, std::move(ended)); }
double QtHost::soundPosition(int handle) const { return sounds_.position(handle); }
void QtHost::stopSound(int handle) { sounds_.stop(handle); }
void QtHost::releaseSound(int handle) { sounds_.release(handle); }

// Unlike a sound, a film is passed on even while media is held, since the caller needs the stream
// number as the return value.
int QtHost::openFilm(const std::string& path, std::function<void(platform::MediaStatus)> status) {
  return films_.open(resolveMedia(path), std::move(status));
}
void QtHost::playFilm(int stream) { films_.play(stream); }
void QtHost::pauseFilm(int stream) { films_.pause(stream); }
void QtHost::seekFilm(int stream, double ms) { films_.seek(stream, ms); }
void QtHost::setFilmVolume(int stream, double volume) { films_.setVolume(stream, volume); }
double QtHost::filmPosition(int stream) const { return films_.position(stream); }
bool QtHost::filmPlaying(int stream) const { return films_.playing(stream); }
double QtHost::filmVolume(int stream) const { return films_.volume(stream); }
void QtHost::closeFilm(int stream) { films_.close(stream); }

std::string QtHost::pathOf(const std::string& name) const {
  return QDir(QString::fromStdString(storageDir_)).filePath(QString::fromStdString(name)).toStdString();
}

platform::FileRead QtHost::readFile(const std::string& name, std::size_t maxBytes) {
  return platform::outside::readRegularFile(pathOf(name), maxBytes);
}

platform::FileWrite QtHost::writeFileAtomic(const std::string& name, const std::string& bytes) {
  return platform::outside::replaceFile(storageDir_, name, bytes);
}

platform::FileRead QtHost::readOwnFile(const std::string& name, std::size_t maxBytes,
                                      const platform::OwnForm& form) {
  return platform::outside::readOwnFile(pathOf(name), maxBytes, form);
}

platform::FileWrite QtHost::updateOwnFile(const std::string& name, std::size_t maxBytes, const platform::OwnForm& form,
                                          const platform::FileUpdate& update) {
  return platform::outside::updateFile(storageDir_, name, maxBytes, form, update);
}

void QtHost::removeStaleTemporaries(const std::vector<std::string>& names) {
  platform::outside::removeStaleTemporaries(storageDir_, names);
}

// Rounded to whole dots, so 96.3 is reported as 96; 0 stands for no screen.
double QtHost::dpi() const {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? std::round(screen->physicalDotsPerInch()) : 0;
}

std::uint64_t QtHost::memoryBytes() const { return residentBytes(); }

bool QtHost::touchScreen() const {
  for (const QInputDevice* device : QInputDevice::devices()) {
    if (device->type() == QInputDevice::DeviceType::TouchScreen) return true;
  }
  return false;
}

bool QtHost::openUrl(const std::string& url) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

platform::TextSize QtHost::measureText(const platform::TextFormat& format, const std::string& text) const {
  return FontBook::instance().measure(format, text);
}

platform::Image QtHost::renderRegion(const platform::DisplayObject& source, platform::Rect region) {
  return painter_.renderImage(source, region);
}

void QtHost::requestPaint() {
  if (repaintWanted) repaintWanted();
}

}  // namespace wk::qt
