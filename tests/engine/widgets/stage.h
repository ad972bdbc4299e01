// A canvas whose units are the screen's pixels, with the means to build on it and to touch it.
#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/input/input.h"
#include "engine/scene/frame_loop.h"
#include "tests/support/test.h"

namespace r47 {

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << Format("({0}, {1}, {2} x {3})", rect.x, rect.y, rect.width, rect.height);
}

class Stage : public testing::Test {
protected:
    Stage() {
        root->AddComponent<Canvas>();
        Frames();
    }

    static void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            FrameLoop::Step(1.0F / 60);
        }
    }

    // A node that can be hit, placed from its parent's lower left corner.
    static Handle<Node> Panel(const Handle<Node>& parent, Rect rect, std::string name = "panel") {
        const Handle<Node> node = Node::Create(std::move(name), parent);
        node->SetAnchors({0, 0}, {0, 0});
        node->SetOffsets(rect.Min(), rect.Max());
        node->AddComponent<Image>();
        return node;
    }

    static void Press(Vector2 point) {
        RawInput::MouseDown(point);
        Frames();
    }

    static void Move(Vector2 point) {
        RawInput::MouseMove(point);
        Frames();
    }

    static void Release(Vector2 point) {
        RawInput::MouseUp(point);
        Frames();
    }

    static void Tap(Vector2 point) {
        Press(point);
        Release(point);
    }

    // In ten steps, and without letting go.
    static void Pull(Vector2 from, Vector2 to) {
        Press(from);
        for (int step = 1; step <= 10; ++step) {
            Move(Lerp(from, to, step / 10.0F));
        }
    }

    // Comes to rest before it lets go, so that nothing is flung.
    static void Drag(Vector2 from, Vector2 to) {
        Pull(from, to);
        Frames(30);
        Release(to);
    }

    static void Strike(Key key, Key modifier = Key::None) {
        RawInput::KeyDown(modifier);
        RawInput::KeyDown(key);
        RawInput::KeyUp(key);
        RawInput::KeyUp(modifier);
        Frames();
    }

    // Collects what an event is raised with.
    template <class T>
    static Ref<List<T>> Record(Event<T>& event) {
        const auto heard = New<List<T>>();
        event.Add(Unowned([heard](const T& value) { heard->Add(value); }));
        return heard;
    }

    static Ref<int> CountOf(Event<>& event) {
        const auto count = New<int>(0);
        event.Add(Unowned([count] { ++*count; }));
        return count;
    }

    Handle<Node> root = Node::Create("canvas");
};

}  // namespace r47
