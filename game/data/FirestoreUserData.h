#pragma once

#include <string>

#include <engine/assets/Json.h>
#include <engine/services/DocumentData.h>

// The save game document: the user id, the store's time of the write and ten JSON texts, one per saved
// part. The field names are the document's field names, spelled as they are stored ("collecitonData"
// included), in this order.
class FirestoreUserData {
public:
    std::string userID;
    // Written as the server-time marker; the store puts in its own time.
    engine::services::Timestamp serverTimestamp;
    std::string gameData;
    std::string tutorialData;
    std::string collecitonData;
    std::string shipSlots;
    std::string playerWeaponDict;
    std::string playerDroneDict;
    std::string playerShieldDict;
    std::string collectableDict;
    std::string missionDataDict;
    std::string tutorialLevelData;
};

ENGINE_SERIALIZE(FirestoreUserData, userID, serverTimestamp, gameData, tutorialData, collecitonData,
                 shipSlots, playerWeaponDict, playerDroneDict, playerShieldDict, collectableDict,
                 missionDataDict, tutorialLevelData)
