// `veloria viewer`: the content tool. Shows any skeleton skin with any of its animations
// (pick with the keys, loop, slow motion, both team palettes) above a gallery row of figures
// in other poses, mirrored and scaled with depth; plays any named sound.
#pragma once

#include "app/Options.h"

namespace veloria::app {

int RunViewer(const Options& options);

}  // namespace veloria::app
