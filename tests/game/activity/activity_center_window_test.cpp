/*
 * Opens the activity centre against the sample server and checks which events it lists, what
 * tapping them does and how the list survives other windows. Tests reach the entries through the
 * window's listGo, which also holds hidden ones, and Shown reduces it to the names in view.
 * Requests for the list are counted to tell when the centre asks again. Entries pop in over time,
 * so most checks follow a wait of a second.
 */
#include "game/activity/windows/activity_center_window.h"

#include "app/language_manager.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/scroll_view.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/heroes/windows/role_card_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/msg_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

struct ActivityCentre : GameTest {
    ActivityCentre() { Enter<PlayerManager, ItemManager, HeroTrainManager, ActivityManager>(); }

    // Waits for the entries to finish popping in; a check made sooner would find fewer of them.
    static Handle<ActivityCenterWindow> Open() {
        const auto window = UIManager::Instance().OpenWindow<ActivityCenterWindow>();
        Pilot::Wait(1);
        return window;
    }

    // The names of the entries shown, in order.
    static List<std::string> Shown(const Handle<ActivityCenterWindow>& window) {
        // A city event hides its title and carries its name in cityType, so the name is read from
        // whichever text the entry uses.
        List<std::string> names;
        for (const Handle<ActivityCenterUIItem>& entry : window->listGo) {
            if (entry->node()->ActiveInHierarchy()) {
                names.Add(entry->IsCity() ? entry->cityType->Text() : entry->titleName->Text());
            }
        }
        return names;
    }
};

TEST_F(ActivityCentre, ShowsTheEventsThatTheLordMayEnterWithTheirTimes) {
    const auto window = Open();
    EXPECT_EQ(Shown(window),
              (List<std::string>{"Hero Visits", "Frontier Muster", "Guild Banquet",
                                 "Daily Recharge", "Convoys", "Guild convoys", "Spring Festival",
                                 "Gift Bags", "Raiders of the Eastern Sea", "War Chapters"}));
    // One more than the ten shown: the entry barred by the lord's level is made but left inactive.
    EXPECT_EQ(window->listGo.Count(), 11);
    EXPECT_FALSE(window->GetActiveItem(1103)->ActiveSelf()) << "the trial asks for a higher lord";
    EXPECT_EQ(window->listGo[3]->time->Text(), "Always open");
    EXPECT_THAT(window->listGo[1]->time->Text(),
                testing::StartsWith("<color=white>Opens: </color>"));
    // The first entry is already running and so shows its end, while the second is still to come
    // and shows its opening.
    EXPECT_THAT(window->listGo[0]->time->Text(),
                testing::StartsWith("<color=white>Ends: </color>"));
    EXPECT_EQ(window->listGo[0]->node()->LocalScale().x, 1) << "each has popped in";
}

TEST_F(ActivityCentre, EachEventShownHasABannerOfItsOwn) {
    const auto window = Open();
    HashSet<const Sprite*> banners;
    for (const Handle<ActivityCenterUIItem>& entry : window->listGo) {
        if (entry->node()->ActiveInHierarchy()) {
            const Ref<Sprite>& banner = entry->bgIcon->sprite();
            ASSERT_TRUE(banner) << entry->titleName->Text();
            // Add returns false for a sprite already in the set, so two events that share one
            // sprite fail here, with the title of the later one in the message.
            EXPECT_TRUE(banners.Add(banner.Get())) << entry->titleName->Text();
        }
    }
    EXPECT_EQ(banners.Count(), 10);
}

TEST_F(ActivityCentre, AnEventNotYetOpenOrOutOfReachOnlySaysSo) {
    Open();
    Pilot::Tap("ActivityCenterWindow/\"Frontier Muster\"");
    Pilot::Expect("~\"This event opens on \"");
    Pilot::Tap("ActivityCenterWindow/\"Guild Banquet\"");
    Pilot::Expect("\"You do not meet the conditions of this event.\"");
    EXPECT_FALSE(UIManager::Instance().FindWindow<RoleCardWindow>());
}

TEST_F(ActivityCentre, ARunningEventOpensItsWindowAndTheCentreAsksAgainWhenItComesBack) {
    const auto window = Open();
    // Opening the centre sends one request; this first count is what makes the 2 further down mean
    // exactly one more on the return.
    EXPECT_EQ(Sent<wire::CS_ActivityList>().Count(), 1);
    Pilot::Tap("ActivityCenterWindow/\"Hero Visits\"");
    const auto visits = UIManager::Instance().FindWindow<RoleCardWindow>();
    ASSERT_TRUE(visits);
    Pilot::Step();
    // The event's window hides the centre beneath it, unlike the message box further down, which
    // leaves it active.
    EXPECT_FALSE(window->node()->ActiveSelf());
    visits->FinishWindow();
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_ActivityList>().Count(), 2);
    EXPECT_EQ(Shown(window).Count(), 10);
}

