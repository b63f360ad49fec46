#include "ship/PlayerManager.h"

#include "data/DataManager.h"

void PlayerManager::Start() {
    if (DataManager* data = DataManager::Instance()) data->PlayerDataIsInit = true;
}
