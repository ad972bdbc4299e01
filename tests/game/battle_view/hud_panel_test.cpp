#include "catalog/ac_ui.h"
#include "config/tables/player.h"
#include "config/tabtoy_loader.h"
#include "core/color_utils.h"
#include "engine/canvas/canvas.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/scene/application.h"
#include "game/battle/data/gameplay_config.h"
#include "game/battle/view/gameplay_controller.h"
#include "game/battle/view/hud_system.h"
#include "game/battle/view/windows/gameplay_hud.h"
#include "game/common/army/army_formation.h"
#include "game/common/army/effect_change_animation.h"
#include "game/common/army/formation_buffs.h"
#include "game/common/player/ui_sprite.h"
#include "tests/support/ui/stage_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/grid_count.h"
#include "ui/utils/icons.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"

namespace r47::battle {
namespace {

// Each test's windows close after it, with the frames that take them away.
struct BattleHudPanel : StageTest {
    void TearDown() override {
        UIManager::Instance().FinishAllWindow();
        Pilot::Step(2);
    }
};

Ref<wire::ActorData> Actor(int hero, int soldier) {
    return Share(wire::ActorData{.heroConfigId = hero, .soldierConfigId = soldier});
}

// The pixels of a sprite, row by row; empty for a missing one.
List<Color> PixelsOf(const Ref<Sprite>& sprite) {
    List<Color> pixels;
    if (!sprite) {
        return pixels;
    }
    const Rect& area = sprite->area;
    const int left = static_cast<int>(area.x);
    const int bottom = static_cast<int>(area.y);
    for (int y = bottom; y < bottom + static_cast<int>(area.height); ++y) {
        for (int x = left; x < left + static_cast<int>(area.width); ++x) {
            pixels.Add(sprite->texture->GetPixel(x, y));
        }
    }
    return pixels;
}

// A side's head is the catalogue's sprite that the server names, such as "Head79" for the rebels
// that the lord meets; none of them is drawn as an avatar that a lord may wear, so that the two
// panels of a battle never show one face.
TEST_F(BattleHudPanel, NoHeadThatTheServerGivesASideLooksLikeALordsAvatar) {
    const List<std::string> heads = AC_UI::EnumNames().Where([](const std::string& name) {
        return name.starts_with("Head") && name.size() > 4 &&
               std::isdigit(static_cast<unsigned char>(name[4]));
    });
    ASSERT_TRUE(heads.Contains("Head79"));
    const List<Ref<PlayerShowDefine>>& avatars = TabtoyLoader::Config().PlayerShow;
    ASSERT_FALSE(avatars.IsEmpty());
    List<std::string> faces;
    for (const Ref<PlayerShowDefine>& avatar : avatars) {
        const List<Color> lord = PixelsOf(PlayerUi::FindSprite(avatar->avatarName));
        ASSERT_FALSE(lord.IsEmpty()) << avatar->avatarName;
        for (const std::string& head : heads) {
            const List<Color> side = PixelsOf(PlayerUi::FindSprite(head));
            ASSERT_FALSE(side.IsEmpty()) << head;
            // An icon of another size, as the war map's army, is no face.
            if (side.Count() != lord.Count()) {
                continue;
            }
            faces.Add(head);
            int differ = 0;
            for (int i = 0; i < side.Count(); ++i) {
                differ += side[i] != lord[i] ? 1 : 0;
            }
            // A tenth of the picture is a hat or a beard apart.
            EXPECT_GT(differ, side.Count() / 10) << head << " is drawn as " << avatar->avatarName;
        }
    }
    // The faces of the sides were compared, whatever else the catalogue holds.
    EXPECT_TRUE(faces.Contains("Head79") && faces.Contains("Head01"));
}

TEST_F(BattleHudPanel, ASideShowsItsFormationThenItsHeroesBonusesAndAPanelWithoutAListNone) {
    const Handle<GameplayHud> hud = UIManager::Instance().OpenWindow<GameplayHud>();
    ASSERT_TRUE(hud);
    Pilot::Step(2);
    const Ref<GameEntity> group = GameplayContext::Game().CreateEntity();
    // Repeated arms and heroes count once.
    group->AddGroupData(Share(wire::GroupData{.name = "Lord"}),
                        {Actor(1003, 101), Actor(1004, 102), Actor(0, 101), Actor(1003, 0)});
    const List<Ref<FormationBuffData>> buffs = UpdateHudSystem::SideBuffs(*group, false, *hud);
    const bool formed = ArmyFormationExtend::GetFormationDefine({101, 102}) != nullptr;
    const List<Ref<FormationBuffData>> traits =
        FormationBuffUtils::CreateBuffDataListByHeroes({1003, 1004});
    ASSERT_EQ(buffs.Count(), traits.Count() + (formed ? 1 : 0));
    ASSERT_FALSE(buffs.IsEmpty());
    if (formed) {
        EXPECT_EQ(buffs[0]->type, FormationBuffData::BuffType::Formation);
    }
    EXPECT_EQ(buffs.Last()->name, traits.IsEmpty() ? buffs.Last()->name : traits.Last()->name);

    hud->InitGroupData(*group->groupData().GroupData, false, 100, &buffs);
    const Handle<HudPlayerInfo> mine = hud->GetHudPlayerInfo(false);
    ASSERT_TRUE(mine->BuffList);
    EXPECT_EQ(mine->BuffList->Items().Count(), buffs.Count());
    // Filled again without bonuses, as a battle type that shows none does.
    const List<Ref<FormationBuffData>> none;
    hud->InitGroupData(*group->groupData().GroupData, false, 100, &none);
    EXPECT_TRUE(mine->BuffList->Items().IsEmpty());
    group->Destroy();
}

// A side's panel shows the bonuses that fit beside its power and counts the rest, however many
// the team has; up to that many it shows them all and counts none.
TEST_F(BattleHudPanel, ASidesPanelShowsTheBonusesThatFitAndCountsTheRest) {
    const Handle<GameplayHud> hud = UIManager::Instance().OpenWindow<GameplayHud>();
    ASSERT_TRUE(hud);
    Pilot::Step(2);
    const Handle<HudPlayerInfo> mine = hud->MyHudPlayerInfo;
    List<Ref<FormationBuffData>> buffs;
    for (int i = 0; i < 40; ++i) {
        buffs.Add(Share(FormationBuffData{}));
    }
    mine->Init("Lord of Xinye", wire::GroupData{}, 100, &buffs);
    EXPECT_EQ(mine->BuffList->Items().Count(), HudPlayerInfo::PanelBuffs);
    EXPECT_TRUE(mine->MoreBuffs->node()->ActiveSelf());
    EXPECT_EQ(mine->MoreBuffs->Text(), "+34");

    const List<Ref<FormationBuffData>> few = buffs.GetRange(0, HudPlayerInfo::PanelBuffs);
    mine->Init("Lord of Xinye", wire::GroupData{}, 100, &few);
    EXPECT_EQ(mine->BuffList->Items().Count(), HudPlayerInfo::PanelBuffs);
    EXPECT_FALSE(mine->MoreBuffs->node()->ActiveSelf());
}

TEST_F(BattleHudPanel, StrategyBagsWriteTheirBuffsOneRowLowerAndAFifthOfASecondApart) {
    const Handle<GameplayHud> hud = UIManager::Instance().OpenWindow<GameplayHud>();
    Pilot::Step(2);
    // The sample's own bag has two buffs and the enemy's, of type 3, one.
    const Task<> shown = hud->ShowChallengeBuff({9001, 9002});
    const Handle<Node> raises = hud->RaiseParent;
    ASSERT_EQ(raises->Children().Count(), 1);
    Pilot::Wait(0.25F);
    ASSERT_EQ(raises->Children().Count(), 2);
    Pilot::Wait(0.25F);
    ASSERT_EQ(raises->Children().Count(), 3);
    const GameplayConfig& config = GameplayConfig::Value();
    for (int i = 0; i < 3; ++i) {
        const Handle<Node> line = raises->Child(i);
        EXPECT_FLOAT_EQ(line->LocalPosition().y,
                        config.ChallengeBuffStartPos.y -
                            static_cast<float>(config.ChallengeBuffPosOffsetY * i));
        EXPECT_EQ(line->FindDescendant("mine")->ActiveSelf(), i < 2) << i;
        EXPECT_EQ(line->FindDescendant("theirs")->ActiveSelf(), i == 2) << i;
    }
    EXPECT_TRUE(GameplayHud::IsChallengeBuffSelf(1));
    EXPECT_FALSE(GameplayHud::IsChallengeBuffSelf(4));
    Pilot::Wait(0.5F);
    EXPECT_TRUE(shown.IsCompleted());
}

// The strategy bags' lines and the banner of the lord's formation, bonds and traits come as a
// battle begins: at every size of screen, neither covers the other, nor the lines the time or a
// side's panel, while they show.
TEST_F(BattleHudPanel, TheStrategyBagsLinesStandClearOfTheFormationsBannerAndTheTime) {
    const Handle<GameplayHud> hud = UIManager::Instance().OpenWindow<GameplayHud>();
    ASSERT_TRUE(hud);
    const List<Handle<Node>> top = {hud->node()->FindDescendant("timeBox"),
                                    hud->MyHudPlayerInfo->node(), hud->EnemyHudPlayerInfo->node()};
    for (const Vector2Int& screen :
         {Vector2Int(1280, 720), Vector2Int(1024, 768), Vector2Int(2340, 1080)}) {
        Screen::SetSize(screen);
        hud->Expand();
        Pilot::Wait(1);
        const Task<> bags = hud->ShowChallengeBuff({9001, 9002});
        // More lines than a team of three heroes brings.
        hud->EffectChangeAnimation->Play({"Formation_Attack+5%_Add", "Bond_Attack+40_Add",
                                          "Bond_Defence+20_Add", "Trait_Attack+30_Add",
                                          "Trait_Hit points+5%_Add", "Trait_Speed+10_Add"});
        int frames = 0;
        for (; frames < 90 && !(bags.IsCompleted() && hud->RaiseParent->ChildCount() == 0);
             ++frames) {
            Pilot::Step();
            List<Rect> banner;
            for (const Handle<EffectChangeItem>& line :
                 hud->EffectChangeAnimation->node()->GetComponentsInChildren<EffectChangeItem>()) {
                banner.Add(Canvases::ScreenRect(line->node()));
            }
            for (const Ref<Node>& bag : hud->RaiseParent->Children()) {
                const Rect at = Canvases::ScreenRect(bag);
                for (const Handle<Node>& panel : top) {
                    EXPECT_FALSE(at.Overlaps(Canvases::ScreenRect(panel)))
                        << panel->name << " at " << screen.x << "x" << screen.y << " frame "
                        << frames;
                }
                for (const Rect& line : banner) {
                    EXPECT_FALSE(at.Overlaps(line))
                        << screen.x << "x" << screen.y << " frame " << frames;
                }
            }
        }
        EXPECT_GT(frames, 30) << screen.x << "x" << screen.y;
        Pilot::Wait(3);
    }
}

// The HUD opens with the battle's scene, before the server has told what the battle holds: no
// frame may show its panels or time empty. Its exit stands from the start, for a battle that never
// comes.
TEST_F(BattleHudPanel, ThePanelsAndTheTimeStayHiddenUntilTheBattleHasFilledAndRevealedThem) {
    const Handle<GameplayHud> hud = UIManager::Instance().OpenWindow<GameplayHud>();
    ASSERT_TRUE(hud);
    Pilot::Step(2);
    const List<Handle<Node>> parts = {hud->MyHudPlayerInfo->node(), hud->EnemyHudPlayerInfo->node(),
                                      hud->TimeText->node()};
    for (const Handle<Node>& part : parts) {
        EXPECT_FALSE(part->ActiveInHierarchy()) << part->name;
    }
    EXPECT_TRUE(hud->ExitButton->ActiveInHierarchy());

    GameContext& game = GameplayContext::Game();
    game.SetBattleMode(BattleMode::Live);
    game.SetBattleTotalTime(90);
    game.SetGameTime(0);
    UpdateHudSystem system;
    system.Initialize();
    // They rise a frame and half a second after they were filled.
    Pilot::Step(1);
    EXPECT_FALSE(parts[0]->ActiveInHierarchy());
    Pilot::Wait(0.6F);
    for (const Handle<Node>& part : parts) {
        EXPECT_TRUE(part->ActiveInHierarchy()) << part->name;
    }
    // The next battle in the scene starts hidden again.
    hud->Reset();
    for (const Handle<Node>& part : parts) {
        EXPECT_FALSE(part->ActiveInHierarchy()) << part->name;
    }
    game.Reset();
}

// However many heroes the server counts, a side's tally shows those of the largest totals that its
// column has room for, and stays above the foot of the screen; up to that many it shows them all.
TEST_F(BattleHudPanel, ALongTallyShowsTheLargestTotalsThatFitInItsColumn) {
    const Handle<GameplayHud> hud = UIManager::Instance().OpenWindow<GameplayHud>();
    ASSERT_TRUE(hud);
    hud->LeftCount->SetActive(true);
    Pilot::Step(2);
    for (int i = 1; i <= GameplayHud::TallyRows; ++i) {
        hud->ShowDamageCount(100 + i, "hero_1010", 5, i, 0, "Liao Hua", false);
    }
    EXPECT_EQ(hud->right->ItemUsed.Count(), GameplayHud::TallyRows);
    for (int i = 1; i <= 300; ++i) {
        hud->ShowDamageCount(i, "hero_1003", 11, i, 0, "Guan Yu", true);
    }
    Pilot::Step(2);
    ASSERT_EQ(hud->left->ItemUsed.Count(), GameplayHud::TallyRows);
    const Handle<DamageCountItem> top = hud->left->ItemUsed[0]->GetComponent<DamageCountItem>();
    EXPECT_EQ(top->damage->Text(), UIUtils::ResourceFormat(300));
    EXPECT_LE(hud->left->node()->Size().y, hud->LeftCount->Size().y);
}

TEST_F(BattleHudPanel, ATallyRowShowsItsHeroInItsQualityAndItsSharesOfTheColumnsLargestTotal) {
    const Handle<GameplayHud> hud = UIManager::Instance().OpenWindow<GameplayHud>();
    ASSERT_TRUE(hud);
    Pilot::Step(2);
    // The column's largest total is 800; another side's column is measured apart. A second count
    // for an actor takes the place of the first.
    hud->ShowDamageCount(1, "hero_1003", 11, 900, 900, "Guan Yu", true);
    hud->ShowDamageCount(1, "hero_1003", 11, 600, 200, "Guan Yu", true);
    hud->ShowDamageCount(2, "hero_1010", 5, 300, 100, "Liao Hua", true);
    hud->ShowDamageCount(3, "hero_1012", 3, 0, 0, "Nobody", true);
    hud->ShowDamageCount(4, "hero_1005", 9, -50, 20, "Zhuge Liang", true);
    hud->ShowDamageCount(5, "hero_1004", 11, 5, 15000, "Zhang Fei", false);
    EXPECT_EQ(hud->DamageCounts().Count(), 5);
    struct Case {
        Handle<UIGridCount> column;
        int place;
        int grade;
        std::string name;
        std::string total;
        float attack;
        float skill;
    };
    for (const Case& c : List<Case>{
             {hud->left, 0, 11, "Guan Yu", UIUtils::ResourceFormat(800), 0.75F, 0.25F},
             {hud->left, 1, 5, "Liao Hua", UIUtils::ResourceFormat(400), 0.375F, 0.125F},
             {hud->left, 2, 3, "Nobody", UIUtils::ResourceFormat(0), 0, 0},
             {hud->left, 3, 9, "Zhuge Liang", UIUtils::ResourceFormat(-30), 0, 0},
             {hud->right, 0, 11, "Zhang Fei", UIUtils::ResourceFormat(15005), 5.0F / 15005,
              15000.0F / 15005},
         }) {
        ASSERT_GT(c.column->ItemUsed.Count(), c.place) << c.name;
        const Handle<DamageCountItem> row =
            c.column->ItemUsed[c.place]->GetComponent<DamageCountItem>();
        ASSERT_TRUE(row) << c.name;
        EXPECT_EQ(row->heroName->Text(), ColorUtils::withColor(c.name, c.grade));
        EXPECT_EQ(row->headBg->sprite(),
                  UIUtils::GetItemIconBgByQuatity(c.grade, ItemIconType::Hero))
            << c.name;
        EXPECT_EQ(row->damage->Text(), c.total) << c.name;
        ASSERT_GT(row->width, 0);
        EXPECT_NEAR(row->attackDamage->Size().x, c.attack * row->width, 0.01F) << c.name;
        EXPECT_NEAR(row->skillDamage->Size().x, c.skill * row->width, 0.01F) << c.name;
    }
    // A count that changes the order shows the heroes in their new order from the top.
    hud->ShowDamageCount(3, "hero_1012", 3, 2000, 0, "Nobody", true);
    std::vector<std::string> shown;
    for (const Ref<Node>& child : hud->left->node()->Children()) {
        const Handle<DamageCountItem> row = child->GetComponent<DamageCountItem>();
        if (child->ActiveSelf() && row) {
            shown.push_back(row->damage->Text());
        }
    }
    EXPECT_THAT(shown,
                testing::ElementsAre(UIUtils::ResourceFormat(2000), UIUtils::ResourceFormat(800),
                                     UIUtils::ResourceFormat(400), UIUtils::ResourceFormat(-30)));
}

TEST_F(BattleHudPanel, TheExitAndTheTallyShowOutsideTutorialsAndTheTimeLeftCountsWholeSecondsUp) {
    const Handle<GameplayHud> hud = UIManager::Instance().OpenWindow<GameplayHud>();
    ASSERT_TRUE(hud);
    Pilot::Step(2);
    for (const auto& [mode, shown] :
         List<std::pair<BattleMode, bool>>{{BattleMode::Tutorial, false},
                                           {BattleMode::FirstTutorial, false},
                                           {BattleMode::ResourceTutorial, false},
                                           {BattleMode::Live, true},
                                           {BattleMode::Record, true},
                                           {BattleMode::PlotRecord, true},
                                           {BattleMode::Test, true}}) {
        hud->InitBattleMode(mode);
        EXPECT_EQ(hud->ExitButton->ActiveSelf(), shown) << static_cast<int>(mode);
        EXPECT_EQ(hud->LeftCount->ActiveSelf(), shown) << static_cast<int>(mode);
    }

    GameContext& game = GameplayContext::Game();
    game.SetBattleMode(BattleMode::Live);
    game.SetBattleTotalTime(90);
    game.SetGameTime(0);
    UpdateHudSystem system;
    system.Initialize();
    for (const auto& [now, left] :
         List<std::pair<float, int>>{{77.8F, 13}, {77.0F, 13}, {89.5F, 1}, {90, 0}, {95, 0}}) {
        game.ReplaceGameTime(now);
        system.Execute();
        EXPECT_EQ(hud->TimeRemain(), left) << now;
        EXPECT_EQ(hud->TimeText->Text(), UIUtils::ToTimespanFormatStr(left, true)) << now;
    }
    game.Reset();
}

// Where a hero stands close to another or near the panels, his bar moves the shortest way clear of
// the bars above it and of the panels, down, up or to a side, and hides only where no place within
// twice its height or half its width is clear, and goes no further off the screen. Bars of 180 by
// 56, whose gap is 2.8.
TEST(BattleHeroBars, ABarMovesTheShortestWayClearOfTheBarsAboveAndThePanelsOrHides) {
    struct Case {
        const char* what;
        List<Rect> bars;
        List<Rect> panels;
        List<GameplayHud::StatusBarPlace> places;
    };
    const Rect screen{0, 0, 1280, 720};
    const Rect panel{0, 600, 400, 100};
    const Rect tallyRow{1038, 550, 230, 40};
    const List<Case> cases = {
        {"apart", {{0, 0, 180, 56}, {400, 0, 180, 56}}, {}, {{{0, 0}, true}, {{0, 0}, true}}},
        // The higher keeps his place, whatever the order they came in; the lower goes under him,
        // the way to his side being longer.
        {"side by side",
         {{175, 93, 180, 56}, {100, 100, 180, 56}},
         {},
         {{{0, -51.8F}, true}, {{0, 0}, true}}},
        // The left keeps his place; the right steps aside, which is shorter than going under.
        {"at one height",
         {{250, 100, 180, 56}, {100, 100, 180, 56}},
         {},
         {{{32.8F, 0}, true}, {{0, 0}, true}}},
        {"under a panel's foot", {{300, 570, 180, 56}}, {panel}, {{{0, -28.8F}, true}}},
        {"under the end of a row of the tally",
         {{870, 540, 180, 56}},
         {tallyRow},
         {{{-14.8F, 0}, true}}},
        // Coming out of a panel over the screen's top is no way out.
        {"under a panel at the top",
         {{300, 670, 180, 56}},
         {{0, 610, 400, 110}},
         {{{0, 0}, false}}},
        // A bar over the screen's edge stays there, cut, and moves no further out.
        {"cut by the screen's right edge", {{1150, 300, 180, 56}}, {}, {{{0, 0}, true}}},
        {"beside a bar at the edge",
         {{1150, 300, 180, 56}, {1000, 310, 180, 56}},
         {},
         {{{0, -48.8F}, true}, {{0, 0}, true}}},
        {"deep under a wide panel",
         {{500, 560, 180, 56}},
         {{0, 500, 1280, 220}},
         {{{0, 0}, false}}},
    };
    for (const Case& c : cases) {
        const List<GameplayHud::StatusBarPlace> places =
            GameplayHud::PlaceStatusBars(c.bars, c.panels, screen);
        ASSERT_EQ(places.Count(), c.places.Count()) << c.what;
        for (int i = 0; i < places.Count(); ++i) {
            EXPECT_NEAR(places[i].shift.x, c.places[i].shift.x, 0.01F) << c.what << " " << i;
            EXPECT_NEAR(places[i].shift.y, c.places[i].shift.y, 0.01F) << c.what << " " << i;
            EXPECT_EQ(places[i].shown, c.places[i].shown) << c.what << " " << i;
        }
    }
}

// Whether a hero's bar shows on the screen: on the field, and not faded out.
bool Shows(const Handle<HeroStatusIndicator>& bar) {
    const Handle<CanvasGroup> group = bar->node()->GetComponent<CanvasGroup>();
    return bar->node()->ActiveInHierarchy() && (!group || group->Alpha() > 0);
}

// On the field: two heroes at one point show both names, and a hero under the lord's panel or a
// strategy bag's line shows his bar clear of it, or none; the banner of the formation passes under
// the bars.
TEST_F(BattleHudPanel, TwoHeroesAtOnePointShowBothNamesAndNoneLiesUnderAPanelOrABagsLine) {
    const Handle<Camera> field = Node::Create("field")->AddComponent<Camera>();
    field->node()->tag = "MainCamera";
    field->orthographic = true;
    field->node()->SetPosition({0, 0, -10});
    const Handle<GameplayHud> hud = UIManager::Instance().OpenWindow<GameplayHud>();
    ASSERT_TRUE(hud);
    hud->InitGroupData(wire::GroupData{.name = "Lord"}, false, 100);
    hud->Expand();
    Pilot::Wait(1);
    const Handle<Node> one = Node::Create("one");
    const Handle<Node> two = Node::Create("two");
    List<Handle<HeroStatusIndicator>> bars;
    for (const Handle<Node>& hero : {one, two}) {
        const Handle<HeroStatusIndicator> bar = hud->GetHeroStatusIndicator();
        ASSERT_TRUE(bar);
        bar->SetWorldTarget(hero, Vector3(0));
        bar->Content->SetActive(true);
        bar->HeroNameTxt->SetText(hero->name);
        bars.Add(bar);
    }
    const Vector2 middle = Vector2(Screen::Size()) / 2.0F;
    for (const Handle<Node>& hero : {one, two}) {
        hero->SetPosition(field->ScreenToWorldPoint(Vector3(middle, 10)));
    }
    Pilot::Step(2);
    EXPECT_FALSE(
        Canvases::ScreenRect(bars[0]->node()).Overlaps(Canvases::ScreenRect(bars[1]->node())));
    EXPECT_TRUE(Shows(bars[0]));
    EXPECT_TRUE(Shows(bars[1]));

    // One just under the foot of the panel, the other too far inside it to come out.
    const Rect panel = Canvases::ScreenRect(hud->MyHudPlayerInfo->node());
    one->SetPosition(field->ScreenToWorldPoint(Vector3(panel.Center().x, panel.y - 20, 10)));
    two->SetPosition(field->ScreenToWorldPoint(Vector3(panel.Center().x, panel.y + 70, 10)));
    Pilot::Step(2);
    EXPECT_TRUE(Shows(bars[0]));
    for (const Handle<HeroStatusIndicator>& bar : bars) {
        if (Shows(bar)) {
            EXPECT_FALSE(Canvases::ScreenRect(bar->node()).Overlaps(panel)) << bar->node()->name;
        }
    }
    EXPECT_FALSE(Shows(bars[1]));
    // A strategy bag's line over the field: a hero under it shows his bar clear of it.
    hud->RaiseChallengeBuff("Strategy bag: attack of all heroes +10%", {0, 0, 0}, true);
    Pilot::Step();
    const Rect line = Canvases::ScreenRect(hud->RaiseParent->Child(0));
    one->SetPosition(field->ScreenToWorldPoint(Vector3(line.Center().x, line.y, 10)));
    Pilot::Step(2);
    EXPECT_TRUE(Shows(bars[0]));
    EXPECT_FALSE(Canvases::ScreenRect(bars[0]->node()).Overlaps(line));
    hud->Raises()->Clear();
    // The banner of the lord's formation, bonds and traits rises under the bars.
    EXPECT_LT(hud->EffectChangeAnimation->node()->SiblingIndex(),
              hud->HeroStatusIndicators->SiblingIndex());
    // Back in the open, the hidden one shows again at his hero.
    two->SetPosition(field->ScreenToWorldPoint(Vector3(middle.x + 400, middle.y, 10)));
    Pilot::Step(2);
    EXPECT_TRUE(Shows(bars[1]));
    Destroy(one);
    Destroy(two);
    Destroy(field->node());
}

}  // namespace
}  // namespace r47::battle
