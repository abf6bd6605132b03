#pragma once

#include <functional>
#include <map>
#include <string>

#include "config/permissions/permission_table.hpp"
#include "lib/bridge/bridge.hpp"

namespace tessil {

/// A service command's call after the permission check let it through.
struct ServiceCall {
  const WindowRef& caller;
  const ArgPayload& args;
  const AnswerFn& answer;
  const GrantedScopes& scopes;
};

/// Answers the call exactly once, now or later. It runs on the thread the bridge was called on
/// (the shell's main thread), so slow work goes to the command pool or the shell's own loop.
using ServiceHandler = std::function<void(const ServiceCall&)>;

/// The services' command handlers, behind the permission check. Installed as the bridge's
/// router for "plugin:" names: a key the table does not allow the calling page is refused
/// "Command KEY not allowed by ACL"; an allowed key without a handler is left to the bridge,
/// which answers "Command KEY not found".
class ServiceRegistry {
 public:
  explicit ServiceRegistry(const PermissionTable& permissions) : permissions_(permissions) {}

  /// Installs the handler of `key` before the event loop serves calls. A key the table does not
  /// allow could never be called, so it is a programming error and throws.
  void add(const std::string& key, ServiceHandler handler);
  bool has(const std::string& key) const { return handlers_.contains(key); }

  /// The bridge's router: checks the call, then hands it to its handler.
  bool route(const PluginCall& call) const;
  PluginRouter router() const;

 private:
  const PermissionTable& permissions_;
  std::map<std::string, ServiceHandler, std::less<>> handlers_;
};

}  // namespace tessil
