#pragma once

#include <functional>
#include <string_view>

namespace engine::services {

class AuthClient;
class DocumentDatabase;

// Whether the services a game needs can be used, as a platform's dependency check reports it.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

std::string_view DependencyStatusName(DependencyStatus status);

using DependencyCallback = std::function<void(DependencyStatus)>;

// Checks that the sign-in client and the document database are there and the database still takes
// calls; the answer comes on the main thread in a later frame, like every service result. There is
// nothing to fix here: a missing or terminated client stays unavailable.
void CheckAndFixDependenciesAsync(const AuthClient* auth, const DocumentDatabase* database,
                                  DependencyCallback done);

}  // namespace engine::services
