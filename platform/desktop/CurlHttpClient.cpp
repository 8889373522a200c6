/*
 * Fetches one address per call with a fresh libcurl handle. Get checks the scheme, lets Configure
 * set the limits, and runs the transfer while Write gathers the body in a Sink that stops at the
 * byte limit. The outcome becomes either a response with a body or a failure with a text and the
 * status known so far.
 */
#include "platform/desktop/CurlHttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace platform {
namespace {
constexpr long kMaxRedirects = 3;
constexpr const char* kProtocols = "http,https,file";
// file is left out here, so a web server cannot redirect a request to a local file.
constexpr const char* kRedirectProtocols = "http,https";

struct Sink {
  std::string body;
  std::size_t maxBytes = 0;
  bool overflow = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  // With a limit of 10 and 8 bytes held, a piece of 2 still fits and a piece of 3 stops the
  // transfer.
  if (sink->body.size() + n > sink->maxBytes) {
    sink->overflow = true;
    return 0;  // makes libcurl stop with a write error
  }
  sink->body.append(data, n);
  return n;
}

struct EasyDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

bool HasAllowedScheme(const std::string& url) {
  for (const char* prefix : {"http://", "https://", "file://"}) {
    if (url.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

HttpResponse Failure(std::string error, long status = 0) {
  HttpResponse r;
  r.status = status;
  r.error = std::move(error);
  return r;
}

void Configure(CURL* c, const std::string& url, double timeoutSeconds, Sink& sink, char* errorBuffer) {
  // libcurl takes 0 as no limit, so zero or less becomes 1 ms; 2.5 seconds gives 2500.
  const long timeoutMs = timeoutSeconds > 0 ? static_cast<long>(timeoutSeconds * 1000.0) : 1;
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, kRedirectProtocols);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
  // Ends a transfer early when the size is announced; without an announced size, the count in
  // Write is what holds the limit.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.maxBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Write);
  // The handle keeps plain pointers to the sink and the error buffer, so both must live until the
  // transfer has ended.
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
}
}  // namespace

CurlHttpClient::CurlHttpClient() {
  // Global set-up may not be thread-safe in libcurl, so it runs once however many clients are
  // made.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse CurlHttpClient::Get(const std::string& url, double timeoutSeconds, std::size_t maxBytes) {
  if (!HasAllowedScheme(url)) return Failure("unsupported address scheme");
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) return Failure("libcurl could not start a request");
  Sink sink;
  sink.maxBytes = maxBytes;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  Configure(easy.get(), url, timeoutSeconds, sink, errorBuffer);
  const CURLcode rc = curl_easy_perform(easy.get());
  long status = 0;
  curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
  // Tested before the general error: a stop by Write comes back as a mere write error, which would
  // hide the real reason.
  if (sink.overflow || rc == CURLE_FILESIZE_EXCEEDED) {
    return Failure("the answer is larger than " + std::to_string(maxBytes) + " bytes", status);
  }
  // libcurl may leave the buffer empty; the general text for the code is used then.
  if (rc != CURLE_OK) return Failure(errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc), status);
  // A file has no HTTP status, so the 2xx test would wrongly refuse it.
  const bool isHttp = url.rfind("file://", 0) != 0;
  if (isHttp && (status < 200 || status >= 300)) return Failure("HTTP status " + std::to_string(status), status);
  HttpResponse ok;
  ok.ok = true;
  ok.status = status;
  ok.body = std::move(sink.body);
  return ok;
}

}  // namespace platform
