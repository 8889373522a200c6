#pragma once

#include "platform/HttpClient.h"

namespace platform {

/// GETs through libcurl. Only http, https and file are allowed, redirects
/// too, and at most a few of them; every call has its own easy handle, so
/// calls on different threads never share state.
class CurlHttpClient : public HttpClient {
 public:
  /// Initialises libcurl once for the whole program.
  CurlHttpClient();
  HttpResponse Get(const std::string& url, double timeoutSeconds, std::size_t maxBytes) override;
};

}  // namespace platform
