// One event icon of the fast horse race over the lord's city: it stands over the spot of its slot
// in the city scene, follows it as the camera moves, shows while its slot holds an event, and opens
// that event when tapped. While the icons run they ask for the events once a minute.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class FastHorseEventBind : public Component {
public:
    // The slot of an icon that shows nothing.
    static constexpr int Parked = 100;

    // Shown while the slot holds an event.
    Handle<Node> Icon;
    int index_ = Parked;

    void Park();
    void Show(int slot, bool withEvent);
    void OnClick();
    // Over the scene spot of its slot, as the city camera sees it. Where the city's window lies
    // over that spot, the icon hides until the city moves it clear.
    void Place();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    bool underWindow_ = false;
};

}  // namespace r47
