// The tournament scene laid out: the boards on one framed plate, the ladder over the whole
// screen below the title, the result over everything, and the avatar choice and trophy room as
// dialogs. Every button has a plain path for the keyboard and the scripted player.
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardScope.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/progress/TournamentData.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/tournament/AvatarSelectMenu.h"
#include "game/screens/tournament/TournamentBoards.h"
#include "game/screens/tournament/TournamentCard.h"
#include "game/screens/tournament/TournamentLadder.h"
#include "game/screens/tournament/TournamentMenu.h"
#include "game/screens/tournament/TournamentPortraits.h"
#include "game/screens/tournament/TournamentScenes.h"
#include "engine/core/Scenes.h"

namespace veloria {

using namespace screens;

namespace {

using TD = TournamentData;

// These names are keys as well as labels: AvatarSprite picks the look by them, SelectAvatar
// receives them, and the nodes carry them. Their order is the order of the avatar rows in both the
// selection dialog and the trophy room.
const char* const AVATARS[] = {"Miner", "Bladekin", "Fletchan", "Hoplan", "Hexmar", "Giant"};
// Indexed by difficulty, 0 to 2, on the resume board. Entry 0 also colours the gem beside the skip
// price.
const Color GEM_COLORS[] = {{0.35f, 0.80f, 0.40f, 1}, {0.30f, 0.55f, 0.95f, 1}, {0.85f, 0.25f, 0.85f, 1}};
const Color BAR_BACK{0.05f, 0.05f, 0.05f, 0.8f};
const Color BAR_FILL{0.95f, 0.70f, 0.20f, 1};

engine::SpriteRef Gem(Color c) {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 100};
  // Heights grow upwards, so the point at y = 5 is the lower tip and the edge at y = 88 the flat
  // top. The line drawn afterwards joins the two widest corners at y = 55.
  const Vec2 gem[6] = {{50, 5}, {92, 55}, {76, 88}, {24, 88}, {8, 55}, {50, 5}};
  s->shapes.Polygon(gem, 5, c, 3, {0.1f, 0.1f, 0.15f, 1});
  s->shapes.Line({8, 55}, {92, 55}, 3, {1, 1, 1, 0.6f});
  return s;
}

engine::SpriteRef Padlock() {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 100};
  // The shackle is a ring with a clear fill, drawn first so that the body covers its lower part:
  // the ring's centre line runs from y = 40 to 84, and the body reaches up to 60.
  s->shapes.Circle({50, 62}, 22, {0, 0, 0, 0}, 8, {0.75f, 0.75f, 0.8f, 1});
  const Vec2 body[4] = {{22, 10}, {78, 10}, {78, 60}, {22, 60}};
  s->shapes.Polygon(body, 4, {0.85f, 0.68f, 0.25f, 1}, 3, {0.4f, 0.3f, 0.1f, 1});
  s->shapes.Circle({50, 36}, 7, {0.2f, 0.15f, 0.05f, 1});
  return s;
}

// The lines of the bracket: from each card to the one it plays for.
engine::SpriteRef BracketLines() {
  const Vec2 size = TournamentLadder::LadderSize();
  auto s = std::make_shared<engine::Sprite>();
  // The bounds are centred on the origin, as CardPosition's coordinates are. The sprite fills a
  // node of exactly LadderSize, so the lines meet the cards without any scaling.
  s->bounds = {-size.x / 2, -size.y / 2, size.x, size.y};
  const Color line{0.95f, 0.82f, 0.45f, 0.75f};
  // The bracket is stored like a binary heap, so card i plays for card (i - 1) / 2. Cards 15 and
  // 16 both lead to 7, then the path runs 7, 3, 1, 0. The loop starts at 1 because the champion's
  // card has no parent.
  for (int i = 1; i < TournamentLadder::CARD_COUNT; ++i) {
    const int parent = (i - 1) / 2;
    const Vec2 a = TournamentLadder::CardPosition(i), b = TournamentLadder::CardPosition(parent);
    // Each link is an elbow: across to halfway, up or down to the parent's height, then across to
    // the parent.
    const float midX = (a.x + b.x) / 2;
    s->shapes.Line(a, {midX, a.y}, 5, line);
    s->shapes.Line({midX, a.y}, {midX, b.y}, 5, line);
    s->shapes.Line({midX, b.y}, b, 5, line);
  }
  return s;
}

