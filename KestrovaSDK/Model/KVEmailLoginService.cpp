/*
 * Posts an e-mail address and a password to the service and builds the current user from the
 * answer. Signing up and logging in differ only in the path and the log lines; both go through
 * send(), which makes and saves the user before it calls the completion. A failed request goes to
 * the completion as an error, and no user is made.
 */
#include "Model/KVEmailLoginService.h"

#include "Model/KVRecordFields.h"
#include "Net/KVRestClient.h"
#include "Platform/KVPlatform.h"

namespace kv {

KVEmailLoginService& KVEmailLoginService::sharedInstance() {
  // Never deleted, so the pointer captured by the reset hook stays valid until the process ends. A
  // reset clears the names but keeps the object, and references to it remain good.
  static KVEmailLoginService* shared = [] {
    auto* service = new KVEmailLoginService();
    Platform::addResetHook([service] {
      service->firstName_.clear();
      service->lastName_.clear();
    });
    return service;
  }();
  return *shared;
}

void KVEmailLoginService::signupUserWithEmail(const std::string& email, const std::string& password,
                                              Completion completion) {
  Platform::current().logger().log("Signing up user with email " + email);
  send("users", "Successfully signed up user: ", email, password, std::move(completion));
}

void KVEmailLoginService::loginUserWithEmail(const std::string& email, const std::string& password,
                                             Completion completion) {
  Platform::current().logger().log("logging in user with email " + email);
  send("users/login", "Successfully logged in user: ", email, password, std::move(completion));
}

void KVEmailLoginService::send(const char* path, const char* successLine, const std::string& email,
                               const std::string& password, Completion completion) {
  // The callback may run after this call has returned, so it captures copies of the line, the
  // address and the completion. The password is not among them.
  const std::string line = successLine;
  KVUser::installAccessTokenSource();
  KVRestClient::sharedClient().sendRequest(
      "POST", path, {{"email", email}, {"password", password}},
      [email, line, completion](const Json& answer, const std::optional<Error>& error) {
        if (error) {
          Platform::current().logger().log("Failed to sign in user with server: " + error->description);
          completion(nullptr, error);
          return;
        }
        Json attributes = Json::object();
        // The address is the one the caller passed in; only the token and the verified flag come
        // from the answer.
        attributes["email"] = email;
        record::put(attributes, "access_token", record::text(answer, "access_token"));
        attributes["email_verified"] = jsonBool(answer, "email_verified");
        auto user = KVUser::makeCurrent(attributes);
        user->save();
        Platform::current().logger().log(line + user->email().value_or(""));
        completion(user, std::nullopt);
      });
}

}  // namespace kv
