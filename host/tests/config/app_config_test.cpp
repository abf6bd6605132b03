/*
 * Pins the values of the built-in application record and of what is derived from it: package info,
 * the window list for the run sequence, updater settings, the default icon and the generated
 * context. Most checks compare with literals, so a deliberate change to the record needs the
 * matching change here. Values that depend on the build, such as the identifier and the update
 * endpoint, are compared with kBuildSettings and, where useful, with a pattern. The tests share no
 * state; each one asks for a fresh record.
 */
#include "config/record/app_config.hpp"

#include <gtest/gtest.h>

#include <regex>

#include "config/app_context.hpp"
#include "config/build_settings.hpp"
#include "config/record/window_icon.hpp"

namespace tessil {
namespace {

using nlohmann::json;

// The version is held in several forms that must agree: the text in the record, the parsed number
// in the package and the TESSIL_VERSION macro. A new version means changing the literals here, in
// the version resource checks and in the context test below.
TEST(AppConfigTest, HoldsTheIdentityAndTheSameVersionAsThePackage) {
  const auto config = app_config();
  const auto package = package_info();
  EXPECT_EQ(config.product_name, "Tessil");
  EXPECT_EQ(config.version, "1.0.9");
  EXPECT_EQ(package.version, (SemanticVersion{1, 0, 9, "", ""}));
  EXPECT_EQ(package.version.to_string(), config.version);
  EXPECT_EQ(config.version, TESSIL_VERSION);  // what the executable reports of itself
  EXPECT_EQ(package.name, "Tessil");
  EXPECT_EQ(package.authors, "quillo");
  EXPECT_EQ(package.description, "Tessil");
  EXPECT_EQ(package.code_package_name, "tessil");
  EXPECT_EQ(config.identifier, kBuildSettings.identifier);
  // The whole identifier must match: a letter first, then at least two parts joined by dots.
  // "a.b-c" passes, while "tessil" alone fails for want of a dot.
  EXPECT_TRUE(std::regex_match(config.identifier, std::regex(R"([A-Za-z][\w-]*(\.[\w-]+)+)"))) << config.identifier;
}

TEST(AppConfigTest, CreatesTheSplashWindowThenTheHiddenMainWindow) {
  const auto config = app_config();
  // Fatal, because the next lines index both windows. Their order is part of the contract: the
  // splash window comes first.
  ASSERT_EQ(config.windows.size(), 2u);
  const auto& splash = config.windows[0];
  const auto& main = config.windows[1];
  EXPECT_EQ(splash.label, kSplashLabel);
  EXPECT_EQ(main.label, kMainLabel);
  EXPECT_EQ(splash.url, "splash.html");
  EXPECT_EQ(main.url, "index.html");

  // The three options in which the two windows differ.
  EXPECT_FALSE(splash.resizable);
  EXPECT_TRUE(main.resizable);
  EXPECT_TRUE(splash.visible);
  EXPECT_FALSE(main.visible);
  EXPECT_FALSE(splash.acceptFirstMouse);
  EXPECT_TRUE(main.acceptFirstMouse);

  for (const auto& window : config.windows) {
    // The loops below check many flags through one variable, so a failure names the window but not
    // the flag.
    SCOPED_TRACE(window.label);
    EXPECT_EQ(window.title, "Tessil");
    EXPECT_EQ(window.width, 800);
    EXPECT_EQ(window.height, 600);
    for (bool on : {window.center, window.maximized, window.create, window.focus, window.decorations, window.shadow,
                    window.dragDropEnabled, window.allowLinkPreview, window.maximizable, window.minimizable,
                    window.closable}) {
      EXPECT_TRUE(on);
    }
    for (bool off : {window.preventOverflow, window.fullscreen, window.transparent, window.alwaysOnTop,
                     window.alwaysOnBottom, window.visibleOnAllWorkspaces, window.contentProtected,
                     window.skipTaskbar, window.hiddenTitle, window.incognito, window.zoomHotkeysEnabled,
                     window.browserExtensionsEnabled, window.useHttpsScheme, window.disableInputAccessoryView,
                     window.javascriptDisabled}) {
      EXPECT_FALSE(off);
    }
    // A braced list in a range-for needs elements of one type, so unset options are grouped by
    // type here and below, and those of other types are checked singly.
    for (const auto& unset : {window.x, window.y, window.minWidth, window.minHeight, window.maxWidth, window.maxHeight}) {
      EXPECT_FALSE(unset.has_value());
    }
    for (const auto& unset : {window.backgroundColor, window.theme, window.userAgent, window.windowClassname,
                              window.tabbingIdentifier, window.additionalBrowserArgs, window.proxyUrl, window.parent,
                              window.backgroundThrottling}) {
      EXPECT_FALSE(unset.has_value());
    }
    EXPECT_FALSE(window.devtools.has_value());
    EXPECT_FALSE(window.windowEffects.has_value());
    EXPECT_FALSE(window.trafficLightPosition.has_value());
    EXPECT_EQ(window.titleBarStyle, TitleBarStyle::Visible);
  }
}

// Follows the record into the form the shell takes, where url becomes route, center becomes
// centered and decorations becomes decorated. The labels are literals here, which also pins the
// values of kSplashLabel and kMainLabel.
TEST(AppConfigTest, GivesTheRunSequenceBothWindowsWithTheirShellOptions) {
  const auto run = run_config(app_config());
  ASSERT_EQ(run.windows.size(), 2u);
  EXPECT_EQ(run.windows[0].label, "splashscreen");
  EXPECT_EQ(run.windows[0].route, "splash.html");
  EXPECT_EQ(run.windows[1].label, "main");
  EXPECT_EQ(run.windows[1].route, "index.html");
  const auto& splash = run.windows[0].options;
  const auto& main = run.windows[1].options;
  EXPECT_TRUE(splash.visible && splash.maximized && splash.centered && splash.decorated && !splash.resizable);
  EXPECT_TRUE(!main.visible && main.maximized && main.centered && main.decorated && main.resizable);
  EXPECT_EQ(main.width, 800);
  EXPECT_EQ(main.height, 600);
  EXPECT_FALSE(main.always_on_top);
}

TEST(AppConfigTest, GivesThePagesNoPolicyNoShellObjectAndNoFiles) {
  const auto security = app_config().security;
  EXPECT_FALSE(security.content_security_policy);
  EXPECT_FALSE(security.dev_content_security_policy);
  EXPECT_FALSE(security.global_host_object);
  EXPECT_FALSE(security.freeze_prototype);
  EXPECT_FALSE(security.file_protocol);
  EXPECT_EQ(security.pattern, PagePattern::Plain);
  EXPECT_TRUE(security.headers.empty());
  EXPECT_TRUE(security.capabilities.empty());
}

TEST(AppConfigTest, HoldsTheServiceSettingsExactly) {
  const auto config = app_config();
  // Object keys print in alphabetical order, as they are stored.
  const json expected = json::parse(R"({
    "clipboard": {"all": true, "readImage": true, "writeImage": true},
    "fs": {},
    "process": {"all": true},
    "updater": {"active": true, "dialog": false, "endpoints": [], "pubkey": "", "windows": {"installMode": "passive"}}
  })");
  // A copy, because the two build-dependent values are blanked in it below, while updater_settings
  // still needs the untouched record.
  json plugins = config.plugins;
  // Fatal, because operator[] on a non-const json object would quietly insert a null for a missing
  // key and the later failure would be harder to read.
  ASSERT_TRUE(plugins.contains("updater"));
  const json endpoints = plugins["updater"]["endpoints"];
  const json pubkey = plugins["updater"]["pubkey"];
  // The endpoint and the key vary with the build, so they are set aside, replaced by the same
  // empty values as in the expected text, and checked on their own after the comparison.
  plugins["updater"]["endpoints"] = json::array();
  plugins["updater"]["pubkey"] = "";
  EXPECT_EQ(plugins.dump(), expected.dump());
  EXPECT_EQ(endpoints, json::array({std::string(kBuildSettings.update_endpoint)}));
  EXPECT_EQ(pubkey, std::string(kBuildSettings.update_pubkey));

