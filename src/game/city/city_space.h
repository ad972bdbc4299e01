// The lands of the city and the clouds over its closed blocks of land. A land is locked, can be
// unlocked, or is open; an open empty land offers what may be built on it.
#pragma once

#include "config/tables/city.h"
#include "engine/scene/node.h"
#include "net/wire/city.h"

namespace r47 {

class Animator;
class SpriteRenderer;
class TweenAnimation;

class CitySpace : public Component {
public:
    // Reads the land's record and shows it locked, unlockable or open.
    void Init();
    // A tap on the land: the choice of buildings, when it is open.
    void Click();
    Task<> Request_UnlockSpaceLand();
    void OnMonsterChange();

    bool Unlock() const { return landData && landData->defaultUnlock > 0; }
    int BuildId() const { return landData ? landData->defaultBuildID : 0; }
    // The types that the land may carry, when it may carry more than one.
    List<int> GetCanBuildID() const;

    int id = 0;
    Handle<Node> lockGo;
    Handle<Node> unlockGo;
    Handle<TweenAnimation> lockRotate;
    Handle<SpriteRenderer> lock_spriteRenderer;
    Ref<wire::LandData> landData;
    Ref<BuildingSpaceConfigDefine> congfig;
    bool canUnlock = false;
    Handle<Node> monster;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void SetLock();
    void SetCanUnlock();
    void SetUnlock();
    void OnGuideChange() { OnMonsterChange(); }
};

// The cloud over one block of lands; block 1 is opened by the tutorial.
class BuildingLock : public Component {
public:
    // Shows the block's lock tip.
    void SetLock();
    // Hides the cloud at once.
    void SetUnlock();
    // Blows the cloud away.
    void Unlock();
    void OnClick_Unlock() { Request_UnlockSpaceLand(); }
    void Request_UnlockSpaceLand();

    Handle<Animator> animator;
    Handle<Node> Lock;
    int spaceId = 0;

protected:
    void OnEnable() override;

private:
    void OnUnlock(const Ref<wire::SC_UnlockSpace>& message);
};

}  // namespace r47