// A dialog's plate drawn solid: the busy boards behind must not show through its texts.
SceneObject& OpaquePlate(SceneObject& dialog, Vec2 size) {
  SceneObject& plate = DialogPlate(dialog);
  // Replaces the sprite of the plate that DialogPlate returns, which must carry an Image. The size
  // given has to match the dialog's own size, or the frame is stretched.
  plate.GetComponent<engine::Image>()->sprite = Plate(size, {0.12f, 0.10f, 0.08f, 1}, colors::PANEL_EDGE, 5);
  return plate;
}

// Makes a centred, outlined, wrapping text with no content. It serves the texts whose words are
// set while the scene runs, so callers usually store the address in a component; fixed words go
// through Term.
engine::Text& Text(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, float fontSize,
                   Color color = colors::TEXT) {
  engine::Text& t = Label(Node(parent, name, anchor, position, size), fontSize, engine::TextAlign::CENTRE, color);
  t.outline = 2;
  t.wrap = true;
  return t;
}

// Takes a translation term instead of finished words, so the code here holds only the key and
// SetTerm decides what is displayed.
engine::Text& Term(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                   const std::string& term, float fontSize, Color color = colors::TEXT) {
  engine::Text& t = Text(parent, name, anchor, position, size, fontSize, color);
  t.SetTerm(term);
  return t;
}

// The top-right corner: the crowns of each difficulty and the ways to the trophies, the shop
// and the achievements.
void BuildTopRight(SceneObject& root, TournamentMenu& menu) {
  SceneObject& corner = Node(root, "TopRight", {1, 1}, {-300, -70}, {560, 90});
  // The callbacks here and in the builders below hold a reference to the menu component, not a
  // copy. The menu sits on the root above all these buttons, and it must stay in place for as long
  // as they can be pressed.
  MenuButton(corner, "Trophies", {0, 0.5f}, {90, 0}, {170, 84}, "tournament_trophies", colors::BUTTON, 28)
      .onClick.AddListener([&menu] { menu.ShowTrophyRoom(); });
  MenuButton(corner, "Shop", {0, 0.5f}, {275, 0}, {170, 84}, "tournament_shop", colors::BLUE, 28)
      .onClick.AddListener([&menu] { menu.OpenShop(); });
  MenuButton(corner, "Achievements", {0, 0.5f}, {460, 0}, {170, 84}, "tournament_achievements", colors::BUTTON, 22)
      .onClick.AddListener([&menu] { menu.OpenAchievements(); });
  menu.topRightMenu = &corner;
  // The crowns of each difficulty, under the title.
  SceneObject& row = Node(corner, "Crowns", {1, 0}, {-940, -75}, {420, 64});
  engine::Text* counts[3];
  // The crowns stand at x = 70, 210 and 350 in a row 420 wide. The row is a child of the corner,
  // so hiding the top-right menu on the ladder hides the counts with it.
  for (int d = 0; d < 3; ++d) {
    SceneObject& crown = Node(row, std::string("Crown") + std::to_string(d), {0, 0.5f}, {70 + 140.0f * d, 0}, {130, 64});
    Picture(Node(crown, "Picture", {0, 0.5f}, {35, 0}, {64, 52}), tournament::CrownSprite(d)).raycastTarget = false;
    counts[d] = &Text(crown, "Count", {0, 0.5f}, {95, 0}, {60, 56}, 36, colors::GOLD_TEXT);
  }
  menu.normalCrowns = counts[0];
  // The same text serves as crownsText and normalCrowns; UpdateCrowns writes the same number to
  // both.
  menu.crownsText = counts[0];
  menu.hardCrowns = counts[1];
  menu.insaneCrowns = counts[2];
}

