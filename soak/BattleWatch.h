// What the soak looks at while a battle runs: every soldier stands somewhere a number can say,
// no side spends gold it does not have, and the pools of ready-made units and effects stay
// within a bound (a pool that keeps growing is a leak the sanitizer cannot see).
#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace veloria::hardening {

class BattleWatch {
 public:
  // Instances one pool may hold: far above a full army and its effects, far below a leak.
  static constexpr int POOL_BOUND = 600;

  void Check(engine::World& world, const std::string& where);

  long checks() const { return checks_; }
  int largestPool() const { return largestPool_; }
  const std::vector<std::string>& errors() const { return errors_; }
  void AddError(std::string error) { errors_.push_back(std::move(error)); }

 private:
  long checks_ = 0;
  int largestPool_ = 0;
  std::vector<std::string> errors_;
};

}  // namespace veloria::hardening
