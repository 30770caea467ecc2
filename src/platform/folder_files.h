// Files of one working folder for the hosts without a toolkit: plain names
// only, whole files read at once, writes that replace a file only once the
// new one is complete.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ostrimar {

std::optional<std::string> ReadFolderFile(const std::filesystem::path& folder,
                                          const std::string& name);
// A temporary file beside the target, flushed to disk, then renamed over it.
bool WriteFolderFileAtomic(const std::filesystem::path& folder, const std::string& name,
                           std::string_view bytes);
bool FolderFileExists(const std::filesystem::path& folder, const std::string& name);


}  // namespace ostrimar