// The chosen avatar beside a board, with the way to choose another.
void AvatarBox(SceneObject& board, TournamentMenu& menu, Vec2 position) {
  SceneObject& box = Node(board, "Avatar", {0.5f, 0.5f}, position, {300, 380});
  Picture(box, Plate({300, 380}, {0.2f, 0.16f, 0.12f, 0.9f}, colors::PANEL_EDGE, 3)).raycastTarget = false;
  Term(box, "Caption", {0.5f, 1}, {0, -36}, {280, 50}, "tournament_your_avatar", 28, colors::GOLD_TEXT);
  auto& picture = box.AddComponent<ProfileDisplayPicture>();
  // The picture starts without a sprite. ProfileDisplayPicture gets the image to work on, and
  // since the start board and the resume board each call this function, each has its own copy of
  // the component.
  picture.profile = &Picture(Node(box, "Picture", {0.5f, 0.5f}, {0, 20}, {190, 190}), nullptr);
  picture.profile->raycastTarget = false;
  MenuButton(box, "Choose", {0.5f, 0}, {0, 60}, {250, 80}, "tournament_choose_avatar", colors::BLUE, 28)
      .onClick.AddListener([&menu] { menu.ShowAvatarSelection(); });
}

void BuildStartBoard(SceneObject& board, TournamentMenu& menu) {
  SceneObject& start = Stretched(board, "Start");
  Term(start, "Heading", {0.5f, 1}, {-170, -80}, {700, 60}, "tournament_choose_difficulty", fonts::HEADING - 10,
       colors::GOLD_TEXT);
  Term(start, "About", {0.5f, 1}, {-170, -170}, {720, 120}, "tournament_about", fonts::SMALL);
  const char* const names[] = {"Normal", "Hard", "Insane"};
  const char* const terms[] = {"tournament_normal", "tournament_hard", "tournament_insane"};
  const Color buttonColors[] = {colors::GREEN, colors::BLUE, colors::RED};
  // The loop index is the difficulty itself: it picks the name, term, colour and crown, and goes
  // to StartTournament. The three arrays must therefore keep the same order. The buttons stand at
  // y = 40, -80 and -200.
  for (int d = 0; d < 3; ++d) {
    engine::Button& b = MenuButton(start, names[d], {0.5f, 0.5f}, {-170, 40 - 120.0f * d}, {460, 100}, terms[d],
                                   buttonColors[d], fonts::BUTTON);
    // The difficulty is captured by value, since the loop variable is gone by the time the button
    // is pressed.
    b.onClick.AddListener([&menu, d] { menu.StartTournament(d); });
    // The crown lies on top of the button, so it is taken out of pointer hits; otherwise it could
    // catch the press meant for the button.
    Picture(Node(b.object(), "Crown", {0, 0.5f}, {55, 0}, {70, 56}), tournament::CrownSprite(d)).raycastTarget = false;
  }
  AvatarBox(start, menu, {330, -20});
  menu.startScreen = &start;
  // Built hidden; ShowRelevantScreen turns it on when the state asks for it. The other boards
  // follow the same pattern.
  start.SetActive(false);
}

