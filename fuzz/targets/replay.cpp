// A replay file, which anyone can craft: every accepted file, saved again and read back, must
// give the same file, so that nothing the reader accepted is lost or changed on the way.
#include <fstream>
#include <sstream>

#include "fuzz/FuzzSupport.h"
#include "game/controls/Replay.h"

namespace {
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  veloria::fuzz::StartInput();
  const auto input = veloria::fuzz::WriteInput(data, size, "input.replay");
  veloria::ReplayData first;
  std::string error;
  if (!first.Load(input, &error)) {
    if (error.empty()) veloria::fuzz::Fail("a refused replay without a reason");
    return 0;
  }
  const auto once = veloria::fuzz::ScratchFolder() / "once.replay", twice = veloria::fuzz::ScratchFolder() / "twice.replay";
  if (!first.Save(once, &error)) veloria::fuzz::Fail("an accepted replay could not be saved: " + error);
  veloria::ReplayData second;
  if (!second.Load(once, &error)) veloria::fuzz::Fail("a replay we saved is refused: " + error);
  if (!second.Save(twice, &error)) veloria::fuzz::Fail("a reloaded replay could not be saved: " + error);
  if (Bytes(once) != Bytes(twice)) veloria::fuzz::Fail("a replay changed between two saves");
  if (second.FrameCount() != first.FrameCount()) veloria::fuzz::Fail("a replay lost frames on the way");
  return 0;
}
