/*
 * Turns .clip and .animator files into assets, and samples and looks up what an animator plays.
 * Both decoders share BeginClip and ReadClipPart, because a state may either name a clip file or
 * describe its own clip inline. The element reader refuses attributes that nobody has read, so
 * these functions also decide what a file may contain. Keys and events are sorted on loading,
 * which sampling and event calls rely on.
 */
#include "engine/animation/clip.h"

#include <algorithm>

#include "engine/animation/element_reader.h"

namespace r47 {
namespace {

// The keys are written "time: value, time: value".
AnimationClip::Track ReadTrack(ElementReader& element) {
    AnimationClip::Track track{.path = element.Text("node"),
                               .property = element.Get("property", NodeProperty::Position),
                               .ease = element.Get("ease", Ease::Linear)};
    // A node cannot be half active, so any easing is dropped and Sample holds each key's value
    // until the next key.
    if (track.property == NodeProperty::Active) {
        track.ease.reset();
    }
    // Commas separate the keys, so a value cannot contain one. For Alpha, "0: 1, 0.5: 0" gives 1
    // at time 0 and 0 at time 0.5.
    for (const std::string& key : Split(element.Required("keys"), ',')) {
        const List<std::string> halves = Split(key, ':');
        if (halves.Count() != 2) {
            throw FormatError(Format("\"{0}\" is not a time and a value", key));
        }
        track.keys.Add({ParseFloat(halves[0]), ParseProperty(track.property, halves[1])});
    }
    track.keys.SortBy([](const AnimationClip::Key& key) { return key.time; });
    return track;
}

void ReadClipPart(ElementReader& element, AnimationClip& clip) {
    if (element.Is("Event")) {
        clip.events.Add({element.Get("time", 0.0F), element.Required("call")});
        // Last is the event just added, so this must come before the sort. An event at 3 stretches
        // a clip with a length of 2 to 3.
        clip.length = std::max(clip.length, clip.events.Last().time);
        clip.events.SortBy([](const AnimationClip::Call& call) { return call.time; });
        return;
    }
    element.Expect("Track");
    // ReadTrack has sorted the keys, so the last one has the greatest time. A written length can
    // be stretched by a track but never cuts one short.
    clip.length = std::max(clip.length, clip.tracks.Add(ReadTrack(element)).keys.Last().time);
}

Ref<AnimationClip> BeginClip(ElementReader& element) {
    const Ref<AnimationClip> clip = New<AnimationClip>();
    clip->length = std::max(element.Get("length", 0.0F), 0.0F);
    clip->loop = element.Get("loop", false);
    return clip;
}

AnimatorController::Transition ReadTransition(ElementReader& element) {
    // `unless` makes the wanted value false. When it is given, `when` is not read, so an element
    // with both is refused. With neither, the parameter stays empty and the transition waits for
    // the clip's end.
    const std::string unless = element.Text("unless");
    return {.to = element.Required("to"),
            .parameter = unless.empty() ? element.Text("when") : unless,
            .value = unless.empty(),
            .fade = element.Get("fade", 0.0F)};
}

AnimatorController::State ReadState(ElementReader& element, const AssetFile& file) {
    element.Expect("State");
    AnimatorController::State state{.name = element.Required("name"),
                                    .speedParameter = element.Text("speed")};
    const std::string shared = element.Text("clip");
    // Beside a shared clip, `length` and `loop` stay unread and are therefore refused.
    state.clip = shared.empty() ? BeginClip(element) : file.source->Load<AnimationClip>(shared);
    if (shared.empty()) {
        state.clip->name = state.name;
    }
    element.ForEachChild([&](ElementReader& child) {
        // With a shared clip, Expect turns away tracks and events, which would otherwise be added
        // to an asset that other states may use.
        if (child.Is("Transition") || !shared.empty()) {
            child.Expect("Transition");
            state.transitions.Add(ReadTransition(child));
        } else {
            ReadClipPart(child, *state.clip);
        }
    });
    return state;
}

List<Ref<Asset>> DecodeClip(const AssetFile& file) {
    Ref<AnimationClip> clip;
    ElementReader::Read(*ParseTemplateXml(file), [&](ElementReader& root) {
        root.Expect("Clip");
        clip = BeginClip(root);
        root.ForEachChild([&](ElementReader& child) { ReadClipPart(child, *clip); });
    });
    return {clip};
}

List<Ref<Asset>> DecodeController(const AssetFile& file) {
    const Ref<AnimatorController> controller = New<AnimatorController>();
    ElementReader::Read(*ParseTemplateXml(file), [&](ElementReader& root) {
        root.Expect("Animator");
        root.ForEachChild(
            [&](ElementReader& child) { controller->states.Add(ReadState(child, file)); });
    });
    // This waits until all states are read, because a transition may lead to a state further down
    // the file.
    for (const AnimatorController::State& state : controller->states) {
        for (const AnimatorController::Transition& transition : state.transitions) {
            if (!controller->FindState(transition.to)) {
                throw KeyError(
                    Format("{0} leads to {1}, which is no state", state.name, transition.to));
            }
        }
    }
    return {controller};
}

}  // namespace

R47_ASSET_DECODER(".clip", DecodeClip);
R47_ASSET_DECODER(".animator", DecodeController);

Vector4 BlendProperty(NodeProperty property, Vector4 from, Vector4 to, float t) {
    // A quaternion and its negative are the same rotation, so negating the target when the dot
    // product is below zero takes the shorter arc. The result is not of unit length; WriteProperty
    // normalizes it.
    const bool longWay = property == NodeProperty::Rotation && glm::dot(from, to) < 0;
    return LerpUnclamped(from, longWay ? -to : to, t);
}

Vector4 AnimationClip::Track::Sample(float time) const {
    const std::span<const Key> all = keys.Span();
    // Finds the first key later than `time`; the one before it starts the span. With keys at 0 and
    // 2, time 0.5 gives t = 0.25 before easing. Of several keys at the same time, the last one
    // takes over from that moment.
    const auto to = std::ranges::upper_bound(all, time, {}, &Key::time);
    if (to == all.begin()) {
        return keys.First().value;
    }
    const Key& from = *(to - 1);
    if (to == all.end() || !ease) {
        return from.value;
    }
    const float t = Eased(*ease, InverseLerp(from.time, to->time, time));
    return BlendProperty(property, from.value, to->value, t);
}

const AnimatorController::State* AnimatorController::FindState(std::string_view stateName) const {
    const int index = states.FindIndex([&](const State& state) { return state.name == stateName; });
    // The pointer leads into `states`, so it must not be kept across a change to that list.
    return index < 0 ? nullptr : &states[index];
}

}  // namespace r47
