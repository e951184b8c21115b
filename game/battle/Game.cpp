/*
 * Runs one battle from start to finish: it loads a level, creates two opposing armies, holds the
 * time scale at zero until the battle begins, then updates both armies on each physics step. Win
 * or Lose fixes the winner, and after a delay DelayedWin or DelayedLose stops the clock and
 * settles the result by game type. The camera methods and the scroll view share cameraBounds, so
 * SetUpScrollRect has to run before them. The time scale is the common switch for the start
 * scroll, the shop, the music and the end of battle.
 */
#include "game/battle/Game.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/BattleMusic.h"
#include "game/battle/Level.h"
#include "game/battle/ScreenEdge.h"
#include "game/battle/StartOfGameScroll.h"
#include "game/battle/Team.h"
#include "engine/render/RendererComponent.h"
#include "engine/store/Store.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/BattleHud.h"
#include "game/battle/hooks/Services.h"
#include "game/progress/CampaignData.h"

namespace veloria {

namespace {
engine::Clock& GameClock() { return engine::Clock::Current(); }
void SetTimeScale(float s) { engine::Clock::SetScale(s); }

// Without a loaded level the battle is treated as a campaign battle, so the switches on the game
// type below still take a branch.
GAME_TYPE CurrentGameType() { return Level::instance ? Level::instance->GetGameType() : GAME_TYPE::CAMPAIGN; }

// One line of a commander's parallel English and Chinese lists. The draw is taken on the English
// list whatever the language, so a battle draws the same random numbers (and replays alike) in
// either language. Empty when there are no lines.
size_t RandomLineIndex(const std::vector<std::string>& english) {
  // The list must not be empty, since there would be no index to draw; both callers test that
  // first.
  return static_cast<size_t>(engine::Random::Engine().Index(static_cast<int>(english.size())));
}

// The Chinese list may be shorter than the English one. With three English lines and two Chinese
// ones, index 2 falls back to the English text instead of reading past the end.
std::string ChineseOr(const std::vector<std::string>& chinese, size_t i, const std::string& english) {
  return i < chinese.size() ? chinese[i] : english;
}
}  // namespace

// The constructor and destructor are defined here because the header only forward-declares Team,
// and a unique_ptr<Team> member needs the complete type to be destroyed.
Game::Game() = default;
Game::~Game() = default;

// ---- Start-up and level ----

void Game::OnStart() {
  // The controlled soldier's regeneration clock is shared by all units; a battle's clock starts
  // at 0, so the last battle's value would hold the next one's regeneration back for as long.
  Unit::lastHealthRegenTime = 0;
  BattleHooks& hooks = BattleHooks::Get();
  hooks.ReleaseUnusedAssets();
  Services::Get().AdvertisementManagerInit();
  // A player that was set beforehand is kept. Otherwise the MusicPlayer component on this object
  // is wrapped in a BattleMusic, and without one ownMusic_ stands in. backgroundMusic is a plain
  // pointer, so engineMusic_ has to keep the wrapper alive for as long as it is used.
  if (!backgroundMusic) {
    if (auto* player = GetComponent<engine::MusicPlayer>()) {
      engineMusic_ = std::make_unique<BattleMusic>(*player);
      backgroundMusic = engineMusic_.get();
    } else {
      backgroundMusic = &ownMusic_;
    }
  }
  if (endlessRotlingsDay) endlessRotlingsDay->SetActive(false);
  hooks.InitAssetCache();
  ClaimInstance(this);
  // This has to come before the reads of Level::instance below: the teams take their settings from
  // it, and LAST_MAN_STANDING and LoadAi depend on it. If no level could be loaded, start-up goes
  // on with null settings.
  LoadLevel();
  SetTimeScale(0);
  StartOfGameScroll* scroll = hud ? hud->startOfGameScroll : nullptr;
  if (scroll) {
    scroll->object().SetActive(true);
    scroll->Load();
  }
  star = world().Instantiate("Star");
  enemyStar = world().Instantiate("EnemyStar");
  // The width of one screen pixel in world units, measured as the distance between two points one
  // pixel apart. If screen x 0 maps to -8 and screen x 1 to -7.99, the result is 0.01.
  if (camera && camera->camera)
    pixelsToUnits = camera->camera->ScreenToWorldPoint({1, 1}).x - camera->camera->ScreenToWorldPoint({0, 0}).x;
  Level* level = Level::instance;
  friendlyTeam = std::make_unique<Team>(screenEdgeLeft, friendlyWall, 1, friendlyStatue,
                                        level ? &level->friendlyTeam : nullptr);
  enemyTeam = std::make_unique<Team>(screenEdgeRight, enemyWall, -1, enemyStatue, level ? &level->enemyTeam : nullptr);
  // Both teams were already given their statues above, so here the statues are hidden rather than
  // taken away. StatueOf then reports none, and StatueFall has nothing to topple.
  if (level && level->levelType == LEVEL_TYPE::LAST_MAN_STANDING) {
    if (friendlyStatue) friendlyStatue->object().SetActive(false);
    if (enemyStatue) enemyStatue->object().SetActive(false);
  }
  // Each team needs a pointer to the other, so the link can be made only after both exist.
  // StatueFall later finds the loser through the winner's enemyTeam.
  friendlyTeam->SetEnemy(enemyTeam.get());
  enemyTeam->SetEnemy(friendlyTeam.get());
  friendlyTeam->notEnoughPanel = notEnoughPanel;
  InitMines();
  InitBarricades();
  if (level) level->LoadAi();
  if (tutorialMessage) tutorialMessage->SetActive(false);
  if (hud) hud->UpdateHud();
  if (CampaignData::IsInTournamentMode()) {
    // The tournament starts without the scroll, as soon as the clock runs again.
    if (scroll) scroll->object().SetActive(false);
    Invoke(0.01, [this] { DelayedStartGame(); });
  }
  // SetUpScrollRect fills cameraBounds, and SetCameraPosition clamps to them. In the other order
  // the camera would be clamped to an empty range around 0.
  SetUpScrollRect();
  // A lerp of 1 jumps straight to the target. An edge position left of the allowed range is
  // clamped to MinX, which puts the view flush with the left end of the field.
  SetCameraPosition(screenEdgeLeft ? screenEdgeLeft->position().x : 0, 1);
  // Behind the scroll the player sees the whole battlefield; the battle itself is fought in
  // the play view (the rules measure the screen by it throughout).
  if (camera && scroll && scroll->object().activeSelf())
    camera->SetOverview(true, ScreenEdge::LeftX(screenEdgeLeft) + 1.5f, ScreenEdge::RightX(screenEdgeRight) - 1.5f);
  if (endlessRotlingsCanNotSaveAndQuit) endlessRotlingsCanNotSaveAndQuit->SetActive(false);
}

// A level already present in the scene under the tag "Level" takes precedence over levelToLoad. A
// tagged object without a Level component is passed over, and the template is instantiated
// instead.
void Game::LoadLevel() {
  // Kept as the start time for SecondsSinceLevelLoaded when there is no Level instance to ask.
  levelLoadTime_ = world().clock().time();
  if (engine::SceneObject* tagged = world().FindWithTag("Level")) {
    if (Level* level = tagged->GetComponent<Level>()) {
      level->LoadLevel();
      return;
    }
  }
  engine::Log::Info("Load level: " + levelToLoad);
  engine::SceneObject* instance = world().Instantiate("Levels/" + levelToLoad);
  if (!instance) {
    engine::Log::Error("Game: no level template \"Levels/" + levelToLoad + "\"");
    return;
  }
  instance->SetName(levelToLoad);
  if (Level* level = instance->GetComponent<Level>()) level->LoadLevel();
}

// hasStarted is set even when a level or team is absent and no units can be built; OnFrame needs
// it before it will open the pause menu. Extra miners from the difficulty go to the enemy alone,
// and only in STANDARD levels: with extraMiners at 2, the enemy gets two miners on top of its
// starting units.
void Game::StartGame() {
  hasStarted = true;
  if (camera) camera->SetOverview(false);
  Level* level = Level::instance;
  if (!level || !friendlyTeam || !enemyTeam) return;
  for (Unit::Type type : level->friendlyTeam.startingUnits) friendlyTeam->BuildUnit(type, true);
  for (Unit::Type type : level->enemyTeam.startingUnits) enemyTeam->BuildUnit(type, true);
  if (level->levelType == LEVEL_TYPE::STANDARD)
    for (int i = 0; i < difficultyModifers.extraMiners; ++i) enemyTeam->BuildUnit(Unit::MINER, true);
}

void Game::DelayedStartGame() {
  SetTimeScale(1);
  StartGame();
}

void Game::InitMines() { BattleHooks::Get().InitMines(*this); }
void Game::InitBarricades() { BattleHooks::Get().InitBarricades(*this); }

// Reports a stopped clock whatever stopped it, so it is also true behind the start scroll, in the
// shop and once the result has been processed.
bool Game::IsPaused() const { return GameClock().timeScale() == 0; }

double Game::SecondsSinceLevelLoaded() const {
  const double loaded = Level::instance ? Level::instance->loadTime() : levelLoadTime_;
  return GameClock().time() - loaded;
}

// A pointer that matches neither of this battle's teams yields null, as does a null team. Callers
// have to check the result.
Unit* Game::StatueOf(const Team* team) const {
  if (!team) return nullptr;
  Unit* statue = team == friendlyTeam.get() ? friendlyStatue : team == enemyTeam.get() ? enemyStatue : nullptr;
  // A hidden statue (last man standing) counts as none.
  if (statue && !statue->object().activeInHierarchy()) return nullptr;
  return statue;
}

// ---- Depth and camera ----

float Game::BattlefieldScale(float y) {
  // Linear between the two edges of the field and not clamped. At y = -2.2807 the scale is 0.76,
  // at y = -4.773 it is 1.14, and halfway, at y = -3.52685, it is 0.95. A y above the top edge
  // gives less than 0.76.
  return TOP_SCALE + (BOTTOM_SCALE - TOP_SCALE) * (BATTLEFIELD_TOP - y) / (BATTLEFIELD_TOP - BATTLEFIELD_BOTTOM);
}

// One step of order per 0.01 units of y, with the sign turned so that a lower place on the field
// gets a higher number: y = -2.5 gives 250 and y = -4.5 gives 450.
int Game::layerOrder(float y) { return engine::RoundHalfEven(-static_cast<double>(y) * 100.0); }

// Depth is carried by making z equal to y, while x and y stay as they are. After a later change of
// y this has to be called again, or z keeps the old depth.
void Game::SetRenderLayer(engine::SceneObject& gameObject, float y) {
  engine::Vec3 p = gameObject.position();
  gameObject.SetPosition({p.x, p.y, y});
}

// Takes the depth of the reference, so an object can be layered with another one while standing at
// a different height. A null reference means the object's own y.
void Game::SetRenderLayer(engine::SceneObject& gameObject, const engine::SceneObject* reference) {
  const engine::SceneObject& from = reference ? *reference : gameObject;
  SetRenderLayer(gameObject, from.position().y);
}

// Without a battle camera the width is that of a 16:9 view: twice the orthographic size is the
// full height, and 1280/720 turns it into a width. A size of 4.5 would give 9 * 1.778 = 16.
float Game::ScreenWidth() {
  if (instance && instance->camera) return instance->camera->PlayScreenWidth();
  return 2 * BattleCamera::ORTHOGRAPHIC_SIZE * 1280.0f / 720.0f;
}

float Game::CameraX() const { return camera ? camera->object().position().x : 0; }

// The camera's range is the field less one screen width, so that the view never shows past either
// end. With L = -20, R = 20 and W = 16, the centre is 0 and the size 24, so x runs from -12 to 12.
// The content is the field at the screen's pixel scale: at 1280 pixels wide, 40 * 1280 / 16 = 3200
// pixels.
void Game::SetUpScrollRect() {
  const float L = ScreenEdge::RightX(screenEdgeLeft);
  const float R = ScreenEdge::LeftX(screenEdgeRight);
  const float W = ScreenWidth();
  const float pxW = camera && camera->camera ? static_cast<float>(camera->camera->pixelWidth()) : 1280;
  const float pxH = camera && camera->camera ? static_cast<float>(camera->camera->pixelHeight()) : 720;
  backgroundScrollRect.viewportSize = {pxW, pxH};
  cameraBounds.center = {(L + R) / 2, 0, 0};
  cameraBounds.size = {R - L - W, 0, 0};
  backgroundScrollRect.contentSize = {(R - L) * pxW / W, pxH};
  backgroundScrollRect.contentPosition = {0, 0, backgroundScrollRect.contentPosition.z};
}

// Moves the camera the given fraction of the way to the position: from 0 towards 10 with a lerp of
// 0.25 it goes to 2.5. The scroll view is then set to match, so a later drag continues from the
// same place; with bounds of -12 to 12, that is 14.5 / 24, about 0.604.
void Game::SetCameraPosition(float position, float lerp) {
  const float cam = CameraX();
  float a = cam + (position - cam) * engine::Clamp01(lerp);
  // On a field narrower than the screen the size is negative and MaxX lies below MinX. The inner
  // max keeps the range valid, and the camera is then pinned to MinX.
  a = engine::Clamp(a, cameraBounds.MinX(), std::max(cameraBounds.MinX(), cameraBounds.MaxX()));
  const float size = cameraBounds.size.x;
  backgroundScrollRect.normalizedPosition.x = size != 0 ? (a - cameraBounds.MinX()) / size : 0;
  if (camera) {
    engine::Vec3 p = camera->object().position();
    camera->object().SetPosition({a, p.y, p.z});
    // PlayRandomSound uses this as the place of its sound, so whatever moves the camera has to
    // refresh it too.
    SoundHooks::cameraPosition = camera->object().position();
  }
}

// The reverse of the mapping in SetCameraPosition: 0 is the left end of the range and 1 the right
// end, so 0.5 with bounds of -12 to 12 gives 0. Nothing is clamped here, so the input has to be
// within 0 to 1. Scrolling is ignored while a unit is under direct control and once a winner is
// set.
void Game::ScrollRectMove(engine::Vec2 position) {
  if (BattleHooks::Get().UnitUnderDirectControl() || winningTeam) return;
  if (camera) {
    engine::Vec3 p = camera->object().position();
    camera->object().SetPosition({cameraBounds.MinX() + position.x * cameraBounds.size.x, p.y, p.z});
    SoundHooks::cameraPosition = camera->object().position();
  }
  if (Level::instance) Level::instance->UpdateBackgroundParallax();
}

// Tests x alone, and strictly, so a point exactly on the screen's border counts as outside.
// Without a Game instance the view is taken to be centred on 0.
bool Game::IsOnScreen(engine::Vec3 position) {
  const float cam = instance ? instance->CameraX() : 0;
  const float W = ScreenWidth();
  return cam - W / 2 < position.x && position.x < cam + W / 2;
}

// ---- Effects and sounds ----

engine::SceneObject* Game::SpawnEffect(const std::string& effectName, float, engine::Vec3 location,
                                       const std::string& layer) {
  // The test comes before GetEffect, so no effect is fetched for a place nobody sees. Callers must
  // expect null here as well as for an effect that can't be had. The unnamed float argument has no
  // influence.
  if (!IsOnScreen(location)) return nullptr;
  engine::SceneObject* effect = BattleHooks::Get().GetEffect(effectName);
  if (!effect) return nullptr;
  if (auto* renderer = effect->GetComponentInChildren<engine::RendererComponent>(true)) renderer->SetSortingLayer(layer);
  effect->SetPosition(location);
  return effect;
}

void Game::PlayRandomSound(const std::vector<SoundEffect>& sounds) {
  // An empty list is silent and takes no draw from the shared random generator, which the
  // commander's lines draw from too.
  if (sounds.empty()) return;
  const SoundEffect& s = sounds[static_cast<size_t>(engine::Random::Engine().Index(static_cast<int>(sounds.size())))];
  SoundHooks::PlayRandomSound(s.clip, SoundHooks::cameraPosition, s.volume, false, 128,
                              SoundHooks::MIXER_GROUP::DEFAULT);
}

// ---- Frame and physics hooks ----

void Game::OnPhysicsStep() {
  if (friendlyTeam) friendlyTeam->Update();
  if (enemyTeam) enemyTeam->Update();
}

void Game::OnFrame() {
  if (BattleHooks::Get().EscapeKeyDown() && hud && (!Level::instance || Level::instance->CanPause())) {
    // The pause menu opens only over a running battle (not over the start scroll, the shop or
    // a decided battle) and closes only when it is showing.
    if (hud->IsPanelShown(BattleHud::Panel::PAUSE_MENU)) {
      hud->SetPanelShown(BattleHud::Panel::PAUSE_MENU, false);
    } else if (hasStarted && !winningTeam && GameClock().timeScale() == 1) {
      hud->SetPanelShown(BattleHud::Panel::PAUSE_MENU, true);
    }
  }
  // The music follows the time scale: it pauses at 0 and resumes at any other value. The IsActive
  // test leaves a player alone that has been switched off, as Quit does.
  if (backgroundMusic && backgroundMusic->IsActive()) {
    const bool stopped = GameClock().timeScale() == 0;
    if (stopped && backgroundMusic->IsPlaying()) backgroundMusic->Pause();
    if (!stopped && !backgroundMusic->IsPlaying()) backgroundMusic->Play();
  }
}

// ---- End of battle ----

void Game::Win() {
  Services::Get().AdWin();
  // The first result stands. A later call of Win or Lose gets no further than this, so the winner
  // can't change and no second end timer is started.
  if (hasEnded) return;
  endTimer_ = Invoke(4, [this] { DelayedWin(); });
  // Has to be set before StatueFall, which returns at once without a winner and finds the losing
  // statue through it. It also stops ScrollRectMove and keeps the pause menu shut during the delay
  // before DelayedWin.
  winningTeam = friendlyTeam.get();
  StatueFall();
  hasEnded = true;
}

void Game::Lose() {
  Services::Get().AdLost();
  if (hasEnded) return;
  endTimer_ = Invoke(3, [this] { DelayedLose(); });
  winningTeam = enemyTeam.get();
  StatueFall();
  hasEnded = true;
  if (CurrentGameType() == GAME_TYPE::TOURNAMENT && Level::instance && Level::instance->personality) {
    BattlePersonality& p = *Level::instance->personality;
    if (!p.aiWon.empty()) {
      const size_t i = RandomLineIndex(p.aiWon);
      p.Say(Services::Get().IsChinese() ? ChineseOr(p.aiWonCh, i, p.aiWon[i]) : p.aiWon[i]);
    }
  }
}

// Topples the loser's statue by hanging it under the "StatueDeath" effect, so that it moves along
// with it. If there is no statue or no effect, everything stays in place.
void Game::StatueFall() {
  if (CampaignData::IsInEndlessRotlingsMode() && winningTeam && winningTeam == enemyTeam.get()) {
    engine::Log::Info("No statue fall if in endless rotlings mode and has lost");
    return;
  }
  if (!winningTeam) return;
  Unit* statue = StatueOf(winningTeam->enemyTeam);
  if (!statue) return;
  engine::SceneObject* effect = BattleHooks::Get().GetEffect("StatueDeath");
  if (!effect) return;
  engine::Vec3 s = statue->object().position();
  effect->SetPosition({s.x, s.y, s.z});
  SetRenderLayer(*effect, effect->position().y);
  // The statue goes under the effect's "statueParent" node where there is one, otherwise directly
  // under the effect.
  engine::SceneObject* holder = effect->FindPath("statueParent");
  statue->object().SetParent(holder ? holder : effect, true);
}

void Game::HideAllHudChildren() {
  if (hud) hud->HideAllChildren();
}

// The win screen is shown while the gems are generated and hidden again afterwards. A caller that
// wants it to stay has to show it after this call, as DelayedWin does; a win that ends the
// campaign goes on to "EndOfGame" without it.
void Game::GrantGems() {
  if (hud) hud->SetPanelShown(BattleHud::Panel::WIN_SCREEN, true);
  const int levelFinishTime = static_cast<int>(std::floor(GameClock().time()));
  gemReward = BattleHooks::Get().GenerateGems(levelFinishTime, CampaignData::difficulty);
  CampaignData::Save();
  if (hud) hud->SetPanelShown(BattleHud::Panel::WIN_SCREEN, false);
}

void Game::AddBattleToTotalTime() {
  // Both DelayedLose and Restart call this, so a battle lost after 95 seconds and then restarted
  // must add its 95 seconds once. After the campaign is finished nothing is added.
  if (totalTimeAdded_ || CampaignData::isCampaignFinished) return;
  totalTimeAdded_ = true;
  CampaignData::totalTime += SecondsSinceLevelLoaded();
  CampaignData::Save();
}

void Game::DelayedWin() {
  // Everything a win stores (level, time, points, gems, notices) is one transaction.
  engine::StoreBatch batch;
  using P = BattleHud::WinPart;
  using Txt = BattleHud::WinText;
  const double seconds = SecondsSinceLevelLoaded();
  auto fillTimeAndGems = [&] {
    if (!hud) return;
    hud->SetWinText(Txt::TIME_TEXT, FormatTime(static_cast<int>(std::floor(seconds))));
    hud->SetWinText(Txt::GEMS_TEXT, "0");
  };
  auto fadeOut = [] { Services::Get().StartFadeOut(); };
  if (hud) {
    hud->SetPanelShown(BattleHud::Panel::PERSONALITY_MESSAGE, false);
    hud->SetWinPartShown(P::ENDLESS_BACKGROUND, false);
    hud->SetWinPartShown(P::GEMS_ENDLESS_TEXT, false);
    hud->SetWinPartShown(P::GEM_LANDING_PAD_TOURNAMENT, false);
  }
  switch (CurrentGameType()) {
    case GAME_TYPE::CAMPAIGN: {
      if (hud) {
        hud->SetWinPartShown(P::TITLE_TEXT, true);
        hud->SetWinPartShown(P::TOURNAMENT_MODE_PROFILES, false);
      }
      // Copied before NextLevel runs, so that even if that call changes the flag, the seconds of
      // the win that completes the campaign are still added below.
      const bool finished = CampaignData::isCampaignFinished;
      const bool next = CampaignData::NextLevel();
      // A won battle counts in `time`; `totalTime` holds the lost and restarted ones, and the
      // end of the campaign shows their sum.
      if (!finished) CampaignData::time += seconds;
      SetTimeScale(0);
      HideAllHudChildren();
      GrantGems();
      // The win screen appears if there is a next level or the campaign had been finished earlier.
      // The other branch is the win that completes the campaign: it grants the achievements and
      // leaves for the end scene.
      if (finished || next) {
        if (hud) {
          hud->SetPanelShown(BattleHud::Panel::WIN_SCREEN, true);
          fillTimeAndGems();
          hud->SetWinText(Txt::WIN_MESSAGE_TEXT, Level::instance ? Level::instance->winMessage : "");
        }
        fadeOut();
      } else {
        static const char* const FINISH[] = {"FINISH_NORMAL", "FINISH_HARD", "FINISH_INSANE"};
        // Difficulty is the index into FINISH, so 2 unlocks "FINISH_INSANE". The range test keeps
        // any other value from reading outside the array.
        if (CampaignData::difficulty >= 0 && CampaignData::difficulty <= 2)
          BattleHooks::Get().UnlockAchievement(FINISH[CampaignData::difficulty]);
        if (CampaignData::upgradePoints == 24) BattleHooks::Get().UnlockAchievement("DONT_NEED_NO_UPGRADES");
        CampaignData::Save();
        Services::Get().LoadLevel("EndOfGame", false, 0.5f);
      }
      CampaignData::Save();
      break;
    }
    case GAME_TYPE::TOURNAMENT: {
      engine::Log::Info("Won a tournament level");
      BattlePersonality* personality = Level::instance ? Level::instance->personality : nullptr;
      std::string lower = personality ? personality->typeName : "";
      // The cast to unsigned char is needed because tolower is undefined for negative values,
      // which a plain char may hold.
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (hud) hud->ShowTournamentProfile(lower);
      BattleHooks::Get().ProgressToNextRound();
      HideAllHudChildren();
      SetTimeScale(0);
      GrantGems();
      if (hud) {
        hud->SetPanelShown(BattleHud::Panel::WIN_SCREEN, true);
        hud->SetWinPartShown(P::TITLE_TEXT, true);
        hud->SetWinPartShown(P::TOURNAMENT_MODE_PROFILES, true);
        fillTimeAndGems();
        if (personality && !personality->aiLost.empty()) {
          const size_t i = RandomLineIndex(personality->aiLost);
          const std::string& english = personality->aiLost[i];
          hud->SetWinText(Txt::WIN_MESSAGE_TEXT, Services::BilingualTerm("battle_commander_lost", english,
                                                                         ChineseOr(personality->aiLostCh, i, english)));
        }
      }
      fadeOut();
      break;
    }
    case GAME_TYPE::ENDLESS_ROTLINGS: {
      engine::Log::Info("Won an endless rotlings day");
      if (hud) {
        hud->SetWinPartShown(P::ENDLESS_BACKGROUND, true);
        hud->SetWinPartShown(P::GEMS_ENDLESS_TEXT, true);
        hud->SetWinPartShown(P::GEMS_TEXT, false);
        hud->SetWinPartShown(P::TIME_TEXT, false);
        hud->SetWinPartShown(P::GEM_LANDING_PAD_TOURNAMENT, true);
        hud->SetWinPartShown(P::GEM_LANDING_PAD, false);
        hud->SetWinPartShown(P::TITLE_TEXT, true);
        hud->SetWinPartShown(P::TOURNAMENT_MODE_PROFILES, false);
      }
      // The night's upgrade points were granted and saved with the survivors by the night itself.
      HideAllHudChildren();
      SetTimeScale(0);
      GrantGems();
      if (hud) {
        hud->SetPanelShown(BattleHud::Panel::WIN_SCREEN, true);
        BattleHooks& hooks = BattleHooks::Get();
        const int total = hooks.ZombiesKilled();
        // The night's share is the running total less the count from before it: 130 now and 90
        // before gives 40 for tonight.
        const int tonight = total - hooks.ZombiesKilledBefore();
        const std::string english = std::to_string(tonight) + " Rotlings killed this night!\n" +
                                    std::to_string(total) + " Rotlings killed total!";
        const std::string chinese =
            std::to_string(tonight) + " 今晚失败的人!\n" + std::to_string(total) + " 失败总人数!";
        hud->SetWinText(Txt::WIN_MESSAGE_TEXT, Services::BilingualTerm("battle_night_tally", english, chinese));
        fillTimeAndGems();
      }
      fadeOut();
      break;
    }
  }
}

// Runs after the delay set in Lose. A campaign defeat stays on its screen and waits for the
// player, whereas the other two modes close their run and leave through Quit.
void Game::DelayedLose() {
  engine::StoreBatch batch;
  SetTimeScale(0);
  HideAllHudChildren();
  switch (CurrentGameType()) {
    case GAME_TYPE::CAMPAIGN:
      AddBattleToTotalTime();
      if (hud) hud->SetPanelShown(BattleHud::Panel::DEFEAT_SCREEN, true);
      break;
    case GAME_TYPE::TOURNAMENT:
      BattleHooks::Get().FinishTournament();
      Quit();
      break;
    case GAME_TYPE::ENDLESS_ROTLINGS:
      if (hud) hud->SetPanelShown(BattleHud::Panel::ENDLESS_ROTLINGS_DEFEAT_SCREEN, true);
      BattleHooks::Get().FinishEndlessRotlings();
      BattleHooks::Get().StartNewEndlessRotlingsCampaign();
      // The winner is the enemy by now, so Quit leads to "EndOfRotlings" and not to the armory.
      Quit();
      break;
  }
}

// Minutes and seconds with at least two digits each; below 600 seconds the minutes have one digit
// and get a leading zero. 75 gives "01:15" and 605 gives "10:05". Minutes don't roll over into
// hours, so 3725 gives "62:05". The input must not be negative.
std::string Game::FormatTime(int seconds) {
  const int minutes = seconds / 60;
  const int rest = seconds % 60;
  std::string text = (seconds < 600 ? "0" : "") + std::to_string(minutes) + ":";
  text += (rest <= 9 ? "0" : "") + std::to_string(rest);
  return text;
}

// ---- Navigation and shop ----

void Game::Restart() {
  // The clock may be stopped by a pause or a defeat, so it is set running before the scene
  // changes.
  SetTimeScale(1);
  switch (CurrentGameType()) {
    case GAME_TYPE::CAMPAIGN:
      AddBattleToTotalTime();
      world().LoadScene("Game");
      break;
    case GAME_TYPE::TOURNAMENT:
      BattleHooks::Get().FinishTournament();
      Services::Get().LoadLevel("Tournament", true, 0.5f);
      break;
    case GAME_TYPE::ENDLESS_ROTLINGS:
      break;
  }
}

void Game::Quit() {
  SetTimeScale(0);
  // Switched off rather than just paused, so that OnFrame doesn't start it again if the clock runs
  // once more before the scene is gone.
  if (backgroundMusic) backgroundMusic->SetActive(false);
  BattleHooks::Get().StopAllAudio();
  const bool friendlyWon = winningTeam && winningTeam == friendlyTeam.get();
  switch (CurrentGameType()) {
    case GAME_TYPE::ENDLESS_ROTLINGS:
      Services::Get().LoadLevel(friendlyWon ? "Armory" : "EndOfRotlings", true, 0.5f);
      break;
    case GAME_TYPE::CAMPAIGN:
      CampaignProgressToNextScreen();
      break;
    case GAME_TYPE::TOURNAMENT:
      // An undecided battle counts as not won, so leaving a tournament battle midway ends the
      // tournament just as a defeat does.
      if (!friendlyWon) BattleHooks::Get().FinishTournament();
      Services::Get().LoadLevel("Tournament", true, 0.5f);
      break;
  }
}

void Game::CampaignProgressToNextScreen() {
  const bool friendlyWon = winningTeam && winningTeam == friendlyTeam.get();
  // The level stays as the win advanced it; the armory reads the stored progress.
  if (!CampaignData::isCampaignFinished && friendlyWon) {
    Services::Get().LoadLevel("Armory", true, 0.5f);
  } else {
    Services::Get().LoadLevel("Map", true, 0.5f);
  }
}

// On the listed campaign levels the unlock menu takes the place of the win screen, and the player
// leaves from there. On any other level there is nothing to announce, and the battle is left at
// once.
void Game::ShowUnlockOrQuit() {
  BattleHooks& hooks = BattleHooks::Get();
  switch (CampaignData::level) {
    case 2:
      hooks.AddUnitToUnlock("ARCHER");
      hooks.AddUnitToUnlock("CASTLE_ARCHER");
      break;
    case 4: hooks.AddUnitToUnlock("BLADEKIN"); break;
    case 5: hooks.AddUnitToUnlock("HOPLAN"); break;
    case 7: hooks.AddUnitToUnlock("HEXMAR"); break;
    case 10: hooks.AddUnitToUnlock("GIANT"); break;
    default:
      Quit();
      return;
  }
  if (hud) {
    hud->SetPanelShown(BattleHud::Panel::UNIT_UNLOCKED_MENU, true);
    hud->SetPanelShown(BattleHud::Panel::WIN_SCREEN, false);
  }
}

void Game::MainMenu() {
  Services::Get().AdHome();
  Services::Get().LoadLevel("MainMenu", true, 0.5f);
}

void Game::SaveAndQuitForEndlessRotlings() {
  // Within the first 30 seconds the player may leave directly. From exactly 30 seconds on, the
  // notice is shown and the battle stays open.
  if (SecondsSinceLevelLoaded() < 30) {
    Services::Get().LoadLevel("EndlessRotlingsPlay", true, 0.5f);
  } else if (endlessRotlingsCanNotSaveAndQuit) {
    endlessRotlingsCanNotSaveAndQuit->SetActive(true);
  }
}

void Game::OpenShop() {
  // The shop may open over a paused or sped-up battle: closing it gives that clock back.
  timeScaleBeforeShop_ = engine::Clock::Scale();
  SetTimeScale(0);
  Services::Get().AdCom();
  bool shownLoading = false;
  // The shop's template "loads" over one frame; the routine runs on real time, the clock is stopped.
  StartRoutine(
      [this, shownLoading]() mutable {
        // The routine is called again until it returns true. The first call shows the loading
        // screen and returns false, and the second creates the shop. shownLoading is captured by
        // value in a mutable lambda, so it keeps its value between the calls after OpenShop has
        // returned.
        if (!shownLoading) {
          Services::Get().ShowLoadingScreen();
          shownLoading = true;
          return false;
        }
        engine::SceneObject* shop = world().Instantiate("Shop");
        if (!shop) {
          engine::Log::Warning("Game: no \"Shop\" template");
          return true;
        }
        if (!world().FindByName("Shop") && hud) hud->SetInputEnabled(false);
        return true;
      },
      true);
}

// Restores the scale that OpenShop stored, so a battle opened at 0 stays paused and one at 2 goes
// on at 2.
void Game::CloseShop() {
  SetTimeScale(timeScaleBeforeShop_);
  if (hud) hud->SetInputEnabled(true);
}

}  // namespace veloria
