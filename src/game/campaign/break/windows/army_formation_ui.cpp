/*
 * Draws an army as markers over a grid of background cells. Show has Init build the cells on the
 * first call, then makes one marker for each group that has a place on the grid. CellCentre turns
 * rows and columns into fractions of the view, and Place makes anchors of them, so the layout
 * follows the view's size. Each marker keeps its group and the preset's values, from which a click
 * opens the hero's detail.
 */
#include "game/campaign/break/windows/army_formation_ui.h"

#include "app/language_manager.h"
#include "config/army_struct.h"
#include "config/tables/army.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/campaign/break/windows/challenge_windows.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/player/ui_sprite.h"
#include "game/common/soldier.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"

namespace r47 {

R47_COMPONENT(ArmyFormationUIOneHero, UIGridItemBase,
              Fields(HeroIcon, HeroIconBg, HeroType, SoldierType, HeroShortName, soldierNum,
                     backGroundImageBlue, backGroundImageRed),
              Methods(OnClicked));
R47_COMPONENT(ArmyFormationUI, Component, Fields(cells, heroes, BgImg),
              Optional(IsEnemy, IsFaceToRight, Test, DebugPos));

namespace {

using namespace TabtoyLoaderExtension;

// A hero's short name: his family name, which a name written in characters gives as its first
// character and a name written in words as its first word.
std::string ShortName(const std::string& text) {
    // A space at the very start doesn't count as the end of a word, since cutting there would give
    // an empty name.
    if (const std::size_t space = text.find(' '); space != std::string::npos && space > 0) {
        return text.substr(0, space);
    }
    if (text.empty()) {
        return text;
    }
    // The first byte of a UTF-8 character tells its length: 0x41 stands alone, 0xE5 starts three
    // bytes. Cutting by that length keeps the character whole, and the limit below covers a text
    // that ends too early.
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return text.substr(0, std::min(length, text.size()));
}

// Centre and size are fractions of the parent. With no extra size or offset the node fills exactly
// the space between its anchors: centre 0.5 and size 0.2 span 0.4 to 0.6.
void Place(const Handle<Node>& node, Vector2 centre, Vector2 size) {
    node->SetAnchors(centre - size / 2.0F, centre + size / 2.0F);
    node->SetSizeDelta({0, 0});
    node->SetAnchoredPosition({0, 0});
}

// The cell's row and column, red in its middle.
void LabelCell(const Handle<Node>& cell, int row, int column) {
    const Handle<Node> node = Node::Create("pos", cell);
    const Handle<Label> label = node->AddComponent<Label>();
    label->SetText(Format("{0},{1}", row, column));
    label->SetColor({1, 0, 0, 1});
    label->SetFont(Font::Sans);
    label->SetFontSize(12);
    label->SetAlignment(TextAnchor::MiddleCenter);
    node->SetAnchors({0, 0}, {1, 1});
    node->SetSizeDelta({0, 0});
}

}  // namespace

Vector2 ArmyFormationUI::CellCentre(int row, int column) const {
    const float x = (static_cast<float>(column) + 0.5F) / Columns;
    // Rows count from the top but fractions from the bottom, hence the subtraction. Cell 0,0 lies
    // at about (0.08, 0.95) facing right; the half turn puts it at about (0.92, 0.05).
    const float y = 1 - (static_cast<float>(row) + 0.5F) / Rows;
    return IsFaceToRight ? Vector2(x, y) : Vector2(1 - x, 1 - y);
}

// Runs once, so IsEnemy, IsFaceToRight and DebugPos have to be set before the first Show. The
// background and cells don't follow a later change, although the markers do.
void ArmyFormationUI::Init() {
    if (_inited) {
        return;
    }
    _inited = true;
    BgImg->SetSprite(PlayerUi::FindSprite(IsEnemy ? "GGZJ_DiHeadBG02" : "GGZJ_WoHeadBG02"));
    const Ref<Sprite> cell = PlayerUi::FindSprite(IsEnemy ? "GGZJ_DiHeadBG" : "GGZJ_WoHeadBG");
    cells->SetCount(Rows * Columns, {this, [&](const Handle<UIGridItemBase>& item, int i) {
                                         const Handle<Image> image =
                                             item->node()->GetComponent<Image>();
                                         if (image && cell) {
                                             image->SetSprite(cell);
                                         }
                                         // Cells are numbered row by row: with 6 columns, index 13
                                         // is row 2, column 1.
                                         Place(item->node(), CellCentre(i / Columns, i % Columns),
                                               {1.0F / Columns, 1.0F / Rows});
                                         if (DebugPos) {
                                             LabelCell(item->node(), i / Columns, i % Columns);
                                         }
                                     }});
}

void ArmyFormationUI::Start() {
    if (!Test) {
        return;
    }
    const List<Ref<HeroDefine>>& heroes = TabtoyLoader::Config().Hero;
    const List<Ref<SoldierDefine>>& soldiers = TabtoyLoader::Config().Soldier;
    const int places[] = {0, 2002, 3006, 4008, 4006};
    Ref<wire::ArmyInfoOne> sample = Share(wire::ArmyInfoOne{});
    // The sample takes its heroes and soldiers from index 1 on and stops early when either table
    // is too short.
    for (int i = 0; i < 5 && i + 1 < heroes.Count() && i + 1 < soldiers.Count(); ++i) {
        sample->armyInfo.Add(Share(wire::GroupInfo{.pos = places[i],
                                                   .heroId = heroes[i + 1]->id,
                                                   .soldId = soldiers[i + 1]->id,
                                                   .soldNum = 100 * (i + 1)}));
    }
    Show(sample, nullptr);
}

void ArmyFormationUI::Show(const Ref<wire::ArmyInfoOne>& army, const Ref<ArmyStruct>& armyStruct) {
    Init();
    List<std::pair<Ref<wire::GroupInfo>, const ArmyHeroStruct*>> shown;
    if (army) {
        for (int i = 0; i < army->armyInfo.Count(); ++i) {
            const Ref<wire::GroupInfo>& group = army->armyInfo[i];
            if (group && OnTheGrid(group->pos)) {
                // The preset's hero is picked by the group's index in the army, before any group
                // is left out. If group 1 is off the grid, group 2 still gets hero 2 and not hero
                // 1. A group beyond the end of the preset gets none.
                shown.Add({group, armyStruct && i < armyStruct->Heros.Count()
                                      ? &armyStruct->Heros[i]
                                      : nullptr});
            }
        }
    }
    // The count is set even when there is nothing to show, so a null or empty army leaves no
    // markers.
    heroes->SetCount(shown.Count(),
                     {this, [&](const Handle<UIGridItemBase>& item, int i) {
                          const auto& [group, hero] = shown[i];
                          const int row = group->pos % 1000;
                          const int column = group->pos / 1000;
                          // The middle between the block's bottom-left and top-right cells is the
                          // centre of the block, and stays so when the grid is turned. Place 2003
                          // is column 2, row 3: the cells lie at (0.42, 0.55) and (0.58, 0.65),
                          // which gives (0.5, 0.6).
                          const Vector2 centre =
                              (CellCentre(row + 1, column) + CellCentre(row, column + 1)) / 2.0F;
                          Place(item->node(), centre, {2.0F / Columns, 2.0F / Rows});
                          item.As<ArmyFormationUIOneHero>()->Show(group, this, hero);
                      }});
}

void ArmyFormationUIOneHero::Show(const Ref<wire::GroupInfo>& group,
                                  const Handle<ArmyFormationUI>& ui,
                                  const ArmyHeroStruct* heroStruct) {
    _ui = ui;
    _gropInfo = group;
    // The preset's values are copied, so the marker doesn't depend on the ArmyStruct after this
    // call. An empty type records that there was no preset, which a plain 0 couldn't tell apart
    // from type 0.
    heroType_ = heroStruct ? std::optional<int>(heroStruct->HeroType) : std::nullopt;
    heroAble_ = heroStruct ? heroStruct->HeroAble : 0;
    backGroundImageBlue->SetActive(!ui->IsEnemy);
    backGroundImageRed->SetActive(ui->IsEnemy);
    const Ref<HeroDefine> hero = ToHeroDefine.Find(group->heroId);
    HeroHead::ShowPortrait(HeroIconBg, HeroIcon, group->heroId);
    HeroShortName->SetText(hero ? ShortName(Localized(hero->nameId)) : std::string());
    const Ref<SoldierDefine> soldier = ToSoldierDefine.Find(group->soldId);
    SoldierType->SetSprite(soldier ? Soldier::GetSoldierSpriteByType(soldier->type) : nullptr);
    soldierNum->SetText(std::to_string(group->soldNum));
    // Each badge is switched on or off, so none stays lit from an earlier group. A hero missing
    // from the table lights none.
    for (int kind = 0; kind < HeroType.Count(); ++kind) {
        HeroType[kind]->SetActive(hero && hero->kind == kind);
    }
}

void ArmyFormationUIOneHero::OnClicked() {
    if (!_gropInfo) {
        return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<ChallengeHeroDetail>(PopUp)) {
        // This preset lives only until the function returns, and the window gets a pointer to it.
        // A group shown without one passes null instead.
        const ArmyHeroStruct preset{.HeroType = heroType_.value_or(0), .HeroAble = heroAble_};
        window->Show(_gropInfo->heroId, heroType_ ? &preset : nullptr, _gropInfo->soldId,
                     _gropInfo->soldNum, false);
    }
}

}  // namespace r47
