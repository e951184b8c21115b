// The debug log: plain messages the game writes ("Load level: Level3"), kept in memory so
// that tests can read them, and echoed to stderr when asked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { INFO, WARNING, ERROR };

class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // The most recent lines (at most MAX_KEPT), oldest first.
  static const std::vector<std::string>& Lines();
  static bool Contains(std::string_view fragment);
  static void Clear();

  // Echo every line to stderr (off by default in tests, on in the game and the runners).
  static void SetEcho(bool echo);
  // Echo only warnings and errors.
  static void SetEchoInfo(bool echoInfo);

  static constexpr size_t MAX_KEPT = 20000;
};

}  // namespace engine
