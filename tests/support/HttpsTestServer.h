// A loopback HTTPS server for the download tests: a certificate made at start by openssl
// (127.0.0.1, trusted through Http::SetCaFile), and per path an answer, a stall, a body cut
// short or an error status. Runs on its own thread; stopping releases stalled answers.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kestrel::testing {

// A test sets what a path answers, requests Url(path), then reads Hits and Posts to see what
// arrived. The constructor makes the certificate and calls Start, which binds a port and leaves
// listening to thread_; Answer then settles each request from the routes. mutex_ guards the
// routes, counters and posted bodies, and these outlive Stop, so a restarted server answers as
// before.
class HttpsTestServer {
public:
    enum class Mode { Serve, Stall, CutShort, Status };

    explicit HttpsTestServer(std::filesystem::path certDir) : dir_(std::move(certDir)) {
        std::filesystem::create_directories(dir_);
        std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=127.0.0.1"
                              " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
                              (dir_ / "key.pem").string() + "' -out '" + caFile() + "' >/dev/null 2>&1";
        certMade_ = std::system(command.c_str()) == 0;
        if (certMade_) Start();
    }
    ~HttpsTestServer() { Stop(); }

    // False when openssl failed, when the port could not be bound (port_ is then -1), and after
    // Stop, which drops server_.
    bool ok() const { return certMade_ && server_ && port_ > 0; }
    std::string caFile() const { return (dir_ / "cert.pem").string(); }
    std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

    void Serve(const std::string& path, std::string body) { Set(path, {Mode::Serve, std::move(body), 200}); }
    void Stall(const std::string& path) { Set(path, {Mode::Stall, "", 200}); }
    void CutShort(const std::string& path, std::string body) { Set(path, {Mode::CutShort, std::move(body), 200}); }
    void Status(const std::string& path, int status, std::string body = "") { Set(path, {Mode::Status, std::move(body), status}); }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        // Requests to paths without a route count too; a path not asked for yet gives 0.
        return hits_[path];
    }
    // The bodies posted to `path`, oldest first.
    std::vector<std::string> Posts(const std::string& path) {
        std::lock_guard lock(mutex_);
        return posts_[path];
    }

    // Stops and starts again on the same port (a server that was down, then back).
    void Start() {
        server_ = std::make_unique<httplib::SSLServer>(caFile().c_str(), (dir_ / "key.pem").c_str());
        // One request a connection: a kept-alive connection would hold stop() for seconds.
        server_->set_keep_alive_max_count(1);
        server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res); });
        server_->Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex_);
                posts_[req.path].push_back(req.body);
            }
            Answer(req, res);
        });
        // Cleared before listening starts, or a stalled path would answer 503 at once after a
        // restart.
        stopping_ = false;
        // The first start takes any free port; a restart asks for the same number, so addresses
        // from Url stay valid.
        if (port_ > 0) {
            if (!server_->bind_to_port("127.0.0.1", port_)) port_ = -1;
        } else {
            port_ = server_->bind_to_any_port("127.0.0.1");
        }
        // An earlier thread must have been joined by Stop: assigning over a joinable std::thread
        // ends the program.
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // stop() does nothing until the loop runs, so a quick test could never stop it.
        while (port_ > 0 && !server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex, so a stalled answer cannot check the flag, miss the notify and
            // sleep on for its 30 seconds.
            stopping_ = true;
        }
        // Stalled answers are woken first, since the join waits for running requests to finish.
        // server_ goes last because the thread uses it until then.
        released_.notify_all();
        if (server_) server_->stop();
        if (thread_.joinable()) thread_.join();
        server_.reset();
    }

private:
    struct Route {
        Mode mode = Mode::Serve;
        std::string body;
        int status = 200;
    };

    void Set(const std::string& path, Route route) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(route);
    }

    void Answer(const httplib::Request& req, httplib::Response& res) {
        Route route;
        {
            std::unique_lock lock(mutex_);
            ++hits_[req.path];
            auto it = routes_.find(req.path);
            if (it == routes_.end()) {
                res.status = 404;
                return;
            }
            // Copied so that the answer is built outside the lock and a later Set cannot change it
            // midway.
            route = it->second;
            if (route.mode == Mode::Stall) {
                // Waiting gives up the mutex, so other requests go on meanwhile; Stop or the time
                // limit ends it.
                released_.wait_for(lock, std::chrono::seconds(30), [this] { return stopping_; });
                res.status = 503;
                return;
            }
        }
        res.status = route.status;
        if (route.mode == Mode::CutShort) {
            std::string body = route.body;
            // Announces twice what it sends: for a body of 1000 bytes the length says 2000, the
            // first call writes 1000, and the next, at offset 1000, fails. An empty body would
            // leave nothing missing. The provider runs after Answer returns, so it holds its own
            // copy.
            res.set_content_provider(body.size() * 2, "application/octet-stream",
                                     [body](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset > 0) return false;  // hang up half way
                                         sink.write(body.data(), body.size());
                                         return true;
                                     });
            return;
        }
        res.set_content(route.body, "application/octet-stream");
    }

    std::filesystem::path dir_;
    bool certMade_ = false;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> hits_;
    std::map<std::string, std::vector<std::string>> posts_;
};

}  // namespace kestrel::testing
