/*
 * Listens to chosen server messages and raises each as a GlobalEventType with a parameter. Init
 * binds the handlers to the shared message dispatcher, so no event comes before it has run. From
 * then on a message passes its condition, has its parameter drawn out and goes to the listeners of
 * OnGlobalEvent, who can hold it against a step's text with Matches. The listeners and the table
 * of message ids live in the one GlobalEvents object of the app state.
 */
#include "game/tutorial/global_event_dispatcher.h"

#include "app/app_settings.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/army.h"
#include "net/wire/city.h"
#include "net/wire/common.h"
#include "net/wire/harem.h"
#include "net/wire/heroes.h"
#include "net/wire/quests.h"
#include "net/wire/worldmap.h"
#include "ui/utils/requests.h"

namespace r47 {

// Matches reads these names out of a step's text. A new type also needs its Bind in BindAll, or it
// is never raised; None has no Bind.
R47_ENUM(GlobalEventType, None, ScOperStateSuccess, ScBuildingUpgrade, ScBuildingSpeedUp,
         ScQuestMainFinishOne, ScTraining, ScTrainingResult, ScHeroInfoOne, ScArmyInfoOne, ScSearch,
         ScPushArmyOne, ScUpgradeResult, ScQuestsOne, ScQuestChapterInfo, ScHandRes, ScUnlockSpace,
         ScRollCard, ScBuild, ScHaremAVPic);

namespace {

constexpr int TrainingStarted = 1;

constexpr auto Always = [](const auto&) { return true; };
constexpr auto Nothing = [](const auto&) { return Any(); };
constexpr auto Itself = [](const auto& message) { return message; };
// A reply to an upgrade paid in gold carries no building.
constexpr auto BuildingType = [](const auto& reply) {
    return reply->buildingData ? Any(reply->buildingData->buildingType) : Any();
};

class GlobalEvents : public Object {
public:
    // Replies with a result code count only when they report success, so a step waiting for an
    // upgrade does not move on at a refusal. A Bind without a condition raises its event for each
    // message.
    void BindAll(MessageDispatcher& on) {
        using enum GlobalEventType;
        // The parameter is the id of the message that the reply is about, so a step can wait for
        // the success of one particular request.
        Bind(
            ScOperStateSuccess, on.onSC_OperState, [](auto& reply) { return reply->msgId; },
            [](auto& reply) { return reply->state == UIUtils::OperSuccess; });
        Bind(ScBuildingUpgrade, on.onSC_BuildingUpgrade, BuildingType,
             [](auto& reply) { return reply->retCode == wire::BuildingUpgradeRetCode::UpSuceess; });
        Bind(ScBuildingSpeedUp, on.onSC_BuildingSpeedUp, Nothing,
             [](auto& reply) { return reply->retCode == wire::BuildingSpeedUpRet::BsuSuccess; });
        Bind(ScUpgradeResult, on.onSC_UpgradeResult, BuildingType,
             [](auto& reply) { return reply->retCode == wire::UpgradeResultRetCode::UprSuccess; });
        // The parameter reads through trainData, so the condition must check it too. Bind asks for
        // the parameter only once the condition holds.
        Bind(
            ScTraining, on.onSC_Training, [](auto& reply) { return reply->trainData->soldId; },
            [](auto& reply) { return reply->result == TrainingStarted && reply->trainData; });
        Bind(ScQuestMainFinishOne, on.onSC_QuestMainFinishOne,
             [](auto& push) { return push->mainId; });
        Bind(ScQuestsOne, on.onSC_QuestsOne, [](auto& push) { return push->questsId; });
        Bind(ScQuestChapterInfo, on.onSC_QuestChapterInfo,
             [](auto& push) { return push->chapterId; });
        // A push without its record is no event.
        Bind(
            ScHeroInfoOne, on.onSC_HeroInfoOne,
            [](auto& push) { return push->heroInfoOne->heroId; },
            [](auto& push) { return push->heroInfoOne != nullptr; });
        Bind(
            ScArmyInfoOne, on.onSC_ArmyInfoOne,
            [](auto& push) { return push->armyInfoOne->teamId; },
            [](auto& push) { return push->armyInfoOne != nullptr; });
        // These five carry an empty parameter, so a step can name them only without a colon:
        // "ScSearch" matches, "ScSearch:5" never does.
        Bind(ScTrainingResult, on.onSC_TrainingResult, Nothing);
        Bind(ScSearch, on.onSC_Search, Nothing);
        Bind(ScPushArmyOne, on.onSC_PushArmyOne, Nothing);
        Bind(ScHandRes, on.onSC_HandRes, Nothing);
        Bind(ScUnlockSpace, on.onSC_UnlockSpace, Nothing);
        Bind(ScRollCard, on.onSC_RollCard, Itself);
        Bind(ScBuild, on.onSC_Build, Itself);
        Bind(ScHaremAVPic, on.onSC_HaremAVPic, Itself);
    }

