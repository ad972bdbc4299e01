// The war map's heads-up window on the stand-in's sample match: its top bar and tip panels, the
// army column and the choice of the army that takes the map's orders, the chat, the mini map with
// its view, the task held, the path switches and the ranking.
#include "app/language_manager.h"
#include "app/scene_director.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/time.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/toggle.h"
#include "game/common/city/building_manager.h"
#include "game/common/facts.h"
#include "game/common/player/player_manager.h"
#include "game/vantor/camera_drag_ctrl.h"
#include "game/vantor/vantor_manager.h"
#include "game/vantor/war_map_manager.h"
#include "game/vantor/war_map_menu_operation.h"
#include "game/vantor/war_map_scene.h"
#include "game/vantor/windows/vantor_main.h"
#include "game/vantor/windows/vantor_rank.h"
#include "net/server_connector.h"
#include "tests/support/game/game_test.h"
#include "texts/activity.h"
#include "texts/heroes.h"
#include "texts/vantor.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/waiting_view.h"

namespace r47 {
namespace {

VantorManager& Season() { return Manager<VantorManager>(); }

// The fields not named keep their defaults. The states the tests use are 1 standing, 2 gathering,
// 3 marching, 4 transporting, 5 resupplying and 7, in which the army cannot act.
Ref<wire::HeroesWarArmyInfo> Army(int id, int state, int cityId) {
    return Share(wire::HeroesWarArmyInfo{.armyId = id, .state = state, .cityId = cityId});
}

// The key is a soldier kind in the person panel's test and an item in the city panel's, and the
// second number is the amount of it.
Ref<wire::KeyValue> Pair(int key, int vue) { return Share(wire::KeyValue{.key = key, .vue = vue}); }

// The localized text in quotes, the form in which Pilot is asked for a text on the screen.
std::string Quoted(int text) { return Format("\"{0}\"", Localized(text)); }

// The managers are entered first, then the scene is awaited, and the window is looked up last
// because entering the scene is what opens it. A fatal assertion cannot stand in a constructor, so
// the tests that use the window check the handle themselves.
struct VantorHud : GameTest {
    VantorHud() {
        Enter<PlayerManager, BuildingManager, VantorManager>();
        Pilot::Await(Season().EnterVantorScene());
        hud = UIManager::Instance().FindWindow<VantorMain>();
    }

    // The main record of the sample with some fields of the test's own.
    static wire::KC_HeroesWarMain Main() { return *Season().Vn_WarMain; }

