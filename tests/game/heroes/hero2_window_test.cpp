// The hero main window against the sample account: its list's order and filters, the tabs that a
// hero's stars allow, the arrows, and composing from the fragments.
#include "game/heroes/windows/hero2_window.h"

#include "base/numbers.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "engine/widgets/slider.h"
#include "game/common/faces/heroes.h"
#include "game/common/facts.h"
#include "game/common/heroes/hero_show.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/heroes/hero2_skill_view.h"
#include "game/heroes/windows/hero_attribute_views.h"
#include "game/heroes/windows/hero_base_attribut_view.h"
#include "game/heroes/windows/hero_gain_window.h"
#include "game/heroes/windows/hero_reset_window.h"
#include "game/heroes/windows/hero_skill_up_window.h"
#include "game/heroes/windows/hero_star_view.h"
#include "game/heroes/windows/skill_operation_window.h"
#include "net/wire/equipment.h"
#include "net/wire/heroes.h"
#include "net/wire/items.h"
#include "sandbox/game_server.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/hero_texts.h"

namespace r47 {
namespace {

using Left = Hero2Window::LeftToggleEnum;
using Sort = Hero2Window::SortToggleEnum;
using wire::propKey;

HeroTrainManager& Heroes() { return Manager<HeroTrainManager>(); }

Ref<Hero> Made(int heroId, int level, float power = 0, int star = 0, int godStar = 0) {
    return New<Hero>(Share(
        wire::HeroInfoOne{.heroId = heroId,
                          .level = level,
                          .star = star,
                          .props = {Share(wire::Propertys{
                              .key = static_cast<int>(propKey::CombatPower), .value = power})},
                          .godStar = godStar}));
}

List<int> Ids(const List<Hero2ListViewData>& datas) {
    return datas.Select([](const Hero2ListViewData& data) { return data.HeroId(); });
}

struct HeroWindow : GameTest {
    HeroWindow() { Enter<PlayerManager, HeroTrainManager, ItemManager>(); }

    static Handle<Hero2Window> Open() {
        const Handle<Hero2Window> window = UIManager::Instance().OpenWindow<Hero2Window>();
        window->Show(true);
        Pilot::Step();
        return window;
    }

