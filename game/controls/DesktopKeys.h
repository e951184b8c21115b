// The desktop shortcuts of the battle, shown on their buttons. None of them is a development
// key (1-6, G, U, I, O, K, L, N) or a direct-control key (W, A, S, D, Q, Space, F).
#pragma once

#include <array>

namespace veloria::DesktopKeys {

// In the build buttons' order: miner, Bladekin, archer, Hoplan, Hexmar, giant.
inline constexpr std::array<const char*, 6> BUILD = {"Z", "X", "C", "V", "B", "M"};
inline constexpr const char* GARRISON = "R";
inline constexpr const char* DEFEND = "T";
inline constexpr const char* ATTACK = "Y";
inline constexpr const char* SPEED = "P";
inline constexpr const char* PAN_LEFT = "Left";
inline constexpr const char* PAN_RIGHT = "Right";
inline constexpr const char* PAUSE = "Escape";
// Takes the own fighter nearest the middle of the view (a miner when there is none), as a tap would.
inline constexpr const char* TAKE_SOLDIER = "Tab";

}  // namespace veloria::DesktopKeys