    // Turns false once the window is gone, which the last test relies on after it finishes the
    // window.
    Handle<VantorMain> hud;
};

TEST_F(VantorHud, TheTopBarShowsTheMatchTheRanksAndTheCamp) {
    ASSERT_TRUE(hud);
    // The sample: the player 14th with 230, his camp Wei second with 1800.
    EXPECT_EQ(hud->ui.top_text_prank->Text(), "14");
    EXPECT_EQ(hud->ui.top_text_pscore->Text(), "230");
    EXPECT_EQ(hud->ui.top_text_crank->Text(), "2");
    EXPECT_EQ(hud->ui.top_text_city->Text(), Localized(Texts::CountryWei));
    EXPECT_EQ(hud->ui.top_img_city->sprite()->name, "vantor_flag_wei");
    EXPECT_EQ(hud->ui.top_text_timeout->Text(), "01:00:00");
    EXPECT_FALSE(hud->ui.obj_guanzhan->ActiveSelf());
    // Unranked, for the player and for a camp the ranking leaves out.
    Push(wire::KC_HeroesWarRank{.camp = {}, .mc = 0, .jifen = 0});
    // A rank of 0 reads as unranked. The camp list pushed is empty, so the player's camp has no
    // entry: its rank gets the same text and its score falls back to 0.
    const std::string unranked = "<size=16>" + Localized(Texts::Unranked) + "</size>";
    EXPECT_EQ(hud->ui.top_text_prank->Text(), unranked);
    EXPECT_EQ(hud->ui.top_text_crank->Text(), unranked);
    EXPECT_EQ(hud->ui.top_text_cscore->Text(), "0");
}

TEST_F(VantorHud, ASpectatorSeesTheMarkAndIsRefusedWhatOnlyAFighterMayDo) {
    ASSERT_TRUE(hud);
    // Main returns a copy, so the fields set here change nothing until the record is pushed.
    // ShowUI is awaited after the push to draw the window from the new record.
    wire::KC_HeroesWarMain main = Main();
    main.isFail = 1;
    main.campId = 1;
    Push(main);
    Pilot::Await(hud->ShowUI());
    EXPECT_TRUE(hud->ui.obj_guanzhan->ActiveSelf());
    EXPECT_EQ(hud->ui.top_text_city->Text(), Localized(Texts::CountryShu));
    // The camera's target is kept from before the tap, because a refusal must do more than show
    // its tip: the map may not move either.
    const Vector3 before = WarMapManager::Instance().CameraCtrl->target;
    hud->OnClick_MainCity();
    Pilot::Expect(Quoted(Texts::CampDefeated));
    EXPECT_EQ(WarMapManager::Instance().CameraCtrl->target, before);
    // For a fighter this switch turns the allies' paths off. Here it is refused, so ShowTeam still
    // answers true.
    hud->OnClick_HideTeammate();
    EXPECT_TRUE(hud->ShowTeam());
    // The tip panels and the ranking stay open to him.
    hud->OnClick_TopPerson();
    EXPECT_TRUE(hud->ui.tip_person->node()->ActiveSelf());
    // A camp out of the war in another way is refused as well, without the mark.
    main.isFail = 2;
    Push(main);
    Pilot::Await(hud->ShowUI());
    EXPECT_FALSE(hud->ui.obj_guanzhan->ActiveSelf());
    // The mark and the refusal are separate: with isFail at 2 the mark is hidden, and CheckClick
    // still says no.
    EXPECT_FALSE(Season().CheckClick());
}

TEST_F(VantorHud, TheFirstArmyIsChosenAndASlotOpensOnlyAfterTheOneAbove) {
    ASSERT_TRUE(hud);
    ASSERT_EQ(hud->ui.queues.Count(), 2);
    EXPECT_TRUE(hud->ui.queues[0]->Selected());
    EXPECT_FALSE(hud->ui.queues[1]->Selected());
    // One army is pushed, so the second cell stays without one although the army's id is 2. The
    // length of the list matters here, not the id.
    Push(wire::KC_HeroesWarArmyInfo{.army = {Army(2, 1, 31)}});
    EXPECT_FALSE(hud->ui.queues[1]->armyInfo) << "the cell beyond the armies is an empty slot";
    EXPECT_TRUE(hud->ui.queues[1]->obj_addteam->ActiveSelf());
    // OnQueueSelect counts the cells from one while queues is indexed from zero, so 2 means
    // queues[1]. Refused, it must leave the earlier choice as it was, or orders would go to an
    // empty slot.
    hud->OnQueueSelect(2);
    Pilot::Expect(Quoted(Texts::FormArmyBefore));
    EXPECT_TRUE(hud->ui.queues[0]->Selected()) << "the choice stays";
    Push(wire::KC_HeroesWarArmyInfo{.army = {Army(1, 1, 1), Army(2, 1, 31)}});
    hud->OnQueueSelect(2);
    EXPECT_FALSE(hud->ui.queues[0]->Selected());
    EXPECT_TRUE(hud->ui.queues[1]->Selected());
    EXPECT_EQ(hud->OnAction_GetArmyid(), 2);
}

TEST_F(VantorHud, AMapOrderGoesOnlyToAChosenArmyThatStandsOrResupplies) {
    ASSERT_TRUE(hud);
    // The answer is the id of the army that takes the order, and 0 is a refusal. A tip of 0 means
    // that the case expects no message.
    const struct {
        int state;
        int answer;
        int tip;
    } cases[] = {{1, 1, 0},
                 {5, 1, 0},
                 {2, 0, Texts::ArmyGathering},
                 {3, 0, Texts::ArmyMarching},
                 {4, 0, Texts::ArmyTransporting},
                 {7, 0, Texts::ArmyCannotAct}};
    for (const auto& each : cases) {
        Push(wire::KC_HeroesWarArmyInfo{.army = {Army(1, each.state, 31)}, .speedStartTime = 0});
        EXPECT_EQ(hud->OnAction_GetArmyid(), each.answer) << each.state;
        if (each.tip != 0) {
            Pilot::Expect(Quoted(each.tip));
        }
        // Lets the tip fade before the next case. The last case has the same text as the tip
        // expected after the loop, and without the pause the old one could be taken for the new.
        Pilot::Wait(2);
    }
    // An empty slot chosen cannot act either; with nothing chosen nothing is said.
    Push(wire::KC_HeroesWarArmyInfo{});
    EXPECT_EQ(hud->OnAction_GetArmyid(), 0);
    Pilot::Expect(Quoted(Texts::ArmyCannotAct));
    // The choice is taken off the cell itself, which leaves no cell selected. The wait that
    // follows clears the earlier tip, so that ExpectGone would catch a new one.
    hud->ui.queues[0]->SetSelected(false);
    Pilot::Wait(2);
    EXPECT_EQ(hud->OnAction_GetArmyid(), 0);
    Pilot::ExpectGone(Quoted(Texts::ArmyCannotAct));
}

TEST_F(VantorHud, ACellShowsWhatItsArmyDoes) {
    ASSERT_TRUE(hud);
    // The pushes below update this same cell in place, so what one state showed must be hidden
    // again by the next. That is why the parts not wanted are checked along with those that are.
    const Handle<VnQueue> cell = hud->ui.queues[0];
    // At the camp's home: the formation, no picture.
    Push(wire::KC_HeroesWarArmyInfo{.army = {Army(1, 1, 1)}});
    EXPECT_TRUE(cell->obj_buzhen->ActiveSelf());
    EXPECT_FALSE(cell->img_state->node()->ActiveSelf());
    EXPECT_FALSE(cell->obj_info->ActiveSelf());
    // In another city: the bugle and the city's name.
    Push(wire::KC_HeroesWarArmyInfo{.army = {Army(1, 1, 31)}});
    EXPECT_FALSE(cell->obj_buzhen->ActiveSelf());
    EXPECT_EQ(cell->img_state->sprite()->name, "vantor_zhushou");
    EXPECT_EQ(
        cell->text_info->Text(),
        LanguageManager::ToLanguage(TabtoyLoaderExtension::ToHeroesWarCityDefine(31)->nameId));
    // Resupplying: the formation with its picture above.
    Push(wire::KC_HeroesWarArmyInfo{.army = {Army(1, 5, 31)}});
    EXPECT_TRUE(cell->obj_buzhen->ActiveSelf());
    EXPECT_EQ(cell->img_state->sprite()->name, "vantor_buji");
    EXPECT_EQ(cell->obj_buzhen->AnchoredPosition(), Vector2(30, 22));
    // On the march before a speed-up may be bought: the seconds left, then they stop at 0.
    const std::int64_t now = ServerConnector::GameSvrTime().ClientTimeMillisecond();
    // The label counts whole seconds and drops the rest: 3500 ms ahead reads 3. The half second to
    // spare keeps the few milliseconds spent on the push from turning it into 2.
    Push(wire::KC_HeroesWarArmyInfo{.army = {Army(1, 3, 31)}, .speedStartTime = now + 3500});
    EXPECT_TRUE(cell->obj_paush->ActiveSelf());
    EXPECT_FALSE(cell->obj_info->ActiveSelf());
    EXPECT_FALSE(cell->img_add->node()->ActiveSelf());
    EXPECT_EQ(cell->text_add->Text(), "3");
    // Five seconds run past the 3.5 that were left, so a counter that did not stop would be below
    // zero by now.
    Pilot::Wait(5);
    EXPECT_EQ(cell->text_add->Text(), "0");
    EXPECT_FALSE(cell->img_add->node()->ActiveSelf()) << "the icon waits for the next push";
    // The start time is already reached when this push arrives, so the icon is there at once and
    // the counter is hidden.
    Push(wire::KC_HeroesWarArmyInfo{.army = {Army(1, 3, 31)}, .speedStartTime = now});
    EXPECT_TRUE(cell->img_add->node()->ActiveSelf());
    EXPECT_FALSE(cell->text_add->node()->ActiveSelf());
}

TEST_F(VantorHud, AGatheringMarksItsCityOnceAndLeavingItClearsTheMark) {
    ASSERT_TRUE(hud);
    const Handle<WarMapCityItem> city = WarMapManager::Instance().GetCityForId(41);
    ASSERT_TRUE(city && city->cityUI);
    Push(wire::KC_HeroesWarArmyInfo{.army = {Army(1, 2, 41)}});
    // PrveCaiji is the cell's memory that its army was gathering. The next push with another state
    // resets it and takes the mark off the city; without it the cell could not tell that there was
    // a mark to clear.
    EXPECT_TRUE(hud->ui.queues[0]->PrveCaiji);
    EXPECT_EQ(city->cityUI->cityState->curState, WarMapCityState::CityState::Gather);
    Push(wire::KC_HeroesWarArmyInfo{.army = {Army(1, 1, 41)}});
    EXPECT_FALSE(hud->ui.queues[0]->PrveCaiji);
    // What the city shows instead is left open; it just may not be the gathering mark any longer.
    EXPECT_NE(city->cityUI->cityState->curState, WarMapCityState::CityState::Gather);
}

TEST_F(VantorHud, TheTroopBarAndTheLoadCarried) {
    using Heroes = List<Ref<wire::HeroesWarHeroInfo>>;
    const auto hero = [](int sold, int troop) {
        return Share(wire::HeroesWarHeroInfo{.soldNum = sold, .troopNum = troop});
    };
    // The share is the soldiers present over those that can be led: 400 of 800 is 0.5. With 0 of 0
    // a plain division would give no number, so the answer is 0, and 900 of 400 is held at 1 to
    // keep the bar within its frame.
    EXPECT_EQ(VnQueue::TroopShare(Heroes{hero(300, 400), hero(100, 400)}), 0.5F);
    EXPECT_EQ(VnQueue::TroopShare(Heroes{hero(0, 0)}), 0) << "no troops led shows an empty bar";
    EXPECT_EQ(VnQueue::TroopShare(Heroes{hero(900, 400)}), 1);
    // The sample's last science adds its bonus; a blessing on the city adds its share.
    const Ref<HeroesWarScienceDefine> science = TabtoyLoader::Config().HeroesWarScience.Find(
        [](const Ref<HeroesWarScienceDefine>& row) { return row->id == 3 && row->lv == 2; });
    ASSERT_TRUE(science);
    // The table holds the bonus in ten-thousandths, so a value of 1000 would be 0.1. The
    // blessing's effect below is in percent and is divided by 100 instead.
    const float bonus =
        static_cast<float>(TabtoyLoaderExtension::ToAdditiveDefine(science->additive)->value) /
        10000;
    const int blessing = TabtoyLoader::Config()
                             .HeroesWarStrategy.Find([](const auto& row) { return row->id == 5; })
                             ->effect;
    // The bonuses are added to each other before they multiply the load. With 0.1 from the science
    // and 20 percent from the blessing, 400 would become 1.3 times 400, which is 520, and not the
    // 528 of multiplying twice. The result is rounded to the nearest whole number, not cut off.
    EXPECT_EQ(VnQueue::CarriedAmount(31, 400), static_cast<int>(std::nearbyint((1 + bonus) * 400)));
    EXPECT_EQ(VnQueue::CarriedAmount(41, 400),
              static_cast<int>(std::nearbyint((1 + bonus + blessing / 100.0F) * 400)))
        << "the sample blesses city 41";
}

TEST_F(VantorHud, TheChatLineShowsTheLastOfItsChannelAndOnlyItsChannelRefillsIt) {
    ASSERT_TRUE(hud);
    const VnChatShowData& line = hud->ui.chatshow;
    EXPECT_TRUE(line.mObj->ActiveSelf());
    EXPECT_FALSE(hud->ui.obj_chatpanel->ActiveSelf());
    EXPECT_EQ(line.text_name->Text(), Localized(Texts::ChannelAll));
    EXPECT_EQ(line.text_content->Text(),
              "<color=#82A2FF>Zhang Fei:</color><size=14><color=#bbaa85>Luoyang will be "
              "ours.</color></size>");
    // Type 0 is the camp's channel, 1 the one for all and 2 the system's. The window starts on the
    // channel for all, so its list keeps its single message.
    Push(wire::KC_HeroesWarChat{.type = 0, .name = "Ma Chao", .campId = 0, .text = "Here."});
    EXPECT_EQ(hud->chatlist.Count(), 1) << "a message of the camp leaves the shown channel";
    hud->ui.toggle_sys->SetOn(true);
    EXPECT_EQ(line.text_content->Text(),
              "<color=#ffc555>[War]:<size=14>The three camps take the field.</size></color>");
    // The message was kept by the season although it was not shown when it came, so switching to
    // its channel brings it up as the latest there.
    hud->ui.toggle_my->SetOn(true);
    EXPECT_EQ(line.text_content->Text(),
              "<color=#5CF177>Ma Chao:</color><size=14><color=#bbaa85>Here.</color></size>");
    // The open panel lists the channel, and closes back to the line.
    hud->OnChatOpen();
    EXPECT_TRUE(hud->ui.obj_chatpanel->ActiveSelf());
    EXPECT_FALSE(line.mObj->ActiveSelf());
    Pilot::Step();
    EXPECT_EQ(hud->ui.chatContent->Count(), 2);
    hud->OnChatClose();
    EXPECT_TRUE(line.mObj->ActiveSelf());
}

TEST_F(VantorHud, AnEmptyChannelShowsNoSealAndNoText) {
    ASSERT_TRUE(hud);
    // Clearing the season's list tells the window nothing. The toggle set next is what makes the
    // line fill again, now from an empty channel.
    Season().allChatList.Clear();
    hud->ui.toggle_my->SetOn(true);
    EXPECT_FALSE(hud->ui.chatshow.img_type->node()->ActiveSelf());
    EXPECT_EQ(hud->ui.chatshow.text_content->Text(), "");
}

TEST_F(VantorHud, ChatIsSentToTheChannelShownButNeverToTheSystemOrEmpty) {
    ASSERT_TRUE(hud);
    hud->OnChatOpen();
    // OnChatSend is awaited each time, so that the counts and the field are read after the send is
    // over and not in the middle of it.
    Pilot::Await(hud->OnChatSend());
    EXPECT_TRUE(Sent<wire::CK_HeroesWarChat>().IsEmpty()) << "an empty field sends nothing";
    hud->ui.input_chat->SetText("To Luoyang!");
    Pilot::Await(hud->OnChatSend());
    ASSERT_EQ(Sent<wire::CK_HeroesWarChat>().Count(), 1);
    EXPECT_EQ(Sent<wire::CK_HeroesWarChat>().Last()->type, 1);
    EXPECT_EQ(hud->ui.input_chat->Text(), "") << "sent, the field empties";
    EXPECT_EQ(hud->chatlist.Last()->text, "To Luoyang!");
    hud->ui.toggle_my->SetOn(true);
    // Two blanks are not an empty text: the field is not trimmed before the check, and the message
    // goes out as the second one sent.
    hud->ui.input_chat->SetText("  ");
    Pilot::Await(hud->OnChatSend());
    EXPECT_EQ(Sent<wire::CK_HeroesWarChat>().Last()->type, 0) << "blanks are a message";
    hud->ui.toggle_sys->SetOn(true);
    hud->ui.input_chat->SetText("Hear me");
    Pilot::Await(hud->OnChatSend());
    Pilot::Expect(Quoted(Texts::SystemChannelClosed));
    // The count stays at two because the system's channel is refused before anything is sent. The
    // text is left in the field, so the player does not lose it.
    EXPECT_EQ(Sent<wire::CK_HeroesWarChat>().Count(), 2);
    EXPECT_EQ(hud->ui.input_chat->Text(), "Hear me");
}

TEST_F(VantorHud, TheMiniMapHasAPointForEachCityInItsCampsColourAndTheBoxMarks) {
    ASSERT_TRUE(hud);
    const Handle<VnMinMap> map = hud->ui.minmap;
    // The points are kept by city id, one for each row of the city table. GetOr gives an empty
    // handle for an id without a point, hence the check on the city looked at closely.
    EXPECT_EQ(map->pointDic.Count(), TabtoyLoader::Config().HeroesWarCity.Count());
    const Handle<VnMinMapPoint> home = map->pointDic.GetOr(1);
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->node()->ActiveSelf());
    EXPECT_EQ(home->mImg->sprite()->name, "point5");
    EXPECT_EQ(home->mImg->color(), VnMinMapPoint::GetCampColor(0));
    // The sample's box stands on city 31 for five minutes.
    EXPECT_TRUE(map->pointDic.GetOr(31)->isShowBox);
    EXPECT_FALSE(home->isShowBox);
    Push(wire::KC_HeroesWarGetBox{.cityId = 31});
    EXPECT_FALSE(map->pointDic.GetOr(31)->isShowBox);
    // A city that changes hands takes its new colour.
    Push(wire::KC_HeroesWarCity{
        .city = Share(wire::HeroesWarCityInfo{.cityId = 1, .campId = 2, .fighting = 0})});
    // The handle was taken before the push and is still the one looked at, so the point is
    // recoloured in place and not replaced.
    EXPECT_EQ(home->mImg->color(), VnMinMapPoint::GetCampColor(2));
}

TEST_F(VantorHud, ABoxAboutToCloseIsNotMarkedAndAMarkIsKeptAndReused) {
    ASSERT_TRUE(hud);
    const Handle<VnMinMap> map = hud->ui.minmap;
    const std::int64_t now = ServerConnector::GameSvrTime().ClientTimeMillisecond();
    const auto box = [](int city, std::int64_t end) {
        return Share(wire::HeroesWarOwnerBox{.cityId = city, .endTime = end});
    };
    // The remaining time is counted in whole seconds: 900 ms gives none, so the box gets no mark.
    // The list pushed stands for all boxes, which is why city 31 loses its mark by being left out
    // of it.
    Push(wire::KC_HeroesWarOwnerBox{.box = {box(41, now + 900)}});
    EXPECT_FALSE(map->pointDic.GetOr(41)->isShowBox) << "less than a second left";
    EXPECT_FALSE(map->pointDic.GetOr(31)->isShowBox) << "a push without the city's box";
    // boxList counts hidden marks as well as shown ones. City 31's mark is hidden by now and is
    // given to city 41, so the number does not grow.
    const int marks = map->boxList.Count();
    Push(wire::KC_HeroesWarOwnerBox{.box = {box(41, now + 3000)}});
    EXPECT_TRUE(map->pointDic.GetOr(41)->isShowBox);
    EXPECT_EQ(map->boxList.Count(), marks) << "a hidden mark is taken again";
    // A push for a city already marked does not restart its timer. The mark was set for three
    // seconds and goes after them, although the new end is a minute ahead.
    Push(wire::KC_HeroesWarOwnerBox{.box = {box(41, now + 60000)}});
    Pilot::Wait(3.5F);
    EXPECT_FALSE(map->pointDic.GetOr(41)->isShowBox) << "the first mark's timer stands";
}

TEST_F(VantorHud, PointsTakeTheLookOfTheirKindAndBlinkWhileFoughtOver) {
    const struct {
        int type;
        const char* point;
        const char* glow;
    } kinds[] = {{1, "point2", "faguang02"}, {2, "point3", "faguang03"},
                 {3, "point4", "faguang04"}, {102, "point5", "faguang05"},
                 {0, "point1", "faguang01"}, {104, "point1", "faguang01"}};
    // The numbers are city kinds. Those with a look of their own have a point and a glow of the
    // same number, while 0 and 104 share the first pair.
    for (const auto& kind : kinds) {
        EXPECT_EQ(VnMinMapPoint::PointSprites(kind.type),
                  std::make_pair(std::string(kind.point), std::string(kind.glow)))
            << kind.type;
    }
    // The direction belongs to the caller and is passed back in with each step, since the function
    // keeps no state of its own. The list holds the alpha after each step, with the starting value
    // at index 0.
    bool falling = true;
    List<int> alphas{255};
    for (int i = 0; i < 35; ++i) {
        alphas.Add(VnMinMapPoint::NextBlinkAlpha(alphas.Last(), falling));
    }
    // Falling takes 5 a step: 255 less 30 times 5 is 105. The next step would reach 100 and drops
    // to 0 instead, where the direction turns, so the step after it is back up at 5.
    EXPECT_EQ(alphas[30], 105);
    EXPECT_EQ(alphas[31], 0);
    EXPECT_EQ(alphas[32], 5);
    ASSERT_TRUE(hud);
    const Handle<VnMinMapPoint> fought = hud->ui.minmap->pointDic.GetOr(22);
    ASSERT_TRUE(fought);
    EXPECT_TRUE(fought->mImg_Eff->node()->ActiveSelf()) << "the sample fights over city 22";
    // The fighting field is left at its default, which ends the battle for this city. The glow
    // must go out while the point itself stays, in the new camp's colour.
    Push(wire::KC_HeroesWarCity{.city = Share(wire::HeroesWarCityInfo{.cityId = 22, .campId = 1})});
    Pilot::Step(2);
    EXPECT_FALSE(fought->mImg_Eff->node()->ActiveSelf());
    EXPECT_EQ(fought->mImg->color(), VnMinMapPoint::GetCampColor(1));
}

TEST_F(VantorHud, TheViewRectangleFollowsTheCameraAndATouchSendsItThere) {
    ASSERT_TRUE(hud && hud->minMapClick);
    const Handle<VantorMinMapClick> click = hud->minMapClick;
    // offsetPos is the place in the world that lies on the middle of the mini map. Both
    // conversions are tested there, as each must undo the other.
    EXPECT_EQ(click->World2MinMap(click->offsetPos), Vector2(0));
    EXPECT_EQ(click->MinMap2World(Vector2(0)), click->offsetPos);
    // One scale serves both directions. The full width of the world fills the width of the mini
    // map, and a height of half that width becomes half the mini map's width, whatever the map's
    // own height is.
    click->SetViewRect(click->worldMapWidth, click->worldMapWidth / 2);
    EXPECT_EQ(click->viewTrans->Size(), Vector2(click->minMapWidth, click->minMapWidth / 2));
    const Handle<CameraDragCtrl> camera = WarMapManager::Instance().CameraCtrl;
    WarMapManager::Instance().CameraGotoCity(3);
    // The camera glides to the city, so its place is read after the wait; taken at once it would
    // still be on the way.
    Pilot::Wait(3);
    const Vector3 place = camera->node()->Position();
    const Vector2 mini = click->World2MinMap({place.x, place.y});
    EXPECT_NEAR(click->viewTrans->LocalPosition().x, mini.x, 0.01);
    EXPECT_NEAR(click->viewTrans->LocalPosition().y, mini.y, 0.01);
    // A zoom sizes the rectangle as the camera sees.
    camera->targetSize = camera->MinOrthographicSize;
    camera->SetRect();
    EXPECT_NEAR(click->viewTrans->Size().y,
                click->minMapWidth * camera->ViewRectSize().y / click->worldMapWidth, 0.01);
    // A tap on the mini map's middle sends the camera to the map's middle.
    Pilot::Tap("VantorMain/right/miniMap/viewArea");
    // A touch passes through screen and mini map coordinates before it becomes a place in the
    // world, so half a unit is allowed for what is lost on the way.
    EXPECT_NEAR(click->position.x, click->offsetPos.x, 0.5);
    EXPECT_NEAR(click->position.y, click->offsetPos.y, 0.5);
}

TEST_F(VantorHud, ThePersonPanelCountsTheSoldiersAndShrinksForRowsUnused) {
    ASSERT_TRUE(hud);
    wire::KC_HeroesWarMain main = Main();
    // The healthy are 300, 150 and 5, which is 455. The hurt are those waiting and those in cure,
    // 20 and 7, which is 27, and both together make 482.
    main.soldsShi = {Pair(101, 300), Pair(301, 150), Pair(201, 5)};
    main.soldsShang = {Pair(101, 20)};
    main.soldsShangInCure = {Pair(201, 7)};
    Push(main);
    const Handle<VnTipPerson> panel = hud->ui.tip_person;
    hud->OnClick_TopPerson();
    EXPECT_EQ(panel->text_soldhealth->Text(), "455");
    EXPECT_EQ(panel->text_soldhurt->Text(), "27");
    EXPECT_EQ(panel->text_soldall->Text(), "482");
    EXPECT_EQ(panel->text_junxu->Text(), std::to_string(Season().GetBagItemNum(45)));
    ASSERT_EQ(panel->soldinfos.Count(), 8);
    EXPECT_TRUE(panel->soldinfos[2].mObj->ActiveSelf());
    EXPECT_FALSE(panel->soldinfos[3].mObj->ActiveSelf());
    // Three soldier kinds use three of the eight rows, and two rows stand side by side on a line.
    // Five unused rows free two whole lines; the odd one shares its line with the third kind, so
    // that line's height must stay.
    EXPECT_EQ(panel->rect_info->Size().y, panel->startInfoSize.y - 2 * panel->infoHeight)
        << "five rows hidden, two pairs";
    // It slides out once, however often its close area is tapped.
    Pilot::Wait(0.5F);
    // The first task is held so that the second call falls into the slide still running. That call
    // returns finished at once and does not start another slide, and the panel stays active until
    // the first has run to its end.
    const Task<> first = panel->OnHide();
    const Task<> second = panel->OnHide();
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_TRUE(panel->node()->ActiveSelf());
    Pilot::Await(first);
    EXPECT_FALSE(panel->node()->ActiveSelf());
}

TEST_F(VantorHud, TheCityPanelCountsTheCampsCitiesAndPricesItsSciences) {
    ASSERT_TRUE(hud);
    const Handle<VnTipCity> panel = hud->ui.tip_city;
    // Both costs are in item 45, of which 800 are owned. The colour is decided by a strict
    // comparison: 100 is below 800 and green, while 800 against 800 counts as too much. Two
    // sciences leave the third row hidden.
    Push(wire::KC_HeroesWarScience{
        .science = {Share(wire::HeroesWarScienceOne{.id = 1, .lv = 1, .xh = {Pair(45, 800)}}),
                    Share(wire::HeroesWarScienceOne{.id = 3, .lv = 2, .xh = {Pair(45, 100)}})},
        .res = {Pair(45, 800)}});
    hud->OnClick_TopCity();
    EXPECT_EQ(panel->text_maincity->Text(), Season().Vn_CityInfo->MainCityName());
    EXPECT_EQ(panel->text_citynum1->Text(),
              Format("x{0}", Season().Vn_CityInfo->GetCityNumByType(0)));
    EXPECT_EQ(panel->infos[0].text_num->Text(), "<color=#FF0000>800</color>/800")
        << "a cost of all that is owned is red";
    EXPECT_EQ(panel->infos[1].text_num->Text(), "<color=#00FF00>100</color>/800");
    ASSERT_EQ(panel->infos.Count(), 3);
    EXPECT_FALSE(panel->infos[2].mObj->ActiveSelf());
}

TEST_F(VantorHud, TheTaskStripShowsTheTaskHeldAndItsState) {
    ASSERT_TRUE(hud);
    // State 1 is a task running, 3 one completed and 4 one failed. The end is reckoned anew at
    // each call, a minute from then, so none of the tasks is out of time. The id is taken from the
    // table because the strip needs a row that exists.
    const auto quests = [](int state) -> wire::KC_HeroesWarQuests {
        return wire::KC_HeroesWarQuests{
            .infos = {Share(wire::HeroesWarQuestInfo{
                .questsId = TabtoyLoader::Config().HeroesWarTask.First()->id,
                .state = state,
                .currVal = 1,
                .maxVal = 3,
                .endTime = ServerConnector::GameSvrTime().ClientTimeMillisecond() + 60000})}};
    };
    Push(wire::KC_HeroesWarQuests{});
    EXPECT_FALSE(hud->ui.taskObj->ActiveSelf());
    Push(quests(1));
    EXPECT_TRUE(hud->ui.taskObj->ActiveSelf());
    EXPECT_EQ(hud->ui.taskNum->Text(), "1/3");
    EXPECT_TRUE(hud->ui.taskTime->node()->ActiveSelf());
    EXPECT_FALSE(hud->ui.taskCompleteObj->ActiveSelf());
    Push(quests(3));
    EXPECT_FALSE(hud->ui.taskTime->node()->ActiveSelf());
    EXPECT_TRUE(hud->ui.taskCompleteObj->ActiveSelf());
    Push(quests(4));
    EXPECT_TRUE(hud->ui.taskFailObj->ActiveSelf());
    // The marks exclude each other: a failure must take away the completed mark that the push
    // before it left on.
    EXPECT_FALSE(hud->ui.taskCompleteObj->ActiveSelf());
}

TEST_F(VantorHud, ATaskWhoseTimeRanOutIsAskedForOnceWhileTheServerStillRunsIt) {
    ASSERT_TRUE(hud);
    ASSERT_TRUE(Pilot::Await(Season().HeroesWarQuestGet()));
    ASSERT_TRUE(hud->ui.taskTime->node()->ActiveSelf());
    // The stand-in's task runs for a quarter of an hour and keeps running after it, as a server
    // does whose clock is behind the client's.
    const int before = Sent<wire::CK_HeroesWarQuests>().Count();
    // A quarter of an hour is 900 seconds, and one more puts the clock past the end. The three
    // seconds waited next give the window time to ask again if it were to repeat itself.
    Time::SkipRealTime(901);
    Pilot::Wait(3);
    EXPECT_EQ(Sent<wire::CK_HeroesWarQuests>().Count() - before, 1);
    // The window asks in the background, so the player must not be held up by the waiting view.
    EXPECT_EQ(UICanvasRoot::Instance()->waitingView->IsWaiting(), 0);
}

TEST_F(VantorHud, ThePathSwitchesSayWhatATapWillDo) {
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->ui.text_team->Text(), Localized(Texts::HideAllies));
    // The label names what the next tap does and the flag what is so now, which is why they run
    // opposite: the label offers to show the allies while showTeam is false.
    hud->OnClick_HideTeammate();
    EXPECT_EQ(hud->ui.text_team->Text(), Localized(Texts::ShowAllies));
    EXPECT_FALSE(WarMapManager::Instance().showTeam);
    hud->OnClick_HideEnemy();
    EXPECT_EQ(hud->ui.text_enemy->Text(), Localized(Texts::ShowEnemies));
    EXPECT_FALSE(WarMapManager::Instance().showEnemy);
    hud->OnClick_HideEnemy();
    EXPECT_EQ(hud->ui.text_enemy->Text(), Localized(Texts::HideEnemies));
    EXPECT_TRUE(WarMapManager::Instance().showEnemy);
}