void BuildTimerBoard(SceneObject& board, TournamentMenu& menu) {
  SceneObject& timer = Stretched(board, "Timer");
  // The timer component sits on the parent of the Wait and Ready layers, so hiding either layer
  // does not switch off the component that is given both.
  auto& clock = timer.AddComponent<TournamentWaitTimer>();
  SceneObject& wait = Stretched(timer, "Wait");
  Term(wait, "Heading", {0.5f, 1}, {0, -150}, {900, 60}, "tournament_next_in", fonts::HEADING - 10, colors::GOLD_TEXT);
  clock.hoursText = &Text(wait, "Hours", {0.5f, 0.5f}, {-170, 90}, {160, 110}, 96, colors::GOLD_TEXT);
  Term(wait, "HoursLabel", {0.5f, 0.5f}, {-60, 70}, {120, 60}, "tournament_hours", 34);
  clock.minutesText = &Text(wait, "Minutes", {0.5f, 0.5f}, {90, 90}, {160, 110}, 96, colors::GOLD_TEXT);
  Term(wait, "MinutesLabel", {0.5f, 0.5f}, {210, 70}, {140, 60}, "tournament_minutes", 34);
  SceneObject& bar = Node(wait, "Bar", {0.5f, 0.5f}, {0, -30}, {800, 44});
  Picture(bar, Box(BAR_BACK, colors::PANEL_EDGE, 2)).raycastTarget = false;
  // The fill is inset by 4 on every side of the bar: 800 - 8 = 792 wide and 44 - 8 = 36 high. Its
  // pivot is on the left edge, so a change of its horizontal scale moves only the right end.
  SceneObject& fill = Node(bar, "Fill", {0, 0.5f}, {4, 0}, {792, 36}, {0, 0.5f});
  Picture(fill, nullptr, BAR_FILL).raycastTarget = false;
  clock.barTransform = &fill;
  engine::Button& skip = MenuButton(wait, "Skip", {0.5f, 0.5f}, {0, -150}, {520, 100}, "tournament_skip", colors::BLUE);
  skip.onClick.AddListener([&menu] { menu.SkipTimer(); });
  // The label moves 50 to the left to make room for the gem and the price at the button's right
  // end.
  skip.object().FindChild("Label")->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-50, 0});
  SceneObject& price = Node(skip.object(), "Price", {1, 0.5f}, {-90, 0}, {150, 80});
  Picture(Node(price, "Gem", {1, 0.5f}, {-25, 0}, {44, 44}), Gem(GEM_COLORS[0])).raycastTarget = false;
  clock.gemsToSkipText = &Text(price, "Value", {0, 0.5f}, {45, 0}, {90, 60}, 40, colors::GOLD_TEXT);
  Term(wait, "NoVideo", {0.5f, 0}, {0, 60}, {900, 40}, "tournament_no_video", fonts::SMALL, colors::MUTED_TEXT);
  clock.waitBoard = &wait;
  SceneObject& ready = Stretched(timer, "Ready");
  Term(ready, "Heading", {0.5f, 0.5f}, {0, 60}, {900, 80}, "tournament_ready", fonts::HEADING, colors::GOLD_TEXT);
  // This button starts no tournament by itself. It has the menu read the state again, and the
  // start board appears once that state is READY_TO_START.
  MenuButton(ready, "Start", {0.5f, 0.5f}, {0, -80}, {460, 100}, "tournament_continue", colors::GREEN)
      .onClick.AddListener([&menu] { menu.ShowRelevantScreen(); });
  clock.readyToStartBoard = &ready;
  menu.timerScreen = &timer;
  timer.SetActive(false);
}

void BuildResumeBoard(SceneObject& board, TournamentMenu& menu) {
  SceneObject& resume = Stretched(board, "Resume");
  Term(resume, "Heading", {0.5f, 1}, {-170, -160}, {700, 60}, "tournament_in_progress", fonts::HEADING - 10,
       colors::GOLD_TEXT);
  auto& gems = resume.AddComponent<TournamentGemSelector>();
  SceneObject* gem[3];
  for (int d = 0; d < 3; ++d) {
    // All three gems share one spot, so no more than one should be visible at a time. The selector
    // holds one for each difficulty.
    gem[d] = &Node(resume, std::string("Gem") + std::to_string(d), {0.5f, 0.5f}, {-170, 90}, {100, 100});
    Picture(*gem[d], Gem(GEM_COLORS[d])).raycastTarget = false;
  }
  gems.normalGem = gem[0];
  gems.hardGem = gem[1];
  gems.insaneGem = gem[2];
  // Left empty here; ShowRelevantScreen writes the difficulty and the round into it just before
  // the board is shown.
  menu.resumeText = &Text(resume, "Details", {0.5f, 0.5f}, {-170, -20}, {640, 60}, fonts::BUTTON, colors::TEXT);
  MenuButton(resume, "Continue", {0.5f, 0.5f}, {-170, -140}, {460, 100}, "tournament_continue", colors::GREEN)
      .onClick.AddListener([&menu] { menu.ShowLadder(); });
  AvatarBox(resume, menu, {330, -20});
  menu.resumeScreen = &resume;
  resume.SetActive(false);
}

