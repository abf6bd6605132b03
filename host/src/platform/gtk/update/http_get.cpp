/*
 * Downloads an address through libcurl and streams the body to a receiver, one hop at a time.
 * http_get checks each address, works out the time left and runs a new Transfer, until a hop ends
 * without a redirect. Inside a Transfer, libcurl's callbacks move a phase forward: the end of the
 * headers decides whether body bytes are passed on, dropped or refused. A callback can only tell
 * libcurl to stop, so it leaves its reason in error_, and run() reports that once the transfer has
 * ended.
 */
#include "platform/gtk/update/http_get.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/gtk/update/address_rule.hpp"

namespace tessil::update {

namespace {

using SteadyClock = std::chrono::steady_clock;

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// call_once makes concurrent first requests wait until the global setup is done, and keeps later
// ones from repeating it.
void init_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One request without following redirects.
class Transfer {
 public:
  // Keeps references, so both arguments must outlive the transfer. run() does not reset the
  // members, so each hop needs a new object.
  Transfer(const HttpLimits& limits, HttpReceiver& receiver) : limits_(limits), receiver_(receiver) {}

  // Runs the request; on a redirect, `redirect` holds where to.
  Status run(const std::string& url, std::optional<std::chrono::milliseconds> time_left, std::string& redirect);

 private:
  // Headers lasts until a final status arrives; Body passes bytes to the receiver, Redirect
  // swallows them, and Failed means the headers were refused.
  enum class Phase { Headers, Body, Redirect, Failed };

