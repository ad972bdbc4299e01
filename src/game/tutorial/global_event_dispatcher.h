// Turns the server's messages that a tutorial step can wait for into one stream of events. An event
// comes after the managers have seen its message, and before the request that awaited it resumes.
#pragma once

#include "base/base.h"
#include "net/record.h"

namespace r47 {

// The step table names these.
enum class GlobalEventType {
    None,
    ScOperStateSuccess,
    ScBuildingUpgrade,
    ScBuildingSpeedUp,
    ScQuestMainFinishOne,
    ScTraining,
    ScTrainingResult,
    ScHeroInfoOne,
    ScArmyInfoOne,
    ScSearch,
    ScPushArmyOne,
    ScUpgradeResult,
    ScQuestsOne,
    ScQuestChapterInfo,
    ScHandRes,
    ScUnlockSpace,
    ScRollCard,
    ScBuild,
    ScHaremAVPic,
};

namespace GlobalEventDispatcher {

// A task of the start-up, after the connection's.
void Init();

// The parameter is an int, the message itself, or empty.
Event<GlobalEventType, Any>& OnGlobalEvent();

// Whether an event is the one that a step's text names: "ScSearch", or "ScQuestsOne:1001".
bool Matches(std::string_view waitText, GlobalEventType eventType, const Any& parameter);

// Whether the event comes from this message. Never, with BuildEventMsgIdRelationship off.
bool CheckMsgRelationship(GlobalEventType eventType, MsgId msgId);

}  // namespace GlobalEventDispatcher
}  // namespace r47
