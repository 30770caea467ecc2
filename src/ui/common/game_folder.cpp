#include "ui/common/game_folder.h"

#include <cstdlib>
#include <random>
#include <system_error>

namespace ostrimar::frontend {
namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Creates each missing folder on the way with rights for the owner only, as
// the base directory rules ask for folders under the data home.
std::error_code CreatePrivateFolders(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return {};
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        ec = CreatePrivateFolders(folder.parent_path());
        if (ec) return ec;
    }
    if (fs::create_directory(folder, ec))
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (!ec && !fs::is_directory(folder, ec) && !ec)
        ec = std::make_error_code(std::errc::not_a_directory);
    return ec;
}

std::string Describe(const fs::path& path, const std::error_code& ec) {
    return path.string() + ": " + ec.message();
}

}  // namespace

FolderEnv ReadFolderEnv() {
    return {Env("XDG_DATA_HOME"), Env("HOME")};
}

bool HoldsScenario(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / "ostrimar.vmr", ec) ||
           fs::is_regular_file(folder / "hra.vmr", ec);
}

std::optional<fs::path> PlayerFolder(const FolderEnv& env) {
    // A relative data home is invalid and ignored, as is a relative home:
    // either would scatter saves over whatever folder the program starts in.
    fs::path data;
    if (fs::path(env.xdgDataHome).is_absolute())
        data = env.xdgDataHome;
    else if (fs::path(env.home).is_absolute())
        data = fs::path(env.home) / ".local" / "share";
    else
        return std::nullopt;
    return (data / "ostrimar" / "ostrimar").lexically_normal();
}

std::optional<fs::path> BundledScenario(const fs::path& program, const fs::path& relative) {
    if (program.empty()) return std::nullopt;
    const fs::path scenario =
        (program.parent_path() / relative / "ostrimar.vmr").lexically_normal();
    std::error_code ec;
    if (!fs::is_regular_file(scenario, ec)) return std::nullopt;
    return scenario;
}

FolderChoice ChooseGameFolder(const fs::path& current, const std::optional<fs::path>& bundled,
                              const FolderEnv& env) {
    if (HoldsScenario(current) || !bundled) return {current, std::nullopt, {}};
    const auto player = PlayerFolder(env);
    if (!player)
        return {{},
                std::nullopt,
                "cannot find your data folder: neither XDG_DATA_HOME nor HOME names an "
                "absolute folder"};
    return {*player, bundled, {}};
}

std::optional<std::string> PrepareGameFolder(const FolderChoice& choice) {
    if (!choice.bundled) return std::nullopt;
    if (const auto ec = CreatePrivateFolders(choice.folder)) return Describe(choice.folder, ec);
    const fs::path target = choice.folder / "ostrimar.vmr";
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec))) return std::nullopt;
    // Copied under a temporary name first, so an interrupted copy never
    // leaves half a scenario behind.
    std::random_device rd;
    const fs::path temp = choice.folder / (".ostrimar.vmr." + std::to_string(rd()) + ".tmp");
    if (!fs::copy_file(*choice.bundled, temp, fs::copy_options::none, ec)) {
        fs::remove(temp, ec);
        return Describe(*choice.bundled, ec ? ec : std::make_error_code(std::errc::io_error));
    }
    // A hard link never replaces a file that appeared meanwhile.
    fs::create_hard_link(temp, target, ec);
    if (ec == std::errc::file_exists) {
        ec.clear();
    } else if (ec) {
        // File systems without hard links: a rename, after one more look.
        std::error_code look;
        ec.clear();
        if (!fs::exists(fs::symlink_status(target, look))) fs::rename(temp, target, ec);
    }
    std::error_code ignored;
    fs::remove(temp, ignored);
    if (ec) return Describe(target, ec);
    return std::nullopt;
}

}  // namespace ostrimar::frontend
