/*
 * Raises events on a message dispatcher and checks who hears them, in which order, and how merging
 * and splitting dispatchers changes that. The subscribers append their name and what they were
 * given to one shared string. Raise invokes an id and then empties that string, so each expected
 * text such as "a!b!" shows the handlers of one raise in the order of their calls.
 */
#include "net/message_dispatcher.h"

#include "net/wire/common.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

class Subscriber : public Object {
public:
    Subscriber(std::string name, std::string& heard) : name_(std::move(name)), heard_(heard) {}

    // A "?" marks a null message, which the handler must expect.
    void OnTips(Ref<wire::SC_Tips> tips) { heard_ += name_ + (tips ? tips->tipsContent : "?"); }
    void OnLogout() { heard_ += name_ + "out"; }

private:
    std::string name_;
    std::string& heard_;
};

class MessageDispatcherTest : public testing::Test {
protected:
    static constexpr MsgId LogoutId = 1004;

    std::string Raise(MsgId id = wire::SC_Tips::Id,
                      const AnyMessage& message = wire::SC_Tips{.tipsContent = "!"}) {
        dispatcher.Invoke(id, message);
        return std::exchange(heard, "");
    }

    std::string heard;
    const Ref<Subscriber> a = New<Subscriber>("a", heard);
    const Ref<Subscriber> b = New<Subscriber>("b", heard);
    MessageDispatcher dispatcher;
    MessageDispatcher feature;
};

TEST_F(MessageDispatcherTest, TheIdAloneChoosesTheEvent) {
    dispatcher.onSC_Tips.Add(a, &Subscriber::OnTips);
    dispatcher.onSC_Tips.Add(b, &Subscriber::OnTips);
    dispatcher.onSC_Logout.Add(a, &Subscriber::OnLogout);
    EXPECT_EQ(Raise(), "a!b!");
    // A message of another type, or none, does not silence the event: its handlers run and get
    // null.
    EXPECT_EQ(Raise(wire::SC_Tips::Id, wire::SC_OperState{}), "a?b?");
    EXPECT_EQ(Raise(wire::SC_Tips::Id, nullptr), "a?b?");
    EXPECT_EQ(Raise(LogoutId), "aout");
    // None of these may call a handler or fail: 1009 is an event that nobody listens to here, 1001
    // is the id of a request, and the rest include zero and a negative.
    for (const MsgId silent : {1009, 1001, 0, -1, 22002}) {
        EXPECT_EQ(Raise(silent), "") << silent;
    }
}

TEST_F(MessageDispatcherTest, MergingCopiesThePresentHandlersAndSplittingTakesThemOut) {
    dispatcher.onSC_Tips.Add(a, &Subscriber::OnTips);
    feature.onSC_Tips.Add(b, &Subscriber::OnTips);
    feature.onSC_Logout.Add(b, &Subscriber::OnLogout);
    (dispatcher += feature) += feature;
    // Merging twice adds the handlers of the feature twice, and each split takes out one such
    // block.
    EXPECT_EQ(Raise() + Raise(LogoutId), "a!b!b!boutbout");
    dispatcher -= feature;
    EXPECT_EQ(Raise() + Raise(LogoutId), "a!b!bout");

    // A block that has grown since the merge is no longer found.
    feature.onSC_Tips.Add(a, &Subscriber::OnTips);
    // The tips of the feature are now b, a, a run that does not occur in the dispatcher's a, b, so
    // they stay. Its logout block is unchanged and still goes.
    dispatcher -= feature;
    EXPECT_EQ(Raise() + Raise(LogoutId), "a!b!");

    const MessageDispatcher& itself = dispatcher;
    // Merging with itself must copy the handlers as they were at the start, giving a, b, a, b and
    // not an endless list.
    dispatcher += itself;
    EXPECT_EQ(Raise(), "a!b!a!b!");
    dispatcher -= itself;
    EXPECT_EQ(Raise(), "");
}

TEST_F(MessageDispatcherTest, ASplitDuringARaiseCountsFromTheNextOne) {
    feature.onSC_Tips.Add(b, &Subscriber::OnTips);
    // This handler runs first and removes b while the raise is under way; b is still called once,
    // since the running raise keeps the list that it began with.
    dispatcher.onSC_Tips.Add(a, [this] { dispatcher -= feature; });
    dispatcher += feature;
    EXPECT_EQ(Raise(), "b!");
    EXPECT_EQ(Raise(), "");
}

}  // namespace
}  // namespace r47
