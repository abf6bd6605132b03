#pragma once

#include "config/services/service_registry.hpp"
#include "lib/platform/services.hpp"

namespace tessil {

/// `plugin:shell|open` {`url`}: hands the address to `opener` (the checked opener, which lets
/// only http, https and mailto addresses through) and answers null, or its refusal.
void add_shell_services(ServiceRegistry& registry, UrlOpener& opener);

}  // namespace tessil