TEST_F(VantorHud, TheRankingListsPlayersOrCampsFromOneAnswerWithMedalsForTheFirstFive) {
    ASSERT_TRUE(hud);
    Pilot::Await(hud->OnClick_BottomRank());
    EXPECT_EQ(Sent<wire::CK_HeroesWarRank>().Count(), 1);
    const Handle<VantorRank> rank = UIManager::Instance().FindWindow<VantorRank>();
    ASSERT_TRUE(rank);
    Pilot::Step();
    // Either tab lists its own part of the one record kept in data: the players first, the three
    // camps after the toggle. The line for the player's own rank belongs to the first tab.
    EXPECT_EQ(rank->currentList.Count(), rank->data->playerId.Count());
    EXPECT_TRUE(rank->text_myrank->node()->ActiveInHierarchy());
    EXPECT_FALSE(rank->text_zhenyign->node()->ActiveSelf());
    rank->toggle_city->SetOn(true);
    EXPECT_EQ(rank->currentList.Count(), 3);
    EXPECT_TRUE(rank->text_zhenyign->node()->ActiveSelf());
    EXPECT_EQ(Sent<wire::CK_HeroesWarRank>().Count(), 1) << "the same answer, redrawn";
    EXPECT_EQ(VnRankItem::RankRes(1), "TY211_Champion");
    EXPECT_EQ(VnRankItem::RankRes(5), "TY213_Five");
    // An empty name means that there is no medal, which is how a row knows that it has to write
    // the number.
    EXPECT_EQ(VnRankItem::RankRes(6), "");
}

