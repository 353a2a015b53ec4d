#pragma once
// The levelpack command line:
//   levelpack build CONTENT_DIR ASSETS_DIR
//   levelpack lint CONTENT_DIR
//   levelpack dump FILE [--settings PATH]
// Exit status 0 on success, 1 on content faults or a failed read, 2 on bad usage.
#include <iosfwd>
#include <string>
#include <vector>

namespace levelpack {

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

int Build(const std::string& contentDir, const std::string& assetsDir, std::ostream& out, std::ostream& err);
int LintCommand(const std::string& contentDir, std::ostream& out, std::ostream& err);
int Dump(const std::string& file, const std::string& settingsPath, std::ostream& out, std::ostream& err);

// The settings file dump reads when --settings is not given.
std::string DefaultSettingsPath();

}  // namespace levelpack
