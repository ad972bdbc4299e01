/*
 * Keeps a mirror of the prison and passes the windows' actions on to the server. Server messages
 * replace or trim the mirror, and each such change is told to the listeners. A window's request
 * enters through Tell and runs in Act, which waits for the reply, brings the mirror into line with
 * it, tells the listeners and last answers the sender. Countdowns are not ticked: they are worked
 * out on demand from the time stamped on each captive.
 */
#include "game/court/captive_manager.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "core/date_time_utils.h"
#include "engine/math/random.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "texts/court.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_MANAGER(CaptiveManager);

int CaptivDataEntity::SecondsLeft(int duration) const {
    // Stamped at 1000 with a duration of 100, a captive has 70 seconds left at 1030. Past the end
    // the result goes below zero, so a caller that shows it must allow for that.
    return static_cast<int>(MesGetTime + duration - CaptiveManager::Now());
}

Ref<CaptivDataEntity> CaptivDataIfoEntity::Find(std::int64_t generateId) const {
    return AllData.Find([&](const Ref<CaptivDataEntity>& entity) {
        return entity->CaptiveData->generateId == generateId;
    });
}

// Stopping at the first match is enough, because OnCaptiveInfo lets an id into the list only once.
// The server's message in CaptiveDataIfo is not trimmed, so AllData is the list to read for the
// present captives.
bool CaptivDataIfoEntity::Remove(std::int64_t generateId) {
    for (int i = 0; i < AllData.Count(); ++i) {
        if (AllData[i]->CaptiveData->generateId == generateId) {
            AllData.RemoveAt(i);
            return true;
        }
    }
    return false;
}

double CaptiveManager::Now() { return DateTimeUtils::NowDateTimestampInSec(); }

void CaptiveManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_CaptiveInfo.Add(this, &CaptiveManager::OnCaptiveInfo);
    dispatcher.onSC_CaptiveResult.Add(this, &CaptiveManager::OnCaptiveResult);
}

void CaptiveManager::TellAll(const Any& message) { listeners_.TellAll(message, this); }

void CaptiveManager::Tell(const Any& message, const Handle<ISimActor>& sender) {
    if (!message) {
        return;
    }
    if (message.Is<MesListener>()) {
        const MesListener listener = message.As<MesListener>();
        if (listener.IsAdd) {
            listeners_.Add(listener.Listener);
            if (sender) {
                // The confirmation does not carry the mirror; a new listener that wants it at once
                // asks with AskCaptiveInfoMes.
                sender->Tell(Mes::ListenAddSuc, this);
            }
        } else {
            listeners_.Remove(listener.Listener);
        }
    } else if (message.Is<AskCaptiveInfoMes>()) {
        if (sender) {
            sender->Tell(data_, this);
        }
    } else if (message.Is<wire::CS_Captive>()) {
        // The task is not awaited here: Tell returns while the request is under way, and the
        // outcome reaches the sender later as a CaptiveMethodBack.
        Act(message.As<wire::CS_Captive>(), sender);
    } else if (message.Is<Mes>()) {
        switch (message.As<Mes>()) {
        // Accepted and ignored, since the default case throws for any other value.
        case Mes::ListenAddSuc:
            break;
        case Mes::TestData:
            FillTestData();
            break;
        default:
            throw RangeError("CaptiveManager.Mes");
        }
    }
}

void CaptiveManager::OnCaptiveInfo(const Ref<wire::SC_CaptiveInfo>& message) {
    // A new mirror is built instead of refilling the old one, so whoever still holds the earlier
    // one keeps its list as it was.
    auto mirror = New<CaptivDataIfoEntity>();
    mirror->CaptiveDataIfo = message;
    // Read once, so that the countdowns of all captives in the message start from the same moment.
    const double now = Now();
    for (const Ref<wire::CaptiveData>& captive : message->captiveData) {
        // Of two records with one id the later holds, as a newer word of the server would.
        mirror->Remove(captive->generateId);
        auto entity = New<CaptivDataEntity>();
        entity->CaptiveData = captive;
        entity->MesGetTime = now;
        // A repeated id moves to the place of its last record: ids 7, 8, 7 end as 8, 7.
        mirror->AllData.Add(entity);
    }
    data_ = mirror;
    TellAll(data_);
}

