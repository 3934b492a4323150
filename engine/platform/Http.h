// HTTPS downloads for the game: libcurl transfers advanced on the main thread (routines wait
// for them with WaitForRequest), certificate checks always on, https only (redirects too),
// and every transfer bounded in time, in stalled time and in size.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace talon {

struct HttpLimits {
    long timeoutSeconds = 30;  // the whole transfer
    long connectSeconds = 10;
    long stallSeconds = 10;    // less than one byte a second for this long ends it
    size_t maxBytes = 8u << 20;
};

class HttpRequest {
public:
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Advances every pending transfer, then tells whether this one has ended.
    bool isDone();
    // Empty after a complete answer with a status below 400; otherwise what went wrong.
    const std::string& error() const { return error_; }
    bool succeeded() const { return done_ && error_.empty(); }
    long responseCode() const { return responseCode_; }
    const std::string& text() const { return body_; }
    const std::string& url() const { return url_; }

private:
    friend class Http;
    friend struct HttpMulti;
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}
    void finish(std::string error);

    std::string url_;
    std::string body_;
    std::string error_;
    long responseCode_ = 0;
    size_t maxBytes_ = 0;
    bool overflowed_ = false;
    bool done_ = false;
    void* easy_ = nullptr;     // CURL*, owned until the transfer ends or the request goes
    void* headers_ = nullptr;  // curl_slist* of a POST
};

class Http {
public:
    // Starts a GET. An address that is not https ends at once with an error.
    static std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpLimits& limits = {});
    // Starts a POST of `body` (sent as `contentType`), under the same rules.
    static std::shared_ptr<HttpRequest> Post(const std::string& url, const std::string& body, const std::string& contentType,
                                             const HttpLimits& limits = {});
    // Advances every pending transfer without waiting.
    static void Poll();
    static size_t PendingCount();

    // Certificates to trust instead of the system's (tests with their own authority); empty
    // restores the system's.
    static void SetCaFile(const std::filesystem::path& caFile);

    // The device's network answer; a desktop assumes one. Tests may say otherwise.
    static bool NetworkReachable();
    static void SetNetworkReachableForTests(bool reachable);
};

// For routines: co_await WaitForRequest(request) resumes once the transfer has ended.
inline WaitUntil WaitForRequest(std::shared_ptr<HttpRequest> request) {
    return WaitUntil{[request] { return request->isDone(); }};
}

}  // namespace talon
