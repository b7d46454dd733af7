/*
 * Keeps one process-wide table from folder name to maker, filled by Register and looked up by For
 * and All.
 */
#include "engine/data/DocumentMaker.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace engine {
namespace {

// Built on first use, so makers can register from static initialisers in whatever order those run.
std::map<std::string, std::unique_ptr<DocumentMaker>, std::less<>>& Makers() {
  static std::map<std::string, std::unique_ptr<DocumentMaker>, std::less<>> makers;
  return makers;
}

}  // namespace

bool DocumentMaker::Register(std::string folder, std::unique_ptr<DocumentMaker> maker) {
  auto [it, added] = Makers().emplace(std::move(folder), std::move(maker));
  if (!added) {
    std::fprintf(stderr, "bottlelift: two document makers for the folder %s\n", it->first.c_str());
    std::abort();
  }
  return true;
}

const DocumentMaker* DocumentMaker::For(std::string_view path) {
  // Splits at the last slash: "Levels/Small" asks for "Levels", but "Levels/A/B" asks for
  // "Levels/A" and does not fall back to "Levels".
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return nullptr;
  auto it = Makers().find(path.substr(0, slash));
  return it == Makers().end() ? nullptr : it->second.get();
}

std::vector<std::pair<std::string, const DocumentMaker*>> DocumentMaker::All() {
  std::vector<std::pair<std::string, const DocumentMaker*>> all;
  for (const auto& [folder, maker] : Makers()) all.emplace_back(folder, maker.get());
  return all;
}

}  // namespace engine
