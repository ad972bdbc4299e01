// The soldiers who march out of a training camp of the city when a batch is done: a few figures
// that walk away along the camp's path and vanish at its end. They carry no game state.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

// The template of `citySoldier` is a city walker with its path and a character holder below it.
class TrainSoldierGenerator : public Component {
public:
    // The land of the camp.
    int posId = 0;
    Handle<Node> citySoldier;
    // Between two figures, in seconds.
    float time = 1;

    // Queues three figures of the model and sends them unless a sending already runs.
    void Generate(const std::string& soldierModelName);

    float Count() const { return count; }
    bool Executing() const { return executing; }

private:
    Task<> Send(std::string soldierModelName);

    float count = 0;
    bool executing = false;
};

}  // namespace r47
