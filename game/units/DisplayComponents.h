// The small display components that effects and decorations carry (one include for all).
#pragma once

#include "game/units/display/AnimationTimeOffset.h"
#include "game/units/display/Blood.h"
#include "game/units/display/DepthFollowers.h"
#include "game/units/display/ExplosionScorch.h"
#include "game/units/display/SkeletonAdjusters.h"
#include "game/units/display/StateAnimator.h"
#include "game/units/display/StoneParticleSystem.h"
