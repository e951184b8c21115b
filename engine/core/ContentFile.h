// The one way designer data comes into the game: every JSON file under content/ is loaded by
// ContentFile and read through a ContentReader, which checks types, required fields and
// unknown fields, and names the file and the field of the first error.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// A content error, worded for the person who edits the data:
// "content/units/miner.json: unknown field /health2". The game stops with this message.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The content folder: the one given by SetContentRoot (--content-dir), else the source tree's
// content/ this build was made from (when it exists), else content/ next to the executable,
// else ./content.
std::filesystem::path ContentRoot();
void SetContentRoot(std::optional<std::filesystem::path> root);
// How errors name a file: "content/units/miner.json" for files under the content folder,
// the path as given for others.
std::string ContentDisplayName(const std::filesystem::path& file);

class ContentReader;

class ContentFile {
 public:
  using Json = nlohmann::ordered_json;

  // Reads and parses the file. Throws ContentError for a missing file, malformed JSON or a
  // field given twice in one object.
  static ContentFile Load(const std::filesystem::path& file);
  // The same for text in memory; `name` is what errors call it.
  static ContentFile Parse(std::string_view text, std::string name);
  // Every *.json file directly in `folder`, by name, so loads happen in a stable order.
  static std::vector<std::filesystem::path> ListJsonFiles(const std::filesystem::path& folder);

  const std::string& name() const { return name_; }
  const Json& json() const { return *json_; }
  // A reader of the top level, which must be an object.
  ContentReader Reader() const;

 private:
  ContentFile(std::string name, std::shared_ptr<const Json> json) : name_(std::move(name)), json_(std::move(json)) {}
  std::string name_;
  std::shared_ptr<const Json> json_;
};

// Reads one JSON value of a content file. For an object, every field that is read is
// remembered, and Finish() reports the first field that nobody read as unknown, so a typo in
// the data ("health2") is an error instead of a silent default.
class ContentReader {
 public:
  using Json = nlohmann::ordered_json;

  ContentReader(std::shared_ptr<const Json> root, const Json* node, std::string file, std::string pointer);

  const std::string& file() const { return file_; }
  // The JSON pointer of this value ("" for the top level, "/units/0").
  const std::string& pointer() const { return pointer_; }
  const Json& json() const { return *node_; }

  bool Has(std::string_view field) const;
  // Optional fields answer the default when absent; Require... throws when absent. Both
  // throw when the field has the wrong type. An integer field takes 3 or 3.0, never 3.5.
  int Int(std::string_view field, int defaultValue);
  float Float(std::string_view field, float defaultValue);
  bool Bool(std::string_view field, bool defaultValue);
  std::string String(std::string_view field, const std::string& defaultValue);
  int RequireInt(std::string_view field);
  float RequireFloat(std::string_view field);
  bool RequireBool(std::string_view field);
  std::string RequireString(std::string_view field);

  // The same with the designer's range: a value outside [lo, hi] is an error that gives both.
  int IntIn(std::string_view field, int defaultValue, int lo, int hi);
  float FloatIn(std::string_view field, float defaultValue, float lo, float hi);
  // Checks a number already in the data (read by name elsewhere) against its range.
  void CheckRange(std::string_view field, double lo, double hi);

  ContentReader Object(std::string_view field);
  std::optional<ContentReader> OptionalObject(std::string_view field);
  // The elements of an array field; an absent optional array is empty.
  std::vector<ContentReader> Array(std::string_view field);
  std::vector<ContentReader> RequireArray(std::string_view field);

  // For objects used as maps (a term table): the member names in file order, and a member.
  std::vector<std::string> Keys() const;
  ContentReader Member(std::string_view key);
  // Marks a field as known without reading it.
  void Ignore(std::string_view field);

  // This value itself, for array elements and map members.
  int AsInt() const;
  float AsFloat() const;
  bool AsBool() const;
  std::string AsString() const;

  // A field holding one name out of `names` (pairs of value and name, such as the entries of
  // an enumeration's name table): an unknown name is an error that lists the allowed ones.
  template <typename Names>
  auto RequireChoice(std::string_view field, const Names& names) -> decltype(names.begin()->first) {
    const std::string name = RequireString(field);
    std::string allowed;
    for (const auto& [value, n] : names) {
      if (n == name) return value;
      allowed += (allowed.empty() ? "" : ", ") + std::string(n);
    }
    Fail(field, "is \"" + name + "\", which is none of: " + allowed);
  }
  template <typename Names, typename T>
  T Choice(std::string_view field, const Names& names, T defaultValue) {
    return Has(field) ? RequireChoice(field, names) : defaultValue;
  }

  // Throws ContentError for the first field of this object that was never read.
  void Finish() const;

  // "<file>: <pointer of field> <message>".
  [[noreturn]] void Fail(std::string_view field, std::string_view message) const;
  [[noreturn]] void FailHere(std::string_view message) const;
  std::string PointerOf(std::string_view field) const;

 private:
  const Json& Object() const;
  const Json* Find(std::string_view field);
  const Json& Get(std::string_view field);
  ContentReader Child(const Json& node, std::string pointer) const;

  std::shared_ptr<const Json> root_;
  const Json* node_;
  std::string file_;
  std::string pointer_;
  std::vector<std::string> read_;
};

}  // namespace engine
