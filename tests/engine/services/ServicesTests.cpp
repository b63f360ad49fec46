/*
 * Starts the services on a temporary folder, signs in anonymously, asks for a document write and
 * shuts down at once, then starts again on the same folder and reads the document back. Only the
 * folder, the settings and the remembered user id link the two runs. Asynchronous results arrive
 * through callbacks, so each wait pumps until its callback has set a local flag or value.
 */
#include <gtest/gtest.h>

#include <engine/core/MainThreadQueue.h>
#include <engine/services/AuthClient.h>
#include <engine/services/DocumentDatabase.h>
#include <engine/services/Services.h>

#include "engine/services/ServiceTestSupport.h"

namespace engine::services {
namespace {

TEST(ServicesTest, ASaveAskedForJustBeforeShutdownReachesTheStoreAndTheUserIsKept) {
    Runtime::Reset();
    testing::TempFolder folder;
    ServiceSettings settings;
    settings.googleAccount = "pilot@example.com";
    Services::Start(settings, folder.path());
    bool signedIn = false;
    Services::Auth().SignInAnonymouslyAsync(
        [&](const TaskValue<AuthUser>& r) { signedIn = r.IsCompleted(); });
    ASSERT_TRUE(testing::PumpUntil([&] { return signedIn; }, [] { Services::Auth().WaitForPendingWork(); }));
    // The assertion above is fatal, so this dereference of the optional user is reached only after
    // a completed sign-in.
    const std::string uid = Services::Auth().CurrentUser()->userId;

    // As in a quit callback: the write is asked for and the process shuts the services down at once.
    Services::Database()
        .Collection("player_savegames/" + uid + "/private/")
        .Document("userdata")
        .SetAsync({{"userID", uid}, {"gameData", "last"}});
    // No pump runs between the request and this call, so the write has to survive without its
    // callback ever being waited for.
    Services::Shutdown();
    EXPECT_FALSE(Services::isStarted());
    Runtime::Reset();

    Services::Start(settings, folder.path());
    ASSERT_TRUE(Services::Auth().CurrentUser().has_value());
    EXPECT_EQ(Services::Auth().CurrentUser()->userId, uid);
    EXPECT_EQ(Services::Settings().googleAccount, "pilot@example.com");
    std::optional<TaskValue<DocumentSnapshot>> read;
    Services::Database()
        .Document("player_savegames/" + uid + "/private/userdata")
        .GetSnapshotAsync(Source::Server, [&](const TaskValue<DocumentSnapshot>& r) { read = r; });
    // The wait ends when the callback has run, whatever its outcome; success is checked separately
    // so that a failed read prints its error text.
    ASSERT_TRUE(testing::PumpUntil([&] { return read.has_value(); },
                                   [] { Services::Database().WaitForPendingWork(); }));
    ASSERT_TRUE(read->IsCompleted()) << read->error;
    EXPECT_EQ(read->value.ToDictionary()["gameData"], "last");
    Services::Shutdown();
    Runtime::Reset();
}

}  // namespace
}  // namespace engine::services
