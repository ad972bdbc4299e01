/*
 * Checks that managers are built, replaced and looked up through GameDocument, and that texts and
 * asset names follow the language. A manager test hands its factories to SetFactories, calls Init
 * to build the set, and may call Init again to replace it. The small manager types act as probes:
 * they throw, count a pushed message, or note whether another manager can be found at a given
 * moment. The language tests turn ids and names into text through Localized, LogText and
 * LanguageManager.
 */
#include "app/game_document.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/login.h"
#include "tests/support/ui/stage_test.h"
#include "texts/common.h"

namespace r47 {
namespace {

struct Clumsy : BaseManager {
    void OnGameDocInit() override { throw Error("tripped"); }
};

struct Counter : BaseManager {
    void AddListener(MessageDispatcher& dispatcher) override {
        // The listener looks the manager up at each message instead of capturing this. Were the
        // replaced Counter's listener still attached, it would count on the new instance too, and
        // heard would reach 2.
        dispatcher.onSC_Kickout.Add([] { ++Manager<Counter>().heard; });
    }
    bool InitCompleted() override { return heard > 0; }

    int heard = 0;
};

// What a manager finds of the others while the managers are made and while they go.
struct Looker : BaseManager {
    Looker() { found.Add(FindManager<Counter>() ? "made" : "none"); }
    void OnGameDocRemove() override { found.Add(FindManager<Counter>() ? "gone" : "none"); }

    // Static, as the notes must outlive the instances that write them; the test clears the list
    // before use.
    static inline List<std::string> found;
};

using Managers = StageTest;

TEST_F(Managers, AreNotReachableWhileTheyAreMadeOrRemoved) {
    Looker::found.Clear();
    GameDocument::SetFactories({GameDocument::Make<Counter>, GameDocument::Make<Looker>});
    GameDocument::Init();
    EXPECT_TRUE(FindManager<Counter>());
    GameDocument::Init();
    // One note each from the first making, the removal by the second Init, and the second making.
    // Counter stands before Looker in the factories, yet is not found.
    EXPECT_EQ(Looker::found, (List<std::string>{"none", "none", "none"}));
}

TEST_F(Managers, AreMadeAnewAndHearEachMessageOnceDespiteOthersErrors) {
    TestLog::ExpectError("Clumsy在OnGameDocInit方法内报错");
    GameDocument::SetFactories({GameDocument::Make<Clumsy>, GameDocument::Make<Counter>});
    GameDocument::Init();
    const Handle<Counter> old = FindManager<Counter>();
    GameDocument::Init();
    EXPECT_FALSE(old);
    EXPECT_FALSE(GameDocument::AllManagerInitCompleted());

    Stage::Connect();
    Stage::Server().Push(wire::SC_Kickout{});
    Pilot::WaitUntil([] { return GameDocument::AllManagerInitCompleted(); }, "the push");
    EXPECT_EQ(Manager<Counter>().heard, 1);
}

TEST_F(Managers, AreMadeInTheOrderThatListsEveryRegisteredOne) {
    const Dict<std::string, GameDocument::Factory> registered{
        {"Counter", GameDocument::Make<Counter>}, {"Looker", GameDocument::Make<Looker>}};
    // The reverse of the order in registered, so the result must come from this table.
    constexpr std::string_view inOrder[] = {"Looker", "Counter"};
    EXPECT_EQ(
        GameDocument::InOrder(inOrder, registered),
        (List<GameDocument::Factory>{GameDocument::Make<Looker>, GameDocument::Make<Counter>}));

    struct Case {
        List<std::string_view> order;
        std::string error;
    };
    const Case faults[] = {
        {{"Looker", "Counter", "Gone"}, "lists Gone, which none registered"},
        {{"Looker", "Counter", "Looker"}, "lists Looker twice"},
        {{"Counter"}, "Looker has no place in the table of managers"},
    };
    for (const Case& fault : faults) {
        try {
            GameDocument::InOrder(fault.order.Span(), registered);
            ADD_FAILURE() << fault.error;
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(fault.error));
        }
    }
}

using Language = StageTest;

TEST_F(Language, FindsTextsAndAssetVariants) {
    TestLog::ExpectError("languageId 7 not found!");
    EXPECT_EQ(Localized(Texts::Cancel), "Cancel");
    EXPECT_EQ(Localized(7), "");

    // A numeric suffix is replaced, 4 by 1; in the next name b_c is no number, so it stays and __1
    // is added.
    EXPECT_EQ(LanguageManager::ToLanguageAssetName("flag__4"), "flag__1");
    EXPECT_EQ(LanguageManager::ToLanguageAssetName("a__b_c"), "a__b_c__1");
    LanguageManager::SetLanguageSource([] { return LanguageType::Zh; });
    EXPECT_EQ(LanguageManager::ToLanguageAssetName("voice__1", true), "voice");
}

// A log line says what happened even where its text cannot serve: a row whose placeholders ask for
// more than the line gives, and an id that the file lacks, give the id and the arguments.
TEST_F(Language, ALogLineWhoseTextDoesNotFitOrIsMissingGivesTheIdAndItsArguments) {
    EXPECT_EQ(LogText(Texts::ResourceGain, 5, "gold"), "+5 gold");
    EXPECT_EQ(LogText(Texts::ResourceGain, 5), Format("text {0}: 5", Texts::ResourceGain));
    EXPECT_EQ(LogText(7, -1.5, "gold"), "text 7: -1.5, gold");
    EXPECT_EQ(LogText(7), "text 7");
}

}  // namespace
}  // namespace r47
