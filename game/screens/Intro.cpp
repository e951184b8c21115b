#include "game/screens/Intro.h"

#include <cmath>
#include <memory>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/ScreenKit.h"

namespace veloria {

using namespace screens;

namespace {

constexpr float PANEL_W = 820, PANEL_H = 340;

// The pictures of the four panels, drawn in the panel's own units.
engine::SpriteRef PanelPicture(int panel) {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, PANEL_W, PANEL_H};
  const Color night{0.12f, 0.14f, 0.26f, 1}, dusk{0.75f, 0.48f, 0.32f, 1}, stone{0.72f, 0.70f, 0.66f, 1};
  const Color hill{0.24f, 0.34f, 0.20f, 1}, enemy{0.62f, 0.16f, 0.14f, 1}, friendly{0.25f, 0.45f, 0.78f, 1};
  s->shapes.Gradient({0, 0}, {PANEL_W, PANEL_H}, panel == 1 ? night : colors::SKY_TOP, dusk);
  const Vec2 ground[5] = {{0, 0}, {0, 120}, {430, 160}, {PANEL_W, 110}, {PANEL_W, 0}};
  s->shapes.Polygon(ground, 5, hill);
  auto statue = [&](float x, float h) {
    const Vec2 base[4] = {{x - 60, 120}, {x + 60, 120}, {x + 45, 150}, {x - 45, 150}};
    s->shapes.Polygon(base, 4, stone, 3, {0.3f, 0.3f, 0.3f, 1});
    s->shapes.Line({x, 150}, {x, 150 + h}, 34, stone);
    s->shapes.Circle({x, 165 + h}, 24, stone, 3, {0.3f, 0.3f, 0.3f, 1});
  };
  auto soldier = [&](float x, float y, Color c, bool spear) {
    s->shapes.Line({x, y}, {x, y + 38}, 12, c);
    s->shapes.Circle({x, y + 48}, 9, {0.95f, 0.82f, 0.68f, 1});
    if (spear) s->shapes.Line({x + 10, y - 4}, {x + 18, y + 70}, 3, {0.5f, 0.35f, 0.2f, 1});
  };
  switch (panel) {
    case 0:  // the statue in peace, gold in the hills
      statue(430, 150);
      for (int i = 0; i < 5; ++i) s->shapes.Circle({120.0f + 30 * i, 80.0f + (i % 2) * 12}, 14, {0.95f, 0.78f, 0.25f, 1});
      s->shapes.Circle({700, 270}, 40, {1.0f, 0.9f, 0.6f, 1});
      break;
    case 1:  // the enemy over the ridge at night
      for (int i = 0; i < 12; ++i) soldier(420.0f + 34 * i, 135.0f + (i % 3) * 8, enemy, i % 2 == 0);
      s->shapes.Circle({150, 280}, 28, {0.9f, 0.9f, 0.8f, 1});
      break;
    case 2:  // a few defenders before the statue
      statue(160, 120);
      for (int i = 0; i < 4; ++i) soldier(330.0f + 46 * i, 130, friendly, false);
      for (int i = 0; i < 9; ++i) soldier(600.0f + 26 * i, 125.0f + (i % 2) * 8, enemy, true);
      break;
    default:  // the army marching out
      statue(120, 110);
      for (int i = 0; i < 14; ++i) soldier(260.0f + 40 * i, 120.0f + (i % 3) * 10, friendly, i % 3 == 1);
      s->shapes.Line({740, 130}, {740, 300}, 5, {0.4f, 0.3f, 0.2f, 1});
      {
        const Vec2 flag[3] = {{740, 300}, {805, 275}, {740, 250}};
        s->shapes.Polygon(flag, 3, friendly);
      }
      break;
  }
  return s;
}

}  // namespace

