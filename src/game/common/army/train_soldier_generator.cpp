/*
 * Sends figures out of a camp one after another, with a pause after each. Generate adds a batch to
 * the queue and starts Send only when none runs, so a single loop empties it.
 */
#include "game/common/army/train_soldier_generator.h"

#include "catalog/ac_audio.h"
#include "catalog/audio_manager_extension.h"
#include "engine/scene/wait.h"
#include "game/common/city/city_decorations.h"
#include "ui/widgets/character_container.h"

namespace r47 {
namespace {

constexpr int FiguresPerBatch = 3;

}  // namespace

R47_COMPONENT(TrainSoldierGenerator, Component, Fields(posId, citySoldier), Optional(time));

void TrainSoldierGenerator::Generate(const std::string& soldierModelName) {
    // Added before the check, so a running loop sends these too: with 1 left, it goes on with 4.
    count += FiguresPerBatch;
    if (executing) {
        return;
    }
    Send(soldierModelName);
}

// The name is taken by value because the loop can outlive the caller's string.
Task<> TrainSoldierGenerator::Send(std::string soldierModelName) {
    executing = true;
    while (count > 0) {
        const Handle<Node> figure = Instantiate(citySoldier, node());
        const Handle<CitySoldier> walker = figure->GetComponent<CitySoldier>();
        figure->GetComponentInChildren<CharacterContainer>(Search::All)->ModelName =
            soldierModelName;
        figure->SetActive(true);
        walker->MoveToStartPoint();
        AudioManagerExtension::PlaySound(AC_Audio::Items::zhaobing_chenggong);
        walker->arriveCallback = {figure, [figure] { Destroy(figure); }};
        co_await Wait::Seconds(time, this);
        // Lowered after the pause, so until then the count includes the figure just sent.
        count -= 1;
    }
    executing = false;
}

}  // namespace r47
