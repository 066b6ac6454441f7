/*
 * Maps content names to files under one folder and reads them. readContentFile() relies on
 * contentFilePath(), which checks the spelling with isContentName() first and then where links
 * lead; if either check fails the path is empty, which becomes Refused before anything is opened.
 */
#include "engine/core/content_path.h"

#include <filesystem>
#include <system_error>

#include "engine/core/regular_file.h"

namespace pelloran {
namespace {

bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

}  // namespace

bool isContentName(std::string_view name) {
  if (name.empty()) return false;
  // True at the start and after each '/', which exposes empty parts: "a//b" fails at the second
  // slash, "a/" at the final return.
  bool partStart = true;
  for (const char c : name) {
    if (c == '/') {
      if (partStart) return false;
      partStart = true;
      continue;
    }
    if (!isNameCharacter(c) || (partStart && c == '.')) return false;
    partStart = false;
  }
  return !partStart;
}

std::string defaultContentDir() {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder = fs::read_symlink("/proc/self/exe", error).parent_path();
  if (error) return "content";
  const fs::path beside = folder / "content";
  if (fs::is_directory(beside, error)) return beside.string();
  return (folder / PELLORAN_CONTENT_FROM_BINARY).lexically_normal().string();
}

std::string contentFilePath(const std::string& folder, std::string_view name) {
  namespace fs = std::filesystem;
  if (!isContentName(name)) return {};
  const fs::path path = fs::path(folder) / fs::path(name);
  std::error_code ec;
  // Both sides are resolved, or a folder itself reached through a link would make its own files
  // look outside.
  const fs::path resolvedFolder = fs::weakly_canonical(folder, ec);
  if (ec) return {};
  const fs::path resolved = fs::weakly_canonical(path, ec);
  if (ec) return {};
  const fs::path inside = resolved.lexically_relative(resolvedFolder);
  // With folder /g/content, a link to /g/save/x gives ../save/x, refused for its first part.
  if (inside.empty() || *inside.begin() == "..") return {};
  return path.string();
}

ContentRead readContentFile(const std::string& folder, std::string_view name, std::string& out, std::string& why) {
  const std::string path = contentFilePath(folder, name);
  if (path.empty()) {
    why = "not a file inside the content folder";
    return ContentRead::Refused;
  }
  why = readRegularFile(path, kMostContentBytes, out);
  if (why.empty()) return ContentRead::Read;
  std::error_code ec;
  // Any failed read gives an error text, so the path is looked up again to tell an absent file
  // from a refused one.
  return std::filesystem::exists(std::filesystem::status(path, ec)) ? ContentRead::Refused : ContentRead::Missing;
}

}  // namespace pelloran
