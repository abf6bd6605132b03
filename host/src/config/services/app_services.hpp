#pragma once

#include <string>

#include "config/app_context.hpp"
#include "config/services/service_registry.hpp"

namespace tessil {

/// The application service the pages may ask about the application: `plugin:app|name`,
/// `|version` and `|identifier` from the record, and `|host_version`, the shell layer's own
/// version text, which the shell passes in.
void add_app_services(ServiceRegistry& registry, const AppConfig& config, std::string shell_version);

}  // namespace tessil
