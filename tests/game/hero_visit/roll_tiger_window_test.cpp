// The first tiger-hero draw of a new lord against the sample tables: the pool shows three heroes
// before a draw; the stand-in server draws five at a time, each draw three heroes further along
// the pool (Guan Yu, Zhuge Liang, Zhang Fei, Ma Chao, Pang Tong first), and the stages list Guan
// Yu and Zhang Fei (the second), Zhuge Liang and Pang Tong (the third), heroes 1008 and 1010
// (the first).
#include "game/hero_visit/windows/roll_tiger_window.h"

#include "app/language_manager.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/label.h"
#include "game/common/faces/heroes.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/player/player_manager.h"
#include "game/heroes/windows/hero_gain_window.h"
#include "game/heroes/windows/role_card_window.h"
#include "net/wire/common.h"
#include "sandbox/game_server.h"
#include "tests/support/game/game_test.h"
#include "texts/hero_visit.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/rich_texts.h"

namespace r47 {
namespace {

constexpr int GuanYu = 1003;
constexpr int ZhangFei = 1004;
constexpr int ZhugeLiang = 1005;
constexpr int MaChao = 1006;
constexpr int PangTong = 1007;
constexpr int FaZheng = 1009;
constexpr int JianYong = 1011;
constexpr int SunQian = 1012;

List<Ref<wire::TiggerHeroShow>> Shows(const List<int>& heroes) {
    List<Ref<wire::TiggerHeroShow>> shows;
    for (const int heroId : heroes) {
        shows.Add(Share(wire::TiggerHeroShow{.pos = shows.Count(), .heroId = heroId}));
    }
    return shows;
}

struct TigerDraw : GameTest {
    static void Sign(const std::string& userId = "newcomer") {
        Enter<PlayerManager, HeroTrainManager, ItemManager>(userId);
    }

    static Handle<RollTigerWindow> Open() {
        const Handle<RollTigerWindow> window =
            UIManager::Instance().OpenWindow<RollTigerWindow>(PopUp);
        window->Show(false);
        Settle();
        Pilot::Step(3);
        return window;
    }

    static List<int> Faces(const Handle<RollTigerWindow>& window) {
        return window->cards().Select([](const Handle<RollTigerItem>& card) {
            return card->isFront ? card->currentHeroId : -card->currentHeroId;
        });
    }

    // Until the reveal is over, closing each hero gain window as it comes; the heroes presented.
    static List<int> Reveal(const Handle<RollTigerWindow>& window) {
        List<int> presented;
        Pilot::WaitUntil(
            [&] {
                if (const Handle<HeroGainWindow> gain =
                        UIManager::Instance().FindWindow<HeroGainWindow>();
                    gain && gain->IsOnStack() && !gain->IsAnimating()) {
                    presented.Add(gain->shownId());
                    gain->Close();
                }
                return !window->IsRevealing();
            },
            "the reveal", 30);
        return presented;
    }

