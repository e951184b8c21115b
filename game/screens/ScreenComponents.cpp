#include "game/screens/ScreenComponents.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "game/services/LanguageManager.h"

namespace veloria {

void SetInActiveAfterTime::OnEnable() {
  if (timer_) CancelTimer(timer_);
  timer_ = Invoke(secondsToWait, [this] { object().SetActive(false); }, true);
}

void SetInActiveAfterTime::OnDisable() {
  if (timer_) CancelTimer(timer_);
  timer_ = 0;
}

void SetInActiveAfterTimeOnDemand::StartTimer() {
  Invoke(secondsToWait, [this] { object().SetActive(false); }, true);
}

void ChangeBG::OnStart() {
  auto* image = GetComponent<engine::Image>();
  if (!image || BGImgs.empty()) return;
  // A look only: the screen's own generator, seeded from the clock so each start differs,
  // and the battle's random sequence is untouched.
  static engine::Random looks(engine::ClockSeed());
  image->sprite = BGImgs[static_cast<size_t>(looks.Range(0, static_cast<int>(BGImgs.size())))];
}

void ShowOrHideEnglish::OnFrame() {
  const bool isEnglish = LanguageManager::mLanguage == Language::English;
  if (english && english->activeSelf() != isEnglish) english->SetActive(isEnglish);
  if (alternate && alternate->activeSelf() == isEnglish) alternate->SetActive(!isEnglish);
}

void AnimateAfterLoad::OnEnable() {
  auto* animator = GetComponent<engine::Animator>();
  if (!animator) return;
  animator->SetEnabled(false);
  Invoke(0, [animator] { animator->SetEnabled(true); }, true);
}

void VersionDisplay::OnStart() { world().Destroy(object()); }

// The desktop game is never the development editor.
void DifficultyDisplay::OnStart() { object().SetActive(false); }

}  // namespace veloria
