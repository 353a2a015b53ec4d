#pragma once
// What the zerafin-service binary does: serve, or run an admin command.
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "service/Config.h"
#include "service/Mailer.h"
#include "service/Storage.h"

namespace zsvc {

// Creates the data folder, opens the configured database and brings its tables up to date.
std::unique_ptr<Storage> OpenStorage(const ServiceConfig& config);
std::unique_ptr<Mailer> OpenMailer(const ServiceConfig& config);

// args exclude the program name. Both return the process exit code.
int RunService(const std::vector<std::string>& args);
int RunAdmin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zsvc
