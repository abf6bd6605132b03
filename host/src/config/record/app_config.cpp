/*
 * Builds the application's configuration from constants and the build settings, afresh on each
 * call. app_config writes the service settings as JSON, and updater_settings reads the updater's
 * part back into a typed struct, so the keys and value types in the two must agree. The record's
 * version text and package_info both come from kVersion, which keeps them equal.
 */
#include "config/record/app_config.hpp"

#include "config/build_settings.hpp"

namespace tessil {

namespace {

constexpr std::string_view kProduct = "Tessil";
constexpr SemanticVersion kVersion{1, 0, 9, "", ""};

// Holds what both start windows share; app_config then sets the fields in which they differ.
WindowConfig start_window(std::string_view label, std::string url) {
  WindowConfig window;
  window.label = label;
  window.url = std::move(url);
  window.title = kProduct;
  window.width = 800;
  window.height = 600;
  window.center = true;
  window.maximized = true;
  return window;
}

}  // namespace

// Designated initializers must follow the member order of WindowOptions, or this does not compile.
// Fields not listed, such as minWidth or skipTaskbar, do not reach the shell through these
// options.
WindowOptions WindowConfig::shell_options() const {
  return WindowOptions{.resizable = resizable,
                       .decorated = decorations,
                       .visible = visible,
                       .maximized = maximized,
                       .centered = center,
                       .always_on_top = alwaysOnTop,
                       .width = width,
                       .height = height};
}

// An empty part drops its separator too: 1.0.9 with pre-release "rc.1" and build "7" gives
// "1.0.9-rc.1+7", and without them "1.0.9".
std::string SemanticVersion::to_string() const {
  std::string text = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  if (!pre_release.empty()) text += "-" + pre_release;
  if (!build.empty()) text += "+" + build;
  return text;
}

AppConfig app_config() {
  AppConfig config;
  config.product_name = kProduct;
  config.version = kVersion.to_string();
  config.identifier = kBuildSettings.identifier;

  // The splash page is not among the assets: serving falls back to index.html, so the splash
  // window runs the whole front end while `main` loads hidden behind it.
  WindowConfig splash = start_window(kSplashLabel, "splash.html");
  splash.resizable = false;
  splash.visible = true;
  splash.acceptFirstMouse = false;
  WindowConfig main = start_window(kMainLabel, "index.html");
  main.resizable = true;
  main.visible = false;
  main.acceptFirstMouse = true;
  config.windows = {splash, main};

  config.build = {"http://localhost:3000/", std::string(kBuildSettings.frontend_dir)};
  config.packaging.icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
                            "icons/icon.ico"};
  using nlohmann::json;
  // The clipboard service is registered as "clipboard-manager", so its entry here reaches no
  // service: the pages' clipboard rights come from the permission table alone.
  config.plugins = {
      {"process", {{"all", true}}},
      {"clipboard", {{"all", true}, {"readImage", true}, {"writeImage", true}}},
      {"fs", json::object()},
      {"updater",
       {{"active", true},
        {"dialog", false},
        {"endpoints", json::array({std::string(kBuildSettings.update_endpoint)})},
        {"pubkey", std::string(kBuildSettings.update_pubkey)},
        {"windows", {{"installMode", "passive"}}}}},
  };
  // Filled by position: product, description, company, file version, product version, icon count.
  // Swapping two of the strings would still compile.
  config.version_resource = {std::string(kProduct), std::string(kProduct), "tessil", config.version, config.version, 6};
  return config;
}

PackageInfo package_info() { return {std::string(kProduct), kVersion, "quillo", std::string(kProduct), "tessil"}; }

UpdaterSettings updater_settings(const AppConfig& config) {
  // at throws on a missing key and get on a wrong type, so a config whose plugins lack these
  // entries ends in an exception, not in defaults.
  const auto& updater = config.plugins.at("updater");
  return {updater.at("active").get<bool>(), updater.at("dialog").get<bool>(),
          updater.at("endpoints").get<std::vector<std::string>>(), updater.at("pubkey").get<std::string>(),
          updater.at("windows").at("installMode").get<std::string>()};
}

}  // namespace tessil