TEST_F(VantorHud, ARankRowShowsAMedalUpToTheFifthAndTheNumberFromTheSixth) {
    ASSERT_TRUE(hud);
    Pilot::Await(hud->OnClick_BottomRank());
    const Handle<VantorRank> rank = UIManager::Instance().FindWindow<VantorRank>();
    ASSERT_TRUE(rank);
    // A record made by hand replaces the server's answer. Its first row has place 5 and its second
    // place 6, so the medal is seen to follow mc and not the row's position in the list.
    rank->ShowUI(Share(wire::KC_HeroesWarRank{
        .playerId = {Share(wire::HeroesWarRankPlayer{.mc = 5, .name = "Guan Yu", .jifen = 90}),
                     Share(wire::HeroesWarRankPlayer{.mc = 6, .name = "Ma Su", .jifen = 80})}}));
    Pilot::Step();
    const Handle<VnRankItem> fifth =
        rank->listView->ShownRow(0)->node()->GetComponentInChildren<VnRankItem>();
    const Handle<VnRankItem> sixth =
        rank->listView->ShownRow(1)->node()->GetComponentInChildren<VnRankItem>();
    ASSERT_TRUE(fifth && sixth);
    EXPECT_TRUE(fifth->img_rank->node()->ActiveSelf());
    // A medal leaves the number's label empty, or the two would lie over each other.
    EXPECT_EQ(fifth->text_rank->Text(), "");
    EXPECT_FALSE(sixth->img_rank->node()->ActiveSelf());
    EXPECT_EQ(sixth->text_rank->Text(), "6");
    EXPECT_EQ(sixth->text_name->Text(), "Ma Su");
}

