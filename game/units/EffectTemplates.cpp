/*
 * Turns effect files into templates that build scene objects on demand. Classes() maps a class
 * name to a builder; LoadFiles checks that each file names a known class and registers a function
 * that runs the builder whenever an instance is made. Other modules add classes through
 * RegisterClass, which must happen before the files naming them are loaded. The health bar is
 * registered separately, since it is built in code and reads no file.
 */
#include "game/units/EffectTemplates.h"

#include <map>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/units/HealthBar.h"
#include "game/units/SelectionRing.h"
#include "game/units/SplashLook.h"
#include "game/units/TickText.h"
#include "game/units/display/Blood.h"
#include "game/units/display/StateAnimator.h"

namespace veloria {

using engine::ContentFile;
using engine::ContentReader;

namespace {

// An absent field keeps the caller's colour. Three numbers give an opaque one: [1, 0, 0] is read
// with alpha 1.
engine::Color ReadColor(ContentReader& r, const std::string& field, engine::Color c) {
  if (!r.Has(field)) return c;
  auto items = r.Array(field);
  if (items.size() != 3 && items.size() != 4) r.Fail(field, "must be [r, g, b] or [r, g, b, a]");
  return {items[0].AsFloat(), items[1].AsFloat(), items[2].AsFloat(), items.size() == 4 ? items[3].AsFloat() : 1.0f};
}

// The table is filled on first use, so a module may register a class at any time without depending
// on the order in which statics are set up.
std::map<std::string, EffectTemplates::Builder>& Classes() {
  static std::map<std::string, EffectTemplates::Builder> table = [] {
    std::map<std::string, EffectTemplates::Builder> t;
    t["TickText"] = [](engine::SceneObject& o, ContentReader& r) {
      auto& tick = o.AddComponent<TickText>();
      tick.text = r.String("text", "");
      tick.color = ReadColor(r, "color", tick.color);
      // Each field falls back to the component's own default, so a file needs to name only what it
      // changes.
      tick.lifetime = r.Float("lifetime", tick.lifetime);
      tick.riseSpeed = r.Float("rise", tick.riseSpeed);
      auto& text = o.AddComponent<engine::TextRenderer>();
      text.SetSortingLayer("UI");
      text.style.size = r.Float("size", 0.32f);
      text.style.color = tick.color;
    };
    t["Blood"] = [](engine::SceneObject& o, ContentReader& r) {
      auto& animator = o.AddComponent<StateAnimator>();
      animator.defaultClip = "Blood";
      o.AddComponent<Blood>();
      auto& look = o.AddComponent<SplashLook>();
      look.color = ReadColor(r, "color", look.color);
      look.size = r.Float("size", look.size);
      // The "Blood" state is the drops' flight, played once.
      animator.states["Blood"] = {look.lifetime, false};
      o.AddComponent<engine::ShapeRenderer>().SetSortingLayer("Stage");
    };
    t["SelectionRing"] = [](engine::SceneObject& o, ContentReader& r) {
      auto& ring = o.AddComponent<SelectionRing>();
      ring.radius = r.Float("radius", ring.radius);
      ring.lifetime = r.Float("lifetime", ring.lifetime);
      ring.color = ReadColor(r, "color", ring.color);
      o.AddComponent<engine::ShapeRenderer>().SetSortingLayer("Stage");
    };
    return t;
  }();
  return table;
}

}  // namespace

engine::Color EffectTemplates::ReadColor(ContentReader& r, const std::string& field, engine::Color fallback) {
  // The namespace must be spelled out: a bare ReadColor would find this method itself and recurse
  // without end.
  return veloria::ReadColor(r, field, fallback);
}

// A name that is already taken is replaced, the built-in ones included.
void EffectTemplates::RegisterClass(const std::string& className, Builder builder) {
  Classes()[className] = std::move(builder);
}

void EffectTemplates::LoadFiles(engine::TemplateRegistry& registry, const std::vector<ContentFile>& files) {
  for (const auto& f : files) {
    std::string stem = std::filesystem::path(f.name()).stem().string();
    // The class is checked now; its fields when the first instance is built (pools build
    // ten at battle start).
    {
      // This reader is dropped without Finish, because only the class has been read and the other
      // fields would still count as unread.
      ContentReader r = f.Reader();
      std::string cls = r.RequireString("class");
      auto it = Classes().find(cls);
      if (it == Classes().end()) r.Fail("class", "is not an effect class: \"" + cls + "\"");
    }
    // The registered function outlives the caller's list, so it shares ownership of its own copy
    // of the file.
    auto file = std::make_shared<ContentFile>(f);
    registry.Register("Effects/" + stem, [file](engine::SceneObject& o) {
      // Every instance gets a fresh reader, so each build reads all its fields from the start. The
      // builder is looked up again too, so a class replaced later affects new instances.
      ContentReader r = file->Reader();
      std::string cls = r.RequireString("class");
      Classes().at(cls)(o, r);
      // Comes after the builder, so that fields it did not read are reported.
      r.Finish();
    });
  }
}

void EffectTemplates::LoadFolder(engine::TemplateRegistry& registry, const std::filesystem::path& folder) {
  std::filesystem::path dir = folder.empty() ? engine::ContentRoot() / "effects" : folder;
  std::vector<ContentFile> files;
  for (const auto& p : ContentFile::ListJsonFiles(dir)) files.push_back(ContentFile::Load(p));
  LoadFiles(registry, files);
}

void EffectTemplates::RegisterHealthBar(engine::TemplateRegistry& registry) {
  registry.Register("HealthBarCanvas", [](engine::SceneObject& o) {
    auto& bar = o.AddComponent<HealthBar>();
    o.AddComponent<engine::ShapeRenderer>().SetSortingLayer("Stage");
    // The poison icon: a green drop beside the bar.
    engine::SceneObject& poison = o.world().CreateObject("Poison", &o);
    // Half the bar's width plus 0.2 puts the icon just past the bar's right end.
    poison.SetLocalPosition({HealthBar::WIDTH / 2 + 0.2f, 0, 0});
    auto& icon = poison.AddComponent<engine::ShapeRenderer>();
    icon.SetSortingLayer("Stage");
    icon.shapes.Circle({0, -0.02f}, 0.13f, {0.35f, 0.85f, 0.2f, 1}, 0.03f, {0.05f, 0.2f, 0.05f, 1});
    // The triangle's base at 0.04 lies below the circle's top at 0.11, so the two overlap and read
    // as one drop.
    const engine::Vec2 tip[3] = {{-0.09f, 0.04f}, {0.09f, 0.04f}, {0, 0.22f}};
    icon.shapes.Polygon(tip, 3, {0.35f, 0.85f, 0.2f, 1});
    bar.poison = &poison;
  });
}

}  // namespace veloria
