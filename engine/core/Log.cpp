/*
 * Stores each message in one in-memory list and, if echo is on, also prints it to stderr. Info,
 * Warning and Error go through Write, which trims the list; the stored text carries no level.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
std::vector<std::string>& Kept() {
  static std::vector<std::string> lines;
  return lines;
}
bool echo = false;
bool echoInfo = true;
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  auto& lines = Kept();
  // At 20000 lines the oldest 10000 go at once, so the costly shift from the front is rare.
  if (lines.size() >= MAX_KEPT) lines.erase(lines.begin(), lines.begin() + MAX_KEPT / 2);
  lines.emplace_back(message);
  if (echo && (echoInfo || level != LogLevel::INFO)) {
    const char* prefix = level == LogLevel::ERROR ? "error: " : level == LogLevel::WARNING ? "warning: " : "";
    // A string_view need not end in a null character, so the length is passed explicitly.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
  }
}

void Log::Info(std::string_view message) { Write(LogLevel::INFO, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::WARNING, message); }
void Log::Error(std::string_view message) { Write(LogLevel::ERROR, message); }

// Returns the live list: later writes or Clear change it.
const std::vector<std::string>& Log::Lines() { return Kept(); }

bool Log::Contains(std::string_view fragment) {
  for (const auto& line : Kept())
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

void Log::Clear() { Kept().clear(); }
void Log::SetEcho(bool on) { echo = on; }
void Log::SetEchoInfo(bool on) { echoInfo = on; }

}  // namespace engine