    Event<GlobalEventType, Any> onEvent;
    // Filled by Bind only while BuildEventMsgIdRelationship is on; otherwise it stays empty and
    // CheckMsgRelationship answers false.
    Dict<GlobalEventType, MsgId> eventTypeToMsgId;

private:
    // Ties one message source to one event type. The condition runs before the parameter is drawn
    // out, and a message that fails it raises nothing.
    template <class Message, class Parameter, class Condition = decltype(Always)>
    void Bind(GlobalEventType type, Event<Ref<Message>>& source, Parameter parameterOf,
              Condition holds = Always) {
        source.Add(this, [this, type, parameterOf, holds](const Ref<Message>& message) {
            if (holds(message)) {
                onEvent.Invoke(type, parameterOf(message));
            }
        });
        if (AppSettings::Value().BuildEventMsgIdRelationship) {
            eventTypeToMsgId.Add(type, Message::Id);
        }
    }
};

// Gives the text that a step may put after the colon: an int in decimal, a message as its package
// and type name. The parameter must not be empty, since anything but an int is read as an object.
std::string TextOf(const Any& parameter) {
    if (parameter.Is<int>()) {
        return ToString(parameter.As<int>());
    }
    const RecordType* type = RecordType::Of(*parameter.GetObject());
    return Format("{0}.{1}", type->package, type->name);
}

}  // namespace

void GlobalEventDispatcher::Init() {
    GlobalEvents& events = AppState<GlobalEvents>();
    events.BindAll(ServerConnector::SharedMsgDispatcher());
    if (!events.eventTypeToMsgId.IsEmpty()) {
        Log::Info("InitEventTypeToMsgId count: {0}", events.eventTypeToMsgId.Count());
    }
}

Event<GlobalEventType, Any>& GlobalEventDispatcher::OnGlobalEvent() {
    return AppState<GlobalEvents>().onEvent;
}

// "ScQuestsOne" alone matches whatever quest the event carries, while "ScQuestsOne:1001" needs the
// parameter's text to be "1001". A name that is no event type matches nothing.
bool GlobalEventDispatcher::Matches(std::string_view waitText, GlobalEventType eventType,
                                    const Any& parameter) {
    const List<std::string> parts = Split(waitText, ':');
    if (TryParseEnum<GlobalEventType>(parts.First()) != eventType) {
        return false;
    }
    // The parameter is tested before TextOf, which cannot take an empty one. Parts after a second
    // colon are not looked at.
    return parts.Count() == 1 || (parameter && TextOf(parameter) == parts[1]);
}

bool GlobalEventDispatcher::CheckMsgRelationship(GlobalEventType eventType, MsgId msgId) {
    const MsgId* bound = AppState<GlobalEvents>().eventTypeToMsgId.Find(eventType);
    return bound && *bound == msgId;
}

}  // namespace r47
