/*
 * Performs a blocking GET with Emscripten's fetch and turns the result into an HttpResponse.
 * Scheme and thread are checked before anything is sent, then status and size before the body is
 * copied. Each failure returns early with an error text, and ok is set only at the end.
 */
#include "platform/web/WebHttpClient.h"

#include <emscripten/fetch.h>
#include <emscripten/threading.h>

#include <cstring>

namespace platform {
namespace {

// Closes the fetch however the call ends.
struct FetchHandle {
  // Null when the fetch could not start; nothing is closed then.
  emscripten_fetch_t* fetch;
  ~FetchHandle() {
    if (fetch) emscripten_fetch_close(fetch);
  }
};

}  // namespace

HttpResponse WebHttpClient::Get(const std::string& url, double timeoutSeconds, std::size_t maxBytes) {
  HttpResponse response;
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    response.error = "only http:// and https:// addresses can be fetched in the browser";
    return response;
  }
  if (emscripten_is_main_browser_thread()) {
    // A blocking fetch would freeze the page; every caller of ours is a worker.
    response.error = "a download was asked for on the page's thread";
    return response;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS | EMSCRIPTEN_FETCH_REPLACE;
  // 2.5 seconds becomes 2500; zero or a negative value sets no time limit.
  attr.timeoutMSecs = timeoutSeconds > 0 ? static_cast<unsigned long>(timeoutSeconds * 1000.0) : 0;
  FetchHandle handle{emscripten_fetch(&attr, url.c_str())};
  if (!handle.fetch) {
    response.error = "the fetch could not start";
    return response;
  }
  response.status = handle.fetch->status;
  if (response.status < 200 || response.status >= 300) {
    response.error = response.status == 0 ? "no answer (refused, offline or timed out)"
                                          : "HTTP status " + std::to_string(response.status);
    return response;
  }
  if (handle.fetch->numBytes > maxBytes) {
    response.error = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
    return response;
  }
  // Copied because closing the fetch on return frees its buffer; an answer of exactly maxBytes
  // still gets here.
  response.body.assign(handle.fetch->data, static_cast<std::size_t>(handle.fetch->numBytes));
  response.ok = true;
  return response;
}

}  // namespace platform