// The list is made again when an event's window closes over it; the player finds it where he left
// it, and a centre opened anew starts at the top.
TEST_F(ActivityCentre, TheListKeepsItsPlaceWhenAnEventsWindowClosesOverIt) {
    const auto window = Open();
    const Handle<ScrollView> scroll =
        window->activityItemPoolParent->GetComponentInParent<ScrollView>();
    ASSERT_TRUE(scroll);
    // Without more content than viewport the offset would stay at 0 and the checks below would
    // pass whatever the list did.
    ASSERT_LT(scroll->Viewport()->Size().y, scroll->content->Size().y) << "the list scrolls";
    scroll->SetVerticalPosition(0.4F);
    Pilot::Wait(0.5F);
    const float place = scroll->Offset(1);
    // The place must differ clearly from the top, or keeping it could not be told from a reset.
    ASSERT_GT(place, 1);

    // Clicked directly and not by a tap on the screen, so the entry need not be in sight after the
    // scrolling above.
    window->listGo[0]->Click();
    const auto visits = UIManager::Instance().FindWindow<RoleCardWindow>();
    ASSERT_TRUE(visits);
    Pilot::Step();
    visits->FinishWindow();
    // Short enough to catch the list half made. With fewer entries active the content may be
    // shorter, so the offset may fall below the old place for now, but it must not overshoot it;
    // the exact place is checked after the full wait.
    Pilot::Wait(0.12F);
    EXPECT_LT(Shown(window).Count(), 10) << "still popping in";
    EXPECT_LE(scroll->Offset(1), place + 0.5F);
    Pilot::Wait(1);
    EXPECT_EQ(Shown(window).Count(), 10);
    EXPECT_NEAR(scroll->Offset(1), place, 0.5F);

    window->FinishWindow();
    Pilot::Wait(1);
    // The window object is reused, so the top position below comes from opening it again and not
    // from a new ScrollView that starts at 0.
    EXPECT_EQ(Open(), window) << "the same centre, kept";
    EXPECT_NEAR(scroll->Offset(1), 0, 0.5F);
}

// A box over the centre, as the convoys' is, leaves it drawn under the box's mask with its events,
// which are asked for and shown again once the box goes.
TEST_F(ActivityCentre, ABoxOverTheCentreLeavesItsEventsDrawnBehindIt) {
    const auto window = Open();
    ASSERT_EQ(Shown(window).Count(), 10);
    const auto box = UIManager::Instance().OpenWindow<MsgWindow>();
    ASSERT_TRUE(box);
    Pilot::Step();
    ASSERT_TRUE(window->node()->ActiveInHierarchy());
    EXPECT_EQ(Shown(window).Count(), 10);
    box->FinishWindow();
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_ActivityList>().Count(), 2);
    EXPECT_EQ(Shown(window).Count(), 10);
    // Showing the events again must not add to the list: still ten shown and one hidden, not a
    // second set.
    EXPECT_EQ(window->listGo.Count(), 11);
}

TEST_F(ActivityCentre, TheCityEventNamesItsKindAndItsCities) {
    // The row is added before Bake, so that what Bake derives from the tables includes it; the
    // pushed activity refers to it by id 9.
    TabtoyLoader::Config().Activity.Add(Share(ActivityDefine{.id = 9,
                                                             .panelType = 4,
                                                             .type = 1,
                                                             .nameId = 224001,
                                                             .beginType = 1,
                                                             .ruleDescId = 224002}));
    TabtoyLoaderExtension::Bake();
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    const auto city = [&](const char* parm) {
        Session().server->Received<wire::CS_ActivityList>();
        return Share(wire::ActivityInfo{.actId = 9,
                                        .state = 4,
                                        .parm = parm,
                                        .bigBeginTime = now - 1,
                                        .bigEndTime = now + 60'000});
    };
    const auto window = UIManager::Instance().OpenWindow<ActivityCenterWindow>();
    Pilot::Wait(1);
    // This push replaces the list the server sent on opening, which makes the city event the first
    // entry once Show draws it.
    Push(wire::SC_ActivityList{.data = {city("11002|6001:0:6002")}});
    window->Show();
    Pilot::Wait(1);
    const Handle<ActivityCenterUIItem> entry = window->listGo[0];
    EXPECT_EQ(entry->cityType->Text(), "Prefecture");
    EXPECT_FALSE(entry->titleName->node()->ActiveSelf());
    // The part before the bar gives the kind, the part after it the cities, parted by colons. Of
    // 6001, 0 and 6002 the 0 yields no name, so two names remain, joined by two spaces.
    EXPECT_EQ(entry->desc->Text(), Localized(93073) + "  " + Localized(93074));

    Push(wire::SC_ActivityList{.data = {city("11001")}});
    window->Show();
    Pilot::Wait(1);
    // The entry is fetched from listGo again, since Show may have made the list anew and the
    // handle taken above need not be the one in use.
    EXPECT_EQ(window->listGo[0]->cityType->Text(), "Imperial city");
    EXPECT_EQ(window->listGo[0]->desc->Text(), Localized(224002)) << "no cities: the rule";
}

}  // namespace
}  // namespace r47
