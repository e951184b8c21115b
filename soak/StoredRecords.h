// The player's stored records seen from outside: which store keys each one owns and how it is
// read and written back. The fuzzers and the soak both check that reading a record and saving
// it again leaves the same texts, so that a load never quietly rewrites what the player has.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {
class Store;
}

namespace veloria::hardening {

struct StoredRecord {
  std::string name;
  std::vector<std::string> keys;
  void (*reset)();   // forget what was read, as a fresh program start would
  void (*settle)();  // read the record and write it back, as the game does on its first change
};

// Every record the game keeps in the store, in a fixed order.
const std::vector<StoredRecord>& StoredRecords();
const StoredRecord* FindStoredRecord(const std::string& name);

// The current values of `keys` in `store`, each as "<type>:<value>" so that an int
// and the text of the same digits differ; missing keys are absent from the map.
std::map<std::string, std::string> StoredValues(const engine::Store& store, const std::vector<std::string>& keys);

// Settles the record (the texts a program start would leave), then forgets it and settles it
// again. Empty when both passes leave the same stored values; otherwise which
// key changed and how.
std::string CheckRoundTrip(const StoredRecord& record);

}  // namespace veloria::hardening
