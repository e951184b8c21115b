// The depth functions every unit places itself with, and the minutes:seconds format.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/battle/Game.h"

using veloria::Game;

TEST(DepthTest, BattlefieldScaleIsLinearFromFarToNearEdgeWithoutClamping) {
  EXPECT_NEAR(Game::BattlefieldScale(Game::BATTLEFIELD_TOP), 0.76f, 1e-6);
  EXPECT_NEAR(Game::BattlefieldScale(Game::BATTLEFIELD_BOTTOM), 1.14f, 1e-6);
  EXPECT_NEAR(Game::BattlefieldScale((Game::BATTLEFIELD_TOP + Game::BATTLEFIELD_BOTTOM) / 2), 0.95f, 1e-6);
  // Beyond the strip it keeps going.
  EXPECT_GT(Game::BattlefieldScale(Game::BATTLEFIELD_BOTTOM - 1), 1.14f);
  EXPECT_LT(Game::BattlefieldScale(Game::BATTLEFIELD_TOP + 1), 0.76f);
}

TEST(DepthTest, LayerOrderIsMinusYTimesHundredRoundedHalfToEven) {
  struct Case {
    float y;
    int order;
  };
  const Case cases[] = {{-3.0f, 300}, {-4.5f, 450}, {2.0f, -200}, {-3.125f, 312}, {-3.375f, 338}, {0.0f, 0}};
  for (const Case& c : cases) EXPECT_EQ(Game::layerOrder(c.y), c.order) << "y = " << c.y;
}

TEST(DepthTest, SetRenderLayerKeepsXAndYAndSetsZ) {
  engine::World world;
  engine::SceneObject& a = world.CreateObject("A");
  a.SetPosition({1, -3, 5});
  Game::SetRenderLayer(a, -4.0f);
  EXPECT_EQ(a.position(), engine::Vec3(1, -3, -4));
  engine::SceneObject& b = world.CreateObject("B");
  b.SetPosition({2, -2.5f, 0});
  Game::SetRenderLayer(a, &b);
  EXPECT_EQ(a.position(), engine::Vec3(1, -3, -2.5f));
  Game::SetRenderLayer(a, nullptr);
  EXPECT_EQ(a.position(), engine::Vec3(1, -3, -3));
}

TEST(FormatTimeTest, MinutesPaddedBelowTenMinutesSecondsAlwaysTwoDigits) {
  struct Case {
    int seconds;
    const char* text;
  };
  const Case cases[] = {{0, "00:00"},   {59, "00:59"},   {75, "01:15"},   {600, "10:00"},
                        {605, "10:05"}, {3600, "60:00"}, {6000, "100:00"}, {599, "09:59"}};
  for (const Case& c : cases) EXPECT_EQ(Game::FormatTime(c.seconds), c.text) << c.seconds;
}
