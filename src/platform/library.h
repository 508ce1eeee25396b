#pragma once

#include <functional>
#include <unordered_map>
#include <memory>
#include <string>
#include <vector>

#include "platform/clip.h"
#include "platform/clip_data.h"

namespace platform {

// Symbols by name: the artwork registers what each clip looks like, the
// behaviour code registers which class runs a symbol. Creating an instance
// joins the two, so artwork and behaviour stay apart.
class Library {
 public:
  using Factory = std::function<ClipPtr(ClipDataPtr)>;
  using Builder = std::function<ClipData()>;

  static Library& instance();

  void add(ClipData data);
  // Registers a symbol whose data `build` makes on the symbol's first use, so
  // that start-up pays only for what is shown. The builder may register and
  // use other symbols; it runs at most once.
  void addLazy(const std::string& symbol, Builder build);
  void addBehaviour(const std::string& symbol, Factory factory);
  template <class T>
  void attach(const std::string& symbol) {
    addBehaviour(symbol, [](ClipDataPtr d) { return std::make_shared<T>(std::move(d)); });
  }
  // Answers without building.
  bool has(const std::string& symbol) const;
  // The names of every registered symbol with artwork, sorted.
  std::vector<std::string> symbols() const;
  ClipDataPtr data(const std::string& symbol) const;
  // A new instance; an unknown symbol gives an empty one-frame clip.
  ClipPtr create(const std::string& symbol) const;
  void clear();

 private:
  struct Entry {
    ClipDataPtr data;
    Builder build;
  };
  // Building on first use fills in an entry: a cache behind const look-ups.
  mutable std::unordered_map<std::string, Entry> symbols_;
  std::unordered_map<std::string, Factory> behaviours_;
};

}  // namespace platform
