/*
 * Mirrors the server's tutorial progress and sends the client's own steps back to it. Three kinds
 * of message feed the state: the last mandatory group, the mask of one-off tutorials and the list
 * of unlocked functions. Listeners hear of changes through the events, while code that does not
 * know this manager asks through the facts answered in OnGameDocInit.
 */
#include "game/common/tutorial/guide_manager.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "platform/channels/sdk_manager.h"
#include "texts/tutorial.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(GuideManager);

bool GuideManager::IsRunning() {
    const Handle<GuideManager> manager = FindManager<GuideManager>();
    // Without the manager this is false, as if the tutorial were over.
    return manager && !manager->IsGuideEnd();
}

bool GuideManager::CompleteEvent(int id) const {
    // Ids 64 apart share a bit, and the sign bit never counts.
    return id < 1 || IsInUnlockData(id) || (eventId & (std::int64_t{1} << (id % 64))) > 0;
}

Task<bool> GuideManager::MustGuide(int id) {
    const auto reply = co_await Request<wire::SC_SaveMustNewPlayer>(
        wire::CS_SaveMustNewPlayer{.schedule = id}, OnFailure::GiveNull);
    if (!reply) {
        co_return false;
    }
    // The group comes from the reply, not from `id`, so the server's word stands.
    mustId = reply->schedule;
    OnGuideChange.Invoke();
    co_return true;
}

Task<bool> GuideManager::EventGuide(int id) {
    // The reply is not read here: OnUnlockData is what replaces funcData.
    co_await Request<wire::SC_FunctionUnlock>(wire::CS_FunctionUnlock{.ids = {id}},
                                              OnFailure::GiveNull);
    co_return true;
}

Task<bool> GuideManager::GetGuideReward() {
    return UIUtils::NormalRequest(wire::CS_GetNewPlayerReward{});
}

Task<bool> GuideManager::GetHaremReward() {
    return UIUtils::NormalRequest(wire::CS_HaremNewPlayer{});
}

void GuideManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_SaveMustNewPlayer.Add(this, &GuideManager::OnMustGuide);
    dispatcher.onSC_SaveEventNewPlayer.Add(this, &GuideManager::OnEventGuide);
    dispatcher.onSC_FunctionUnlock.Add(this, &GuideManager::OnUnlockData);
}

void GuideManager::OnMustGuide(const Ref<wire::SC_SaveMustNewPlayer>& message) {
    mustId = message->schedule;
    // mustId is already new when the listeners run, but on the first message InitCompleted still
    // gives false until they have returned.
    OnMustGuideChange.Invoke(message->schedule);
    OnGuideChange.Invoke();
    isMustStart = true;
    OnGuideComplete();
}

void GuideManager::OnGuideComplete() const {
    // Tests for equality, so a later group such as 20111 reports nothing, while 20109 received
    // twice reports twice.
    if (mustId != GuideMilestone::Reported) {
        return;
    }
    SDKManager::SDKChannel()->TutorialComplete();
    PlatformInterface::ReportTutorial(SDKManager::accountInfo()->UserId, true,
                                      ToString(GuideMilestone::End),
                                      Localized(Texts::GuideEndStepName));
}

void GuideManager::OnGameDocInit() {
    facts::mandatoryGuideProgress.Answer({this, [this] { return mustId; }});
    facts::isUnlockRecorded.Answer({this, &GuideManager::CompleteEvent});
    facts::recordUnlock.Answer({this, &GuideManager::EventGuide});
}

void GuideManager::OnEventGuide(const Ref<wire::SC_SaveEventNewPlayer>& message) {
    OnEventGuideChange.Invoke(message->schedule);
    eventId = message->schedule;
    isEventStart = true;
}

}  // namespace r47