TEST_F(VantorHud, AChatCellOfAnUnknownCampIsEmptyAndALongOneGrows) {
    // A player's message takes its look from the camp, so a camp that is not known leaves no text
    // at all. The system's message does not depend on the camp, and 9 does it no harm.
    EXPECT_EQ(VnChatItem::ChatText({.type = 1, .name = "X", .campId = 7, .text = "hi"}), "");
    EXPECT_EQ(VnChatItem::ChatText({.type = 2, .name = "War", .campId = 9, .text = "Go"}),
              "<color=#ffc555>[War]:</color><size=14><color=#bbaa85>Go</color></size>");
    ASSERT_TRUE(hud);
    Season().allChatList.Clear();
    // The cell is looked up again after each message, because the last row shown changes as the
    // list grows. An empty handle comes back where the row is missing.
    const auto lastCell = [this] {
        const Handle<ListRow> row = hud->ui.chatContent->ShownRows().Last();
        return row ? row.As<VnChatItem>() : nullptr;
    };
    Push(wire::KC_HeroesWarChat{.type = 1, .name = "Zhang Fei", .campId = 1, .text = "Ho"});
    hud->OnChatOpen();
    Pilot::Step(2);
    const Handle<VnChatItem> shortOne = lastCell();
    ASSERT_TRUE(shortOne && shortOne->chatData);
    EXPECT_EQ(shortOne->chatData->text, "Ho");
    // minContentHeigth is the floor: a short text fits into it and leaves the cell at exactly that
    // height.
    EXPECT_EQ(shortOne->node()->Size().y, shortOne->minContentHeigth);
    Push(wire::KC_HeroesWarChat{
        .type = 1,
        .name = "Zhang Fei",
        .campId = 1,
        .text = "To Luoyang, all of you, now, along the western road and across the river, "
                "before the camp of Wu takes the city and its granaries."});
    Pilot::Step(2);
    const Handle<VnChatItem> longOne = lastCell();
    ASSERT_TRUE(longOne && longOne->chatData);
    // Makes sure that the last cell is the new message's. Otherwise the height below could be
    // measured on the short one.
    EXPECT_NE(longOne->chatData->text, "Ho");
    EXPECT_GT(longOne->node()->Size().y, longOne->minContentHeigth);
}

