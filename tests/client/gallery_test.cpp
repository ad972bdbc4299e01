// These walk the registries, so a new window or template comes under them with no test of its own.
#include "devtools/gallery/gallery.h"

#include "bundles/asset_container.h"
#include "catalog/ac_ui.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "engine/templates/template.h"
#include "game/heroes/windows/hero_handbook_window.h"
#include "tests/support/ui/stage_test.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// The classes that are windows themselves, and not only the base of others.
List<std::string> WindowNames() {
    const List<const TypeInfo*> types = TypeRegistry::All();
    const auto isWindow = [&](const TypeInfo* type) {
        return type->IsA(*TypeRegistry::Find(typeid(WindowBase))) &&
               !types.Exists([&](const TypeInfo* other) { return other->Base() == type; });
    };
    return types.Where(isWindow).Select([](const TypeInfo* type) { return type->name; });
}

std::vector<std::string> Names() {
    const List<std::string> names = Gallery::Names();
    return {names.begin(), names.end()};
}

// The window classes of the game that are left unbuilt, each with why: none of them is a window
// that a player could meet, so the gallery has nothing to show of them.
struct LeftOut {
    std::string_view name;
    std::string_view reason;
};
constexpr LeftOut LeftOutWindows[] = {
    {"LoseWindow",
     "nothing in the game opens it and no template of it exists: the end of every battle shows "
     "GameEndWindow or one of its kinds, and its only button would show a tip"},
    {"BattleAnalysisWindow",
     "nothing opens or fills it: a report's analysis button does nothing, and no message carries "
     "an analysis of a battle; BattleReportWindow shows each side's troops, losses, prisoners, "
     "squares, bonds, traits and formations, and replays each engagement"},
    {"BattleReportOtherWindow",
     "a report panel that shows nothing, and no kind of mail picks it: each battle mail shows "
     "BattleReportWindow or MassReportWindow"},
};

TEST(Windows, AreAllInTheGallery) {
    for (const std::string& name : WindowNames()) {
        EXPECT_TRUE(Gallery::Names().Contains(name))
            << name << " needs an entry in devtools/gallery/";
    }
}

TEST(Windows, ThoseLeftOutOfTheGalleryAreNotBuilt) {
    for (const LeftOut& window : LeftOutWindows) {
        EXPECT_EQ(TypeRegistry::Find(window.name), nullptr)
            << window.name
            << " is built now: give it an entry in devtools/gallery/ and take it off "
            << "the list of windows left out (" << window.reason << ")";
        EXPECT_FALSE(Gallery::Names().Contains(std::string(window.name)))
            << window.name
            << " has an entry in the gallery but stands on the list of windows left out";
    }
}

struct Exhibit : testing::TestWithParam<std::string> {};

