// The red point on a button. It shows while its main type, or one of its further types, is on and
// not hidden by a click, and looks again whenever the badges or its features' events say so.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class RedPointItem : public Component {
public:
    // 0 for none.
    int redType = 0;
    List<int> redTypes;
    Handle<Node> redObj;
    // Whether a click hides the main type's badge.
    bool clickDisapear = true;
    // Look once a second while the badge is hidden.
    bool UpdateEverySecond = false;
    // The main type's last result.
    bool redPointEnable = false;
    float currentTime = 0;

    // Has the items look again at those types after each raising of the event. A feature calls
    // it, for each event that badges follow, when its manager is made; it ends with the owner.
    template <class Owner, class... Args>
    static void Follow(const Owner& owner, Event<Args...>& event, List<int> types) {
        event.Add(owner, [types] {
            for (const int type : types) {
                ClientChanged(type);
            }
        });
    }
    static void ClientChanged(int type);

    Task<> UpdateOrCreate();
    void SetRedPointType(int type, bool clickDisapear);
    // Looks at that type in place of the main one.
    Task<> UpdateRedPointByType(int type);
    Task<bool> GetEnableByPointData(int type);

    // Hides the main type's badge, if it hides on a click, on every button.
    void Click();
    void Toggle(bool b);
    void OnServerChange(int type);
    void OnClientChange(int type);
    // Asks the server for its types.
    void GetServerDataOnEnable();

    // Slots for the scripts; without one the last asks for the type itself.
    void AddDelegate_HotFix();
    void RemoveDelegate_HotFix();
    void GetServerDataOnEnable_HotFix(int type, List<int>& list);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool IsMine(int type) const { return type == redType || redTypes.Contains(type); }
};

}  // namespace r47
