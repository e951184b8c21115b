/*
 * Turns JSON text into a parsed document and hands out readers that check it field by field,
 * raising ContentError with the file's display name and usually a JSON pointer to the bad value.
 * Load reads the bytes and passes them to Parse, whose parser callback tracks the current position
 * and spots repeated fields. Reader wraps the top-level object; child readers share ownership of
 * the document and point at nodes inside it. Each reader keeps its own list of fields looked up,
 * so Finish belongs on the same reader, after its last read.
 */
#include "engine/core/ContentFile.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// An empty value means no override is set, and ContentRoot goes on to search the usual places.
std::optional<std::filesystem::path>& RootOverride() {
  static std::optional<std::filesystem::path> root;
  return root;
}

// Follows the Linux link to the running program. A failure gives an empty path, which ContentRoot
// tests for.
std::filesystem::path ExecutableDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

// A JSON pointer uses '/' between its parts and '~' as its escape mark, so both are rewritten
// inside a name: "a/b" becomes "a~1b" and "a~b" becomes "a~0b".
std::string EscapePointerToken(std::string_view token) {
  std::string out;
  for (char c : token) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

// Numbers are tested before the switch because the library has several numeric value types; 3.0 is
// stored as a float and so reads "a number".
const char* TypeName(const Json& value) {
  if (value.is_number_integer()) return "an integer";
  if (value.is_number()) return "a number";
  switch (value.type()) {
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a text";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::null: return "null";
    default: return "something else";
  }
}

// Finds the first field that appears twice in one object: the parser would keep one silently.
class DuplicateFinder {
 public:
  bool operator()(int, Json::parse_event_t event, Json& parsed) {
    using E = Json::parse_event_t;
    // An element is counted in the enclosing array before its own frame is pushed, so a nested
    // object advances its parent's index. Counting from -1 gives the first element index 0.
    if ((event == E::object_start || event == E::array_start || event == E::value) && !frames_.empty() &&
        frames_.back().isArray)
      ++frames_.back().index;
    switch (event) {
      case E::object_start:
      case E::array_start:
        frames_.emplace_back().isArray = event == E::array_start;
        break;
      case E::object_end:
      case E::array_end:
        if (!frames_.empty()) frames_.pop_back();
        break;
      case E::key: {
        Frame& top = frames_.back();
        std::string key = parsed.get<std::string>();
        // Only the first duplicate is kept. For {"a":{"b":1,"b":2}} PathOfTop gives "/a", so the
        // result is "/a/b".
        if (!duplicate && std::find(top.keys.begin(), top.keys.end(), key) != top.keys.end())
          duplicate = PathOfTop() + "/" + EscapePointerToken(key);
        top.keys.push_back(key);
        top.key = key;
        break;
      }
      case E::value: break;
    }
    // True tells the parser to keep the value; false would drop it from the document.
    return true;
  }

  std::optional<std::string> duplicate;

  // The JSON pointer of the value being read when the parser stopped.
  std::string CurrentPath() const {
    if (frames_.empty()) return "";
    const Frame& top = frames_.back();
    // A number that cannot be held stops the parser before its value event, so the index is still
    // that of the preceding element: in {"units":[1,1e400]} it is 0, and the path becomes
    // "/units/1".
    return PathOfTop() + "/" + (top.isArray ? std::to_string(top.index + 1) : EscapePointerToken(top.key));
  }

 private:
  // One open object or array. Arrays use index; objects use key for the current field and keys for
  // all the names seen so far.
  struct Frame {
    bool isArray = false;
    int index = -1;
    std::string key;
    std::vector<std::string> keys;
  };
  // Path of the innermost open container itself. The last frame is left out because its key or
  // index names a child of that container.
  std::string PathOfTop() const {
    std::string path;
    for (size_t i = 0; i + 1 < frames_.size(); ++i)
      path += "/" + (frames_[i].isArray ? std::to_string(frames_[i].index) : EscapePointerToken(frames_[i].key));
    return path;
  }
  std::vector<Frame> frames_;
};

}  // namespace

