#include "game/progress/TournamentData.h"

#include <nlohmann/json.hpp>

#include "engine/store/Store.h"

namespace veloria {

void TournamentData::Load() {
  avatar = DEFAULT_AVATAR;
  std::string text = engine::Store::Instance().GetString(KEY, "");
  if (text.empty()) return;
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
  if (j.is_object() && j.contains("avatar") && j["avatar"].is_string()) avatar = j["avatar"].get<std::string>();
}

TournamentData::AvatarType TournamentData::AvatarTypeFromName(const std::string& name) {
  if (name == "Miner") return MINER;
  if (name == "Bladekin") return BLADEKIN;
  if (name == "Fletchan") return FLETCHAN;
  if (name == "Hoplan") return HOPLAN;
  if (name == "Hexmar") return HEXMAR;
  if (name == "Giant") return GIANT;
  return NONE;
}

TournamentData::AvatarType TournamentData::GetAvatarType() {
  Load();
  return AvatarTypeFromName(avatar);
}

}  // namespace veloria