  const auto updater = updater_settings(config);
  EXPECT_TRUE(updater.active);
  EXPECT_FALSE(updater.dialog);
  ASSERT_EQ(updater.endpoints.size(), 1u);
  // The file must sit directly under the host: a further folder before latest.json would not
  // match, because the host part may not contain a slash.
  EXPECT_TRUE(std::regex_match(updater.endpoints[0], std::regex(R"([a-z]+://[^/]+/latest\.json)"))) << updater.endpoints[0];
  EXPECT_EQ(updater.install_mode, "passive");
  EXPECT_TRUE(updater.pubkey.empty() || updater.pubkey.size() == 152);
}

TEST(AppConfigTest, KeepsThePlatformDataOfOtherSystems) {
  const auto config = app_config();
  // Compared as a vector, so the order of the icons counts as well as their names.
  EXPECT_EQ(config.packaging.icons, (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png",
                                                              "icons/128x128@2x.png", "icons/icon.icns",
                                                              "icons/icon.ico"}));
  EXPECT_EQ(config.version_resource.product_name, "Tessil");
  EXPECT_EQ(config.version_resource.file_description, "Tessil");
  EXPECT_EQ(config.version_resource.company, "tessil");
  EXPECT_EQ(config.version_resource.file_version, "1.0.9");
  EXPECT_EQ(config.version_resource.product_version, "1.0.9");
  EXPECT_EQ(config.version_resource.icon_images, 6);
  EXPECT_EQ(config.build.dev_url, "http://localhost:3000/");
  EXPECT_EQ(config.build.frontend_dir, kBuildSettings.frontend_dir);
}

