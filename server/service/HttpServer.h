#pragma once
// The service over HTTP: the operations under "/Services/ZerafinService.svc/", the
// content host under "/content/", both time pages and the probe pages, with the
// optional fault injection the game's tests use.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "service/Config.h"
#include "service/Extras.h"
#include "service/GameService.h"

namespace httplib {
class Server;
}

namespace zsvc {

class HttpServer {
public:
    HttpServer(const ServiceConfig& config, GameService& service);
    ~HttpServer();

    // Binds host:port (port 0 = any free one) and serves on a background thread.
    // Returns the bound port; throws std::runtime_error when binding fails.
    int Start();
    void Stop();
    // Blocks until Stop() (or a signal handler calling Stop()).
    void Wait();

    void SetFaults(const FaultConfig& faults);

private:
    void Routes();
    bool ApplyFault(const std::string& path, void* res);  // httplib::Response*

    const ServiceConfig& config_;
    GameService& service_;
    HouseAds ads_;
    AnalyticsCollector analytics_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    std::mutex faultMutex_;
    FaultConfig faults_;
    std::atomic<unsigned long> faultCounter_{0};
    int listenSocket_ = -1;
};

}  // namespace zsvc
