/*
 * Turns each report into one line of text and hands it to a single writer, which logs it at info
 * level or drops it, depending on one static flag. The report methods differ in how they choose
 * the event's name and in what they append to it.
 */
#include "game/services/KerolanAnalytics.h"

#include "engine/core/Log.h"

namespace veloria {

namespace {
void Write(const std::string& line) {
  if (KerolanAnalytics::writeToDebugLog) engine::Log::Info("Analytics: " + line);
}
// A caller gives a custom name, or none together with the game-service event id.
std::string EventName(const std::string& custom, const std::string& google) { return custom.empty() ? google : custom; }
}  // namespace

void KerolanAnalytics::ReportTransaction(const std::string& customEventName, const std::string& transactionId,
                                         float value, const std::string& currency) {
  Write(customEventName + " transaction " + transactionId + " " + std::to_string(value) + " " + currency);
}

// The custom name wins; the game-service id stands in only when the custom name is empty.
// EventData is a sorted map, so the pairs come out in key order however they were added: b=2 and
// a=1 are written as " a=1 b=2".
void KerolanAnalytics::ReportEvent(const std::string& customEventName, const EventData& eventData,
                                   const std::string& googleEventName) {
  std::string line = EventName(customEventName, googleEventName);
  for (const auto& [key, value] : eventData) line += " " + key + "=" + value;
  Write(line);
}

void KerolanAnalytics::ReportEvent(const std::string& customEventName, const std::string& googleEventName,
                                   int increment) {
  Write(EventName(customEventName, googleEventName) + " +" + std::to_string(increment));
}

void KerolanAnalytics::ReportEvent(const std::string& customEventName, const std::string& googleEventName) {
  Write(EventName(customEventName, googleEventName));
}

void KerolanAnalytics::ReportEvent(const std::string& customEventName) { Write(customEventName); }

}  // namespace veloria
