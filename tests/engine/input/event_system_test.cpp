/*
 * Drives presses, moves and releases through the event system and checks which handlers hear of
 * them and in what order. The small components below write "name:what " into a Journal kept in the
 * app's state, and Heard gives that text and empties it, so each expectation covers just what came
 * since the one before. The tests go from clicks and drags to handlers that throw or destroy
 * nodes, windows that go while pressed, and colliders behind the UI.
 */
#include "engine/input/event_system.h"

#include "engine/input/physics_raycaster.h"
#include "engine/input/pointer_trigger.h"
#include "engine/render/camera.h"
#include "tests/engine/widgets/stage.h"

namespace r47 {
namespace {

struct Journal {
    std::string text;
};

void Note(const Component& witness, std::string_view what) {
    AppState<Journal>().text += Format("{0}:{1} ", witness.node()->name, what);
}

// Reading also clears, so a call left out would let old events run into the next expectation.
std::string Heard() { return std::exchange(AppState<Journal>().text, ""); }

class Pressed : public Component,
                public IPointerDownHandler,
                public IPointerUpHandler,
                public IPointerClickHandler {
public:
    void OnPointerDown(const PointerEvent&) override { Note(*this, "down"); }
    void OnPointerUp(const PointerEvent&) override { Note(*this, "up"); }
    void OnPointerClick(const PointerEvent& event) override {
        // A copy, so that the event can be sent again long after the click is over.
        kept = event;
        Note(*this, "click");
    }

    PointerEvent kept;
};

class Dragged : public Component, public IDragHandler {
public:
    void OnBeginDrag(const PointerEvent&) override { Note(*this, "begin"); }
    void OnDrag(const PointerEvent& event) override { Note(*this, ToString(event.delta.x)); }
    void OnEndDrag(const PointerEvent&) override { Note(*this, "end"); }
};

class Target : public Component,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IDropHandler {
public:
    void OnPointerEnter(const PointerEvent&) override { Note(*this, "enter"); }
    void OnPointerExit(const PointerEvent&) override { Note(*this, "exit"); }
    // Notes the name of the node that was dragged, not of the one dropped on.
    void OnDrop(const PointerEvent& event) override { Note(*this, event.pointerDrag->name); }
};

using EventSystemTest = Stage;

TEST_F(EventSystemTest, AClickGoesUpToItsHandlerAndCanBeSentAgainLater) {
    const auto below = Panel(root, {0, 0, 300, 300}, "below");
    below->AddComponent<Pressed>();
    const auto pressed = Panel(root, {0, 0, 100, 100}, "a")->AddComponent<Pressed>();
    // Has no handler and lies on top at (20, 20), so what hits it has to climb to "a".
    Panel(pressed->node(), {0, 0, 50, 50});
    Tap({20, 20});
    EXPECT_EQ(Heard(), "a:down a:up a:click ");

    Press({20, 20});
    // Let go off the panel: "a" still hears the up, but neither it nor "below" gets a click.
    Release({200, 200});
    EXPECT_EQ(Heard(), "a:down a:up ");

    Press({20, 20});
    // Ends the press with an up and no click, and the release after it adds nothing.
    RawInput::ReleaseAll();
    Release({20, 20});
    EXPECT_EQ(Heard(), "a:down a:up ");

    EXPECT_TRUE(EventSystem::Send(below, PointerAction::Click, pressed->kept));
    // Send asks the given node alone: the child has no handler, and unlike a tap the event does
    // not climb to "a".
    EXPECT_FALSE(EventSystem::Send(pressed->node()->Child(0), PointerAction::Click, pressed->kept));
    EXPECT_EQ(Heard(), "below:click ");

    // A disabled raycaster takes its node and what is under it out of reach, so the tap falls
    // through to "below".
    pressed->node()->AddComponent<GraphicRaycaster>()->SetEnabled(false);
    Tap({20, 20});
    EXPECT_EQ(Heard(), "below:down below:up below:click ");
}

TEST_F(EventSystemTest, ADragTakesThePressAwayAndEndsInADrop) {
    const auto tray = Panel(root, {0, 0, 100, 100}, "tray");
    tray->AddComponent<Dragged>();
    // The card hears presses but has no drag handler, so a drag that starts on it goes to the
    // tray, its parent.
    Panel(tray, {0, 0, 100, 100}, "card")->AddComponent<Pressed>();
    Panel(root, {200, 0, 100, 100}, "slot")->AddComponent<Target>();
    Press({10, 10});
    // Nine pixels from the press are still too few to begin a drag.
    Move({19, 10});
    EXPECT_EQ(Heard(), "card:down ");
    Move({30, 10});
    // Once the drag begins the card gets its up, and never a click. The first delta is counted
    // from the last position, 30 - 19 = 11, not from the press.
    EXPECT_EQ(Heard(), "tray:begin card:up tray:11 ");
    // Fed without a frame of its own, so it merges with the next move into one delta: 230 - 30 =
    // 200.
    RawInput::MouseMove({150, 10});
    Move({230, 10});
    Release({230, 10});
    // The drop reaches the slot before the tray hears that its drag ended.
    EXPECT_EQ(Heard(), "slot:enter tray:200 slot:tray tray:end ");
    Move({500, 10});
    EXPECT_EQ(Heard(), "slot:exit ");
}

TEST_F(EventSystemTest, HandlersMayFailOrDestroyWhatIsPressed) {
    const auto trigger = Panel(root, {0, 0, 100, 100})->AddComponent<PointerTrigger>();
    // The error is logged and must not keep the up from being delivered, whose handler then
    // destroys the node in the middle of the tap.
    trigger->onDown.Add([] { throw Error("broken handler"); });
    trigger->onUp.Add(Unowned([node = trigger->node()] { DestroyImmediate(node); }));
    TestLog::ExpectError("broken handler");
    Tap({5, 5});
    EXPECT_FALSE(trigger);
    // Code that polls in this frame must not take the touch for one on the scene.
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    // The answer holds for the frame of the touch and is gone in the next.
    Frames();
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

TEST_F(EventSystemTest, AReleaseAfterThePressedWindowWentClicksNothingThatLayUnderIt) {
    const auto map = Panel(root, {0, 0, 300, 300}, "map")->AddComponent<Pressed>();
    // Destroyed and merely switched off, the window has to behave alike.
    for (const bool destroyed : {true, false}) {
        const auto window = Panel(root, {0, 0, 200, 200}, "window");
        Panel(window, {0, 0, 100, 100}, "watch")->AddComponent<Pressed>();
        Press({20, 20});
        if (destroyed) {
            DestroyImmediate(window);
        } else {
            window->SetActive(false);
        }
        Release({20, 20});
        // Neither an up nor a click arrives: the pressed panel is gone, and the map, now topmost
        // under the pointer, never had the press.
        EXPECT_EQ(Heard(), "watch:down ") << destroyed;
        // The lost press leaves nothing behind, so a new tap works as usual.
        Tap({20, 20});
        EXPECT_EQ(Heard(), "map:down map:up map:click ") << destroyed;
    }
}

TEST_F(EventSystemTest, CollidersAreHitBehindTheUI) {
    const auto camera = Node::Create("camera")->AddComponent<Camera>();
    camera->node()->SetPosition({0, 0, -10});
    const auto raycaster = camera->node()->AddComponent<PhysicsRaycaster>();
    for (const auto& [name, z] : {std::pair("far", 5.0F), std::pair("near", 0.0F)}) {
        const Handle<Node> node = Node::Create(name);
        node->SetPosition({0, 0, z});
        // The far box goes on layer 9 and the near one stays on 0, so that the mask below can tell
        // them apart.
        node->SetLayer(z > 0 ? 9 : 0);
        node->AddComponent<BoxCollider>();
        node->AddComponent<Pressed>();
    }
    Tap({640, 360});
    // Both boxes lie under the middle of the screen, and the nearer one takes the tap.
    EXPECT_EQ(Heard(), "near:down near:up near:click ");
    raycaster->eventMask = 1 << 9;
    Tap({640, 360});
    EXPECT_EQ(Heard(), "far:down far:up far:click ");
    // A bare panel has no handler, yet it stops the tap from reaching the box behind it.
    Panel(root, {600, 300, 100, 100});
    Tap({640, 360});
    EXPECT_EQ(Heard(), "");
    // The panel and the far box; the near one is still masked out.
    EXPECT_EQ(EventSystem::RaycastAll({640, 360}).Count(), 2);
}

}  // namespace
}  // namespace r47
