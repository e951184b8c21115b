// Unit templates from content/units/*.json: each file is one template "Units/<file name>"
// (files whose name starts with "_" are shared bases, never built), may inherit another file
// ("inherits": "_Soldier") and override it field by field. A file names the unit class that
// carries it; every class registers the designer fields it reads, so a misspelt field is an
// error naming the file and the field.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ContentFile.h"
#include "engine/core/Templates.h"
#include "game/units/Unit.h"

namespace engine {
class SceneObject;
}

namespace veloria {

// A designer field of a unit class: its JSON name and how it is read into a unit.
struct UnitField {
  std::string name;
  std::function<void(Unit&, engine::ContentReader&)> read;
};

namespace unit_fields {
void Read(engine::ContentReader& r, const std::string& name, int& v);
void Read(engine::ContentReader& r, const std::string& name, float& v);
void Read(engine::ContentReader& r, const std::string& name, bool& v);
void Read(engine::ContentReader& r, const std::string& name, std::string& v);
void Read(engine::ContentReader& r, const std::string& name, std::vector<std::string>& v);
void Read(engine::ContentReader& r, const std::string& name, Unit::Type& v);
void Read(engine::ContentReader& r, const std::string& name, std::vector<Unit::Type>& v);
void Read(engine::ContentReader& r, const std::string& name, Formation::Group& v);
}  // namespace unit_fields

// `Field("attackDamage", &Unit::attackDamage)`, `Field("jumpAttackDamage", &Bladekin::jumpAttackDamage)`.
// A field that is absent keeps the class's own default.
template <class U, class T>
UnitField Field(std::string name, T U::*member) {
  static_assert(std::is_base_of_v<Unit, U>);
  std::string key = name;
  return UnitField{std::move(name), [key, member](Unit& unit, engine::ContentReader& r) {
                     unit_fields::Read(r, key, static_cast<U&>(unit).*member);
                   }};
}

class UnitClasses {
 public:
  struct Entry {
    std::string name;
    std::function<Unit&(engine::SceneObject&)> add;   // adds the component to an object
    std::function<std::unique_ptr<Unit>()> probe;     // a loose instance for checking data
    std::vector<UnitField> fields;                    // the class's own, besides Unit's
  };

  // Registers (or replaces) a unit class by the name content files use in "class".
  template <class U>
  static void Register(const std::string& className, std::vector<UnitField> fields = {}) {
    Entry e;
    e.name = className;
    e.add = [](engine::SceneObject& o) -> Unit& { return AddTo<U>(o); };
    e.probe = [] { return std::unique_ptr<Unit>(new U()); };
    e.fields = std::move(fields);
    Add(std::move(e));
  }
  static const Entry* Find(const std::string& className);
  // The fields every unit reads (the designer values of Unit).
  static const std::vector<UnitField>& BaseFields();

 private:
  template <class U>
  static Unit& AddTo(engine::SceneObject& o);
  static void Add(Entry e);
};

class UnitTemplates {
 public:
  using Json = nlohmann::ordered_json;

  // Reads every file of the folder (content/units by default), checks it and registers its
  // template. Throws engine::ContentError naming the file and field of the first error.
  static void LoadFolder(engine::TemplateRegistry& registry, const std::filesystem::path& folder = {});
  // The same for files already read (tests pass text).
  static void LoadFiles(engine::TemplateRegistry& registry, const std::vector<engine::ContentFile>& files);
  // Builds a unit object from a resolved description (inheritance applied) into `object`.
  static void Build(engine::SceneObject& object, const Json& description, const std::string& fileName);
  // Child fields override the parent's; objects merge member by member, anything else is replaced.
  static Json Merge(const Json& parent, const Json& child);
};

}  // namespace veloria

#include "engine/core/SceneObject.h"

namespace veloria {
template <class U>
Unit& UnitClasses::AddTo(engine::SceneObject& o) {
  return o.AddComponent<U>();
}
}  // namespace veloria
