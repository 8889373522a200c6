#pragma once

#include "platform/HttpClient.h"

namespace platform {

/// Downloads through the browser's fetch. Callers block on their own worker
/// thread, as with libcurl; the page's thread is never held. A file://
/// address has no meaning in a page and fails.
class WebHttpClient : public HttpClient {
 public:
  HttpResponse Get(const std::string& url, double timeoutSeconds, std::size_t maxBytes) override;
};

}  // namespace platform
