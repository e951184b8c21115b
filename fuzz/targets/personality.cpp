// A tournament opponent's file (type, tier, skills, lines in both languages, face and statue).
// The file is named after its type, as the content folder names it, so that the rest is reached.
#include <nlohmann/json.hpp>

#include "engine/core/ContentFile.h"
#include "fuzz/FuzzSupport.h"
#include "game/ai/personality/Personality.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  veloria::fuzz::StartInput();
  const auto text = veloria::fuzz::Text(data, size);
  const auto json = nlohmann::json::parse(text, nullptr, false);
  const std::string stem =
      json.is_object() && json.contains("type") && json["type"].is_string() ? json["type"].get<std::string>() : "GRANDMA";
  try {
    engine::ContentFile file = engine::ContentFile::Parse(text, "personalities/" + stem + ".json");
    engine::ContentReader reader = file.Reader();
    veloria::Personalities::Read(reader, stem);
  } catch (const std::exception&) {
  }
  return 0;
}