// The menu of a city, opened as a tap opens it.
Handle<WarMapMenuUI> OpenMenu(int cityId) {
    const Handle<WarMapCityItem> city = WarMapManager::Instance().GetCityForId(cityId);
    const Handle<WarMapMenuUI> menu = WarMapManager::Instance().MenuUI;
    if (city && menu) {
        menu->ShowMenu(WarMapMenuOperation::GetMenuOperationById(city->MenuId()), city);
    }
    return menu;
}

// The distance between buttons grows from a small width to 100 after the menu opens. Each button
// is then drawn nearer to the middle by wRate for every step it stands away, and its height
// follows from its x.
TEST_F(VantorHud, TheMenuFansItsButtonsFromTheMiddleAndSpreadsAgainOnlyForAnotherCity) {
    const Handle<WarMapMenuUI> menu = OpenMenu(1);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->ShownButtons(), 5);
    Pilot::Wait(1);
    ASSERT_EQ(menu->width, 100);
    // Five buttons are 2, 1, 0, 1 and 2 steps from the middle, which stands 110 below the city.
    const std::array<int, 5> steps{2, 1, 0, 1, 2};
    for (int t = 0; t < 5; ++t) {
        const float p = static_cast<float>(steps[static_cast<std::size_t>(t)]);
        // The unscaled places are 100 apart and centred, from -200 to 200. The first button is two
        // steps out and lands at -200 times wRate squared, the second at -100 times wRate.
        const float x = (100.0F * static_cast<float>(t) - 200) * std::pow(menu->wRate, p);
        const Vector3 at = menu->menuItems[t]->node()->LocalPosition();
        EXPECT_NEAR(at.x, x, 0.01F) << t;
        EXPECT_NEAR(at.y, std::abs(x / menu->hight) * std::pow(menu->hRate, p) - 110, 0.01F) << t;
    }
    // The middle button has x at 0 and so no height of its own either, which is why it can be
    // compared exactly.
    EXPECT_EQ(menu->menuItems[2]->node()->LocalPosition(), Vector3(0, -110, 0));
    // The same city keeps the spread; another starts it again.
    OpenMenu(1);
    EXPECT_EQ(menu->width, 100);
    OpenMenu(41);
    // Read straight after opening, with no wait, while the spread for the new city is still under
    // way.
    EXPECT_LT(menu->width, 100);
    // An even count has no middle button: four stand at 2, 1, 1, 2 steps.
    menu->width = 100;
    for (int i = 4; i < WarMapMenuUI::MostButtons; ++i) {
        menu->menuItems[i]->Hide();
    }
    menu->menuItems[3]->SetActive(true);
    menu->RefreshLayout();
    EXPECT_NEAR(menu->menuItems[0]->node()->LocalPosition().x, -150 * menu->wRate * menu->wRate,
                0.01F);
    EXPECT_NEAR(menu->menuItems[1]->node()->LocalPosition().x, -50 * menu->wRate, 0.01F);
    EXPECT_NEAR(menu->menuItems[2]->node()->LocalPosition().x, 50 * menu->wRate, 0.01F);
}