void CaptiveManager::OnCaptiveResult(const Ref<wire::SC_CaptiveResult>& message) {
    // Only a finished execution changes the mirror here; other results, or one that comes before
    // the first prison, are dropped without telling anyone.
    if (message->ctrType != CaptiveMethod::Excut || !data_) {
        return;
    }
    // The captive goes before either message is sent, so a listener that reads Data() on hearing
    // the result no longer finds it.
    data_->Remove(message->generateId);
    TellAll(message);
    TellAll(data_);
}

// Both parameters are taken by value because the coroutine outlives the call that started it;
// references could dangle after the wait.
Task<> CaptiveManager::Act(wire::CS_Captive request, Handle<ISimActor> sender) {
    // The manager may be gone when the reply comes. The handle shows that, and after the wait the
    // members are reached through it.
    const Handle<CaptiveManager> self = this;
    const Ref<wire::SC_Captive> reply =
        co_await Request<wire::SC_Captive>(request, OnFailure::GiveNull);
    if (!self) {
        co_return;
    }
    // IsSuc starts false, so without a reply the sender gets a failure with a null Echo.
    CaptiveMethodBack back{.MethodType = request.ctrlType};
    if (reply) {
        back.Echo = reply;
        const bool accepted = reply->result == 1;
        // Looked up after the wait, since a new prison may have replaced the mirror meanwhile. The
        // captive may then be missing, which does not make an accepted action fail.
        const Ref<CaptivDataEntity> captive =
            self->data_ ? self->data_->Find(request.generateId) : nullptr;
        const auto refuse = [](int text) { UIUtils::SimpleTips(Localized(text)); };
        switch (request.ctrlType) {
        case CaptiveMethod::Ransom:
            if (!accepted) {
                refuse(Texts::CaptiveRansomRefused);
                break;
            }
            if (captive) {
                captive->CaptiveData->state = wire::CaptiveState::CtRansom;
            }
            back.IsSuc = true;
            self->TellAll(self->data_);
            break;
        case CaptiveMethod::Excut:
            if (!accepted) {
                refuse(Texts::CaptiveExecuteRefused);
                break;
            }
            if (captive) {
                captive->CaptiveData->state = wire::CaptiveState::CtCutHead;
                // The time left and the whole time start equal, and the new stamp makes the
                // countdown begin now: with a needTime of 100, CutHeadLeft gives 100 at first and
                // 70 half a minute later.
                captive->CaptiveData->ctrlTime = reply->needTime;
                captive->CaptiveData->ctrlWholeTime = reply->needTime;
                captive->MesGetTime = Now();
            }
            back.IsSuc = true;
            self->TellAll(self->data_);
            break;
        case CaptiveMethod::Release:
            if (!accepted) {
                refuse(Texts::CaptiveReleaseRefused);
                break;
            }
            if (self->data_) {
                self->data_->Remove(request.generateId);
            }
            back.IsSuc = true;
            self->TellAll(self->data_);
            break;
        case CaptiveMethod::CancelRansom:
        case CaptiveMethod::CancelCutHead:
            if (!accepted) {
                // A refused CancelRansom shows no tip; its sender learns of it from IsSuc alone.
                if (request.ctrlType == CaptiveMethod::CancelCutHead) {
                    refuse(Texts::CaptiveReleaseRefused);
                }
                break;
            }
            if (captive) {
                captive->CaptiveData->state = wire::CaptiveState::CtNull;
            }
            back.IsSuc = true;
            self->TellAll(self->data_);
            break;
        default:
            break;
        }
    }
    // Told last, so the listeners already have the changed mirror when the sender hears the
    // outcome.
    if (sender) {
        sender->Tell(back, self);
    }
}

// Sends eight made-up captives, with ids 900000 to 900007, through OnCaptiveInfo, so the mirror
// and the listeners go the same way as with a real message.
void CaptiveManager::FillTestData() {
    auto info = Share(wire::SC_CaptiveInfo{.prisonerMax = 10});
    for (int i = 0; i < 8; ++i) {
        info->captiveData.Add(Share(wire::CaptiveData{
            .enemyId = 121223 + i,
            .enemyHeroId = 10001 + i,
            .ctrlTime = 100,
            .state = Random::Range(-10.0F, 10.0F) >= 0 ? wire::CaptiveState::CtCutHead
                                                       : wire::CaptiveState::CtNull,
            .runOffTime = static_cast<int>(3000 * Random::Range(0.0F, 1.0F)),
            .runTime = 3000,
            .ctrlWholeTime = 200,
            .generateId = 900000 + i}));
    }
    OnCaptiveInfo(info);
}

}  // namespace r47
