/*
 * Checks the boss fight counter: how it reads its cost text, and how its label follows purchases.
 * The label is built on a bare node inside an entered game session, and it moves only after the
 * server's answer, so each purchase is awaited before the text is read.
 */
#include "devtools/drive/pilot.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/buff_manager.h"
#include "game/common/player/player_manager.h"
#include "game/world/world_managers.h"
#include "net/wire/worldmap.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/help_panels.h"

namespace r47 {
namespace {

TEST(BossFightNum, PaysTheFirstValidPairOfItsCost) {
    using Cost = std::optional<std::pair<int, int>>;
    // In the second text the empty piece, ":5", "abc:3" and "-1:2" are skipped for want of a valid
    // id, while 7 is taken and its unreadable count becomes 0.
    for (const auto& [text, cost] :
         List<std::pair<std::string, Cost>>{{"2001:50,2002:10", std::pair(2001, 50)},
                                            {",:5,abc:3,-1:2,7:x", std::pair(7, 0)},
                                            {"12", std::nullopt},
                                            {"", std::nullopt}}) {
        EXPECT_EQ(BossFightNum::FirstCost(text), cost) << text;
    }
}

struct BossFights : GameTest {
    BossFights() { Enter<PlayerManager, ItemManager, BuffManager, BossgardManager>(); }

    static Handle<BossFightNum> Label() {
        const Handle<Node> node = Node::Create("BossFights");
        // The node stays inactive until the text is set, so activation already finds a label to
        // write to.
        node->SetActive(false);
        const Handle<BossFightNum> count = node->AddComponent<BossFightNum>();
        count->text = node->AddComponent<r47::Label>();
        node->SetActive(true);
        return count;
    }
};

TEST_F(BossFights, CountAPurchaseOnlyOnceTheServerHasSentTheNewCounts) {
    const Handle<BossFightNum> count = Label();
    EXPECT_EQ(count->text->Text(), "Boss fights: 3");
    count->OnAddClick();
    const Handle<BuyTimesWindow> window = UIManager::Instance().FindWindow<BuyTimesWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->CurrentTimes(), 3);
    EXPECT_EQ(window->CanBuyTimes(), 2);
    // The allowance is that of the lord's own VIP level.
    EXPECT_THAT(window->data.content->Text(),
                testing::ContainsRegex("VIP <color=#[0-9A-F]+>4</color> you may buy "
                                       "<color=#[0-9A-F]+>2</color> times"));
    EXPECT_TRUE(Pilot::Await(count->OnBuyFightTime(7)));
    EXPECT_EQ(Sent<wire::CS_BossNumBuy>().Count(), 1);
    EXPECT_EQ(count->text->Text(), "Boss fights: 4");
    // Without an answer the purchase is not counted.
    Session().server->withheld.Add(wire::CS_BossNumBuy::Id);
    // The withheld answer makes the wait end with false, and the label keeps 4.
    EXPECT_FALSE(Pilot::Await(count->OnBuyFightTime(1)));
    EXPECT_EQ(count->text->Text(), "Boss fights: 4");
}

}  // namespace
}  // namespace r47