// The back key takes away what lies open over the map, one at a time: the chat's panel, a tip
// panel, a city's menu; and only then leaves the war.
TEST_F(VantorHud, TheBackKeyClosesTheChatATipPanelAndAMenuBeforeItLeavesTheWar) {
    ASSERT_TRUE(hud);
    const Handle<WarMapMenuUI> menu = OpenMenu(1);
    hud->OnClick_TopCity();
    hud->OnChatOpen();
    // The panels slide in, and the first press of the key should find them all in place.
    Pilot::Wait(1);
    const Handle<Node> tip = hud->ui.tip_city->node();
    ASSERT_TRUE(menu->selectCity && tip->ActiveSelf());
    hud->CloseByBackKey();
    // The chat was opened last and goes first, and the tip panel below it is not touched by the
    // same press.
    EXPECT_FALSE(hud->isShowPanel);
    EXPECT_TRUE(tip->ActiveSelf());
    hud->CloseByBackKey();
    Pilot::Wait(1);
    EXPECT_FALSE(tip->ActiveSelf());
    EXPECT_TRUE(menu->selectCity);
    hud->CloseByBackKey();
    EXPECT_FALSE(menu->selectCity);
    // A second is given for a quit that might follow late, so that the two checks after it mean
    // that the third press really stopped at the menu.
    Pilot::Wait(1);
    EXPECT_TRUE(Sent<wire::CS_HeroesWarQuit>().IsEmpty());
    EXPECT_EQ(SceneDirector::Instance().CurrentScene(), SceneDirector::SceneId::VantorWarMap);
    hud->CloseByBackKey();
    // The change of scene takes a number of frames, so it is waited for by its outcome and not by
    // a fixed time.
    Pilot::WaitUntil(
        [] { return SceneDirector::Instance().CurrentScene() == SceneDirector::SceneId::MyCity; },
        "the city");
    EXPECT_EQ(Sent<wire::CS_HeroesWarQuit>().Count(), 1);
}

TEST_F(VantorHud, TheMenuOffersGatheringOnlyInTheCampsCitiesAndGoodsOnlyWhereThereAreAny) {
    struct Case {
        int cityId;
        bool gather;
        bool goods;
    };
    // The camp's home, one of its towns, a town of Shu, and one of no camp.
    for (const auto& [cityId, gather, goods] :
         List<Case>{{1, true, false}, {31, true, true}, {22, false, true}, {21, false, true}}) {
        // The same menu serves all the cases, so the buttons have to be set both ways each time:
        // gathering goes off after city 31, and the goods come on after city 1.
        const Handle<WarMapMenuUI> menu = OpenMenu(cityId);
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->gatherBtn->ActiveSelf(), gather) << cityId;
        EXPECT_EQ(menu->gatherRes->ActiveSelf(), goods) << cityId;
        EXPECT_EQ(menu->armyCount->Text(), "2") << cityId;
    }
    // Leaves the menu open on city 31, which the push below needs: the new amount is written into
    // the menu without opening it again.
    EXPECT_EQ(OpenMenu(31)->resourcesCount->Text(), Localized(Texts::CityResources) + "5000");
    // A city's new state reaches the menu open on it.
    wire::HeroesWarCityInfo zitong = *Season().Vn_CityInfo->GetCityById(31);
    zitong.resNum = 4200;
    Push(wire::KC_HeroesWarCity{.city = Share(zitong)});
    EXPECT_EQ(WarMapManager::Instance().MenuUI->resourcesCount->Text(),
              Localized(Texts::CityResources) + "4200");
}

