// The analytics facade the gameplay reports its moments to (kills, blocks, stuns, tutorial
// steps). Nothing leaves the machine: with --debug each event is a line of the debug log
// ("Analytics: DamageDealt +12"), otherwise it is dropped, since a battle reports every hit.
#pragma once

#include <map>
#include <string>

namespace veloria {

class KerolanAnalytics {
 public:
  using EventData = std::map<std::string, std::string>;

  static inline bool writeToDebugLog = false;

  static void ReportTransaction(const std::string& customEventName, const std::string& transactionId, float value,
                                const std::string& currency);
  static void ReportEvent(const std::string& customEventName, const EventData& eventData,
                          const std::string& googleEventName);
  static void ReportEvent(const std::string& customEventName, const std::string& googleEventName, int increment);
  static void ReportEvent(const std::string& customEventName, const std::string& googleEventName);
  static void ReportEvent(const std::string& customEventName);
};

}  // namespace veloria
