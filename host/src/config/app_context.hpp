#pragma once

#include "config/assets/asset_table.hpp"
#include "config/permissions/permission_table.hpp"
#include "config/record/app_config.hpp"
#include "config/record/window_icon.hpp"
#include "lib/app/run.hpp"

namespace tessil {

/// Everything the shell is built with, fixed when the executable was built.
struct AppContext {
  AppConfig config;
  PackageInfo package;
  RgbaImage default_icon;
  PermissionTable permissions;
  AssetTable assets;
};

/// Builds the context from the data compiled into the executable. It reads nothing from outside
/// and cannot fail, so the caller builds it on its own thread before the application.
AppContext generated_context();

/// The start-up windows of the record, in creation order, for the run sequence.
RunConfig run_config(const AppConfig& config);

}  // namespace tessil
