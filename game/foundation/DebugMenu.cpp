/*
 * Button handlers that flip parts of the menu on and off, mostly through ToggleActive, which reads
 * the object's real state each time.
 */
#include "foundation/DebugMenu.h"

#include "foundation/LogManager.h"
#include "foundation/RequiredManager.h"

void DebugMenu::ToggleActive(const engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* go = object.get()) go->SetActive(!go->activeInHierarchy());
}

void DebugMenu::ToggleDebugMenu() {
    gameObject().SetActive(!gameObject().activeInHierarchy());
}

void DebugMenu::ToggleLogOutput() {
    ToggleActive(LogOutput);
}

void DebugMenu::ToggleFirestoreMenu() {
    ToggleActive(FireStoreMenu);
}

void DebugMenu::ClearLogButton() {
    if (LogManager* log = RequireManager<LogManager>("LogManager", "DebugMenu")) log->ClearLog();
}

void DebugMenu::ToggleStuff() {
    // One shared flag drives all six objects, so they end up alike whatever state each was in. It
    // starts true, so the first call hides them.
    toggleIsOn = !toggleIsOn;
    for (const engine::Ref<engine::GameObject>* thing :
         {&thing1, &thing2, &thing3, &thing4, &thing5, &thing6}) {
        if (engine::GameObject* go = thing->get()) go->SetActive(toggleIsOn);
    }
}
