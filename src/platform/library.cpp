#include "platform/library.h"

#include <algorithm>

namespace platform {

Library& Library::instance() {
  static Library library;
  return library;
}

void Library::add(ClipData data) {
  std::string symbol = data.symbol;
  symbols_[symbol] = Entry{std::make_shared<const ClipData>(std::move(data)), nullptr};
}

void Library::addLazy(const std::string& symbol, Builder build) { symbols_[symbol] = Entry{nullptr, std::move(build)}; }

void Library::addBehaviour(const std::string& symbol, Factory factory) { behaviours_[symbol] = std::move(factory); }

bool Library::has(const std::string& symbol) const { return symbols_.count(symbol) || behaviours_.count(symbol); }

std::vector<std::string> Library::symbols() const {
  std::vector<std::string> out;
  out.reserve(symbols_.size());
  for (const auto& [name, entry] : symbols_) out.push_back(name);
  std::sort(out.begin(), out.end());
  return out;
}

ClipDataPtr Library::data(const std::string& symbol) const {
  auto it = symbols_.find(symbol);
  if (it == symbols_.end()) return nullptr;
  if (it->second.data || !it->second.build) return it->second.data;
  // Taken out first: a builder that asks for its own symbol finds nothing
  // instead of recursing.
  Builder build = std::move(it->second.build);
  it->second.build = nullptr;
  auto built = std::make_shared<const ClipData>(build());
  // Looked up again, since the builder may have registered symbols, even
  // this one: the newest registration wins, as with add().
  Entry& entry = symbols_[symbol];
  if (!entry.data && !entry.build) entry.data = std::move(built);
  return data(symbol);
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
