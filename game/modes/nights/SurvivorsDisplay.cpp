/*
 * Shows on the start-of-game scroll how many soldiers of each kind the friendly team has. AttachTo
 * builds the hidden display with a text cell per kind, OnEnable recounts and fills the cells, and
 * CellText reads them back. Cells and unitsToShow are matched by index, so their order must stay
 * the same.
 */
#include "game/modes/nights/SurvivorsDisplay.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/TextRenderer.h"
#include "game/battle/Game.h"
#include "game/battle/StartOfGameScroll.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/Services.h"

namespace veloria {

SurvivorsDisplay& SurvivorsDisplay::AttachTo(StartOfGameScroll& scroll) {
  if (scroll.endlessRotlingSurvivorsDisplay)
    if (auto* d = scroll.endlessRotlingSurvivorsDisplay->GetComponent<SurvivorsDisplay>()) return *d;
  engine::World& w = scroll.world();
  engine::SceneObject& o = w.CreateObject("EndlessRotlingSurvivorsDisplay", &scroll.object());
  o.SetLocalPosition({0, 20, 0});
  // Switched off before the component is added, so that the counting waits until the scroll shows
  // a finished display.
  o.SetActive(false);
  auto& d = o.AddComponent<SurvivorsDisplay>();
  d.unitsToShow = {{Unit::MINER, {}, "Miner", "矿工"},
                   {Unit::BLADEKIN, {Unit::BLADEKIN_ENDLESS_ROTLINGS, Unit::BLADEKIN_GENERAL}, "Bladekin", "剑士"},
                   {Unit::ARCHER, {Unit::ARCHER_ELITE}, "Archer", "弓箭手"},
                   {Unit::HOPLAN, {Unit::HOPLAN_THANDROS, Unit::HOPLAN_ELITE, Unit::HOPLAN_GOLD}, "Hoplan", "长矛兵"},
                   {Unit::HEXMAR, {}, "Hexmar", "法师"},
                   {Unit::GIANT, {}, "Giant", "巨人"}};
  const float width = 150;
  // Centres the row: six cells 150 wide start at -375 and end at 375.
  const float left = -width * (static_cast<float>(d.unitsToShow.size()) - 1) / 2;
  for (size_t i = 0; i < d.unitsToShow.size(); ++i) {
    engine::SceneObject& cell = w.CreateObject("Cell" + std::to_string(i), &o);
    cell.SetLocalPosition({left + width * static_cast<float>(i), 0, 0});
    auto& text = cell.AddComponent<engine::TextRenderer>();
    text.space = engine::DrawSpace::SCREEN;
    text.SetSortingLayer("UI");
    text.sortingOrder = 11;
    text.style.size = 22;
    text.style.color = {0.25f, 0.15f, 0.08f, 1};
    text.style.align = engine::TextAlign::CENTRE;
    text.style.anchor = engine::TextAnchor::TOP;
    text.style.outline = 0;
  }
  scroll.endlessRotlingSurvivorsDisplay = &o;
  return d;
}

void SurvivorsDisplay::OnEnable() {
  Game* game = Game::instance;
  // Without a battle or a friendly team the cells keep their earlier state.
  if (!game || !game->friendlyTeam) return;
  const bool ch = Services::Get().IsChinese();
  for (int i = 0; i < object().childCount() && i < static_cast<int>(unitsToShow.size()); ++i) {
    const UnitShowData& show = unitsToShow[static_cast<size_t>(i)];
    int n = game->friendlyTeam->NumberOfUnitsOfType(show.type);
    // Special variants count with their kind: two ARCHER and one ARCHER_ELITE give "Archer x3".
    for (Unit::Type t : show.smuggledInTypes) n += game->friendlyTeam->NumberOfUnitsOfType(t);
    engine::SceneObject* cell = object().child(i);
    if (auto* text = cell->GetComponent<engine::TextRenderer>()) text->text = (ch ? show.nameCh : show.name) + " x" + std::to_string(n);
    // A hidden cell keeps its place, so the row does not close up. Its text still says x0, which
    // is why CellText checks for activity first.
    cell->SetActive(n != 0);
  }
}

std::string SurvivorsDisplay::CellText(int i) const {
  if (i < 0 || i >= object().childCount()) return "";
  engine::SceneObject* cell = object().child(i);
  if (!cell->activeSelf()) return "";
  auto* text = cell->GetComponent<engine::TextRenderer>();
  return text ? text->text : "";
}

}  // namespace veloria