void BuildLadder(SceneObject& root, TournamentMenu& menu) {
  SceneObject& screen = Stretched(root, "Ladder");
  auto& ladder = screen.AddComponent<TournamentLadder>();
  ladder.tournamentMenu = &menu;
  SceneObject& view = Node(screen, "View", {0.5f, 1}, {0, -500}, {1920, 720});
  // The mask cuts the ladder off at the 1920 by 720 view, since the content may be larger than the
  // view.
  view.AddComponent<engine::RectMask>();
  // The faint backing leaves its raycastTarget alone, unlike the bracket lines, so a drag that
  // starts between the cards can still land on the view.
  Picture(view, nullptr, {0, 0, 0, 0.25f});
  // Centred in the view and exactly LadderSize, so its centre is the origin that both CardPosition
  // and BracketLines count from. Changing one of the three alone would pull cards and lines apart.
  SceneObject& content = Node(view, "Content", {0.5f, 0.5f}, {0, 0}, TournamentLadder::LadderSize());
  Picture(content, BracketLines()).raycastTarget = false;
  auto& scroll = view.AddComponent<engine::ScrollView>();
  scroll.content = content.GetComponent<engine::RectTransform>();
  scroll.vertical = true;
  // The scroll view moves the content, and the ladder is told about every hand movement through
  // these events.
  scroll.onBeginDrag.AddListener([&ladder](const engine::PointerEventData&) { ladder.OnBeginDrag(); });
  scroll.onDrag.AddListener([&ladder](const engine::PointerEventData&) { ladder.OnDrag(); });
  scroll.onEndDrag.AddListener([&ladder](const engine::PointerEventData&) { ladder.OnEndDrag(); });
  // Wheel scrolling is reported as a drag, so the ladder treats both ways of moving the view
  // alike. It comes without the begin and end calls that surround a real drag.
  scroll.onScroll.AddListener([&ladder](const engine::PointerEventData&) { ladder.OnDrag(); });
  ladder.scrollRect = &scroll;
  // The moving transform and the bounding box are the same rectangle here, so a change made
  // through one pointer shows through the other.
  ladder.gameLadderTransform = content.GetComponent<engine::RectTransform>();
  ladder.boundingBoxOfLadder = content.GetComponent<engine::RectTransform>();
  // Cards are added in bracket order, so cards[i] stands at CardPosition(i) and the line to its
  // parent ends on the right card.
  for (int i = 0; i < TournamentLadder::CARD_COUNT; ++i)
    ladder.cards.push_back(&TournamentCard::Build(content, "Card" + std::to_string(i), TournamentLadder::CardPosition(i)));
  // The crown hangs on card 0, the champion's place. The card must have a child named "Profile",
  // because the result of the search is used at once.
  Picture(Node(*ladder.cards[0]->object().FindChild("Profile"), "Crown", {0.5f, 1}, {0, 10}, {70, 56}),
          tournament::CrownSprite(0))
      .raycastTarget = false;
  // The next match, under the ladder.
  SceneObject& info = Panel(screen, "Next", {1880, 200}, {0, -430});
  SceneObject& face = Node(info, "Opponent", {0, 0.5f}, {110, 0}, {170, 170});
  // The face and the texts of this panel have no content yet. The ladder receives their addresses
  // to fill them with the coming match.
  ladder.opponentProfileImage = &Picture(face, nullptr);
  ladder.opponentProfileImage->raycastTarget = false;
  Term(info, "Versus", {0, 1}, {430, -36}, {440, 44}, "tournament_next_opponent", fonts::SMALL, colors::MUTED_TEXT);
  ladder.opponentName = &Text(info, "OpponentName", {0, 0.5f}, {430, -10}, {440, 70}, fonts::HEADING - 6, colors::GOLD_TEXT);
  ladder.levelTitle = &Text(info, "LevelTitle", {0.5f, 1}, {60, -45}, {640, 56}, fonts::BUTTON, colors::GOLD_TEXT);
  ladder.levelDescription = &Text(info, "LevelDescription", {0.5f, 0.5f}, {60, -30}, {640, 110}, fonts::SMALL);
  engine::Button& go = MenuButton(info, "Continue", {1, 0.5f}, {-230, 0}, {400, 120}, "tournament_continue", colors::GREEN);
  go.onClick.AddListener([&ladder] { ladder.Continue(); });
  // The ladder gets the button's own label, so the button's words can change while its listener
  // stays the same.
  ladder.continueText = go.object().FindChild("Label")->GetComponent<engine::Text>();
  // The ladder needs its own way out, because ShowLadder hides the shared back button.
  MenuButton(screen, "Menu", {0, 1}, {150, -70}, {240, 90}, "menu_back").onClick.AddListener([&menu] { menu.Back(); });
  ladder.roundText = &Text(screen, "Round", {1, 1}, {-330, -70}, {600, 70}, fonts::HEADING - 8, colors::GOLD_TEXT);
  menu.tournamentScreen = &screen;
  screen.SetActive(false);
}