// An override is returned without checking that it exists. The error_code overloads make a folder
// that cannot be examined count as absent instead of throwing.
std::filesystem::path ContentRoot() {
  if (RootOverride()) return *RootOverride();
  std::error_code ec;
#ifdef VELORIA_CONTENT_DIR
  if (std::filesystem::is_directory(VELORIA_CONTENT_DIR, ec)) return VELORIA_CONTENT_DIR;
#endif
  auto besideExe = ExecutableDir() / "content";
  // With an empty executable folder, besideExe would be the relative path "content", so that case
  // is passed on to the last fallback.
  if (!ExecutableDir().empty() && std::filesystem::is_directory(besideExe, ec)) return besideExe;
  return std::filesystem::current_path(ec) / "content";
}

void SetContentRoot(std::optional<std::filesystem::path> root) { RootOverride() = std::move(root); }

std::string ContentDisplayName(const std::filesystem::path& file) {
  auto root = ContentRoot().lexically_normal();
  auto relative = file.lexically_normal().lexically_relative(root);
  // A leading ".." means the file lies outside the root, and an empty result means no relative
  // path could be formed; both fall back to the path as given.
  if (!relative.empty() && *relative.begin() != ".." && file.is_absolute() == root.is_absolute())
    return "content/" + relative.generic_string();
  return file.generic_string();
}

ContentFile ContentFile::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(ContentDisplayName(file) + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), ContentDisplayName(file));
}

ContentFile ContentFile::Parse(std::string_view text, std::string name) {
  // Passed through std::ref because the parser takes its callback by value: a copy would collect
  // the findings and leave this object empty.
  DuplicateFinder duplicates;
  auto json = std::make_shared<Json>();
  try {
    *json = Json::parse(text.begin(), text.end(), std::ref(duplicates));
  } catch (const Json::parse_error& e) {
    throw ContentError(name + ": malformed JSON: " + e.what());
  } catch (const Json::exception& e) {
    // A number the parser cannot hold (1e400): named by its field and, when the text shows
    // it once, its line.
    std::string where = "field " + duplicates.CurrentPath();
    const std::string what = e.what();
    // The library's message puts the offending number in single quotes; the text between them is
    // searched for in the source.
    const size_t quote = what.find('\'');
    if (quote != std::string::npos) {
      const std::string token = what.substr(quote + 1, what.find('\'', quote + 1) - quote - 1);
      const size_t at = text.find(token);
      if (!token.empty() && at != std::string_view::npos && text.find(token, at + 1) == std::string_view::npos)
        where = "line " + std::to_string(1 + std::count(text.begin(), text.begin() + at, '\n')) + ", " + where;
    }
    throw ContentError(name + ": " + where + ": " + what);
  }
  // Checked after parsing has succeeded, so malformed JSON is reported ahead of a duplicate field.
  if (duplicates.duplicate) throw ContentError(name + ": duplicate field " + *duplicates.duplicate);
  return ContentFile(std::move(name), std::move(json));
}

std::vector<std::filesystem::path> ContentFile::ListJsonFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // If the folder cannot be opened, the iterator starts at its end, the loop does nothing and ec
  // is reported below.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec) throw ContentError(ContentDisplayName(folder) + ": folder cannot be read (" + ec.message() + ")");
  // Directory iteration has no specified order, so the sort is what makes the result repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

// The top level has the empty pointer "". The reader is built before the type check so that
// FailHere can word the error.
ContentReader ContentFile::Reader() const {
  ContentReader reader(json_, json_.get(), name_, "");
  if (!json_->is_object()) reader.FailHere(std::string("must be an object, found ") + TypeName(*json_));
  return reader;
}

// node is a raw pointer into the document that root owns. Holding root keeps it valid even after
// the ContentFile is gone.
ContentReader::ContentReader(std::shared_ptr<const Json> root, const Json* node, std::string file, std::string pointer)
    : root_(std::move(root)), node_(node), file_(std::move(file)), pointer_(std::move(pointer)) {}