TEST(AppConfigTest, DefaultIconIs32By32OpaqueTilesOnClearGround) {
  const auto icon = default_window_icon();
  EXPECT_EQ(icon.width, 32);
  EXPECT_EQ(icon.height, 32);
  // 32 × 32 pixels of 4 bytes each make 4096. Fatal, because the alpha lookups below index into
  // the buffer without a range check.
  ASSERT_EQ(icon.rgba.size(), 4096u);
  // Pixels are stored row by row as four bytes with alpha last. For (8, 8) the index is (8 * 32 +
  // 8) * 4 + 3 = 1059.
  auto alpha = [&](int x, int y) { return icon.rgba[static_cast<std::size_t>((y * 32 + x) * 4 + 3)]; };
  EXPECT_EQ(alpha(0, 0), 0);     // margin
  EXPECT_EQ(alpha(1, 1), 0);     // rounded corner
  EXPECT_EQ(alpha(8, 8), 255);   // inside a tile
  EXPECT_EQ(alpha(16, 8), 0);    // gap between tiles
  EXPECT_EQ(alpha(24, 24), 255);
  int opaque = 0;
  // Visits only the alpha bytes, at 3, 7, 11 and so on, so i / 4 is the pixel number. Alpha must
  // be fully on or fully off; a softened edge would fail.
  for (std::size_t i = 3; i < icon.rgba.size(); i += 4) {
    ASSERT_TRUE(icon.rgba[i] == 0 || icon.rgba[i] == 255) << "pixel " << i / 4;
    opaque += icon.rgba[i] == 255;
  }
  // The opaque count must lie strictly between 576 and 784. Reaching 784 would mean that the tiles
  // have square corners.
  EXPECT_GT(opaque, 4 * 12 * 12);  // four tiles of 14 × 14, less their rounded corners
  EXPECT_LT(opaque, 4 * 14 * 14);
}

TEST(AppContextTest, CarriesTheRecordThePermissionsAndTheEmbeddedAssets) {
  const auto context = generated_context();
  EXPECT_EQ(context.config.product_name, "Tessil");
  EXPECT_EQ(context.package.version.to_string(), "1.0.9");
  EXPECT_EQ(context.default_icon.rgba.size(), 4096u);
  // Pins the size of the allowed set, so adding or removing a permission means updating this
  // number.
  EXPECT_EQ(context.permissions.allowed().size(), 159u);
  // The test executable embeds the fixture folder.
  EXPECT_TRUE(context.assets.contains("/index.html"));
  EXPECT_FALSE(context.assets.contains("/splash.html"));
}

}  // namespace
}  // namespace tessil