void BuildWinLoss(SceneObject& root, TournamentMenu& menu) {
  // Placed on the root instead of the main canvas, so the dim layer covers the boards, the ladder
  // and the corner buttons together.
  SceneObject& canvas = Stretched(root, "WinLoss");
  Picture(canvas, nullptr, colors::DIM);
  // The keys stay on the result while it shows, as the dim layer keeps the taps.
  canvas.AddComponent<engine::KeyboardScope>();
  auto& result = canvas.AddComponent<TournamentWinLossScreen>();
  SceneObject& win = Panel(canvas, "Win", {1100, 760});
  Term(win, "Title", {0.5f, 1}, {0, -80}, {1000, 100}, "tournament_won", fonts::TITLE - 10, colors::GOLD_TEXT);
  auto& crown = Node(win, "Crown", {0.5f, 0.5f}, {0, 110}, {260, 208});
  // The same selector as on the resume board, given crowns in place of gems. The three crowns fill
  // one node and lie exactly over each other, so again one at most should be visible.
  auto& gems = win.AddComponent<TournamentGemSelector>();
  SceneObject* crowns[3];
  for (int d = 0; d < 3; ++d) {
    crowns[d] = &Stretched(crown, std::string("Crown") + std::to_string(d));
    Picture(*crowns[d], tournament::CrownSprite(d)).raycastTarget = false;
  }
  gems.normalGem = crowns[0];
  gems.hardGem = crowns[1];
  gems.insaneGem = crowns[2];
  auto& info = win.AddComponent<TournamentWinInfo>();
  const char* const labels[] = {"tournament_difficulty", "tournament_avatar", "tournament_crowns_total"};
  // Addresses of the component's own text pointers, so the loop can fill the fields as it builds
  // the rows. Their order must match the labels: difficulty, avatar, total crowns.
  engine::Text** values[] = {&info.difficulty, &info.avatar, &info.crownsTotal};
  for (int i = 0; i < 3; ++i) {
    // The rows run downwards in steps of 60: y = -100, -160 and -220.
    const float y = -100 - 60.0f * static_cast<float>(i);
    Term(win, std::string(labels[i]) + "_label", {0.5f, 0.5f}, {-170, y}, {400, 50}, labels[i], fonts::BODY,
         colors::MUTED_TEXT);
    *values[i] = &Text(win, std::string("Value") + std::to_string(i), {0.5f, 0.5f}, {190, y}, {400, 50}, fonts::BODY,
                       colors::GOLD_TEXT);
  }
  Term(win, "TapToContinue", {0.5f, 0}, {0, 50}, {1000, 50}, "tournament_tap_to_continue", fonts::SMALL);
  result.winScreen = &win;
  SceneObject& loss = Panel(canvas, "Loss", {1100, 560});
  Term(loss, "Title", {0.5f, 1}, {0, -80}, {1000, 100}, "tournament_lost", fonts::TITLE - 10, colors::GOLD_TEXT);
  result.lostInText = &Text(loss, "LostIn", {0.5f, 0.5f}, {0, 90}, {1000, 60}, fonts::BODY);
  Term(loss, "Wait", {0.5f, 0.5f}, {0, 10}, {1000, 90}, "tournament_lost_wait", fonts::SMALL, colors::MUTED_TEXT);
  engine::Button& giveUp = MenuButton(loss, "GiveUp", {0.5f, 0}, {0, 100}, {420, 100}, "tournament_give_up", colors::RED);
  giveUp.onClick.AddListener([&result] { result.GiveUp(); });
  // It stands above the give-up button: centres at 210 and 100 with heights of 100 leave a gap of
  // 10.
  engine::Button& more = MenuButton(loss, "ContinueAfterLosing", {0.5f, 0}, {0, 210}, {420, 100}, "tournament_continue", colors::BLUE);
  more.onClick.AddListener([&result] { result.ContinueAfterLosing(); });
  // The screen is given the whole button object. The price is a child of it, so hiding the button
  // hides the price too.
  result.continueButton = &more.object();
  result.gemsToContinueText = &Text(more.object(), "Price", {1, 0.5f}, {-40, 0}, {80, 60}, 32, colors::GOLD_TEXT);
  result.lossScreen = &loss;
  menu.winLossCanvas = &canvas;
  canvas.SetActive(false);
}