  static std::size_t on_header(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t on_write(char* data, std::size_t size, std::size_t count, void* self);
  static int on_debug(CURL*, curl_infotype type, char* data, std::size_t size, void* self);
  bool end_of_headers();

  const HttpLimits& limits_;
  HttpReceiver& receiver_;
  CURL* easy_ = nullptr;
  Phase phase_ = Phase::Headers;
  std::string error_;
  // Stays empty when the answer gives no length; the checks against the announced size are then
  // skipped.
  std::optional<std::uint64_t> announced_;
  std::uint64_t received_ = 0;
  bool excess_ = false;
};

std::size_t Transfer::on_header(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<Transfer*>(self);
  const std::string_view line(data, size * count);
  // libcurl delivers one header line per call, and a blank one closes the block. The phase test
  // keeps lines that come after the body has begun, such as the trailers of a chunked answer, from
  // starting it twice. Returning 0 makes libcurl abort.
  if (transfer.phase_ == Transfer::Phase::Headers && (line == "\r\n" || line == "\n")) {
    if (!transfer.end_of_headers()) return 0;
  }
  return size * count;
}

bool Transfer::end_of_headers() {
  long code = 0;
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &code);
  // The phase stays Headers, so a 100 followed by a 200 brings control here twice, and the second
  // call decides.
  if (code >= 100 && code < 200) return true;  // an interim answer; the real one follows
  // Any 3xx counts, so a 304 without a Location header fails later in run().
  if (code >= 300 && code < 400) {
    phase_ = Phase::Redirect;
    return true;
  }
  if (code < 200 || code >= 300) {
    error_ = "HTTP " + std::to_string(code);
    phase_ = Phase::Failed;
    return false;
  }
  // libcurl reports -1 when the length is unknown, which leaves announced_ empty.
  curl_off_t length = -1;
  curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  if (length >= 0) {
    announced_ = static_cast<std::uint64_t>(length);
    // Refusing here spares the receiver a start it would have to undo. With a cap of 1000, an
    // announced 1000 passes and 1001 fails.
    if (*announced_ > limits_.max_bytes) {
      error_ = "the answer announces " + std::to_string(*announced_) + " bytes, more than the " +
               std::to_string(limits_.max_bytes) + " allowed";
      phase_ = Phase::Failed;
      return false;
    }
  }
  // Reached only for a 2xx answer within the cap. As such a hop is also the last one, the receiver
  // sees at most one start per http_get call, and none for a redirect.
  if (auto started = receiver_.on_start(announced_); !started) {
    error_ = started.error();
    phase_ = Phase::Failed;
    return false;
  }
  phase_ = Phase::Body;
  return true;
}

std::size_t Transfer::on_write(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<Transfer*>(self);
  const std::size_t bytes = size * count;
  // The bytes are reported as taken, because returning less would turn the redirect into a write
  // error.
  if (transfer.phase_ == Transfer::Phase::Redirect) return bytes;  // a redirect's own body
  if (transfer.phase_ != Transfer::Phase::Body) return 0;
  // Counted before delivery, so the chunk that crosses a limit never reaches the receiver. With a
  // cap of 10 and 8 bytes received, a chunk of 4 makes 12 and is refused whole.
  transfer.received_ += bytes;
  if (transfer.received_ > transfer.limits_.max_bytes) {
    transfer.error_ = "the answer is longer than the " + std::to_string(transfer.limits_.max_bytes) + " bytes allowed";
    return 0;
  }
  if (transfer.announced_ && transfer.received_ > *transfer.announced_) {
    transfer.error_ = "the answer is longer than the " + std::to_string(*transfer.announced_) + " bytes it announced";
    return 0;
  }
  if (auto taken = transfer.receiver_.on_data(std::string_view(data, bytes)); !taken) {
    transfer.error_ = taken.error();
    return 0;
  }
  return bytes;
}

// libcurl stops reading at the announced length and only remarks on bytes past it; that remark
// is the one sign that a server sent more than it announced.
int Transfer::on_debug(CURL*, curl_infotype type, char* data, std::size_t size, void* self) {
  // This relies on the wording of libcurl's own message; if that text changes, excess_ stays
  // false.
  if (type == CURLINFO_TEXT && std::string_view(data, size).find("Excess found") != std::string_view::npos) {
    static_cast<Transfer*>(self)->excess_ = true;
  }
  return 0;
}

Status Transfer::run(const std::string& url, std::optional<std::chrono::milliseconds> time_left,
                     std::string& redirect) {
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  if (!easy || !multi) return fail("libcurl could not start");
  easy_ = easy.get();
  char error_buffer[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy_, CURLOPT_USERAGENT, "Tessil updater/" TESSIL_VERSION);
  curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_buffer);
  curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connect_timeout.count()));
  // libcurl takes 0 as no timeout, hence the floor of 1 ms.
  if (time_left) curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(time_left->count())));
  // Together with the next option: less than 1 byte per second throughout stall_limit ends the
  // transfer, even when no overall timeout is set.
  curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits_.stall_limit.count()));
  curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Transfer::on_header);
  curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::on_write);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy_, CURLOPT_DEBUGFUNCTION, &Transfer::on_debug);
  curl_easy_setopt(easy_, CURLOPT_DEBUGDATA, this);
  // libcurl calls the debug function only in verbose mode, so without this line excess_ could not
  // be set. With that function installed, the messages go to it instead of stderr.
  curl_easy_setopt(easy_, CURLOPT_VERBOSE, 1L);

  curl_multi_add_handle(multi.get(), easy_);
  int running = 1;
  while (running > 0) {
    // The multi interface returns control between reads, which is what lets on_wait run on this
    // same thread during a transfer.
    if (CURLMcode code = curl_multi_perform(multi.get(), &running); code != CURLM_OK) {
      curl_multi_remove_handle(multi.get(), easy_);
      return fail(curl_multi_strerror(code));
    }
    receiver_.on_wait();
    // Leaves before the poll, so a finished transfer does not wait once more.
    if (running == 0) break;
    curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(receiver_.wait_limit().count()), nullptr);
  }
  // The result is copied out before the handle is removed, because a message's memory does not
  // survive the removal.
  CURLcode result = CURLE_OK;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
    if (message->msg == CURLMSG_DONE) result = message->data.result;
  }
  curl_multi_remove_handle(multi.get(), easy_);

  // Comes first because a callback that stopped the transfer shows up in libcurl's result only as
  // a general write error.
  if (!error_.empty()) return fail(error_);
  if (result != CURLE_OK) {
    return fail(error_buffer[0] != '\0' ? std::string(error_buffer) : std::string(curl_easy_strerror(result)));
  }
  if (phase_ == Phase::Redirect) {
    char* location = nullptr;
    // libcurl resolves a relative Location against the current address, so the next hop gets an
    // absolute one. The string belongs to the easy handle and is copied before that is cleaned up.
    curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &location);
    if (location == nullptr) return fail("a redirect without a location");
    redirect = location;
    return {};
  }
  if (phase_ != Phase::Body) return fail("no answer");
  if (excess_) return fail("the answer is longer than the " + std::to_string(*announced_) + " bytes it announced");
  // A body cut short, say 600 of 1000 bytes, fails even if libcurl reported success. The receiver
  // has already been given those bytes, so it may trust them only once http_get succeeds.
  if (announced_ && received_ != *announced_) {
    return fail("the connection ended after " + std::to_string(received_) + " of " + std::to_string(*announced_) +
                " bytes");
  }
  return {};
}

}  // namespace

Status http_get(const std::string& url, const HttpLimits& limits, HttpReceiver& receiver) {
  init_curl_once();
  const auto start = SteadyClock::now();
  std::string address = url;
  for (int hop = 0;; ++hop) {
    if (auto allowed = check_update_address(address); !allowed) return allowed;
    std::optional<std::chrono::milliseconds> time_left;
    if (limits.timeout.count() > 0) {
      // All hops share one budget: with a timeout of 10 s and 4 s spent, the next hop gets 6 s.
      time_left = limits.timeout - std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start);
      if (time_left->count() <= 0) return fail("timed out");
    }
    std::string redirect;
    Transfer transfer(limits, receiver);
    if (auto done = transfer.run(address, time_left, redirect); !done) return done;
    if (redirect.empty()) return {};
    // With a limit of 5, the fifth redirect is found at hop 4 and followed; the sixth, at hop 5,
    // fails before its target is requested.
    if (hop + 1 > limits.max_redirects) return fail("more than " + std::to_string(limits.max_redirects) + " redirects");
    address = redirect;
  }
}

}  // namespace tessil::update
