#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/core/result.hpp"

namespace tessil {

/// One entry of a scope: a path pattern, a base-folder variable such as "$APPDATA" optionally
/// followed by "/*" (its direct children) or "/**" (everything below it).
struct ScopeEntry {
  std::string path;

  friend bool operator==(const ScopeEntry&, const ScopeEntry&) = default;
};

/// What a service may be asked to touch: the service judges its arguments against these lists.
struct Scope {
  std::vector<ScopeEntry> allow;
  std::vector<ScopeEntry> deny;
};

using ScopeId = std::uint32_t;

/// One resolved grant of a service command. Every grant applies to the application's own pages
/// only: this build grants nothing to remote pages.
struct Grant {
  std::vector<std::string> windows;   ///< window label patterns ("*" any text, "?" one character)
  std::vector<std::string> webviews;  ///< webview label patterns
  std::optional<ScopeId> scope;       ///< a command scope that goes with the call
};

/// The scopes that go with an allowed call to its service.
struct GrantedScopes {
  const Scope* global = nullptr;        ///< the namespace's global scope, if it has one
  std::vector<const Scope*> commands;   ///< the command scope of each matching grant that has one
};

/// Keys are "plugin:" + key namespace + "|" + command, where the key namespace is the service's
/// namespace without a leading "core:" ("plugin:window|set_title").
using GrantTable = std::map<std::string, std::vector<Grant>, std::less<>>;

/// The resolved permission tables of the shell's services. They are fixed when the executable
/// is built; nothing adds or removes a grant while it runs. The host's own commands are not in
/// them: the bridge lets every page call those without asking.
class PermissionTable {
 public:
  /// The tables of this build: 159 allowed commands, none denied, one command scope and the
  /// global scope of `fs`.
  static PermissionTable built_in();

  /// Whether the page of `window_label` may call the service command `key` (compared exactly,
  /// as sent). Refused: "Command " + key + " not allowed by ACL". Allowed: the scopes that go
  /// with the call.
  Result<GrantedScopes> check(std::string_view key, std::string_view window_label, bool local_origin) const;

  const GrantTable& allowed() const { return allowed_; }
  const GrantTable& denied() const { return denied_; }
  const std::map<ScopeId, Scope>& command_scopes() const { return command_scopes_; }
  /// By key namespace ("fs").
  const std::map<std::string, Scope, std::less<>>& global_scopes() const { return global_scopes_; }

 private:
  GrantTable allowed_;
  GrantTable denied_;
  std::map<ScopeId, Scope> command_scopes_;
  std::map<std::string, Scope, std::less<>> global_scopes_;
};

/// The refusal text; the page's update flow recognises a refused relaunch by its words.
std::string not_allowed_by_acl(std::string_view key);

/// Whether `text` matches the glob `pattern`: "*" matches any run of characters, "?" one.
bool glob_match(std::string_view pattern, std::string_view text);

}  // namespace tessil