std::string ContentReader::PointerOf(std::string_view field) const {
  return pointer_ + "/" + EscapePointerToken(field);
}

void ContentReader::Fail(std::string_view field, std::string_view message) const {
  throw ContentError(file_ + ": " + PointerOf(field) + " " + std::string(message));
}

// The top level's pointer is empty, so words stand in for it in the message.
void ContentReader::FailHere(std::string_view message) const {
  throw ContentError(file_ + ": " + (pointer_.empty() ? std::string("the top level") : pointer_) + " " +
                     std::string(message));
}

const Json& ContentReader::Object() const {
  if (!node_->is_object()) FailHere(std::string("must be an object, found ") + TypeName(*node_));
  return *node_;
}

// Looks a field up and records it as read, once, before its type is checked. Absent fields return
// null and are not recorded.
const Json* ContentReader::Find(std::string_view field) {
  const Json& object = Object();
  auto it = object.find(std::string(field));
  if (it == object.end()) return nullptr;
  if (std::find(read_.begin(), read_.end(), field) == read_.end()) read_.emplace_back(field);
  return &*it;
}

const Json& ContentReader::Get(std::string_view field) {
  const Json* value = Find(field);
  if (!value) throw ContentError(file_ + ": missing field " + PointerOf(field));
  return *value;
}

// Does not record the field: one that is merely tested with Has is still unknown to Finish.
bool ContentReader::Has(std::string_view field) const {
  const Json& object = Object();
  return object.find(std::string(field)) != object.end();
}

// The child starts with an empty read list, so reads through it do not count for this reader or
// for another child of the same node.
ContentReader ContentReader::Child(const Json& node, std::string pointer) const {
  return ContentReader(root_, &node, file_, std::move(pointer));
}

// Accepts an integer or a float without a fraction: 3.0 gives 3, while 3.5 fails. 3000000000 fits
// int64_t but not int, so it falls through to the error, which quotes the number.
int ContentReader::AsInt() const {
  if (node_->is_number_integer()) {
    auto v = node_->get<int64_t>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
  } else if (node_->is_number_float()) {
    double v = node_->get<double>();
    if (std::trunc(v) == v && std::fabs(v) <= std::numeric_limits<int>::max()) return static_cast<int>(v);
  }
  FailHere(std::string("must be an integer, found ") + (node_->is_number() ? node_->dump() : TypeName(*node_)));
}

float ContentReader::AsFloat() const {
  if (!node_->is_number()) FailHere(std::string("must be a number, found ") + TypeName(*node_));
  const double v = node_->get<double>();
  // Checked before the cast, since converting a double beyond float's range is undefined: 1e39 is
  // a valid double but too large here.
  if (!(std::fabs(v) <= std::numeric_limits<float>::max())) FailHere("is " + node_->dump() + ", too large a number");
  return static_cast<float>(v);
}

bool ContentReader::AsBool() const {
  if (!node_->is_boolean()) FailHere(std::string("must be true or false, found ") + TypeName(*node_));
  return node_->get<bool>();
}

std::string ContentReader::AsString() const {
  if (!node_->is_string()) FailHere(std::string("must be a text, found ") + TypeName(*node_));
  return node_->get<std::string>();
}

// Get reports a missing field and records a present one; the temporary child carries the field's
// own pointer, so a type error names the field.
int ContentReader::RequireInt(std::string_view f) { return Child(Get(f), PointerOf(f)).AsInt(); }
float ContentReader::RequireFloat(std::string_view f) { return Child(Get(f), PointerOf(f)).AsFloat(); }
bool ContentReader::RequireBool(std::string_view f) { return Child(Get(f), PointerOf(f)).AsBool(); }
std::string ContentReader::RequireString(std::string_view f) { return Child(Get(f), PointerOf(f)).AsString(); }

