// Loads the test rig once per call (each test gets its own data).
#include "TestRig.h"

#include <gtest/gtest.h>

#include "engine/anim/SkeletonLoader.h"

namespace engine::testrig {

std::shared_ptr<SkeletonData> Load() {
  std::string error;
  auto data = SkeletonLoader::LoadText(RIG_JSON, "testrig.json", error);
  EXPECT_TRUE(data) << error;
  return data;
}

}  // namespace engine::testrig