void BuildAvatarSelection(SceneObject& root, TournamentMenu& menu) {
  SceneObject& dialog = Dialog(root, "AvatarSelection", {1500, 900}, "tournament_avatars_title");
  SceneObject& plate = OpaquePlate(dialog, {1500, 900});
  auto& select = dialog.AddComponent<AvatarSelectMenu>();
  SceneObject& large = Node(plate, "LargeProfiles", {0, 1}, {250, -310}, {320, 320});
  // Six portraits fill the same square, and the node names are what tells them apart. The menu
  // component receives only their parent.
  for (const char* name : AVATARS) Picture(Stretched(large, name), tournament::AvatarSprite(name)).raycastTarget = false;
  select.largeProfiles = &large;
  select.profileTitle = &Text(plate, "ProfileTitle", {0.5f, 1}, {180, -200}, {880, 70}, fonts::HEADING, colors::GOLD_TEXT);
  select.profileDescription = &Text(plate, "ProfileDescription", {0.5f, 1}, {180, -320}, {880, 150}, fonts::BODY);
  select.requiredCrownsText = &Text(plate, "RequiredCrowns", {0, 1}, {250, -505}, {320, 56}, fonts::BUTTON, colors::RED);
  for (size_t i = 0; i < std::size(AVATARS); ++i) {
    const std::string name = AVATARS[i];
    // With the extra 180 added below, the buttons run from x = -270 to 630 in steps of 180. Each
    // is 160 wide, so the last ends at 710, inside the plate's half width of 750.
    const float x = -450 + 180.0f * static_cast<float>(i);
    engine::Button& b = MenuButton(plate, name, {0.5f, 0}, {x + 180, 250}, {160, 180}, "", colors::BUTTON);
    // The name is captured by value because the string lives for one pass of the loop only.
    b.onClick.AddListener([&select, name] { select.SelectAvatar(name); });
    SceneObject& o = b.object();
    AvatarSelectMenu::AvatarSelect entry;
    entry.name = name;
    // A margin of -6 lets the frame reach past the button on every side: 160 + 12 = 172 and 180 +
    // 12 = 192, the size of the plate drawn into it. The fill is clear, so the button shows
    // through.
    entry.selected = &Stretched(o, "Selected", -6);
    Picture(*entry.selected, Plate({172, 192}, {0, 0, 0, 0}, {1, 0.9f, 0.4f, 1}, 6)).raycastTarget = false;
    entry.unlocked = &Node(o, "Unlocked", {0.5f, 0.5f}, {0, 10}, {130, 130});
    Picture(*entry.unlocked, tournament::AvatarSprite(name)).raycastTarget = false;
    // The locked picture is the same sprite tinted dark, at the same place as the unlocked one,
    // with the padlock over it. The entry holds all three so they can be switched separately.
    entry.locked = &Node(o, "Locked", {0.5f, 0.5f}, {0, 10}, {130, 130});
    Picture(*entry.locked, tournament::AvatarSprite(name), {0.35f, 0.35f, 0.35f, 1}).raycastTarget = false;
    entry.padlock = &Node(o, "Padlock", {0.5f, 0.5f}, {0, 10}, {70, 70});
    Picture(*entry.padlock, Padlock()).raycastTarget = false;
    // The entry is copied into the list, so its pointers have to be set before this point.
    select.avatars.push_back(entry);
  }
  engine::Button& ok = MenuButton(plate, "OK", {0.5f, 0}, {-150, 80}, {260, 90}, "tournament_ok", colors::GREEN);
  ok.onClick.AddListener([&select, &menu] {
    // The choice is kept first, because HideAvatarSelection shows the boards again with the avatar
    // that is stored. The close button skips this step and only hides the dialog.
    select.LockInAvatar();
    menu.HideAvatarSelection();
  });
  select.okButton = &ok;
  engine::Button& close = MenuButton(plate, "Close", {0.5f, 0}, {150, 80}, {260, 90}, "tournament_close");
  // Marks the button that Escape presses while the dialog is open.
  close.isCancelButton = true;
  close.onClick.AddListener([&menu] { menu.HideAvatarSelection(); });
  // Nothing here hides the dialog explicitly; HideScreens does so when the menu starts. The trophy
  // room is hidden by OnStart itself.
  menu.avatarSelection = &dialog;
}

