/*
 * Manages start at login by writing, inspecting and deleting one desktop entry file. Enabling
 * builds the text from the executable path and the launch arguments, each passed through two
 * layers of escaping: Exec quoting first, then string-value escaping. No enabled state is cached;
 * is_enabled reads the file each time, so changes made by other programs count.
 */
#include "platform/gtk/linux_services/autostart_xdg.hpp"

#include <glib.h>

#include <cerrno>
#include <memory>

#include "lib/core/atomic_file.hpp"
#include "storage/manager/storage_error.hpp"

namespace tessil::gtk {

namespace {

constexpr const char* kGroup = "Desktop Entry";
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

// Inside double quotes the desktop-entry rules escape these four with a backslash.
bool escaped_in_quotes(char c) { return c == '"' || c == '`' || c == '$' || c == '\\'; }

// A desktop-entry string value escapes backslashes and control characters once more, after the
// Exec quoting; so a literal backslash in a quoted argument is written as four.
std::string as_string_value(std::string_view text) {
  std::string value;
  for (char c : text) {
    switch (c) {
      case '\\': value += "\\\\"; break;
      case '\n': value += "\\n"; break;
      case '\t': value += "\\t"; break;
      case '\r': value += "\\r"; break;
      default: value += c;
    }
  }
  return value;
}

}  // namespace

// Order matters: quoting works on the raw argument and as_string_value on the finished text. Thus
// `a$b` becomes `"a\$b"` and is stored as `"a\\$b"`.
std::string exec_argument(std::string_view arg, bool quote) {
  // An empty argument needs quotes as well, or it would vanish from the Exec line.
  quote = quote || arg.empty() || arg.find_first_of(kReserved) != std::string_view::npos;
  std::string text;
  if (quote) text += '"';
  for (char c : arg) {
    if (quote && escaped_in_quotes(c)) text += '\\';
    text += c;
    // Doubling happens with or without quotes, so `50%` is written as `50%%`.
    if (c == '%') text += '%';  // a lone % would start a field code
  }
  if (quote) text += '"';
  return as_string_value(text);
}

std::string autostart_entry(const std::filesystem::path& exe, const std::vector<std::string>& args) {
  std::string exec = exec_argument(exe.string(), /*quote=*/true);
  for (const auto& arg : args) {
    exec += ' ';
    exec += exec_argument(arg);
  }
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Tessil\n"
         "Exec=" + exec + "\n"
         "X-GNOME-Autostart-enabled=true\n"
         "Terminal=false\n";
}

XdgAutostart::XdgAutostart(DataDirs& dirs, Process& process, std::vector<std::string> launch_args)
    : dirs_(dirs), process_(process), launch_args_(std::move(launch_args)) {}

// Takes effect at the next enable(); an entry already on disk keeps its old arguments.
void XdgAutostart::set_launch_args(std::vector<std::string> args) {
  std::lock_guard lock(mutex_);
  launch_args_ = std::move(args);
}

Result<std::filesystem::path> XdgAutostart::entry_path() {
  auto config = dirs_.config_home();
  if (!config) return fail("no configuration folder: neither XDG_CONFIG_HOME nor HOME is an absolute path");
  return *config / "autostart" / "tessil.desktop";
}

Status XdgAutostart::enable() {
  auto path = entry_path();
  if (!path) return fail(path.error());
  auto exe = process_.current_exe();
  if (!exe) return fail("cannot find the executable: " + exe.error());
  std::vector<std::string> args;
  {
    // The arguments are copied so that the mutex is not held during the file work below.
    std::lock_guard lock(mutex_);
    args = launch_args_;
  }
  std::error_code error;
  // A folder that already exists is not an error here.
  std::filesystem::create_directories(path->parent_path(), error);
  if (error) return fail("cannot create " + path->parent_path().string() + ": " + describe_errno(error.value()));
  if (auto failed = write_file_atomically(*path, autostart_entry(*exe, args))) {
    return fail("cannot write " + path->string() + ": " + describe_errno(*failed));
  }
  return {};
}

Result<bool> XdgAutostart::is_enabled() {
  auto path = entry_path();
  if (!path) return fail(path.error());
  std::error_code error;
  // A missing file means disabled, while a failed check is reported as an error, so the caller can
  // tell the two apart.
  if (!std::filesystem::exists(*path, error)) {
    if (error) return fail("cannot inspect " + path->string() + ": " + describe_errno(error.value()));
    return false;
  }
  std::unique_ptr<GKeyFile, decltype(&g_key_file_free)> file(g_key_file_new(), &g_key_file_free);
  GError* load_error = nullptr;
  // GLib sets load_error on failure; it is owned here, so its text is copied before it is freed.
  if (!g_key_file_load_from_file(file.get(), path->c_str(), G_KEY_FILE_NONE, &load_error)) {
    std::string reason = load_error->message;
    g_error_free(load_error);
    return fail("cannot read " + path->string() + ": " + reason);
  }
  // A missing or malformed key counts as its default (shown, enabled).
  auto flag = [&](const char* key) -> std::optional<bool> {
    GError* missing = nullptr;
    const gboolean value = g_key_file_get_boolean(file.get(), kGroup, key, &missing);
    if (missing != nullptr) {
      g_error_free(missing);
      return std::nullopt;
    }
    return value != FALSE;
  };
  // An empty optional equals neither true nor false, so an absent key never disables the entry;
  // only an explicit Hidden=true or X-GNOME-Autostart-enabled=false does.
  return !(flag("Hidden") == true || flag("X-GNOME-Autostart-enabled") == false);
}

Status XdgAutostart::disable() {
  auto path = entry_path();
  if (!path) return fail(path.error());
  std::error_code error;
  // remove() reports no error for a file that is not there, so disabling twice succeeds.
  std::filesystem::remove(*path, error);
  if (error) return fail("cannot remove " + path->string() + ": " + describe_errno(error.value()));
  return {};
}

}  // namespace tessil::gtk
