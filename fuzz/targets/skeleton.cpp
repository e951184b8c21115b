// A skeleton (bones, slots, skins, animations): read, checked and, when accepted, posed through
// every animation, since a bad key or curve shows only when it is played.
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonLoader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  veloria::fuzz::StartInput();
  std::string error;
  auto skeletonData = engine::SkeletonLoader::LoadText(veloria::fuzz::Text(data, size), "humanoid.json", error);
  if (!skeletonData) {
    if (error.empty()) veloria::fuzz::Fail("a refused skeleton without a reason");
    return 0;
  }
  engine::Skeleton skeleton(skeletonData);
  engine::AnimationState state(skeletonData);
  for (const auto& animation : skeletonData->animations) {
    state.SetAnimation(0, animation, true);
    // A few uneven steps: through the keys, across the loop's end and a mix.
    for (float step : {0.0f, 0.13f, 0.5f, 1.7f}) {
      state.Update(step);
      state.Apply(skeleton);
      skeleton.UpdateWorldTransform();
    }
  }
  return 0;
}
