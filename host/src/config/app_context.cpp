#include "config/app_context.hpp"

#include "config/assets/embedded_assets.hpp"

namespace tessil {

AppContext generated_context() {
  // The embedded file is written by our own packer in the same build, so it always parses; an
  // unreadable one would leave the table empty and every page answered "asset not found".
  auto assets = AssetTable::parse(embedded_asset_file());
  return AppContext{app_config(), package_info(), default_window_icon(), PermissionTable::built_in(),
                    assets ? std::move(*assets) : AssetTable{}};
}

RunConfig run_config(const AppConfig& config) {
  RunConfig run;
  for (const auto& window : config.windows) {
    if (window.create) run.windows.push_back({window.label, window.url, window.title, window.shell_options()});
  }
  return run;
}

}  // namespace tessil
