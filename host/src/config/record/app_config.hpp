#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "lib/platform/window_shell.hpp"

namespace tessil {

/// The first value is the shell's default.
enum class TitleBarStyle { Visible, Transparent, Overlay };

/// One window the shell creates at start, its options named as the shell's window options.
/// Options with no meaning on this platform (`acceptFirstMouse`, `shadow`, `allowLinkPreview`)
/// are kept as data.
struct WindowConfig {
  std::string label;
  std::string url;  ///< a page of the embedded front end
  std::string title;
  int width = 800;  ///< logical pixels: the size a maximized window takes when restored
  int height = 600;
  std::optional<int> x, y, minWidth, minHeight, maxWidth, maxHeight;
  bool preventOverflow = false;
  bool center = false;
  bool maximized = false;
  bool resizable = true;
  bool visible = true;
  bool acceptFirstMouse = false;
  bool create = true;
  bool focus = true;
  bool decorations = true;
  bool shadow = true;
  bool dragDropEnabled = true;
  bool allowLinkPreview = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  bool fullscreen = false;
  bool transparent = false;
  bool alwaysOnTop = false;
  bool alwaysOnBottom = false;
  bool visibleOnAllWorkspaces = false;
  bool contentProtected = false;
  bool skipTaskbar = false;
  bool hiddenTitle = false;
  bool incognito = false;
  bool zoomHotkeysEnabled = false;
  bool browserExtensionsEnabled = false;
  bool useHttpsScheme = false;
  bool disableInputAccessoryView = false;
  bool javascriptDisabled = false;
  std::optional<std::string> backgroundColor, theme, userAgent, windowClassname, tabbingIdentifier,
      additionalBrowserArgs, proxyUrl, parent, backgroundThrottling;
  std::optional<bool> devtools;
  std::optional<nlohmann::json> windowEffects, trafficLightPosition;
  TitleBarStyle titleBarStyle = TitleBarStyle::Visible;

  /// The options the core's window shell takes.
  WindowOptions shell_options() const;
};

/// How the pages talk to the host.
enum class PagePattern { Plain, Isolated };

struct SecurityConfig {
  std::optional<std::string> content_security_policy;      ///< none: the pages get no policy
  std::optional<std::string> dev_content_security_policy;  ///< none
  bool global_host_object = false;  ///< no shell object on the page; the bridge object is the host's own
  bool freeze_prototype = false;
  bool file_protocol = false;  ///< the shell serves no local files to the pages
  PagePattern pattern = PagePattern::Plain;
  std::map<std::string, std::string> headers;  ///< extra response headers: none
  std::vector<std::string> capabilities;       ///< empty: not restricted, every capability applies
};

struct BuildConfig {
  std::string dev_url;       ///< only development builds load pages from it
  std::string frontend_dir;  ///< the built front end, relative to the host's source folder
};

/// Used when an installer is made.
struct PackagingConfig {
  std::vector<std::string> icons;
};

/// The version resource of the Windows executable. Linux executables have no counterpart; it
/// is kept as data.
struct VersionResource {
  std::string product_name;
  std::string file_description;
  std::string company;
  std::string file_version;
  std::string product_version;
  int icon_images = 0;
};

/// The application's built-in configuration. Nothing in it is read at run time or changes
/// while the process runs.
struct AppConfig {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::vector<WindowConfig> windows;  ///< in creation order
  BuildConfig build;
  PackagingConfig packaging;
  SecurityConfig security;
  /// Each service's settings under its name; keys of each object in alphabetical order.
  nlohmann::json plugins;
  VersionResource version_resource;
};

struct SemanticVersion {
  int major = 0;
  int minor = 0;
  int patch = 0;
  std::string pre_release;
  std::string build;

  std::string to_string() const;
  friend bool operator==(const SemanticVersion&, const SemanticVersion&) = default;
};

struct PackageInfo {
  std::string name;
  SemanticVersion version;
  std::string authors;
  std::string description;
  std::string code_package_name;
};

/// The updater's settings as its service reads them from `AppConfig::plugins`.
struct UpdaterSettings {
  bool active = false;
  bool dialog = false;
  std::vector<std::string> endpoints;
  std::string pubkey;  ///< empty when the build has no key
  std::string install_mode;
};

AppConfig app_config();
PackageInfo package_info();
UpdaterSettings updater_settings(const AppConfig& config);

/// The window labels the host's own code uses; they equal the labels of the window table.
inline constexpr std::string_view kSplashLabel = "splashscreen";
inline constexpr std::string_view kMainLabel = "main";

}  // namespace tessil
