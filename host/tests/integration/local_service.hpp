#pragma once

#include <sys/types.h>

#include <map>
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

/// A page script (for `DesktopProcess::eval` in a window of the test app) that signs up a fresh
/// account on the service the page was given, stores its session as sign-in does, makes `maps`
/// empty maps named "Map 1", "Map 2", … and returns their identifiers.
inline std::string sign_up_with_maps_script(int maps) {
  return R"JS(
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
    const ids = [];
    for (let i = 1; i <= )JS" + std::to_string(maps) + R"JS(; i++) {
      const answer = await fetch(urls.webService + "/api/map", {
        method: "POST",
        headers: { "content-type": "application/json", authorization: "Bearer " + session.tokens.access.token },
        body: JSON.stringify({ name: "Map " + i, stacks: [], areas: [], previews: [], connections: [] }),
      });
      ids.push((await answer.json()).data.mapId);
    }
    return ids;
  )JS";
}

/// A page script that records a map as the newest recent map, as the page does before it asks
/// the host to open one.
inline std::string record_recent_map_script(const std::string& map_id) {
  const std::string id = json(map_id).dump();
  return "const list = JSON.parse(localStorage.getItem('tessil-recent-maps') ?? '[]');"
         "localStorage.setItem('tessil-recent-maps', JSON.stringify([...list.filter((id) => id !== " + id + "), " + id +
         "])); return null;";
}

/// A page script: whether the window shows the map page of `map_id`, rendered.
inline std::string shows_map_script(const std::string& map_id) {
  return "return location.pathname === '/map/' + " + json(map_id).dump() +
         " && document.querySelector('[data-testid=map-view]') !== null;";
}

}  // namespace tessil::integration
