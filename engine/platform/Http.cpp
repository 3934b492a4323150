/*
 * Runs HTTPS transfers without blocking, on one shared libcurl multi handle. Get and Post check
 * the scheme, create the request and let start() configure and queue an easy handle; after that,
 * data moves only when something calls poll(), directly or through isDone(). When a transfer ends,
 * poll() works out the error text, frees the libcurl objects and marks the request done. Dropping
 * the last reference to an unfinished request cancels it.
 */
#include "engine/platform/Http.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include <curl/curl.h>

namespace talon {

// The one libcurl multi handle of the program, never torn down (requests may outlive statics).
struct HttpMulti {
    CURLM* multi = nullptr;
    // Plain pointers that own nothing: a request takes itself out through release() in its
    // destructor, so no entry outlives its request.
    std::unordered_map<CURL*, HttpRequest*> running;
    std::string caFile;
    bool reachable = true;

    static HttpMulti& Get() {
        static HttpMulti* instance = [] {
            curl_global_init(CURL_GLOBAL_DEFAULT);
            auto* m = new HttpMulti;
            m->multi = curl_multi_init();
            return m;
        }();
        return *instance;
    }

    static size_t WriteBody(char* data, size_t size, size_t count, void* user) {
        auto* request = static_cast<HttpRequest*>(user);
        size_t bytes = size * count;
        // The limit is inclusive: with maxBytes_ at 8388608, a body of exactly that size passes
        // and one more byte ends it. The test runs before the append, so body_ never grows past
        // the limit.
        if (request->body_.size() + bytes > request->maxBytes_) {
            request->overflowed_ = true;
            // Accepting fewer bytes than offered makes libcurl fail with a general write error;
            // overflowed_ lets poll() report the size instead.
            return 0;  // ends the transfer
        }
        request->body_.append(data, bytes);
        return bytes;
    }

    void start(HttpRequest& request, const HttpLimits& limits, const std::string* postBody = nullptr,
               const std::string& contentType = "") {
        CURL* easy = curl_easy_init();
        if (!easy) {
            request.finish("could not start a transfer");
            return;
        }
        request.maxBytes_ = limits.maxBytes;
        curl_easy_setopt(easy, CURLOPT_URL, request.url_.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
        // Redirects have their own protocol list; without it the check of the first address would
        // say nothing about where a redirect leads.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Set for each new handle, so an empty caFile leaves libcurl's default certificates in
        // force.
        if (!caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
        // Keeps libcurl from using signals for its timeouts, which could disturb the rest of the
        // process.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, limits.timeoutSeconds);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
        // Stops early when the server announces too large a length; WriteBody catches answers that
        // announce none.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "KestrelRun");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpMulti::WriteBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
        if (postBody) {
            // The size must be set before COPYPOSTFIELDS, which copies that many bytes at once.
            // Without it libcurl would measure with strlen and cut a body at its first zero byte.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, postBody->c_str());
            curl_slist* headers = curl_slist_append(nullptr, ("Content-Type: " + contentType).c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
            // libcurl does not copy the header list, so the request keeps it until the transfer is
            // over.
            request.headers_ = headers;
        }
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            // easy_ is not set yet, so release() would do nothing for this request; the handle and
            // headers are freed here by hand.
            curl_easy_cleanup(easy);
            curl_slist_free_all(static_cast<curl_slist*>(request.headers_));
            request.headers_ = nullptr;
            request.finish("could not queue the transfer");
            return;
        }
        request.easy_ = easy;
        running[easy] = &request;
    }

    void poll() {
        if (running.empty()) return;
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = running.find(message->easy_handle);
            if (it == running.end()) continue;
            HttpRequest* request = it->second;
            // Copied out now because the message is no longer valid once release() removes the
            // handle. The response code is read before release() for the same reason.
            CURLcode result = message->data.result;
            curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &request->responseCode_);
            std::string error;
            // The size test comes first, since an overflow also shows up as a failed result. A
            // status of 400 or more is a success to libcurl, so it is tested last and becomes, for
            // example, "HTTP 404".
            if (request->overflowed_ || result == CURLE_FILESIZE_EXCEEDED)
                error = "response larger than " + std::to_string(request->maxBytes_) + " bytes";
            else if (result != CURLE_OK)
                error = curl_easy_strerror(result);
            else if (request->responseCode_ >= 400)
                error = "HTTP " + std::to_string(request->responseCode_);
            release(*request);
            request->finish(std::move(error));
        }
    }

    // Does nothing the second time, because easy_ is cleared: both poll() and the destructor may
    // call it. The handle leaves the multi handle before cleanup, and the headers go last because
    // the easy handle refers to them.
    void release(HttpRequest& request) {
        if (!request.easy_) return;
        CURL* easy = static_cast<CURL*>(request.easy_);
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        running.erase(easy);
        request.easy_ = nullptr;
        curl_slist_free_all(static_cast<curl_slist*>(request.headers_));
        request.headers_ = nullptr;
    }
};

namespace {

bool IsHttps(const std::string& url) {
    if (url.size() < 8) return false;
    std::string scheme = url.substr(0, 8);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme == "https://";
}

}  // namespace

HttpRequest::~HttpRequest() { HttpMulti::Get().release(*this); }

void HttpRequest::finish(std::string error) {
    done_ = true;
    error_ = std::move(error);
    // The response code is kept, so a caller can still tell a 404 although text() is empty.
    if (!error_.empty()) body_.clear();  // a cut-off answer is no answer
}

bool HttpRequest::isDone() {
    if (!done_) Http::Poll();
    return done_;
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, const HttpLimits& limits) {
    // The constructor is private and open only to friends, which std::make_shared is not, hence
    // the plain new.
    std::shared_ptr<HttpRequest> request(new HttpRequest(url));
    if (!IsHttps(url))
        request->finish("refused: only https addresses are fetched");
    else
        HttpMulti::Get().start(*request, limits);
    return request;
}

std::shared_ptr<HttpRequest> Http::Post(const std::string& url, const std::string& body, const std::string& contentType,
                                        const HttpLimits& limits) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(url));
    if (!IsHttps(url))
        request->finish("refused: only https addresses are fetched");
    else
        HttpMulti::Get().start(*request, limits, &body, contentType);
    return request;
}

void Http::Poll() { HttpMulti::Get().poll(); }
size_t Http::PendingCount() { return HttpMulti::Get().running.size(); }
// Read when a transfer starts, so transfers already running keep their certificates.
void Http::SetCaFile(const std::filesystem::path& caFile) { HttpMulti::Get().caFile = caFile.string(); }
bool Http::NetworkReachable() { return HttpMulti::Get().reachable; }
void Http::SetNetworkReachableForTests(bool reachable) { HttpMulti::Get().reachable = reachable; }

}  // namespace talon