// The default stands in for an absent field only. A field present as null goes to AsInt and fails
// there.
int ContentReader::Int(std::string_view f, int d) {
  const Json* v = Find(f);
  return v ? Child(*v, PointerOf(f)).AsInt() : d;
}
float ContentReader::Float(std::string_view f, float d) {
  const Json* v = Find(f);
  return v ? Child(*v, PointerOf(f)).AsFloat() : d;
}
bool ContentReader::Bool(std::string_view f, bool d) {
  const Json* v = Find(f);
  return v ? Child(*v, PointerOf(f)).AsBool() : d;
}
std::string ContentReader::String(std::string_view f, const std::string& d) {
  const Json* v = Find(f);
  return v ? Child(*v, PointerOf(f)).AsString() : d;
}

namespace {
// Stream formatting drops trailing zeros, giving "between 0.5 and 1" where std::to_string would
// give "0.500000".
std::string RangeText(double lo, double hi) {
  auto number = [](double v) {
    std::ostringstream out;
    out << v;
    return out.str();
  };
  return "between " + number(lo) + " and " + number(hi);
}
}  // namespace

// Both bounds are allowed. The default passes through the same check, so one outside the range
// fails even when the file omits the field.
int ContentReader::IntIn(std::string_view f, int d, int lo, int hi) {
  const int v = Int(f, d);
  if (v < lo || v > hi) Fail(f, "is " + std::to_string(v) + "; it must be " + RangeText(lo, hi));
  return v;
}

float ContentReader::FloatIn(std::string_view f, float d, float lo, float hi) {
  const float v = Float(f, d);
  // Written as a negated test so that NaN, which fails every comparison, is rejected as well.
  if (!(v >= lo && v <= hi)) Fail(f, "is " + std::to_string(v) + "; it must be " + RangeText(lo, hi));
  return v;
}

// An absent or non-numeric field passes without error here. Find still records a present one, so
// Finish accepts it.
void ContentReader::CheckRange(std::string_view f, double lo, double hi) {
  const Json* v = Find(f);
  if (!v || !v->is_number()) return;
  const double d = v->get<double>();
  if (!(d >= lo && d <= hi)) Fail(f, "is " + v->dump() + "; it must be " + RangeText(lo, hi));
}

ContentReader ContentReader::Object(std::string_view field) {
  ContentReader child = Child(Get(field), PointerOf(field));
  // Called for its type check alone; it throws if the field is not an object.
  child.Object();
  return child;
}

// Only absence gives nullopt; a field present with another type, null included, is an error.
std::optional<ContentReader> ContentReader::OptionalObject(std::string_view field) {
  if (!Has(field)) return std::nullopt;
  return Object(field);
}

// Records the array field itself, not what its elements hold: each object element needs its own
// Finish. Element pointers end in the index, as in "/units/0".
std::vector<ContentReader> ContentReader::RequireArray(std::string_view field) {
  const Json& array = Get(field);
  if (!array.is_array()) Fail(field, std::string("must be an array, found ") + TypeName(array));
  std::vector<ContentReader> elements;
  elements.reserve(array.size());
  for (size_t i = 0; i < array.size(); ++i) elements.push_back(Child(array[i], PointerOf(field) + "/" + std::to_string(i)));
  return elements;
}

std::vector<ContentReader> ContentReader::Array(std::string_view field) {
  if (!Has(field)) return {};
  return RequireArray(field);
}

// Listing the names does not record them; Member does that for each one it opens.
std::vector<std::string> ContentReader::Keys() const {
  std::vector<std::string> keys;
  for (const auto& item : Object().items()) keys.push_back(item.key());
  return keys;
}

ContentReader ContentReader::Member(std::string_view key) { return Child(Get(key), PointerOf(key)); }

// Uses Find only for its recording; an absent field is no error.
void ContentReader::Ignore(std::string_view field) { Find(field); }

// Walks the fields in file order and covers this object alone, so nested objects need their own
// Finish.
void ContentReader::Finish() const {
  for (const auto& item : Object().items())
    if (std::find(read_.begin(), read_.end(), item.key()) == read_.end())
      throw ContentError(file_ + ": unknown field " + PointerOf(item.key()));
}

}  // namespace engine
