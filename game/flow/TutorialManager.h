#pragma once

#include "data/DataManager.h"
#include "data/TutorialData.h"
#include "foundation/Singleton.h"

// Interim: the tutorial manager as far as the save game needs it: it holds the tutorial's flags and sets
// the data manager's tutorial start-up flag when it starts. The tutorial steps replace this class in place.
class TutorialManager : public Singleton<TutorialManager> {
public:
    TutorialData tutorialData;

    void Start() override {
        if (DataManager* data = DataManager::Instance()) data->TutorialDataIsInit = true;
    }
    // A new game's tutorial: every flag false.
    void InitTutorialData() { tutorialData = TutorialData{}; }
};
