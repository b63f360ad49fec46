#include <engine/services/DependencyCheck.h>

#include <engine/core/MainThreadQueue.h>
#include <engine/services/DocumentDatabase.h>

namespace engine::services {

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

void CheckAndFixDependenciesAsync(const AuthClient* auth, const DocumentDatabase* database,
                                  DependencyCallback done) {
    DependencyStatus status = DependencyStatus::Available;
    if (!auth || !database) {
        status = DependencyStatus::UnavailableMissing;
    } else if (database->isTerminated()) {
        status = DependencyStatus::UnavailableDisabled;
    }
    MainThreadQueue::Post([done = std::move(done), status] {
        if (done) done(status);
    });
}

}  // namespace engine::services
