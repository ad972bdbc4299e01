// The one object of the start scene, which outlives it. It has what must work whatever state the
// game is in: the critical dialog, the version check and the opening video. client/ starts it.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class SimpleDialog;
class VideoClip;
enum class ServerState;

class GameController : public Component {
public:
    GameController();
    ~GameController() override;

    // Empty where the client was not started, as on the tests' bare stage.
    static Handle<GameController> Instance() { return AppState<Handle<GameController>>(); }

    // Both are for a hot-update script to answer.
    static bool HotFixTest();
    static bool UseGuide();

    static bool NeedToPlayCG();

    Handle<Node> CriticalCanvans;
    Handle<SimpleDialog> CriticalDialog;
    // The loading screen, while there is one; the opening video hides it.
    Handle<Node> loadingScreen;

    // The tutorial fills these.
    Action<> StartGuide;
    Action<> JumpToLastGuide;

    // Over everything, with game time stopped until the player has closed it.
    Task<> ShowCriticalTips(std::string info);

    // A version that this client must not go on without makes it quit. It is checked at every
    // login and reconnect, and at the settings' interval.
    Task<> CheckVersion();
    void OnServerStateChanged(ServerState state);
    void StartCheckingNewVersion();

    // Reads the opening video if it is due on this device; PlayCG does nothing otherwise.
    void LoadCG();
    Task<> PlayCG();

    void Guide() const;

protected:
    void Awake() override;

private:
    Ref<VideoClip> cgClip_;
};

}  // namespace r47