void BuildTrophyRoom(SceneObject& root, TournamentMenu& menu) {
  SceneObject& dialog = Dialog(root, "TrophyRoom", {1400, 820}, "tournament_trophy_room");
  SceneObject& plate = OpaquePlate(dialog, {1400, 820});
  auto& room = dialog.AddComponent<TournamentTrophyRoom>();
  const char* const terms[] = {"tournament_normal", "tournament_hard", "tournament_insane"};
  for (int d = 0; d < 3; ++d) {
    // The shelves stand at x = -420, 0 and 420. At 380 wide they leave gaps of 40.
    SceneObject& shelf = Node(plate, std::string("Shelf") + std::to_string(d), {0.5f, 0.5f}, {-420 + 420.0f * d, 90},
                              {380, 340});
    Picture(shelf, Plate({380, 340}, {0.22f, 0.15f, 0.10f, 0.9f}, colors::PANEL_EDGE, 3)).raycastTarget = false;
    // Each slot is indexed by difficulty, so crown, count and shelf name belong together. The
    // crown is drawn in full colour here, and the room component keeps the image.
    room.crowns[static_cast<size_t>(d)] =
        &Picture(Node(shelf, "Crown", {0.5f, 0.5f}, {0, 20}, {190, 152}), tournament::CrownSprite(d));
    room.crowns[static_cast<size_t>(d)]->raycastTarget = false;
    Term(shelf, "Name", {0.5f, 1}, {0, -36}, {360, 50}, terms[d], fonts::BODY, colors::GOLD_TEXT);
    room.counts[static_cast<size_t>(d)] = &Text(shelf, "Count", {0.5f, 0}, {0, 40}, {360, 60}, fonts::HEADING, colors::GOLD_TEXT);
  }
  Term(plate, "Avatars", {0.5f, 0}, {0, 250}, {1300, 50}, "tournament_trophy_avatars", fonts::BODY);
  for (size_t i = 0; i < std::size(AVATARS); ++i) {
    // Six pictures from x = -450 to 450 in steps of 180, which centres the row on the plate.
    SceneObject& a = Node(plate, AVATARS[i], {0.5f, 0}, {-450 + 180.0f * static_cast<float>(i), 165}, {110, 110});
    // The avatar's name is stored beside its image, so the room can tell which picture belongs to
    // which avatar.
    room.avatars.push_back({AVATARS[i], &Picture(a, tournament::AvatarSprite(AVATARS[i]))});
    room.avatars.back().second->raycastTarget = false;
  }
  engine::Button& close = MenuButton(plate, "Close", {0.5f, 0}, {0, 60}, {300, 80}, "tournament_close");
  close.isCancelButton = true;
  close.onClick.AddListener([&menu] { menu.HideTrophyRoom(); });
  menu.trophyRoom = &dialog;
}

}  // namespace

// Creates the menu component first, because every builder stores pointers in it and binds buttons
// to it. The boards and the ladder go under the main canvas; the result and the dialogs are added
// to the root after it, so they lie on top. No state is read here: that waits for OnStart.
void TournamentMenu::Build(engine::World& world) {
  MenuMusicTrack(world);
  SceneObject& root = ScreenRoot(world, "Tournament");
  auto& menu = root.AddComponent<TournamentMenu>();
  Title(root, "tournament_title");
  SceneObject& main = Stretched(root, "Main");
  menu.mainCanvas = &main;
  menu.backButton = &screens::BackButton(main, [&menu] { menu.Back(); }).object();
  BuildTopRight(main, menu);
  SceneObject& board = Panel(main, "Board", {1300, 680}, {0, -70});
  menu.tournamentBoard = &board;
  BuildStartBoard(board, menu);
  BuildTimerBoard(board, menu);
  BuildResumeBoard(board, menu);
  // The notice belongs to the main canvas, not to a board, so a message can stay while the boards
  // change beneath it. It is cleared by ShowRelevantScreen.
  menu.notice = &Text(main, "Notice", {0.5f, 0}, {0, 60}, {1600, 50}, fonts::BODY, colors::GOLD_TEXT);
  BuildLadder(main, menu);
  BuildWinLoss(root, menu);
  BuildAvatarSelection(root, menu);
  BuildTrophyRoom(root, menu);
}

// Registers the builder under the scene's name without running it. This has to happen before a
// load asks for "Tournament".
void RegisterTournamentScenes() { engine::SceneRegistry::Global().Register(TournamentMenu::SCENE, TournamentMenu::Build); }

}  // namespace veloria
