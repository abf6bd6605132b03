/*
 * Decides which commands a window may call and which scopes go with a permitted call. built_in
 * expands the literal lists below into one map entry per command and adds the file service's
 * scopes. check looks a key up, matches the window label against the patterns of its grants
 * through glob_match, and answers with pointers to the matching scopes. Those pointers lead into
 * the table's own maps, so the table must outlive the answers it gives.
 */
#include "config/permissions/permission_table.hpp"

#include <array>
#include <utility>

namespace tessil {

namespace {

struct NamespaceCommands {
  std::string_view key_namespace;
  std::vector<std::string_view> commands;
};

// What the project's capabilities resolve to: every command of these services, for every
// window. Only seven are used by the pages; the rest are granted but never called, and most
// have no handler in this host.
const std::vector<NamespaceCommands>& allowed_commands() {
  // Built on the first call and kept for the life of the process. The views refer to string
  // literals, so they stay valid as long.
  static const std::vector<NamespaceCommands> table = {
      {"app", {"identifier", "name", "host_version", "version"}},
      {"autostart", {"disable", "enable", "is_enabled"}},
      {"clipboard-manager", {"read_image", "read_text", "write_image", "write_text"}},
      {"dialog", {"ask", "confirm", "message", "open", "save"}},
      {"event", {"emit", "emit_to", "listen", "unlisten"}},
      {"fs",
       {"copy_file", "create", "exists", "fstat", "ftruncate", "lstat", "mkdir", "open", "read", "read_dir",
        "read_file", "read_text_file", "read_text_file_lines", "read_text_file_lines_next", "remove", "rename", "seek",
        "stat", "truncate", "unwatch", "watch", "write", "write_file", "write_text_file"}},
      {"global-shortcut", {"is_registered", "register", "unregister"}},
      {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
      {"menu",
       {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new", "popup", "prepend",
        "remove", "remove_at", "set_accelerator", "set_as_app_menu", "set_as_help_menu_for_nsapp",
        "set_as_window_menu", "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon", "set_text",
        "text"}},
      {"path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
      {"process", {"exit", "restart"}},
      {"resources", {"close"}},
      {"shell", {"open"}},
      {"tray",
       {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_menu",
        "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
      {"updater", {"check", "download", "download_and_install", "install"}},
      {"webview",
       {"create_webview_window", "get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
      {"window",
       {"available_monitors", "close", "create", "current_monitor", "cursor_position", "get_all_windows", "hide",
        "inner_position", "inner_size", "internal_toggle_maximize", "is_always_on_top", "is_closable", "is_decorated",
        "is_enabled", "is_focused", "is_fullscreen", "is_maximizable", "is_maximized", "is_minimizable",
        "is_minimized", "is_resizable", "is_visible", "maximize", "minimize", "monitor_from_point", "outer_position",
        "outer_size", "primary_monitor", "scale_factor", "set_always_on_top", "set_closable",
        "set_content_protected", "set_cursor_grab", "set_cursor_icon", "set_cursor_position", "set_cursor_visible",
        "set_decorations", "set_focus", "set_fullscreen", "set_ignore_cursor_events", "set_maximizable",
        "set_minimizable", "set_position", "set_resizable", "set_size", "set_skip_taskbar", "set_title", "show",
        "start_dragging", "theme", "title", "unmaximize", "unminimize"}},
  };
  return table;
}

// Ties the extra grant on "plugin:fs|exists" to its entry in command_scopes_; built_in must use
// the same number on both sides for check to find the scope.
constexpr ScopeId kAppDataChildrenScope = 1;

// The application's own folders, in the order the global scope first names them.
constexpr std::array<std::string_view, 5> kAppFolders = {"$APPCONFIG", "$APPDATA", "$APPLOCALDATA", "$APPCACHE",
                                                         "$APPLOG"};
// Every base folder, in alphabetical order.
constexpr std::array<std::string_view, 24> kBaseFolders = {
    "$APPCACHE", "$APPCONFIG", "$APPDATA", "$APPLOCALDATA", "$APPLOG",   "$AUDIO",   "$CACHE",    "$CONFIG",
    "$DATA",     "$DESKTOP",   "$DOCUMENT", "$DOWNLOAD",    "$EXE",      "$FONT",    "$HOME",     "$LOCALDATA",
    "$LOG",      "$PICTURE",   "$PUBLIC",  "$RESOURCE",    "$RUNTIME",  "$TEMP",    "$TEMPLATE", "$VIDEO"};

// The sixteen entries the file service's permissions list for one folder: read, write and meta
// rights, each flat and recursive, and the scope-only ones. Repetitions are kept as they come;
// they change nothing that is allowed.
constexpr std::array<std::string_view, 16> kFolderBlock = {"", "/**", "", "/**", "", "/*", "", "/*",
                                                           "", "/**", "", "/*", "", "/**", "", ""};

// The five application folders are also among the base folders, so both loops add them: 29 blocks
// of 16 make 464 entries. An empty suffix names the folder itself.
Scope file_system_scope() {
  Scope scope;
  auto add_block = [&](std::string_view folder) {
    for (auto suffix : kFolderBlock) scope.allow.push_back({std::string(folder) + std::string(suffix)});
  };
  for (auto folder : kAppFolders) add_block(folder);
  for (auto folder : kBaseFolders) add_block(folder);
  return scope;
}

}  // namespace

PermissionTable PermissionTable::built_in() {
  PermissionTable table;
  // It has no webview patterns and no scope, so when it applies it lets the call through without
  // adding a command scope.
  const Grant every_window{{"*"}, {}, std::nullopt};
  for (const auto& group : allowed_commands()) {
    for (auto command : group.commands) {
      // Builds the full key that check expects, such as "plugin:fs|exists". Assignment replaces
      // whatever list the key had, so extra grants have to be added after this loop.
      table.allowed_["plugin:" + std::string(group.key_namespace) + "|" + std::string(command)] = {every_window};
    }
  }
  // The command now has two grants: the plain one permits the call, and this one attaches the
  // $APPDATA scope to it.
  table.allowed_["plugin:fs|exists"].push_back(Grant{{"*"}, {}, kAppDataChildrenScope});
  table.command_scopes_[kAppDataChildrenScope] = Scope{{{"$APPDATA/*"}}, {}};
  // Keyed by the bare service name, which is the form check cuts out of a command key.
  table.global_scopes_["fs"] = file_system_scope();
  return table;
}

Result<GrantedScopes> PermissionTable::check(std::string_view key, std::string_view window_label,
                                             bool local_origin) const {
  // No grant names a remote page, so a page from outside the application gets nothing.
  auto found = allowed_.find(key);
  // An unknown command, a denied one and a remote page all get the same text, so the caller cannot
  // tell them apart. A denial wins over any grants the key has.
  if (!local_origin || found == allowed_.end() || denied_.contains(key)) return fail(not_allowed_by_acl(key));

  GrantedScopes scopes;
  // Tracked apart from the scope list because a grant without a scope still permits the call: an
  // empty scopes.commands is not a refusal.
  bool matched = false;
  // There is no early exit, because each grant that applies may contribute a scope of its own.
  for (const auto& grant : found->second) {
    bool applies = false;
    for (const auto& pattern : grant.windows) applies = applies || glob_match(pattern, window_label);
    // The shell gives each window one webview with the window's label.
    for (const auto& pattern : grant.webviews) applies = applies || glob_match(pattern, window_label);
    if (!applies) continue;
    matched = true;
    if (grant.scope) {
      if (auto scope = command_scopes_.find(*grant.scope); scope != command_scopes_.end()) {
        scopes.commands.push_back(&scope->second);
      }
    }
  }
  if (!matched) return fail(not_allowed_by_acl(key));

  // "plugin:fs|exists" is cut to "plugin:fs" and then to "fs". Dropping the prefix unchecked
  // relies on the key having been found above, as the keys built_in stores all start with
  // "plugin:".
  const auto name = key.substr(0, key.find('|')).substr(std::string_view("plugin:").size());
  // A service without a global scope is normal; scopes.global is then left as it was initialised.
  if (auto global = global_scopes_.find(name); global != global_scopes_.end()) scopes.global = &global->second;
  return scopes;
}

std::string not_allowed_by_acl(std::string_view key) { return "Command " + std::string(key) + " not allowed by ACL"; }

bool glob_match(std::string_view pattern, std::string_view text) {
  // Iterative matching with one backtrack point: linear for patterns with one "*".
  std::size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // Remembers the star and first lets it stand for nothing; resume marks where the text it
      // covers ends.
      star = p++;
      resume = t;
    } else if (star != std::string_view::npos) {
      // On a mismatch the latest star takes one more character and matching restarts behind it.
      // For "a*bc" and "abbc", the star is first empty, "c" fails against the second "b", the star
      // then covers the first "b", and "bc" matches the rest.
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The text is used up here, so any pattern left over means failure: "map-?" does not match
  // "map-", because the "?" still needs a character.
  return p == pattern.size();
}

}  // namespace tessil
