/*
 * Runs the auth client against a local backend in a temporary folder: anonymous users, Google
 * sign-in, linking and unlinking, and what is kept on disk between starts. Results arrive through
 * callbacks while the rig is pumped and not inside the call, so each test starts an operation,
 * pumps until its result is there and then looks at CurrentUser(). A Google sign-in takes two
 * stages: the bridge issues an id token, then the client trades it for a user.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include <engine/core/Log.h>
#include <engine/services/GoogleSignIn.h>

#include "engine/services/ServiceTestSupport.h"

namespace engine::services {
namespace {

using testing::ServiceRig;
using testing::TempFolder;

// Reads the bytes unchanged, so a search also works in a database file. A file that cannot be
// opened gives an empty text.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AuthClientTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }

    // A Google sign-in through the local bridge; the account's id token, or empty.
    std::string GoogleToken(ServiceRig& rig, const std::string& account) {
        // Shares the rig's backend, so the token it issues is one that this backend knows when the
        // client hands it in.
        LocalGoogleSignIn bridge(rig.authBackend, account);
        bridge.SetConfiguration({"web-client-id", true, true, false});
        std::optional<TaskValue<GoogleSignInAccount>> result;
        // The callback writes to a local of this function, so the function pumps until the result
        // has come before it returns.
        bridge.SignInAsync([&](const auto& r) { result = r; });
        EXPECT_FALSE(result.has_value());
        EXPECT_TRUE(
            testing::PumpUntil([&] { return result.has_value(); }, [&] { bridge.WaitForPendingWork(); }));
        // A failed or cancelled sign-in gives an empty token, which callers can test for.
        return result && result->IsCompleted() ? result->value.idToken : std::string();
    }

    // Hands `start` a callback, lets it begin one operation and pumps until the result arrives. If
    // it does not come, the caller gets a faulted result instead of an empty optional and its own
    // checks report the failure.
    TaskValue<AuthUser> Await(ServiceRig& rig, const std::function<void(UserCallback)>& start) {
        std::optional<TaskValue<AuthUser>> result;
        start([&](const TaskValue<AuthUser>& r) { result = r; });
        EXPECT_FALSE(result.has_value()) << "a sign-in result arrived inside the call";
        EXPECT_TRUE(rig.Pump([&] { return result.has_value(); }));
        return result.value_or(TaskValue<AuthUser>::Failure("never finished"));
    }

    // Belongs to the fixture, so it outlives the rigs made inside a test and a second rig can open
    // what the first one left. GoogleTest builds a new fixture for each test, so tests do not
    // share users.
    TempFolder folder_;
};

TEST_F(AuthClientTest, AnAnonymousUserPersistsAcrossStartsInAnOwnerOnlyFileWithARandomToken) {
    std::string uid;
    std::string token;
    {
        // The inner block ends this rig before the files are examined and before a second rig
        // opens the same folder, as a restart of the program would.
        ServiceRig rig(folder_.path());
        int changes = 0;
        // Added before anything is pumped, so the announcement made at the start is counted too.
        rig.auth->StateChanged.AddListener(nullptr, [&] { ++changes; });
        EXPECT_FALSE(rig.auth->CurrentUser().has_value());
        uid = rig.SignInAnonymously();
        ASSERT_FALSE(uid.empty());
        EXPECT_TRUE(rig.auth->CurrentUser()->isAnonymous);
        EXPECT_EQ(changes, 2) << "once at start, once for the sign-in";
        token = rig.auth->SessionToken();
        rig.Settle();
    }
    const auto credential = folder_.path() / "credential.json";
    struct stat info {};
    ASSERT_EQ(::stat(credential.c_str(), &info), 0);
    // The mask drops the file type bits. 0600 means that the owner can read and write and nobody
    // else can do either.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_GE(token.size(), 64u);
    // The store keeps only a hash of the token.
    EXPECT_EQ(FileText(folder_.path() / "store.db").find(token), std::string::npos);
    // SQLite keeps recent commits in the write-ahead log until a checkpoint moves them to the main
    // file, so the token has to be absent from both.
    EXPECT_EQ(FileText(folder_.path() / "store.db-wal").find(token), std::string::npos);

    ServiceRig again(folder_.path());
    // Checked before any pumping: the user comes from the kept credential while the rig is built,
    // whereas the StateChanged announcement still follows later.
    ASSERT_TRUE(again.auth->CurrentUser().has_value()) << "the kept user is known before the first frame";
    EXPECT_EQ(again.auth->CurrentUser()->userId, uid);
    bool announced = false;
    again.auth->StateChanged.AddListener(nullptr, [&] { announced = true; });
    ASSERT_TRUE(again.Pump([&] { return announced; }));
    EXPECT_EQ(again.auth->CurrentUser()->userId, uid);
    // The kept user still owns their documents.
    EXPECT_TRUE(
        again.Write("player_savegames/" + uid + "/private/userdata", {{"userID", uid}}).IsCompleted());

    // Another machine (data folder) gets another user and another token.
    TempFolder elsewhere;
    ServiceRig other(elsewhere.path());
    EXPECT_NE(other.SignInAnonymously(), uid);
    EXPECT_NE(other.auth->SessionToken(), token);
}

TEST_F(AuthClientTest, AForgedOrReusedGoogleTokenIsRefusedAndTheUserStays) {
    ServiceRig rig(folder_.path());
    const std::string uid = rig.SignInAnonymously();
    ScopedLogCapture log(true);
    // A token the backend has not issued must be refused whatever it looks like, and the failed
    // attempt must leave the anonymous user signed in.
    const auto forged = Await(rig, [&](UserCallback cb) {
        rig.auth->SignInWithCredentialAsync(Credential::Google(std::string(64, 'a')), std::move(cb));
    });
    EXPECT_TRUE(forged.IsFaulted());
    EXPECT_NE(forged.error.find("not issued"), std::string::npos) << forged.error;
    EXPECT_EQ(rig.auth->CurrentUser()->userId, uid);

    const std::string token = GoogleToken(rig, "pilot@example.com");
    ASSERT_FALSE(token.empty());
    EXPECT_TRUE(Await(rig, [&](UserCallback cb) {
                    rig.auth->SignInWithCredentialAsync(Credential::Google(token), std::move(cb));
                }).IsCompleted());
    // Signing out first means that CurrentUser() can be set again only if the used token were
    // accepted, so the check for no user below is a real one.
    rig.auth->SignOut();
    const auto reused = Await(rig, [&](UserCallback cb) {
        rig.auth->SignInWithCredentialAsync(Credential::Google(token), std::move(cb));
    });
    EXPECT_TRUE(reused.IsFaulted()) << "an id token is good for one sign-in";
    EXPECT_FALSE(rig.auth->CurrentUser().has_value());
}

TEST_F(AuthClientTest, LinkingKeepsTheUserAndLetsTheAccountSignInAgainAfterUnlinking) {
    ServiceRig rig(folder_.path());
    const std::string uid = rig.SignInAnonymously();

    const auto linked = Await(rig, [&](UserCallback cb) {
        // The token is fetched while the arguments are evaluated, with its own pumping, so it is
        // finished before the link begins. Each attempt fetches a new one because a token works
        // once.
        rig.auth->LinkWithCredentialAsync(Credential::Google(GoogleToken(rig, "pilot@example.com")),
                                          std::move(cb));
    });
    ASSERT_TRUE(linked.IsCompleted()) << linked.error;
    // Linking adds a provider to the existing user and does not create another, so the id stays
    // and with it the documents stored under that id.
    EXPECT_EQ(linked.value.userId, uid);
    EXPECT_FALSE(rig.auth->CurrentUser()->isAnonymous);
    ASSERT_EQ(rig.auth->CurrentUser()->providers.size(), 1u);
    EXPECT_EQ(rig.auth->CurrentUser()->providers[0].providerId, "google.com");
    EXPECT_EQ(rig.auth->CurrentUser()->providers[0].email, "pilot@example.com");

    // Retrieving progress elsewhere: the account signs in as the same user.
    rig.auth->SignOut();
    const auto back = Await(rig, [&](UserCallback cb) {
        rig.auth->SignInWithCredentialAsync(Credential::Google(GoogleToken(rig, "pilot@example.com")),
                                            std::move(cb));
    });
    ASSERT_TRUE(back.IsCompleted()) << back.error;
    EXPECT_EQ(back.value.userId, uid);

    // A second anonymous user cannot take the account over: the failed link the overwrite question follows.
    rig.auth->SignOut();
    // Becomes a new user with a different id, while the account stays linked to the first one.
    rig.SignInAnonymously();
    const auto taken = Await(rig, [&](UserCallback cb) {
        rig.auth->LinkWithCredentialAsync(Credential::Google(GoogleToken(rig, "pilot@example.com")),
                                          std::move(cb));
    });
    EXPECT_TRUE(taken.IsFaulted());
    EXPECT_NE(taken.error.find("another user"), std::string::npos) << taken.error;

    // Leaves the second anonymous user and returns to the first through the account, since
    // unlinking acts on the current user.
    rig.auth->SignOut();
    ASSERT_TRUE(Await(rig, [&](UserCallback cb) {
                    rig.auth->SignInWithCredentialAsync(
                        Credential::Google(GoogleToken(rig, "pilot@example.com")), std::move(cb));
                }).IsCompleted());
    const auto unlinked =
        Await(rig, [&](UserCallback cb) { rig.auth->UnlinkAsync("google.com", std::move(cb)); });
    ASSERT_TRUE(unlinked.IsCompleted()) << unlinked.error;
    EXPECT_TRUE(rig.auth->CurrentUser()->providers.empty());
    // With its last provider gone the user counts as anonymous again but remains signed in.
    EXPECT_TRUE(rig.auth->CurrentUser()->isAnonymous);
    // Nothing is linked any more, so a second unlink has to fail and not pass silently.
    EXPECT_TRUE(
        Await(rig, [&](UserCallback cb) { rig.auth->UnlinkAsync("google.com", std::move(cb)); }).IsFaulted());
}

TEST_F(AuthClientTest, TheLocalBridgeWithoutAnAccountCancelsAndSaysSoOnce) {
    ServiceRig rig(folder_.path());
    LocalGoogleSignIn bridge(rig.authBackend, "");
    ScopedLogCapture log(true);
    std::vector<TaskStatus> statuses;
    // Both requests are started before any pumping, so two are pending at once and each must still
    // get its own answer.
    bridge.SignInAsync([&](const auto& r) { statuses.push_back(r.status); });
    bridge.SignInAsync([&](const auto& r) { statuses.push_back(r.status); });
    ASSERT_TRUE(rig.Pump([&] { return statuses.size() == 2; }));
    EXPECT_EQ(statuses, (std::vector<TaskStatus>{TaskStatus::Cancelled, TaskStatus::Cancelled}));
    int mentions = 0;
    // Each comparison adds 1 or 0, so this counts the matching entries: two sign-ins must leave a
    // single notice.
    for (const auto& e : log.Entries())
        mentions += e.message.find("Google sign-in is local") != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

}  // namespace
}  // namespace engine::services
