// The offer wall through the real program: opened from the shop, a card turned over, closed
// and opened again; the screenshots stay to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/ProgramRun.h"

TEST(ShopOffersWalkTest, TheWallOpensFromTheShopTurnsACardGrantingNothingAndCloses) {
  namespace fs = std::filesystem;
  for (const char* language : {"en", "zh"}) {
    SCOPED_TRACE(language);
    const fs::path folder = program_run::ShotFolder(std::string("shop-offers-") + language);
    const program_run::Result r =
        program_run::Play(folder, std::string("--scene Shop --language ") + language + " --script '" +
                                      program_run::ScriptPath("shop_offers.script").string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const char* shot : {"offers_1_wall.png", "offers_2_revealed.png"}) program_run::ExpectPicture(folder / shot);
  }
}
