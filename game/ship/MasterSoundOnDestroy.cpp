/*
 * Hands soundName to the audio manager as the component goes away.
 */
#include "ship/MasterSoundOnDestroy.h"

#include <engine/audio/AudioManager.h>

void MasterSoundOnDestroy::OnDestroy() {
    engine::AudioManager::PlaySound(soundName, 1.0f, 0.0f);
}