TEST_P(Exhibit, FitsThreeScreensAndCloses) {
    const std::string& name = GetParam();
    Gallery::Prepare(name, TestFolder());
    Gallery::Show(name);
    for (const Vector2Int& size : {Vector2Int(1280, 720), {2340, 1080}, {1024, 768}}) {
        Screen::SetSize(size);
        Pilot::Step(3);
        EXPECT_EQ(Gallery::Flaws(), List<std::string>()) << size.x << "x" << size.y;
    }
    if (WindowNames().Contains(name)) {
        const Handle<WindowBase> window = Scenes::FindComponents<WindowBase>().FindLast(
            [&](const auto& shown) { return shown->node()->GetComponent(name) != nullptr; });
        // The windows over it close first, as the back key closes them: a scene's own window,
        // such as the map's, lies under the main window's bar.
        UIManager& windows = UIManager::Instance();
        for (int n = 0; n < windows.WindowCount() && windows.ReturnPeekWin() != window; ++n) {
            windows.ReturnPeekWin()->FinishWindow();
        }
        window->FinishWindow();
        Pilot::Wait(1);
        EXPECT_FALSE(window && window->IsActiveAndEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Gallery, Exhibit, testing::ValuesIn(Names()),
                         [](const auto& info) { return info.param; });

// The handbook's bonuses come in one after another, each flipped open on a tween of its own, for
// longer than the gallery's settling: its picture shows them once they all stand open.
TEST(Windows, TheGalleryShowsAWindowOnceItsRowsHaveAllComeIn) {
    Gallery::Prepare("HeroHandbookWindow", TestFolder());
    Gallery::Show("HeroHandbookWindow");
    const List<Handle<HeroHandbookAddItem>> rows =
        Scenes::FindComponents<HeroHandbookAddItem>().Where(
            [](const auto& row) { return row->node()->ActiveInHierarchy(); });
    ASSERT_GE(rows.Count(), 4);
    for (const Handle<HeroHandbookAddItem>& row : rows) {
        EXPECT_EQ(row->node()->LocalScale().y, 1) << "bonus row " << row->Index();
    }
}

// The windows whose rows and columns have been measured against what they hold: a child with a
// size of its own that its row cannot fit lies over its neighbour, a button over a text.
const std::vector<std::string> MeasuredWindows = {
    // Gear, convoys and the guild.
    "HeroEquipWindow", "EquipWindow", "EquipWindow_Strengthen", "EquipWindow_Level",
    "EquipWindow_Enchant", "EquipWindow_Gems", "EscortWindow", "EscortWindow_OnTheRoad",
    "EscortInfoWindow", "EscortInfoWindow_Guild", "GangMemberWindow", "GangMemberWindow_Rights",
    "BlackSmithWindow", "BlackSmithWindow_Making", "BlackSmithWindow_Gems",
    "BlackSmithWindow_Compose", "BlackSmithWindow_TakeApart", "GatherDetail", "EnemyMapWindow",
    "Hero2Window", "Hero2Window_Detail", "Hero2Window_Awaken", "Hero2Window_Bonds",
    "Hero2Window_Fragments", "HeroHandbookDetail", "HeroHandbookDetail_NotOwned", "HeroVisitReward",
    "HeroPartyWindow", "HeroesWarWindow", "FriendMainWindow", "FriendMainWindow_BlackList",
    "DailyActivityWindow_FastHorse", "DailyActivityWindow_FastHorseWaiting",
    "DailyActivityWindow_FastHorseRunning", "DailyActivityWindow_FastHorseCollect",
    "EditorFlagWindow", "HeroAttributePanel", "ChoiceWidgets", "Effects",
    // Those measured before.
    "TreasureMain", "FriendGiftWindow", "HospitalWindow", "VantorCureWindow", "FriendAddWindow",
    "FriendGiftWindow_Give", "TeamInfoWindow", "BreakThroughWindow_Stage",
    "OfficialPartyWindow_Menu", "HaremBeautyWindow", "HaremBeautyWindow_Prison",
    "HaremBeautyWindow_City", "CaptiveWindow", "OfficialWindow", "OfficialWindow_Top",
    // The city, the mail, the soldiers, the forge, the saved places and the draws.
    "ItemSelelctWindow", "LotteryMainWindow", "MailWindow", "MailWindow_Defeat", "MailWindow_Wall",
    "MainCityWindow", "MainCityWindow_Harvest", "MainCityWindow_HorseEvents",
    "MainCityWindow_Research", "MainCityWindow_Researched", "SoldierCampWindow",
    "SoldierCampWindow_Training", "SoldierDetails", "TreasureForging", "TreasureForging_Running",
    "WorldMapFavoriteWindow",
    // The slides, the chapters, the rankings, the shops, the wishes, the skills and the editor.
    "PPTTutorialWindow", "PPTTutorialWindow_Last", "QuestsWindow_Random", "RankingBoard",
    "RankingBoard_Arena", "RankingBoard_Empty", "RmbShopWindow_TimeLimited", "RollTigerWindow",
    "RollTigerWindow_Drawn", "SkillOperationWindow", "SkillOperationWindow_Merge", "TreasureBag",
    "TreasureCombined", "TreasureCombined_InForce", "WarChapterInfoWindow",
    "WarChapterInfoWindow_ThreeStars", "WarChapterScoreWindow", "WarChapterScoreWindow_Defeat",
    "WarWindowEditor", "WarWindowEditor_Cell", "WarWindowEditor_Maps", "WarWindowEditor_Obstruct",
    "WishShopWindow", "WishWindow", "WishWindow_Lucky", "WorldCountyWindow",
    "WorldCountyWindow_Heroes", "WorldTrendRankWindow",
    // The scenario's map and the city's and the widgets' samples, beside the windows.
    "ScenarioMap", "ScenarioMap_Menu", "ScenarioMap_Advance", "WallDefItem", "MyCityResView",
    "Showroom", "ListsSample", "TextEffects", "RenderTextureTool", "Sliders", "WallArmyWindow",
    // The items, the markets, the mail, the court, the overview, the rankings, the shops and the
    // draws.
    "ItemByAndUseWindow", "ItemDetailWindow", "ItemMarketChooseNumWindow", "ItemMarketWindow",
    "ItemMarketWindow_Stock", "ItemUseDialogWindow", "ItemsGainWindow", "KoreaBindWindow",
    "KoreanLoginWindow", "LinkPackWindow", "LoginWindow", "LotteryBag", "LotteryBeforeWindow",
    "LotteryGet", "MailShareSelectWindow", "MailWindow_Archive", "MailWindow_Contacts",
    "MailWindow_Empty", "MailWindow_Escort", "MailWindow_Gathering", "MailWindow_Message",
    "MailWindow_Rally", "MailWindow_Scouted", "MailWindow_Scouting", "MailWindow_ScoutingCity",
    "MailWindow_System", "MailWindow_Write", "MainCityPopWindow", "MassInfoWindow",
    "MassInfoWindow_Help", "MassInfoWindow_Leader", "MassWindow", "MergeActivityWindow",
    "MessageBoxWindow", "MonsterDetail", "MonsterDetail_Locked", "MsgWindow", "NoticeBoardWindow",
    "OfferRewardSearchWindow", "OfferRewardWindow", "OfferRewardWindow_Post", "OfficialListWindow",
    "OfficialPartyGainItemWindow", "OfficialPartyWindow", "OfficialSelectPlayerWindow",
    "OfficialWindow_Banner", "OfficialWindow_Dynamic", "OfficialWindow_Privileges",
    "OpeningActivityWindow", "OpeningActivityWindow_Bandits", "OverviewWindow",
    "OverviewWindow_Buildings", "OverviewWindow_Heroes", "OverviewWindow_Research",
    "OverviewWindow_Soldiers", "PlayerChangeShowWindow", "PlayerDetailWindow",
    "PlayerDetailWindow_More", "PlayerLevelUpWindow", "PlayerVipWindow", "PlayerVipWindow_Hero",
    "PlotGameEndWindow", "PlotGameEndWindow_Lost", "PlotOverviewEventWindow",
    "PlotRewardOverviewWindow", "PopMailWindow", "PopMailWindow_Scouting", "PowerWindow",
    "PvpRecordWindow", "PvpRecordWindow_Empty", "PvpWindow", "QuestsWindow", "QuestsWindow_Daily",
    "RWExchangeWindow", "RankActivityWindow", "RankActivityWindow_Heroes", "RegisterView",
    "RegisterView_Retrieve", "RelicWindow", "RelicWindow_Exploring", "ResAddBuffWindow",
    "RewardView", "RewardWeekRankWindow", "RewardWeekWindow", "RewardWeekWindow_FiveElements",
    "RewardWeekWindow_Spending", "RmbShopWindow", "RmbShopWindow_Cards", "RmbShopWindow_Limited",
    "RmbShopWindow_Packs", "RmbShopWindow_WeekCards", "RobWindow", "RobWindow_Records",
    "RoleCardWindow", "RollHeroAskWindow", "RollItemWindow", "RollItemWindow_Revealed"};

struct Laid : testing::TestWithParam<std::string> {};

TEST_P(Laid, EveryChildStaysInsideTheRowOrColumnThatLaysItOutOnThreeScreens) {
    const std::string& name = GetParam();
    Gallery::Prepare(name, TestFolder());
    Gallery::Show(name);
    const std::string window = name.substr(0, name.find('_'));
    const Handle<WindowBase> shown = Scenes::FindComponents<WindowBase>().FindLast(
        [&](const auto& open) { return open->node()->GetComponent(window) != nullptr; });
    ASSERT_TRUE(shown || !WindowNames().Contains(window)) << window << " is not open";
    // A panel or sample that is no window stands on the canvas's static layer.
    const Handle<Node> measured = shown ? shown->node() : UICanvasRoot::Instance()->StaticUI;
    for (const Vector2Int& size : {Vector2Int(1280, 720), {2340, 1080}, {1024, 768}}) {
        Screen::SetSize(size);
        Pilot::Step(3);
        EXPECT_EQ(Gallery::Crowded(measured), List<std::string>()) << size.x << "x" << size.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Gallery, Laid, testing::ValuesIn(MeasuredWindows),
                         [](const auto& info) { return info.param; });

struct Content : StageTest {};

TEST_F(Content, EveryTemplateBuilds) {
    int built = 0;
    for (const Handle<AssetContainer>& container : AssetContainer::Lookups().GetAllContainers()) {
        for (const auto& [name, item] : container->AssetsDic()) {
            if (!item.AssetPath.ends_with(".xml")) {
                continue;
            }
            Guard(name, [&] {
                const Ref<Template> made = container->GetAsset<Template>(name);
                built += made->IsPart() || made->Prototype() ? 1 : 0;
            });
        }
    }
    EXPECT_GT(built, 0);
}

TEST_F(Content, AChinesePictureWhereThePlayersLanguageHasItsOwnIsAFlaw) {
    const Handle<Node> shown = Build(R"(<Column>
          <Image name="chinese" size="170 42"/>
          <Image name="english" size="170 42"/>
          <Image name="hidden" size="170 42" active="false"/>
          <Image name="seal" size="40"/>
        </Column>)");
    for (const auto& [image, sprite] :
         List<std::pair<std::string, std::string>>{{"chinese", "title_text_1"},
                                                   {"english", "title_text_2__1"},
                                                   {"hidden", "title_text_3"},
                                                   {"seal", "ui_seal_lord"}}) {
        shown->Find(image)->GetComponent<Image>()->SetSprite(AC_UI::GetAssetFromUI<Sprite>(sprite));
    }
    Pilot::Step(1);
    const List<std::string> pictures = Gallery::Flaws().Where(
        [](const std::string& flaw) { return Contains(flaw, "the player's language"); });
    ASSERT_EQ(pictures.Count(), 1) << Join("\n", pictures);
    EXPECT_THAT(pictures[0], testing::EndsWith("/chinese shows title_text_1, where the player's "
                                               "language has title_text_1__1"));
}

// A frame's title bar that says nothing is a flaw, unless something stands in it in the title's
// place; a frame with no bar has none to leave empty.
TEST_F(Content, AnEmptyTitleBarIsAFlawAndOneFilledInItsSlotIsNot) {
    Build(R"(<Row gap="8">
          <Frame name="untitled" size="300 120"/>
          <Frame name="titled" title="Mail" size="300 120"/>
          <Frame name="filled" size="300 120">
            <Label slot="titleBar" text="Mail" anchor="fill"/>
          </Frame>
          <Frame name="bare" bar="false" size="300 120"/>
        </Row>)");
    Pilot::Step(1);
    const List<std::string> bars = Gallery::Flaws().Where(
        [](const std::string& flaw) { return Contains(flaw, "has no title"); });
    ASSERT_EQ(bars.Count(), 1) << Join("\n", bars);
    EXPECT_THAT(bars[0], testing::EndsWith("/untitled/titleBar has no title"));
}

}  // namespace
}  // namespace r47