    template <class T>
    static List<Ref<T>> Sent() {
        Settle();
        return Session().server->Received<T>();
    }
};

TEST_F(HeroWindow, EachSortPutsItsKeyFirstAndTheOthersAfter) {
    // Grades: 1003 and 1004 are 11, 1005 is 9, 1008 is 7, 1012 is 3.
    const List<Ref<Hero>> heroes = {Made(1003, 29, 500), Made(1008, 30, 900), Made(1005, 30, 100),
                                    Made(1012, 30, 900)};
    const struct {
        Sort sort;
        List<int> order;
    } cases[] = {
        {Sort::Level, {1005, 1008, 1012, 1003}},
        {Sort::Grade, {1003, 1005, 1008, 1012}},
        // Equal power falls to level, then to grade.
        {Sort::fight, {1008, 1012, 1003, 1005}},
    };
    for (const auto& [sort, order] : cases) {
        List<Hero2ListViewData> datas = heroes.Select(
            [](const Ref<Hero>& hero) { return Hero2ListViewData{.IsHero = true, .Hero = hero}; });
        Hero2Window::SortHeroes(datas, sort);
        EXPECT_EQ(Ids(datas), order) << static_cast<int>(sort);
    }
}

TEST_F(HeroWindow, OpensOnTheLevelSortWithTheFirstHeroChosenAndAsksForHim) {
    const Handle<Hero2Window> window = Open();
    EXPECT_EQ(window->SortTyoe, Sort::Level);
    EXPECT_EQ(Ids(window->listViewDatas()),
              List<int>({1003, 1005, 1004, 1008, 1006, 1011, 1007, 1010, 1012}));
    EXPECT_EQ(window->SelectedId(), 1003);
    EXPECT_EQ(Sent<wire::CS_HeroInfoOne>().Last()->heroId, 1003);
    // A push of the chosen hero redraws without asking again.
    const int asked = Sent<wire::CS_HeroInfoOne>().Count();
    Heroes().oneHeroEvent.Invoke(Heroes().GetHeroById(1003));
    EXPECT_EQ(Sent<wire::CS_HeroInfoOne>().Count(), asked);
    EXPECT_TRUE(window->ChangeHeroRightBtn->ActiveSelf());
    EXPECT_FALSE(window->ChangeHeroLeftBtn->ActiveSelf());
}

// The first row's frames and badges lie within the list, not cut at its top.
TEST_F(HeroWindow, TheFirstRowOfHeroesIsWhollyInSight) {
    const Handle<Hero2Window> window = Open();
    Pilot::Step(2);
    const Handle<Node> viewport = window->node()->FindDescendant("viewport");
    ASSERT_TRUE(viewport);
    const Rect list = Canvases::ScreenRect(viewport);
    int shown = 0;
    for (const Handle<Hero2ListViewItem>& row :
         viewport->GetComponentsInChildren<Hero2ListViewItem>()) {
        if (!row->node()->ActiveInHierarchy()) {
            continue;
        }
        ++shown;
        for (const Handle<Node>& part : {row->RedPoint, row->node()->FindDescendant("SelectImg")}) {
            if (part && part->ActiveInHierarchy()) {
                const Rect rect = Canvases::ScreenRect(part);
                // y grows upwards: the part's top stays below the list's top.
                EXPECT_LE(rect.y + rect.height, list.y + list.height + 0.5F) << part->name;
            }
        }
    }
    EXPECT_GT(shown, 3);
}

// A row's red badge at its corner stands clear of the hero's level, which it covered in part.
TEST_F(HeroWindow, ARowsBadgeStandsClearOfTheHerosLevel) {
    const Handle<Hero2Window> window = Open();
    Pilot::Step(2);
    int badged = 0;
    for (const Handle<Hero2ListViewItem>& row :
         window->node()->GetComponentsInChildren<Hero2ListViewItem>()) {
        if (!row->node()->ActiveInHierarchy() || !row->RedPoint->ActiveInHierarchy()) {
            continue;
        }
        ++badged;
        const Handle<Label> level = row->HeroShow->LvTxt;
        EXPECT_FALSE(
            Canvases::ScreenRect(row->RedPoint).Overlaps(Canvases::ScreenRect(level->node())))
            << level->Text();
    }
    EXPECT_GT(badged, 0);
}

TEST_F(HeroWindow, FiltersKeepTheirFightingTypeAndChooseTheFirstAnew) {
    const Handle<Hero2Window> window = Open();
    window->LeftToggle->Select(static_cast<int>(Left::far));
    EXPECT_EQ(Ids(window->listViewDatas()), List<int>({1005, 1011, 1007}));
    EXPECT_EQ(window->SelectedId(), 1005);
    window->LeftToggle->Select(static_cast<int>(Left::near));
    EXPECT_EQ(window->SelectedId(), window->listViewDatas().First().Id());
    EXPECT_FALSE(window->listViewDatas().Exists(
        [](const Hero2ListViewData& data) { return data.HeroId() == 1005; }));
}

// The detail of a hero not owned, chosen by his fragment, shows his table row; a row without a
// main skill leaves the skill cell empty.
TEST_F(HeroWindow, AFragmentsHeroWithoutAMainSkillShowsAnEmptySkill) {
    const Ref<HeroDefine> row = TabtoyLoaderExtension::ToHeroDefine(1002);
    ASSERT_TRUE(row);
    const int skill = row->skill;
    row->skill = 0;
    const Handle<Hero2Window> window = Open();
    window->LeftToggle->Select(static_cast<int>(Left::Frag));
    window->SetSelectedId(5002);
    window->OnShowHeroDetailBtnClicked();
    Settle();
    const Handle<HeroBaseAttributView> view = window->HeroBaseAttributView;
    ASSERT_TRUE(view->node()->ActiveInHierarchy());
    EXPECT_EQ(view->Skill->NameTxx->Text(), "");
    row->skill = skill;
}

// Every hero of the tables names a main skill that has a first level: the detail of a hero not
// owned draws it, again at each push of the bag.
TEST_F(HeroWindow, EveryHeroHasAMainSkillThatTheDetailOfHisFragmentsShows) {
    for (const Ref<HeroDefine>& row : TabtoyLoader::Config().Hero) {
        const Ref<SkillConifgDefine> main =
            row->skill > 0 ? TabtoyLoaderExtension::ToSkillConfig(row->skill) : nullptr;
        ASSERT_TRUE(main) << "hero " << row->id;
        EXPECT_TRUE(TabtoyLoaderExtension::GetSkillDefineByGroupIdAndLv(main->groupid, 1))
            << "hero " << row->id;
    }
    const Handle<Hero2Window> window = Open();
    window->LeftToggle->Select(static_cast<int>(Left::Frag));
    window->SetSelectedId(5001);
    window->OnShowHeroDetailBtnClicked();
    Settle();
    Manager<ItemManager>().OnItemBodyHeroMes(Share(wire::SC_ItemBodyHero{}));
    const Handle<HeroBaseAttributView> view = window->HeroBaseAttributView;
    ASSERT_TRUE(view->node()->ActiveInHierarchy());
    EXPECT_EQ(view->Skill->NameTxx->Text(), "Seven Charges");
}

// A skill book teaches the skill row that its data names, and the learning panel draws that
// row's name and icon: every book of the tables names a skill that the tables hold.
TEST_F(HeroWindow, EverySkillBookTeachesASkillOfTheTables) {
    int books = 0;
    for (const Ref<ItemDefine>& row : TabtoyLoader::Config().Item) {
        if (row->kind != static_cast<int>(wire::ItemType::ItemSkill)) {
            continue;
        }
        ++books;
        EXPECT_TRUE(TabtoyLoaderExtension::ToSkillConfig(ParseInt(row->data)))
            << "book " << row->id;
    }
    EXPECT_GE(books, 3);
}

TEST_F(HeroWindow, TheArrowsStepThroughTheListAndStopAtItsEnds) {
    const Handle<Hero2Window> window = Open();
    window->LeftToggle->Select(static_cast<int>(Left::far));
    window->OnShowHeroDetailBtnClicked();
    window->OnChangeHeroBtnClicked(false);
    EXPECT_EQ(window->SelectedId(), 1011);
    window->OnChangeHeroBtnClicked(false);
    EXPECT_EQ(window->SelectedId(), 1007);
    EXPECT_TRUE(window->ChangeHeroLeftBtn->ActiveSelf());
    EXPECT_FALSE(window->ChangeHeroRightBtn->ActiveSelf());
    TestLog::ExpectError("没有可切换的武将");
    window->OnChangeHeroBtnClicked(false);
    EXPECT_EQ(window->SelectedId(), 1007);
}

TEST_F(HeroWindow, AnOpenOnATabEntersTheDetailOfTheFirstHero) {
    const Handle<Hero2Window> window = Open();
    window->SortToggle->Select(static_cast<int>(Sort::Grade));
    window->DynamicCall({"3"});
    EXPECT_EQ(window->SortTyoe, Sort::Level);
    EXPECT_FALSE(window->IsInSelectHeroView);
    EXPECT_EQ(window->RightViewType, RightViewEnum::Equip);
    EXPECT_EQ(window->SelectedId(), 1003);
    EXPECT_TRUE(window->RightViewToggle->node()->ActiveInHierarchy());
}

// The stats show the fighting attributes that the server gives a hero, none of them left at 0.
TEST_F(HeroWindow, TheStatsShowTheHerosFightingAttributes) {
    const Handle<Hero2Window> window = Open();
    window->DynamicCall({"0"});
    Pilot::Step();
    ASSERT_EQ(window->RightViewType, RightViewEnum::Attri);
    const Handle<HeroBaseAttributHaveHeroView> view =
        window->node()->GetComponentInChildren<HeroBaseAttributHaveHeroView>();
    ASSERT_TRUE(view);
    const Ref<Hero> hero = Heroes().GetHeroById(window->SelectedId());
    ASSERT_TRUE(hero);
    ASSERT_EQ(view->otherAttrs.Count(), 10);
    for (const Handle<Node>& row : view->otherAttrs) {
        const List<Handle<Label>> labels = row->GetComponentsInChildren<Label>();
        ASSERT_EQ(labels.Count(), 2);
        EXPECT_GT(ParseInt(labels[1]->Text()), 0) << labels[0]->Text();
    }
    EXPECT_EQ(view->otherAttrs[0]->GetComponentsInChildren<Label>()[1]->Text(),
              std::to_string(static_cast<int>(hero->GetCurrAttrVal(propKey::Attack))));
}

TEST_F(HeroWindow, AnAwakenedHeroTradesTheStarTabForTheAwakening) {
    const Handle<Hero2Window> window = Open();
    window->DynamicCall({"2"});
    // The answer to the window's own question comes first.
    Settle();
    const auto tab = [&](RightViewEnum view) {
        return window->RightViewToggle->items()[static_cast<int>(view)]->node()->ActiveSelf();
    };
    EXPECT_TRUE(tab(RightViewEnum::Star));
    EXPECT_FALSE(tab(RightViewEnum::Awaken));
    Push(wire::SC_HeroInfoOne{.heroInfoOne = Share(wire::HeroInfoOne{
                                  .heroId = 1003, .level = 32, .star = 5, .godStar = 1})});
    EXPECT_FALSE(tab(RightViewEnum::Star));
    EXPECT_TRUE(tab(RightViewEnum::Awaken));
    EXPECT_FALSE(tab(RightViewEnum::Trials));
    EXPECT_EQ(window->RightViewType, RightViewEnum::Awaken);
}

// The gear tab cannot dress a hero yet, so a free piece in the bag lights none of the badges that
// lead to it, though the hero's model knows the piece would fit.
TEST_F(HeroWindow, AFreePieceInTheBagLightsTheGearBadges) {
    const Ref<Hero> idle = Heroes().heroList.Find(
        [](const Ref<Hero>& hero) { return HeroTrainManager::CanDress(*hero); });
    ASSERT_TRUE(idle);
    Push(wire::SC_ItemAddUpdate{.id = 9'001, .modelId = 4001, .count = 1});
    ASSERT_FALSE(idle->CanDress().IsEmpty());
    EXPECT_TRUE(idle->IsNew());
    const Handle<Hero2Window> window = Open();
    window->SetSelectedId(idle->Id());
    window->Refresh();
    EXPECT_TRUE(window->EquipRedPoint->ActiveSelf());
    EXPECT_TRUE(window->ShowDetalRedPoint->ActiveSelf());
}

TEST_F(HeroWindow, TheComposeButtonFindsTheHeldFragmentsOfTheChosenRow) {
    const Handle<Hero2Window> window = Open();
    window->LeftToggle->Select(static_cast<int>(Left::Frag));
    // Held fragments come first, the rest of the table after them with none held.
    const List<Hero2ListViewData>& rows = window->listViewDatas();
    ASSERT_GE(rows.Count(), 2);
    EXPECT_FALSE(rows.Exists([](const Hero2ListViewData& row) { return row.IsHero; }));
    window->SetSelectedId(5001);
    Pilot::Tap("Hero2Window/ComposeBtnObj");
    Pilot::Expect("MsgWindow/~\"into a hero\"");
    // The player may decline: cancelling combines nothing.
    Pilot::Tap("MsgWindow/CancelBtn");
    Settle();
    EXPECT_EQ(Sent<wire::CS_ItemFragMake>().Count(), 0);
    Pilot::Tap("Hero2Window/ComposeBtnObj");
    Pilot::Tap("MsgWindow/ConfirmBtn");
    Settle();
    EXPECT_EQ(Sent<wire::CS_ItemFragMake>().Count(), 1);
}

// A record of Guan Yu at a level, with this much of the level's experience earned.
Ref<wire::HeroInfoOne> GuanYuAt(int level, float exp) {
    const Ref<wire::HeroInfoOne> record =
        Share(*Manager<HeroTrainManager>().GetHeroById(1003)->dynamicData());
    record->level = level;
    record->props = record->props.Where([](const Ref<wire::Propertys>& prop) {
        return prop->key != static_cast<int>(propKey::CurrExp) &&
               prop->key != static_cast<int>(propKey::NextExp);
    });
    record->props.Add(
        Share(wire::Propertys{.key = static_cast<int>(propKey::CurrExp), .value = exp}));
    record->props.Add(
        Share(wire::Propertys{.key = static_cast<int>(propKey::NextExp), .value = 100}));
    return record;
}

TEST_F(HeroWindow, ExperienceRunsUpThroughTheLevelsAndEndsWhereTheLastPushLeftIt) {
    const Handle<Hero2Window> window = Open();
    window->DynamicCall({"0"});
    Settle();
    const Handle<HeroBaseAttributHaveHeroView> view = window->HeroBaseAttributHaveHeroView;
    ASSERT_TRUE(view->node()->ActiveInHierarchy());
    const int animation = static_cast<int>(view->expAnimationTime / Pilot::FrameSeconds) + 2;
    Push(wire::SC_HeroInfoOne{.heroInfoOne = GuanYuAt(32, 50)});
    Pilot::Step(animation);
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_EQ(view->heroExp->Text(), "50/100");

    // Half a level and one more: the bar wraps on its way, and a second gain on the way moves
    // the end on to the level that it brings.
    Push(wire::SC_HeroInfoOne{.heroInfoOne = GuanYuAt(34, 0)});
    EXPECT_TRUE(view->IsAnimating());
    Pilot::Step(5);
    Push(wire::SC_HeroInfoOne{.heroInfoOne = GuanYuAt(35, 50)});
    Pilot::Step(animation);
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_EQ(view->heroLevel->Text(), "35");
    EXPECT_EQ(view->heroExp->Text(), "50/100");
    EXPECT_FLOAT_EQ(view->expSlider->Value(), 0.5F);
}

TEST_F(HeroWindow, AStarUpComparesTheHeroBeforeAndAfterAndAShortCostShakes) {
    const Handle<Hero2Window> window = Open();
    window->DynamicCall({"2"});
    Settle();
    const Handle<Hero2StarView> tab = window->Hero2StarView;
    ASSERT_TRUE(tab->node()->ActiveInHierarchy());
    ASSERT_TRUE(tab->isEnough);
    const int before = Heroes().GetHeroById(1003)->dynamicData()->star;
    tab->OnStarButtonClick();
    Settle();
    EXPECT_EQ(Sent<wire::CS_HeroUpStar>().Count(), 1);
    EXPECT_EQ(Heroes().GetHeroById(1003)->dynamicData()->star, before + 1);
    const Handle<HeroUpStarSuccess> panel = tab->HeroUpStarSuccess;
    // The success waits for the window's effect, then stands over an input mask for a while.
    EXPECT_FALSE(panel->node()->ActiveSelf());
    Pilot::Step(static_cast<int>(1.2F / Pilot::FrameSeconds));
    ASSERT_TRUE(panel->node()->ActiveSelf());
    EXPECT_EQ(panel->oldHero->dynamicData()->star, before);
    EXPECT_EQ(panel->newHero->dynamicData()->star, before + 1);
    Pilot::Step(static_cast<int>(1.6F / Pilot::FrameSeconds));
    Pilot::Tap("Hero2Window/starSuccess/close");
    EXPECT_FALSE(panel->node()->ActiveSelf());

    // The bag now holds too few stones for the star after.
    ASSERT_FALSE(tab->isEnough);
    tab->OnStarButtonClick();
    const int shaking = tab->costCells().Count(
        [](const Handle<HeroStarItemNeedView>& cell) { return cell->IsShaking(); });
    const int shortOnes = tab->costCells().Count(
        [](const Handle<HeroStarItemNeedView>& cell) { return !cell->isEnough; });
    EXPECT_EQ(shaking, shortOnes);
    EXPECT_GE(shaking, 1);
    // The held count is red where it falls short and green where it suffices.
    for (const Handle<HeroStarItemNeedView>& cell : tab->costCells()) {
        EXPECT_TRUE(cell->ItemNeedTxt->Text().starts_with(cell->isEnough ? "<color=#00FF00>"
                                                                         : "<color=#FF0000>"))
            << cell->ItemNeedTxt->Text();
    }
    EXPECT_EQ(Sent<wire::CS_HeroUpStar>().Count(), 1);
}

TEST_F(HeroWindow, TheStarTabNamesTheSlotItOpensStripesItsRowsAndWaitsForAFreeHero) {
    const Handle<Hero2Window> window = Open();
    window->DynamicCall({"2"});
    Settle();
    const Handle<Hero2StarView> tab = window->Hero2StarView;
    const Ref<Hero> guanYu = Heroes().GetHeroById(1003);
    const int star = guanYu->dynamicData()->star;
    const Ref<HeroUpDefine> next = TabtoyLoader::Config().HeroUp.Find(
        [&](const Ref<HeroUpDefine>& row) { return row->id == 1003 && row->star == star + 1; });
    ASSERT_TRUE(next);
    Hero::Skill& slot = guanYu->skillList.First();
    const struct {
        int position;
        bool unlocked;
        std::string text;
    } cases[] = {
        {slot.pos, false, "The next star opens skill slot " + std::to_string(slot.pos)},
        {slot.pos, true, "The next star opens no new skill slot."},
        {99, false, "The next star opens no new skill slot."},
    };
    for (const auto& [position, unlocked, text] : cases) {
        next->unlockSkillGrid = position;
        slot.unlock = unlocked;
        tab->Show(guanYu);
        EXPECT_EQ(tab->StarDescTxt->Text(), text) << position << unlocked;
    }

    ASSERT_GE(tab->attributeRows().Count(), 2);
    for (int i = 0; i < tab->attributeRows().Count(); ++i) {
        EXPECT_EQ(tab->attributeRows()[i]->BgObj->ActiveSelf(), i % 2 == 0) << i;
    }

    // Held captive he cannot rise, though the items are there.
    ASSERT_TRUE(tab->isEnough);
    guanYu->dynamicData()->state = wire::HeroState::Captured;
    tab->OnStarButtonClick();
    Pilot::Expect(R"(~"cannot rise a star")");
    EXPECT_TRUE(Sent<wire::CS_HeroUpStar>().IsEmpty());
}

// A window closed while its star-up success still stands over the mask takes the mask with it.
TEST_F(HeroWindow, AStarUpSuccessClosedWithItsWindowFreesTheScreen) {
    const Handle<Hero2Window> window = Open();
    window->DynamicCall({"2"});
    Settle();
    window->Hero2StarView->HeroUpStarSuccess->Show(Heroes().GetHeroById(1003));
    const Handle<Node> mask = UICanvasRoot::Instance()->MaskGo;
    ASSERT_TRUE(mask->ActiveSelf());
    window->FinishWindow();
    Settle();
    EXPECT_FALSE(mask->ActiveSelf());
    Pilot::Step(static_cast<int>(3 / Pilot::FrameSeconds));
    EXPECT_FALSE(mask->ActiveSelf());
}

TEST_F(HeroWindow, AnEmptySlotOpensTheBooksAndABookTeachesItsSkill) {
    const Handle<Hero2Window> window = Open();
    window->DynamicCall({"1"});
    Settle();
    const Ref<Hero> guanYu = Heroes().GetHeroById(1003);
    const int empty = guanYu->skillList.FindIndex(
        [](const Hero::Skill& slot) { return slot.unlock && slot.skillId == 0; });
    ASSERT_GE(empty, 0);
    window->Hero2SkillView->SkillClicked(empty);
    const Handle<SkillOperationWindow> books =
        UIManager::Instance().FindWindow<SkillOperationWindow>();
    ASSERT_TRUE(books);
    const Handle<EquipSkillPanel> panel = books->mEquipSkillPanel;
    ASSERT_TRUE(panel->node()->ActiveInHierarchy());

    const auto cellOf = [&](int modelId) {
        return panel->skillUIItemList.Find(
            [&](const Handle<SkillUIItem>& cell) { return cell->itemBase->ModelID() == modelId; });
    };
    // The book of a skill that he has cannot be chosen.
    panel->ToggleSelected(cellOf(4521));
    EXPECT_FALSE(panel->selectedItem);
    panel->ToggleSelected(cellOf(4522));
    ASSERT_TRUE(panel->selectedItem);
    Pilot::Await(panel->ChangeSkill());
    Settle();
    EXPECT_EQ(Sent<wire::CS_HeroLearnSkill>().Last()->heroId, 1003);
    EXPECT_EQ(Heroes().GetHeroById(1003)->skillList[empty].skillId, 39011);
    EXPECT_FALSE(panel->selectedItem);
    EXPECT_FALSE(cellOf(4522));
}

TEST_F(HeroWindow, AWindowFromTheCacheTakesTheMergeOnlyLayoutAsTheFirstTime) {
    const auto open = [] {
        const Handle<SkillOperationWindow> books =
            UIManager::Instance().OpenWindow<SkillOperationWindow>();
        books->ShowCompose();
        Pilot::Step();
        return books;
    };
    const Handle<SkillOperationWindow> books = open();
    const Vector3 first = books->mHeChengSkillPanel->node()->Parent()->LocalPosition();
    EXPECT_FALSE(books->leftToggles->ActiveSelf());
    EXPECT_TRUE(books->mHeChengSkillPanel->node()->ActiveSelf());
    books->FinishWindow();
    const Handle<SkillOperationWindow> again = open();
    EXPECT_EQ(again->mHeChengSkillPanel->node()->Parent()->LocalPosition(), first);
    // Opened for a hero, it has its toggles and the learn panel again.
    again->Show(1003);
    EXPECT_TRUE(again->leftToggles->ActiveSelf());
    EXPECT_TRUE(again->mEquipSkillPanel->node()->ActiveSelf());
    EXPECT_FALSE(again->mHeChengSkillPanel->node()->ActiveSelf());
}

TEST_F(HeroWindow, TheTimedCloseOfOneRevealLeavesALaterOneOpen) {
    int closed = 0;
    UIUtils::OpenHeroGainWindow(1003, Unowned([&] { ++closed; }), true);
    const Handle<HeroGainWindow> gain = UIManager::Instance().FindWindow<HeroGainWindow>();
    ASSERT_TRUE(gain);
    const auto seconds = [](float s) { Pilot::Step(static_cast<int>(s / Pilot::FrameSeconds)); };
    seconds(3);
    ASSERT_FALSE(gain->IsAnimating());
    // Shown again for another hero, without a timed close: the first one's time must not end it.
    gain->Show(1004, Unowned([&] { ++closed; }), false);
    seconds(3);
    EXPECT_TRUE(gain->node()->ActiveInHierarchy());
    EXPECT_EQ(gain->shownId(), 1004);
    EXPECT_EQ(closed, 0);
    gain->Close();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(UIManager::Instance().FindWindow<HeroGainWindow>());
}

// A beauty's reveal shows her name and her model, as the harem tells them, and no hero's type.
TEST_F(HeroWindow, ABeautysRevealShowsWhatTheHaremTellsOfHer) {
    facts::beautyName.Answer([](int id) { return id == 7 ? std::string("Diaochan") : ""; });
    List<int> looked;
    // She wears a hero's figure here.
    const std::string figure = TabtoyLoaderExtension::ToHeroDefine(1003)->model;
    facts::beautyLook.Answer(Unowned([&](int id) {
        looked.Add(id);
        return std::optional<facts::BeautyLook>({.model = figure, .grade = 3});
    }));
    UIUtils::OpenHeroGainWindow(1003);
    const Handle<HeroGainWindow> gain = UIManager::Instance().FindWindow<HeroGainWindow>();
    ASSERT_TRUE(gain);
    gain->Show(7, nullptr, false, true);
    EXPECT_EQ(gain->heroNameTxt->Text(), "Diaochan");
    EXPECT_FALSE(gain->heroDistanceTypeText->node()->ActiveSelf());
    Pilot::Await(gain->ShowAni(7));
    EXPECT_EQ(looked, List<int>{7});
    EXPECT_EQ(gain->heroNameTxt->Text(), "Diaochan");
}

// A beauty's reveal closes by itself after its time; a hero's, opened without a timed close, waits
// for a tap, which closes it wherever it lands, on the hero's figure too.
TEST_F(HeroWindow, ABeautysRevealClosesByItselfAndAHerosOnATapOnHisFigure) {
    facts::beautyName.Answer([](int) { return std::string("Diaochan"); });
    const std::string figure = TabtoyLoaderExtension::ToHeroDefine(1003)->model;
    facts::beautyLook.Answer(Unowned(
        [=](int) { return std::optional<facts::BeautyLook>({.model = figure, .grade = 3}); }));
    const auto seconds = [](float s) { Pilot::Step(static_cast<int>(s / Pilot::FrameSeconds)); };
    UIUtils::ShowBeautyGet(7);
    ASSERT_TRUE(UIManager::Instance().FindWindow<HeroGainWindow>());
    seconds(4.8F);
    EXPECT_TRUE(UIManager::Instance().FindWindow<HeroGainWindow>());
    seconds(0.4F);
    EXPECT_FALSE(UIManager::Instance().FindWindow<HeroGainWindow>());

    UIUtils::OpenHeroGainWindow(1003);
    seconds(8);
    ASSERT_TRUE(UIManager::Instance().FindWindow<HeroGainWindow>());
    // The middle of the screen, where he stands.
    Pilot::Tap("@0.5,0.5");
    EXPECT_FALSE(UIManager::Instance().FindWindow<HeroGainWindow>());
}

TEST_F(HeroWindow, ARevealRefusesToCloseWhileTheHeroGrowsIn) {
    UIUtils::OpenHeroGainWindow(1003);
    const Handle<HeroGainWindow> gain = UIManager::Instance().FindWindow<HeroGainWindow>();
    ASSERT_TRUE(gain);
    Pilot::WaitUntil([&] { return gain->IsAnimating() && gain->shownId() == 1003; }, "the reveal");
    Pilot::Step(4);
    ASSERT_TRUE(gain->IsAnimating());
    gain->Close();
    EXPECT_TRUE(UIManager::Instance().FindWindow<HeroGainWindow>());
    Pilot::WaitUntil([&] { return !gain->IsAnimating(); }, "the grow-in");
    gain->Close();
    EXPECT_FALSE(UIManager::Instance().FindWindow<HeroGainWindow>());
}

TEST_F(HeroWindow, AResetIsPreviewedAndCarriedOutAfterItsWindowHasClosed) {
    const Handle<Hero2Window> window = Open();
    window->SetSelectedId(1010);
    window->OnShowHeroDetailBtnClicked();
    Settle();
    EXPECT_TRUE(window->stateLine().find("Idle") != std::string::npos) << window->stateLine();
    Pilot::Await(window->OnHeroResetClick());
    EXPECT_EQ(Sent<wire::CS_HeroRsest>().Last()->isView, 0);
    const Handle<HeroResetWindow> reset = UIManager::Instance().FindWindow<HeroResetWindow>();
    ASSERT_TRUE(reset);
    ASSERT_TRUE(reset->isItemEnouph);
    reset->OnResetClicked();
    EXPECT_FALSE(UIManager::Instance().FindWindow<HeroResetWindow>());
    Pilot::Tap("MsgWindow/ConfirmBtn");
    Settle();
    EXPECT_EQ(Sent<wire::CS_HeroRsest>().Last()->isView, 1);
    EXPECT_EQ(Heroes().GetHeroById(1010)->dynamicData()->level, 1);
}

TEST_F(HeroWindow, OneKeyCountsTheLevelsThatTheBagPaysAndStopsAtTheLast) {
    // Guan Yu's skill costs 5 and then 10 journals of war; its third level is its last. The sample
    // account holds 40 of them.
    const Ref<SkillConifgDefine> skill = TabtoyLoaderExtension::ToSkillConfig(30031);
    const struct {
        int start;
        int heroLevel;
        int reached;
        List<IntPair> items;
    } cases[] = {
        {1, 60, 3, {{4502, 15}}},
        {1, 2, 2, {{4502, 5}}},
        {2, 60, 3, {{4502, 10}}},
        {3, 60, -1, {}},
    };
    for (const auto& [start, heroLevel, reached, items] : cases) {
        const HeroSkillUpWindow::OneKeyCost cost =
            HeroSkillUpWindow::GetOneKeyUpCost(skill, start, heroLevel);
        EXPECT_EQ(cost.level, reached) << start << " " << heroLevel;
        EXPECT_EQ(cost.items, items) << start << " " << heroLevel;
    }
}

TEST_F(HeroWindow, TheSkillRisesOneLevelFromTheSkillTab) {
    const Handle<Hero2Window> window = Open();
    window->DynamicCall({"1"});
    Settle();
    window->Hero2SkillView->OnLvUpButtonClicked();
    const Handle<HeroSkillUpWindow> up = UIManager::Instance().FindWindow<HeroSkillUpWindow>();
    ASSERT_TRUE(up);
    ASSERT_TRUE(up->skillUpItemEnouph());
    Pilot::Await(up->UpSkill());
    Settle();
    EXPECT_EQ(Sent<wire::CS_SkillUpLevel>().Last()->heroId, 1003);
    EXPECT_EQ(Heroes().GetHeroById(1003)->skillList.First().skillId, 30032);
}

// Each level of a skill strikes harder than the one before, and the window compares the two that
// the raise goes between. Zhuge Liang's strength is 74: 1.2, 1.4 and 1.6 times that round to 89,
// 104 and 118.
TEST_F(HeroWindow, RaiseTheSkillWritesTheDamageOfEachLevelAndMovesOnAfterARaise) {
    const Ref<Hero> zhuge = Heroes().GetHeroById(1005);
    ASSERT_EQ(zhuge->GetCurrAttrVal(propKey::Strength), 74);
    const Handle<HeroSkillUpWindow> up = UIManager::Instance().OpenWindow<HeroSkillUpWindow>();
    up->Show(zhuge, false);
    EXPECT_EQ(up->name1->Text(), "Eastern Wind lv1");
    EXPECT_EQ(up->des1->Text(), "Strikes the nearest foes for 89 damage.");
    EXPECT_EQ(up->des2->Text(), "Strikes the nearest foes for 104 damage.");

    Pilot::Await(up->UpSkill());
    Settle();
    Pilot::Wait(2);
    EXPECT_EQ(up->name1->Text(), "Eastern Wind lv2");
    EXPECT_EQ(up->des1->Text(), "Strikes the nearest foes for 104 damage.");
    EXPECT_EQ(up->des2->Text(), "Strikes the nearest foes for 118 damage.");
}

// Every main skill of the tables reads differently at each of its levels.
TEST_F(HeroWindow, EveryMainSkillDescribesEachLevelApart) {
    for (const Ref<HeroDefine>& row : TabtoyLoader::Config().Hero) {
        const Ref<SkillConifgDefine> main = TabtoyLoaderExtension::ToSkillConfig(row->skill);
        if (!main) {
            continue;
        }
        for (int level = 1;; ++level) {
            const Ref<SkillConifgDefine> at =
                TabtoyLoaderExtension::GetSkillDefineByGroupIdAndLv(main->groupid, level);
            const Ref<SkillConifgDefine> next =
                at ? TabtoyLoaderExtension::GetSkillDefineByGroupIdAndLv(main->groupid, level + 1)
                   : nullptr;
            if (!next) {
                break;
            }
            EXPECT_NE(UIUtils::GetSkillDes(at, row, 100, 100),
                      UIUtils::GetSkillDes(next, row, 100, 100))
                << "skill " << at->id;
        }
    }
}

// A skill rises only below its hero's level: at that level the window does not stay, and says the
// level the hero needs; one level more and it opens.
TEST_F(HeroWindow, TheSkillRisesOnlyBelowItsHerosLevel) {
    const Handle<Hero2Window> window = Open();
    window->DynamicCall({"1"});
    Settle();
    const Ref<wire::HeroInfoOne>& guanYu = Heroes().GetHeroById(1003)->dynamicData();
    const int skill =
        TabtoyLoaderExtension::ToSkillConfig(Heroes().GetHeroById(1003)->skillList.First().skillId)
            ->skilllevel;
    const int level = guanYu->level;
    guanYu->level = skill;
    window->Hero2SkillView->OnLvUpButtonClicked();
    Pilot::Expect(Format(R"(MsgWindow/~"Raise him to level {0} first.")", skill + 1));
    Settle();
    EXPECT_FALSE(UIManager::Instance().FindWindow<HeroSkillUpWindow>());
    UIManager::Instance().FindWindow("MsgWindow")->FinishWindow();
    Settle();

    guanYu->level = skill + 1;
    window->Hero2SkillView->OnLvUpButtonClicked();
    Settle();
    EXPECT_TRUE(UIManager::Instance().FindWindow<HeroSkillUpWindow>());
    guanYu->level = level;
}

}  // namespace
}  // namespace r47
