/*
 * Turns the tournament's content files into level templates and gives each battle its opponent.
 * Registration reads and checks the files once; a template then adds the named level class and
 * copies the file's values into it. When such a level loads, BeginLoading makes a private copy of
 * the opponent and initialises it, and OnFrame updates it after the base level.
 */
#include "game/levels/tournament/TournamentLevel.h"

#include <map>
#include <memory>

#include "engine/core/ContentFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "game/battle/Game.h"
#include "game/battle/LevelData.h"
#include "game/battle/art/BattleArt.h"
#include "game/levels/tournament/SuperDeathMatchLevel.h"

namespace veloria {

void TournamentLevel::BeginLoading() {
  // The ladder's choice goes first, and the level's own opponent serves only when there is none. A
  // ladder choice that is not a Personality leaves the battle without an opponent; it does not
  // fall back to the level's own.
  const auto* chosen = Game::personalityToLoad ? dynamic_cast<const Personality*>(Game::personalityToLoad) : ownPersonality;
  if (!chosen) return;
  // The ladder's opponent brings its statue through Game::personalityToLoad; the level's own
  // brings it here.
  if (!Game::personalityToLoad && !chosen->statue.empty()) enemyTeam.statue = chosen->statue;
  // A copy: the ladder's opponent is the catalogue's, and this battle's flags and clocks are
  // this battle's alone.
  opponent_ = std::make_unique<Personality>(*chosen);
  // The level only borrows this pointer; opponent_ owns the copy and must outlive its use.
  personality = opponent_.get();
  opponent_->Init(*this);
}

void TournamentLevel::OnFrame() {
  Level::OnFrame();
  if (opponent_) opponent_->Update();
}

namespace {

// A gift table: times 0 .. 86,400 s, amounts 0 .. 100,000 gold a side, a message in both
// languages (shown in the message box) of at most 200 characters.
std::vector<SuperDeathMatchLevel::GoldGift> ReadGoldGifts(engine::ContentReader& r) {
  std::vector<SuperDeathMatchLevel::GoldGift> gifts;
  for (auto& g : r.Array("goldGifts")) {
    SuperDeathMatchLevel::GoldGift gift;
    gift.friendlyAmount = g.IntIn("friendlyAmount", 0, 0, 100000);
    gift.enemyAmount = g.IntIn("enemyAmount", 0, 0, 100000);
    gift.time = g.IntIn("time", 0, 0, 86400);
    gift.message = g.RequireString("message");
    gift.messageCh = g.RequireString("messageCh");
    for (const char* field : {"message", "messageCh"})
      if (g.String(field, "").size() > 200) g.Fail(field, "is longer than 200 characters");
    g.Finish();
    gifts.push_back(std::move(gift));
  }
  return gifts;
}

struct TournamentLevelFile {
  LevelDefinition level;
  std::vector<SuperDeathMatchLevel::GoldGift> goldGifts;
  const Personality* personality = nullptr;
};

TournamentLevelFile LoadTournamentLevel(const std::filesystem::path& file) {
  engine::ContentFile content = engine::ContentFile::Load(file);
  engine::ContentReader reader = content.Reader();
  TournamentLevelFile out;
  // Remembers that the key is present, not that it has entries, so even an empty table is refused
  // for a plain TournamentLevel.
  const bool gifts = reader.Has("goldGifts");
  out.goldGifts = ReadGoldGifts(reader);
  if (reader.Has("personality")) {
    const std::string name = reader.RequireString("personality");
    const auto type = Personality::TypeFromName(name);
    // Two lookups can fail here, an unknown type name and a type without a catalogue entry; both
    // end in the same message.
    out.personality = type ? Personalities::Find(*type) : nullptr;
    if (!out.personality) reader.Fail("personality", "is \"" + name + "\", which names no opponent of content/personalities");
  }
  out.level = ReadLevelDefinition(reader, file.stem().string());
  if (out.level.levelClass != "TournamentLevel" && out.level.levelClass != "SuperDeathMatchLevel")
    reader.Fail("levelClass", "is \"" + out.level.levelClass +
                                  "\"; a tournament battle is a TournamentLevel or a SuperDeathMatchLevel");
  if (gifts && out.level.levelClass != "SuperDeathMatchLevel")
    reader.Fail("goldGifts", "belongs to a SuperDeathMatchLevel only");
  return out;
}

}  // namespace

void RegisterTournamentTemplates(engine::TemplateRegistry& registry) {
  for (const auto& file : engine::ContentFile::ListJsonFiles(engine::ContentRoot() / "levels" / "tournament")) {
    // Shared with the builder below, which may run many times, so starting a battle does not read
    // the file again.
    auto definition = std::make_shared<TournamentLevelFile>(LoadTournamentLevel(file));
    registry.Register("Levels/Tournament/" + definition->level.name, [definition](engine::SceneObject& root) {
      Level& level = LevelClasses::Add(definition->level.levelClass, root);
      definition->level.ApplyTo(level);
      // The gifts are copied, so the hasGifted marks set during one battle do not carry over to
      // the next. A SuperDeathMatchLevel is also a TournamentLevel and so passes both casts.
      if (auto* match = dynamic_cast<SuperDeathMatchLevel*>(&level)) match->goldGifts = definition->goldGifts;
      if (auto* tournament = dynamic_cast<TournamentLevel*>(&level)) tournament->ownPersonality = definition->personality;
    });
  }
  // Registers each opponent's statue under the name that BeginLoading puts into enemyTeam.statue.
  // The colours are captured by value, so the builder does not depend on the catalogue entry
  // later.
  for (const Personality& p : Personalities::All()) {
    const art::SideColors colors{p.statueMain, p.statueDark, p.statueLight};
    registry.Register(p.statue, [colors](engine::SceneObject& root) { art::BuildStatue(root, false, colors); });
  }
}

}  // namespace veloria
