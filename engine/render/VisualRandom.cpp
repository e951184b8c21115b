// The visual generator, with a fixed seed so that screenshots repeat.
#include "engine/render/VisualRandom.h"

namespace engine {

Random& VisualRandom() {
  static Random random(0x5CA77E4Eull);
  return random;
}

}  // namespace engine
