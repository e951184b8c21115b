/*
 * Turns the JSON files of a folder into spell templates. LoadFolder checks the class name of each
 * file and registers a closure that holds the loaded file. When a template is built, the closure
 * calls Build, which finds the class in the Classes table, lets that entry add the component and
 * read its own numbers, and then reads the item and cooldown that all spells share. A class
 * therefore has to be in the table before a file can name it.
 */
#include "game/items/SpellTemplates.h"

#include <functional>
#include <map>
#include <memory>

#include "engine/core/ContentFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "game/items/ArrowVolley.h"
#include "game/items/BoostSpells.h"
#include "game/items/SummonSpells.h"
#include "game/items/TurretPower.h"

namespace veloria {

using engine::ContentFile;
using engine::ContentReader;

namespace {

// Adds the class's component and reads its own numbers; returns the spell for the common fields.
using Builder = std::function<Spell&(engine::SceneObject&, ContentReader&)>;

// For classes without numbers of their own: the builder only adds the component and ignores the
// reader.
template <class T>
Builder Plain() {
  return [](engine::SceneObject& o, ContentReader&) -> Spell& { return o.AddComponent<T>(); };
}

// The table is made on the first call and shared afterwards. Its keys are the exact strings a file
// gives as "class", so renaming a key breaks the files that use it.
const std::map<std::string, Builder>& Classes() {
  static const std::map<std::string, Builder> table = {
      {"BladekinRage",
       [](engine::SceneObject& o, ContentReader& r) -> Spell& {
         auto& s = o.AddComponent<BladekinRage>();
         // The member's current value is passed as the default, so a number the file omits keeps
         // the class's initial value. The other entries follow the same pattern.
         s.bladekinDamageIncrease = r.Float("bladekinDamageIncrease", s.bladekinDamageIncrease);
         s.bladekinAttackSpeedIncrease = r.Float("bladekinAttackSpeedIncrease", s.bladekinAttackSpeedIncrease);
         return s;
       }},
      {"HoplanMadness",
       [](engine::SceneObject& o, ContentReader& r) -> Spell& {
         auto& s = o.AddComponent<HoplanMadness>();
         s.hoplanDamageIncrease = r.Float("hoplanDamageIncrease", s.hoplanDamageIncrease);
         s.hoplanAttackSpeedIncrease = r.Float("hoplanAttackSpeedIncrease", s.hoplanAttackSpeedIncrease);
         return s;
       }},
      {"MinerGoldRush",
       [](engine::SceneObject& o, ContentReader& r) -> Spell& {
         auto& s = o.AddComponent<MinerGoldRush>();
         s.miningSpeedIncrease = r.Float("miningSpeedIncrease", s.miningSpeedIncrease);
         s.miningBagCapacityIncrease = r.Float("miningBagCapacityIncrease", s.miningBagCapacityIncrease);
         return s;
       }},
      {"TurretPower",
       [](engine::SceneObject& o, ContentReader& r) -> Spell& {
         auto& s = o.AddComponent<TurretPower>();
         s.turretAttackSpeed = r.Float("turretAttackSpeed", s.turretAttackSpeed);
         s.turretAttackDamage = r.Float("turretAttackDamage", s.turretAttackDamage);
         s.attackRange = r.Float("attackRange", s.attackRange);
         s.healthIncrease = r.Float("healthIncrease", s.healthIncrease);
         return s;
       }},
      {"ArrowVolley",
       [](engine::SceneObject& o, ContentReader& r) -> Spell& {
         auto& s = o.AddComponent<ArrowVolley>();
         s.arrowSpawnChancePerFixedUpdate = r.Float("arrowSpawnChancePerFixedUpdate", s.arrowSpawnChancePerFixedUpdate);
         s.arrowEffectChance = r.Float("arrowEffectChance", s.arrowEffectChance);
         s.damage = r.Float("damage", s.damage);
         return s;
       }},
      {"SpawnSalvel", Plain<SpawnSalvel>()},
      {"SummonGoldenHoplan", Plain<SummonGoldenHoplan>()},
      {"SummonElite", Plain<SummonElite>()},
      {"SummonGiant", Plain<SummonGiant>()},
  };
  return table;
}

void Build(engine::SceneObject& o, const ContentFile& file) {
  ContentReader r = file.Reader();
  const std::string cls = r.RequireString("class");
  // LoadFolder has already checked this name against the same table, so at() finds it.
  Spell& spell = Classes().at(cls)(o, r);
  // The component just built may have set its item in its constructor. That value is the fallback
  // when the file gives no "item".
  const ShopData::Item declared = spell.item;
  std::vector<std::pair<ShopData::Item, std::string>> names;
  for (int i = 0; i < ShopData::ITEM_COUNT; ++i) {
    const auto it = static_cast<ShopData::Item>(i);
    names.emplace_back(it, ShopData::ItemName(it));
  }
  spell.item = r.Choice("item", names, declared);
  spell.cooldown = r.RequireFloat("cooldown");
  // Spell divides by cooldown and treats 0 or less as time already over, so such a spell would end
  // on its first frame.
  if (spell.cooldown <= 0) r.Fail("cooldown", "must be above 0 seconds");
  r.Finish();
}

}  // namespace

void SpellTemplates::LoadFolder(engine::TemplateRegistry& registry, const std::filesystem::path& folder) {
  const std::filesystem::path dir = folder.empty() ? engine::ContentRoot() / "spells" : folder;
  for (const auto& path : ContentFile::ListJsonFiles(dir)) {
    // The registered closure outlives this loop, so it shares ownership of the file; copies of the
    // closure use the same loaded data.
    auto file = std::make_shared<ContentFile>(ContentFile::Load(path));
    {
      // The class is checked now; its fields when the template is first built (battle start).
      ContentReader r = file->Reader();
      const std::string cls = r.RequireString("class");
      if (!Classes().count(cls)) r.Fail("class", "is not a spell class: \"" + cls + "\"");
    }
    // The file name without its extension becomes the template name: Example.json is registered as
    // "Spells/Example".
    registry.Register("Spells/" + path.stem().string(), [file](engine::SceneObject& o) { Build(o, *file); });
  }
}

}  // namespace veloria
