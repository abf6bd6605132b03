# Unicode lower-casing of shortcut words uses GLib (g_utf8_strdown); nothing else in the core does.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GLIB REQUIRED IMPORTED_TARGET glib-2.0)
target_link_libraries(tessil_core PRIVATE PkgConfig::GLIB)
