#pragma once

#include <sys/types.h>

#include <string>

#include <nlohmann/json.hpp>

#include "integration/desktop_harness.hpp"

namespace tessil::integration {

/// The local stand-in of the web service (local-service/) on a free loopback port, in memory;
/// stopped by its process id when this goes.
class LocalService {
 public:
  LocalService();
  ~LocalService();
  LocalService(const LocalService&) = delete;
  LocalService& operator=(const LocalService&) = delete;

  const std::string& url() const { return url_; }
  /// The environment that points the test app's pages at this service.
  std::map<std::string, std::string> page_env() const {
    return {{"TESSIL_TEST_SERVICE_URLS", json{{"webService", url_}}.dump()}};
  }

 private:
  pid_t pid_ = -1;
  std::string url_;
};

/// The page's script that signs up a fresh account on `window.__TESSIL_SERVICE_URLS__` and stores
/// its session as sign-in does; it leaves `session` (the service's answer) in scope.
inline constexpr const char* kSignUpScript = R"JS(
  const urls = window.__TESSIL_SERVICE_URLS__;
  const email = `host-${Date.now()}-${Math.random().toString(36).slice(2)}@example.test`;
  const registered = await fetch(urls.webService + "/api/register", {
    method: "POST", headers: { "content-type": "application/json" },
    body: JSON.stringify({ name: "Host Test", email, password: "a long password" }),
  });
  if (!registered.ok) throw new Error("register answered " + registered.status);
  const session = await registered.json();
  const store = (key, value) => localStorage.setItem(key, JSON.stringify(value));
  store("account", session.account);
  store("user", session.user);
  store("accessToken", session.tokens.access.token);
  store("accessTokenExpiry", session.tokens.access.expires);
  store("refreshToken", session.tokens.refresh.token);
  store("refreshTokenExpiry", session.tokens.refresh.expires);
)JS";

}  // namespace tessil::integration
