/*
 * Sets up the WebKit context and settings the views share, and answers requests for the app's own
 * scheme. A request enters at `serve` on the main loop, has its asset loaded by `serve_in_thread`
 * on a worker thread, and is answered by `finish_served` back on the main loop. A GTask carries
 * the `ServeJob` out and the `PageAsset` back, and a reference taken in `serve` keeps the request
 * alive in between.
 */
#include "platform/gtk/web_context.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

#include "platform/gtk/page/page_message.hpp"

namespace tessil::gtk {

namespace {

constexpr const char* kScheme = "tessil";

// Accepts absolute paths only and passes over unset, empty or relative values:
// XDG_CACHE_HOME=cache with HOME=/home/me gives /home/me/.cache.
std::optional<std::filesystem::path> cache_home() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg);
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".cache";
  return std::nullopt;
}

// The data folder holds the session and the pages' stores, so only the user may read it.
bool make_private_folder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return false;
  // Also runs for a folder that already exists, which `create_directories` accepts without an
  // error and with its permissions unchanged.
  return ::chmod(folder.c_str(), 0700) == 0;
}

// What a scheme request carries to the pool thread and back.
struct ServeJob {
  // The job holds its own copy, so the worker thread does not need the `WebContext`.
  AssetSource assets;
  std::string path;
};

// Runs on a worker thread, so it makes no WebKit calls. A missing asset is returned as null
// without a GError, and `finish_served` turns that into the "not found" answer.
void serve_in_thread(GTask* task, gpointer, gpointer data, GCancellable*) {
  auto* job = static_cast<ServeJob*>(data);
  auto served = job->assets(job->path);
  if (!served) {
    g_task_return_pointer(task, nullptr, nullptr);
    return;
  }
  // The deleter runs only if the result is never collected; `g_task_propagate_pointer` hands
  // ownership to `finish_served`.
  g_task_return_pointer(task, new PageAsset(std::move(*served)),
                        [](gpointer asset) { delete static_cast<PageAsset*>(asset); });
}

// Back on the main thread: the response is made where WebKit expects it.
void finish_served(GObject*, GAsyncResult* result, gpointer data) {
  // This is the reference `serve` took, so both ways out of this function have to release it.
  auto* request = static_cast<WebKitURISchemeRequest*>(data);
  auto* asset = static_cast<PageAsset*>(g_task_propagate_pointer(G_TASK(result), nullptr));
  if (asset == nullptr) {
    GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "asset not found: %s",
                                webkit_uri_scheme_request_get_path(request));
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    g_object_unref(request);
    return;
  }
  auto size = static_cast<gint64>(asset->bytes.size());
  std::string type = asset->content_type;
  // Nothing is copied: the GBytes points into the asset and deletes it with its last reference.
  // The stream holds a reference of its own, so the asset can outlive this function while WebKit
  // is still reading.
  GBytes* bytes = g_bytes_new_with_free_func(asset->bytes.data(), asset->bytes.size(),
                                             [](gpointer owner) { delete static_cast<PageAsset*>(owner); }, asset);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  webkit_uri_scheme_response_set_status(response, 200, nullptr);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
  g_object_unref(request);
}

}  // namespace

std::optional<WebDataFolders> web_data_folders(DataDirs& dirs) {
  auto data = dirs.local_app_data();
  if (!data) return std::nullopt;
  auto cache = cache_home();
  WebDataFolders folders;
  folders.data = *data / "Tessil" / "WebView";
  // Without a cache folder the cache moves below the data folder: /d becomes
  // /d/Tessil/cache/Tessil/WebView.
  folders.cache = (cache ? *cache : *data / "Tessil" / "cache") / "Tessil" / "WebView";
  return folders;
}

WebContext::WebContext(AssetSource assets, DataDirs& dirs, LogSink& log) : assets_(std::move(assets)), log_(log) {
  WebKitWebsiteDataManager* data = nullptr;
  auto folders = web_data_folders(dirs);
  // The data folder alone decides between kept and in-memory storage. The cache folder is neither
  // created nor made private here.
  if (folders && make_private_folder(folders->data)) {
    data = webkit_website_data_manager_new("base-data-directory", folders->data.c_str(), "base-cache-directory",
                                           folders->cache.c_str(), nullptr);
  } else {
    log_.err("⚠️ No private data folder for the web views: nothing the pages store will be kept");
    data = webkit_website_data_manager_new_ephemeral();
  }
  context_ = webkit_web_context_new_with_website_data_manager(data);
  // The context holds its own reference to the manager, so the one from creation is dropped.
  g_object_unref(data);

  // WebKit keeps `this` as a bare pointer, so the object must stay at its address and alive while
  // requests can arrive.
  webkit_web_context_register_uri_scheme(context_, kScheme, &WebContext::serve, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);

  settings_ = webkit_settings_new();
  // window.open must reach the policy decision, which hands web addresses to the browser and
  // never opens a view of its own.
  webkit_settings_set_javascript_can_open_windows_automatically(settings_, TRUE);
#ifndef NDEBUG
  webkit_settings_set_enable_developer_extras(settings_, TRUE);
#endif
}

WebContext::~WebContext() {
  if (settings_ != nullptr) g_object_unref(settings_);
  if (context_ != nullptr) g_object_unref(context_);
}

void WebContext::serve(WebKitURISchemeRequest* request, gpointer self) {
  auto* context = static_cast<WebContext*>(self);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  // Refused before the request gains an extra reference, so this path has none to release.
  if (uri == nullptr || !is_app_uri(uri)) {
    GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not an address of the app");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  // Reading (and unpacking) an asset may take a while for the large scripts; the main loop
  // keeps running meanwhile and the response is finished back on it.
  GTask* task = g_task_new(nullptr, nullptr, finish_served, g_object_ref(request));
  const char* path = webkit_uri_scheme_request_get_path(request);
  g_task_set_task_data(task, new ServeJob{context->assets_, path != nullptr ? path : "/"},
                       [](gpointer job) { delete static_cast<ServeJob*>(job); });
  g_task_run_in_thread(task, serve_in_thread);
  // The running task keeps its own reference until `finish_served` has been called.
  g_object_unref(task);
}

}  // namespace tessil::gtk
