#include "platform/library.h"

namespace platform {

Library& Library::instance() {
  static Library library;
  return library;
}

void Library::add(ClipData data) {
  std::string symbol = data.symbol;
  symbols_[symbol] = std::make_shared<const ClipData>(std::move(data));
}

void Library::addBehaviour(const std::string& symbol, Factory factory) { behaviours_[symbol] = std::move(factory); }

bool Library::has(const std::string& symbol) const { return symbols_.count(symbol) || behaviours_.count(symbol); }

ClipDataPtr Library::data(const std::string& symbol) const {
  auto it = symbols_.find(symbol);
  return it == symbols_.end() ? nullptr : it->second;
}

ClipPtr Library::create(const std::string& symbol) const {
  ClipDataPtr d = data(symbol);
  if (!d) d = std::make_shared<const ClipData>(symbol, 1);
  auto b = behaviours_.find(symbol);
  if (b != behaviours_.end()) return b->second(d);
  return std::make_shared<Clip>(d);
}

void Library::clear() {
  symbols_.clear();
  behaviours_.clear();
}

}  // namespace platform
