#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Model/KVUser.h"
#include "Platform/KVError.h"

namespace kv {

// Creates an account of the service from an e-mail address and a password,
// or logs one in, and makes the answer the current (and stored) user. The
// password goes to the service and nowhere else: it is neither kept, stored
// nor logged. The inputs are not checked here; the login screen does that.
class KVEmailLoginService {
 public:
  using Completion = std::function<void(std::shared_ptr<KVUser>, std::optional<Error>)>;

  static KVEmailLoginService& sharedInstance();

  // Each completion runs exactly once, on the main queue, with a user or an error.
  void signupUserWithEmail(const std::string& email, const std::string& password, Completion completion);
  void loginUserWithEmail(const std::string& email, const std::string& password, Completion completion);

  // Names a host may set; no request sends them.
  const std::string& fistName() const { return firstName_; }
  void setFistName(const std::string& name) { firstName_ = name; }
  const std::string& lastName() const { return lastName_; }
  void setLastName(const std::string& name) { lastName_ = name; }

 private:
  KVEmailLoginService() = default;
  void send(const char* path, const char* successLine, const std::string& email, const std::string& password,
            Completion completion);

  std::string firstName_;
  std::string lastName_;
};

}  // namespace kv