void Intro::Build(engine::World& world) {
  SceneObject& root = ScreenRoot(world, "Intro", 0, false);
  Picture(Stretched(root, "Black"), nullptr, {0.04f, 0.04f, 0.05f, 1}).raycastTarget = false;
  auto& intro = root.AddComponent<Intro>();
  SceneObject& comic = Stretched(root, "Comic");
  intro.introAnimation = &comic;
  // Two rows of two panels, filled in reading order.
  const Vec2 places[4] = {{-450, 240}, {450, 240}, {-450, -240}, {450, -240}};
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = AnimationControlledMusic::CLIP;
  clip->length = 17;
  for (int i = 0; i < 4; ++i) {
    const std::string name = "Panel" + std::to_string(i + 1);
    SceneObject& panel = Node(comic, name, {0.5f, 0.5f}, places[i], {PANEL_W + 20, PANEL_H + 100});
    Picture(panel, Plate({PANEL_W + 20, PANEL_H + 100}, {0.95f, 0.92f, 0.85f, 1}, {0.15f, 0.12f, 0.1f, 1}, 5))
        .raycastTarget = false;
    SceneObject& art = Node(panel, "Picture", {0.5f, 1}, {0, -10 - PANEL_H / 2}, {PANEL_W, PANEL_H});
    Picture(art, PanelPicture(i)).raycastTarget = false;
    SceneObject& caption = Node(panel, "Caption", {0.5f, 0}, {0, 45}, {PANEL_W - 20, 80});
    engine::Text& text = Label(caption, fonts::SMALL, engine::TextAlign::CENTRE, {0.15f, 0.1f, 0.05f, 1});
    text.outline = 0;
    text.wrap = true;
    text.SetTerm("intro_" + std::to_string(i + 1));
    panel.GetComponent<engine::RectTransform>()->alpha = 0;
    const float t = 0.6f + 3.6f * static_cast<float>(i);
    clip->Alpha({{0, 0}, {t, 0}, {t + 0.8f, 1}}, name);
  }
  auto& music = root.AddComponent<AnimationControlledMusic>();
  SceneObject& track = world.CreateObject("IntroMusic");
  music.backgroundAudio = &track.AddComponent<engine::MusicPlayer>();
  auto& end = comic.AddComponent<SkipIntroAtEnd>();
  end.intro = &intro;
  clip->Event(0.05f, [&music] { music.PlayBackground(); });
  clip->Event(clip->length, [&end] { end.Skip(); });
  auto& player = comic.AddComponent<engine::ClipAnimation>();
  player.playAutomatically = false;
  player.unscaledTime = true;
  player.clip = clip;
  music.ourAnim = &player;

  engine::Button& skip = MenuButton(root, "Skip", {1, 0}, {-150, 40}, {240, 66}, "intro_skip", colors::BUTTON, fonts::BODY);
  skip.isCancelButton = true;
  skip.onClick.AddListener([&intro] { intro.Skip(); });
  intro.skip = &skip.object();
}

void Intro::OnStart() {
  if (skip) skip->SetActive(true);
}

void Intro::Skip() {
  // The end event and a late tap on the button must not ask for the battle twice.
  if (skipped_) return;
  skipped_ = true;
  if (skip) skip->SetActive(false);
  if (introAnimation) introAnimation->SetActive(false);
  GoTo("Game");
}

void AnimationControlledMusic::OnStart() {
  if (!ourAnim) ourAnim = GetComponent<engine::ClipAnimation>();
  if (ourAnim && !anim) anim = ourAnim->clip;
  if (backgroundAudio && !backgroundAudio->clip())
    backgroundAudio->SetClip(engine::ClipLibrary::Global().Music(track));
}

void AnimationControlledMusic::OnFrame() {
  if (hasPlayed || !ourAnim || ourAnim->IsPlaying()) return;
  const engine::AudioClip* clip = backgroundAudio ? backgroundAudio->clip() : nullptr;
  // Without a track the comic still plays: silence is better than a screen that never moves.
  if (clip && !clip->isLoaded()) return;
  ourAnim->Play(anim && anim != ourAnim->clip ? anim->name : "");
  hasPlayed = true;
}

void AnimationControlledMusic::PlayBackground() {
  if (backgroundAudio) backgroundAudio->Play(track);
}

}  // namespace veloria