TEST_F(VantorHud, GatheringSendsTheChosenArmyToTheMenusCity) {
    const Handle<WarMapMenuUI> menu = OpenMenu(31);
    ASSERT_TRUE(menu);
    // The order is put together from two places: the city is the menu's, and the army is the one
    // chosen in the window's column, the first by default.
    menu->OnClick_Gather();
    ASSERT_FALSE(Sent<wire::CK_HeroesWarGather>().IsEmpty());
    EXPECT_EQ(Sent<wire::CK_HeroesWarGather>().Last()->cityId, 31);
    EXPECT_EQ(Sent<wire::CK_HeroesWarGather>().Last()->armyId, 1);
    // An army on the march takes no order: nothing more is sent.
    Push(wire::KC_HeroesWarArmyInfo{.army = {Army(1, VnQueue::Marching, 1)}});
    // Counted after the push, so that the comparison covers the refused tap alone.
    const int sent = Sent<wire::CK_HeroesWarGather>().Count();
    menu->OnClick_Gather();
    EXPECT_EQ(Sent<wire::CK_HeroesWarGather>().Count(), sent);
}

TEST_F(VantorHud, ABattlesFireBurnsThreeSecondsAfterItsLastNews) {
    const Handle<WarMapCityItem> city = WarMapManager::Instance().GetCityForId(41);
    ASSERT_TRUE(city);
    // False both before a fire has been made for the city and after it has been hidden.
    const auto burning = [&] { return city->fightEffect && city->fightEffect->ActiveSelf(); };
    wire::HeroesWarCityInfo fought = *Season().Vn_CityInfo->GetCityById(41);
    fought.fighting = 1;
    Push(wire::KC_HeroesWarCity{.city = Share(fought)});
    EXPECT_TRUE(burning());
    // A town's fire is the small one.
    EXPECT_EQ(city->FightType(), WarMapEffectCtrl::CityFire2);
    // The second news comes at two seconds and moves the end from three to five. At four the fire
    // still burns, which it would not on the first news alone, and at five and a half it is out.
    Pilot::Wait(2);
    Push(wire::KC_HeroesWarCity{.city = Share(fought)});
    Pilot::Wait(2);
    EXPECT_TRUE(burning());
    // News without a battle leaves the fire to its time.
    fought.fighting = 0;
    Push(wire::KC_HeroesWarCity{.city = Share(fought)});
    EXPECT_TRUE(burning());
    Pilot::Wait(1.5F);
    EXPECT_FALSE(burning());
}

TEST_F(VantorHud, AStrategysMarkStandsItsWholeSecondsAndAReplacedOneKeepsOnlyTheNewEnd) {
    const Handle<WarMapCityItem> town = WarMapManager::Instance().GetCityForId(41);
    const Handle<WarMapCityItem> city = WarMapManager::Instance().GetCityForId(31);
    ASSERT_TRUE(town && city);
    const auto now = ServerConnector::GameSvrTime().ClientTimeMillisecond();
    // 2999 ms ahead stands 2 s; a town's mark is the smaller.
    town->LoadStrategyEffect({.cityId = 41, .endTime = now + 2999, .id = 3, .campId = 1});
    ASSERT_TRUE(town->strategyEffect);
    EXPECT_EQ(town->strategyType, WarMapEffectCtrl::EffectBaGua2);
    EXPECT_EQ(town->strategyEffect->LocalScale(), Vector3(0.6F));
    Pilot::Wait(1.9F);
    EXPECT_TRUE(town->strategyEffect);
    Pilot::Wait(0.2F);
    EXPECT_FALSE(town->strategyEffect);
    // The first mark's end no longer takes the second away.
    city->LoadStrategyEffect({.cityId = 31, .endTime = now + 3000, .id = 3, .campId = 0});
    // The wait below runs past the first end and stops short of the second. A timer left over from
    // the first mark would take the new one away in that time.
    city->LoadStrategyEffect({.cityId = 31, .endTime = now + 8000, .id = 3, .campId = 2});
    EXPECT_EQ(city->strategyType, WarMapEffectCtrl::EffectBaGua3);
    EXPECT_EQ(city->strategyEffect->LocalScale(), Vector3(1.2F));
    Pilot::Wait(4);
    EXPECT_TRUE(city->strategyEffect && city->strategyEffect->ActiveSelf());
    // A strategy without a mark of its own shows none.
    city->LoadStrategyEffect({.cityId = 31, .endTime = now + 8000, .id = 4, .campId = 0});
    // The mark of the strategy before it is removed as well, or the city would go on showing what
    // no longer holds.
    EXPECT_FALSE(city->strategyEffect);
    // The blessing has a mark of its own.
    town->LoadBuffEffect({.cityId = 41, .endTime = now + 8000, .id = 5, .campId = 0});
    ASSERT_TRUE(town->buffEffect);
    EXPECT_EQ(town->buffEffect->LocalScale(), Vector3(0.5F));
}

TEST_F(VantorHud, ATakenBoxFliesFromItsCityToItsMarkAndGoes) {
    const Handle<WarMapCityItem> city = WarMapManager::Instance().GetCityForId(11);
    ASSERT_TRUE(city && city->cityUI && city->cityUI->boxEffect);
    const Handle<WarMapCityUI> label = city->cityUI;
    WarMapManager::Instance().PlayBoxGetAnimation(11);
    EXPECT_TRUE(label->boxEffect->ActiveSelf());
    // The box is put at its origin at once, before a frame has passed; a box left where an earlier
    // flight ended would fail here.
    EXPECT_LT(glm::distance(label->boxEffect->Position(), label->effect_origin->Position()), 1);
    // The flight takes about two seconds: the box is still shown after 1.9 and hidden after 2.2.
    // It is hidden and not destroyed, so its last place can still be read and must be the target.
    Pilot::Wait(1.9F);
    EXPECT_TRUE(label->boxEffect->ActiveSelf());
    Pilot::Wait(0.3F);
    EXPECT_FALSE(label->boxEffect->ActiveSelf());
    EXPECT_LT(glm::distance(label->boxEffect->Position(), label->effect_target->Position()), 1);
}

TEST_F(VantorHud, TheTutorialSlidesATipPanelAwayOnlyWhileTheWindowIsOpen) {
    ASSERT_TRUE(hud);
    hud->OnClick_TopPerson();
    Pilot::Wait(1);
    ASSERT_TRUE(hud->ui.tip_person->node()->ActiveSelf());
    // The answer says whether there was a window to act on, not that the panel is gone: the slide
    // still needs the second that follows.
    EXPECT_TRUE(facts::hideVantorTipPanel(true));
    Pilot::Wait(1);
    EXPECT_FALSE(hud->ui.tip_person->node()->ActiveSelf());
    hud->FinishWindow();
    // The window is taken down over the next frames. The handle turning false shows that it is
    // gone, and the same call then answers false.
    Pilot::Step(2);
    EXPECT_FALSE(hud);
    EXPECT_FALSE(facts::hideVantorTipPanel(false));
}

}  // namespace
}  // namespace r47