    // The server answers every draw with these heroes.
    static void AnswerDraws(List<int> heroes) {
        Session().server->intercept = Unowned([heroes](sandbox::Session& session, AnyMessage m) {
            if (!m.Is<wire::CS_TiggerHeroRoll>()) {
                return false;
            }
            session.Push(wire::SC_TiggerHeroRoll{.result = 1, .show = Shows(heroes)});
            return true;
        });
    }
};

TEST_F(TigerDraw, TheBestHeroIsTheFirstOfTheTopGradeAndTheMainOneTheLastThatAStageLists) {
    Sign();
    const struct {
        List<int> draw;
        int best;
        int main;
    } cases[] = {
        {{MaChao, GuanYu, FaZheng, ZhugeLiang, JianYong}, GuanYu, ZhugeLiang},
        // Equal top grades: the first in list order.
        {{ZhangFei, GuanYu, PangTong, MaChao, SunQian}, ZhangFei, PangTong},
        {{JianYong, GuanYu, SunQian, FaZheng, MaChao}, GuanYu, GuanYu},
        // No hero of a stage: the best hero is the main one.
        {{MaChao, FaZheng, JianYong, SunQian, FaZheng}, MaChao, MaChao},
    };
    for (const auto& [draw, best, main] : cases) {
        if (main == best && RollTigerWindow::GetTaskIdOfHero(main) == RollTigerWindow::NoStage) {
            TestLog::ExpectError("抽到的将领ID在TigerHero表中木有");
        }
        EXPECT_EQ(RollTigerWindow::HighestGradeHero(Shows(draw)), best) << best;
        EXPECT_EQ(RollTigerWindow::MainHero(Shows(draw)), main) << main;
    }
    EXPECT_EQ(RollTigerWindow::GetTaskIdOfHero(GuanYu), 236101);
    EXPECT_EQ(RollTigerWindow::GetTaskIdOfHero(PangTong), 236102);
    EXPECT_EQ(RollTigerWindow::GetTaskIdOfHero(MaChao), RollTigerWindow::NoStage);
}

TEST_F(TigerDraw, ANewLordSeesThePoolDrawsTakesAndTheTavernThenRecruits) {
    Sign();
    // The tavern sends a lord who has not taken his draw to it.
    const Handle<RoleCardWindow> tavern = UIManager::Instance().OpenWindow<RoleCardWindow>();
    tavern->Show();
    Settle();
    Pilot::Step(3);
    const Handle<RollTigerWindow> window = UIManager::Instance().FindWindow<RollTigerWindow>();
    ASSERT_TRUE(window && window->IsOnStack());
    EXPECT_EQ(Sent<wire::CS_GetTiggerHeroVisitPanle>().Count(), 1);

    EXPECT_TRUE(window->state0FollowObj->ActiveSelf());
    EXPECT_FALSE(window->state1FollowObj->ActiveSelf());
    EXPECT_EQ(Faces(window), List<int>({0, 0, 0, 0, 0}));
    const List<Ref<Node>> heads = window->heroHeadMod->node()->Parent()->Children().Where(
        [](const Ref<Node>& head) { return head->ActiveSelf(); });
    EXPECT_EQ(heads.Count(), 3);

    // The window keeps its size while the cards turn, and after.
    const Handle<Node> body = window->state0FollowObj->Parent()->Parent();
    const float height = body->Size().y;
    window->OnReRollBtnClick();
    EXPECT_TRUE(window->IsRevealing());
    Pilot::Step(3);
    EXPECT_EQ(body->Size().y, height);
    // The main hero flies and is presented before his card turns; the stage line names Guan Yu's.
    EXPECT_EQ(Reveal(window), List<int>({PangTong}));
    EXPECT_EQ(Sent<wire::CS_TiggerHeroRoll>().Count(), 1);
    EXPECT_EQ(Faces(window), List<int>({GuanYu, ZhugeLiang, ZhangFei, MaChao, PangTong}));
    EXPECT_TRUE(window->state1FollowObj->ActiveSelf());
    EXPECT_TRUE(window->TaskTxt->node()->ActiveSelf());
    EXPECT_EQ(window->TaskTxt->Text(),
              "Your finest hero answers the call of the stage \"Guan Yu rides in\".");
    Pilot::Step(2);
    EXPECT_EQ(body->Size().y, height);

    // Ma Chao leads the second draw, and no stage lists him: no stage is named.
    window->OnReRollBtnClick();
    EXPECT_FALSE(window->TaskTxt->node()->ActiveSelf());
    EXPECT_EQ(Reveal(window), List<int>({1010}));
    EXPECT_EQ(Faces(window), List<int>({MaChao, PangTong, 1008, FaZheng, 1010}));
    EXPECT_FALSE(window->TaskTxt->node()->ActiveSelf());

    window->OnStartBtnClick();
    const auto name = [](int heroId) {
        return UIUtils::GetColoredNameOfHero(TabtoyLoaderExtension::ToHeroDefine(heroId));
    };
    EXPECT_EQ(Pilot::Expect("MsgWindow/~\"into your service?\"")->GetComponent<Label>()->Text(),
              Localized(Texts::TigerTakeAsk, name(MaChao), name(PangTong), name(1008),
                        name(FaZheng), name(1010)));
    Pilot::Tap("MsgWindow/\"Cancel\"");
    Pilot::Step(2);
    EXPECT_TRUE(Sent<wire::CS_GetAllTiggerHero>().IsEmpty());
    window->OnStartBtnClick();
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Settle();
    Pilot::Step(3);
    EXPECT_EQ(Sent<wire::CS_GetAllTiggerHero>().Count(), 1);
    EXPECT_FALSE(window->IsOnStack());
    // The lord is told who has joined.
    Pilot::Expect("~\"have joined your generals.\"");
    EXPECT_EQ(Manager<PlayerManager>().mPlayerData()->tiggerVisitState, 2);
    EXPECT_TRUE(Manager<HeroTrainManager>().GetHeroById(FaZheng));

    // Opened again it closes with its tip.
    const Handle<RollTigerWindow> again = Open();
    Pilot::Expect("~\"finished\"");
    EXPECT_FALSE(again->IsOnStack());
}

TEST_F(TigerDraw, AnOpeningOnADrawShowsItAtOnceWithoutTheFlight) {
    Sign();
    const Handle<RollTigerWindow> first = Open();
    first->OnReRollBtnClick();
    Reveal(first);
    first->FinishWindow();
    Pilot::Step(2);

    const Handle<RollTigerWindow> window = Open();
    EXPECT_FALSE(window->IsRevealing());
    EXPECT_FALSE(UIManager::Instance().FindWindow<HeroGainWindow>() &&
                 UIManager::Instance().FindWindow<HeroGainWindow>()->IsOnStack());
    EXPECT_EQ(Faces(window), List<int>({GuanYu, ZhugeLiang, ZhangFei, MaChao, PangTong}));
    EXPECT_TRUE(window->state1FollowObj->ActiveSelf());
    EXPECT_TRUE(window->TaskTxt->node()->ActiveSelf());
}

TEST_F(TigerDraw, ADrawOfOtherThanFiveHeroesOrARefusalGivesTheWindowBack) {
    Sign();
    const Handle<RollTigerWindow> window = Open();
    AnswerDraws({GuanYu, ZhangFei, MaChao, PangTong});
    TestLog::ExpectError("抽取的武将数量不是5个");
    window->OnReRollBtnClick();
    Pilot::Expect("~\"That did not work.\"");
    Settle();
    Pilot::Step(2);
    EXPECT_FALSE(window->IsRevealing());
    EXPECT_EQ(Faces(window), List<int>({0, 0, 0, 0, 0}));

    Session().server->intercept = Unowned([](sandbox::Session& session, AnyMessage m) {
        if (!m.Is<wire::CS_TiggerHeroRoll>()) {
            return false;
        }
        session.Push(wire::SC_TiggerHeroRoll{.result = 0});
        return true;
    });
    window->OnReRollBtnClick();
    Pilot::Wait(0.5F);
    Settle();
    Pilot::Step(3);
    EXPECT_EQ(Sent<wire::CS_TiggerHeroRoll>().Count(), 2);
    EXPECT_FALSE(window->IsRevealing());
    EXPECT_FALSE(window->TaskTxt->node()->ActiveSelf());
}

TEST_F(TigerDraw, ASecondDrawOfTheMainHeroDoesNotFlyAgain) {
    Sign();
    const Handle<RollTigerWindow> window = Open();
    AnswerDraws({PangTong, GuanYu, PangTong, MaChao, JianYong});
    window->OnReRollBtnClick();
    EXPECT_EQ(Reveal(window), List<int>({PangTong}));
    EXPECT_EQ(Faces(window), List<int>({PangTong, GuanYu, PangTong, MaChao, JianYong}));
}

}  // namespace
}  // namespace r47
