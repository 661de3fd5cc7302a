#include "tools/sample-data/ContainerPlacement.h"

#include "platform/objectstore/Database.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vimo::sample {
namespace fs = std::filesystem;

namespace {

std::runtime_error failure(const std::string& what, int error) {
    return std::runtime_error(what + ": " + std::strerror(error));
}

// The folders between the first existing one and `folder`, outermost first,
// each made; they are the run's to remove again if it fails.
std::vector<fs::path> makeFolders(const fs::path& folder) {
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path p = folder; !p.empty() && !fs::exists(fs::symlink_status(p, ec)); p = p.parent_path()) {
        missing.insert(missing.begin(), p);
        if (p == p.parent_path()) break;
    }
    std::vector<fs::path> made;
    for (const fs::path& p : missing) {
        if (::mkdir(p.c_str(), 0777) != 0 && errno != EEXIST) {
            int error = errno;
            for (auto it = made.rbegin(); it != made.rend(); ++it) ::rmdir(it->c_str());
            throw failure("cannot make the folder " + p.string(), error);
        }
        made.push_back(p);
    }
    if (!fs::is_directory(folder, ec)) throw std::runtime_error(folder.string() + " is not a folder");
    return made;
}

// Where the container's folder is: its name, or where its chain of symbolic
// links leads, whether that exists or not (a link left without its folder by
// an interrupted run).
fs::path folderOf(const fs::path& container) {
    fs::path p = container;
    std::error_code ec;
    for (int hops = 0; fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        if (hops == 40) throw std::runtime_error(container.string() + " is a loop of symbolic links");
        fs::path target = fs::read_symlink(p, ec);
        if (ec) throw std::runtime_error("cannot read the link " + p.string() + ": " + ec.message());
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    if (p == container) return p;
    p = fs::weakly_canonical(p, ec);
    if (ec) throw std::runtime_error("cannot follow the link " + container.string() + ": " + ec.message());
    if (p.filename().empty()) p = p.parent_path();
    if (p == p.root_path()) throw std::runtime_error(container.string() + " leads to the root folder");
    return p;
}

// ".<name>.<what>-" and the six letters or digits mkdtemp put in place of XXXXXX.
bool isHiddenFolderName(const std::string& entry, const std::string& name, const std::string& what) {
    const std::string prefix = "." + name + "." + what + "-";
    if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// A folder of its own beside `folder`, named after it: ".<name>.<what>-XXXXXX".
fs::path hiddenFolder(const fs::path& folder, const char* what) {
    std::string pattern = (folder.parent_path() / ("." + folder.filename().string() + "." + what + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw failure("cannot make a folder in " + folder.parent_path().string(), errno);
    return pattern;
}

void moveFolder(const fs::path& from, const fs::path& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0)
        throw failure("cannot move " + from.string() + " to " + to.string(), errno);
}

// Flushes a file or a folder's entries to the disk. A file system that cannot
// flush folders (EINVAL) is left as it is.
void sync(const fs::path& path, bool folder) {
    int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) throw failure("cannot open " + path.string(), errno);
    int error = ::fsync(fd) == 0 || (folder && errno == EINVAL) ? 0 : errno;
    ::close(fd);
    if (error) throw failure("cannot write " + path.string(), error);
}

// Every file under `folder`, then every folder, deepest first, the folder itself last.
void syncTree(const fs::path& folder) {
    std::vector<fs::path> folders{folder};
    for (fs::recursive_directory_iterator it(folder), end; it != end; ++it) {
        auto status = it->symlink_status();
        if (fs::is_directory(status)) folders.push_back(it->path());
        else if (fs::is_regular_file(status)) sync(it->path(), false);
    }
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) sync(*it, true);
}

// A store holds an object when any of its tables but the store's own metadata has a row.
bool storeIsEmpty(const fs::path& file) {
    try {
        platform::store::Database db(platform::store::fileURI(file, "mode=ro"));
        std::vector<std::string> tables;
        platform::store::Statement list(db.handle(), "SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                                     "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name <> 'Z_METADATA'");
        while (list.step()) tables.push_back(list.text(0));
        for (const std::string& table : tables) {
            platform::store::Statement any(db.handle(), "SELECT 1 FROM " + platform::store::sqlName(table) + " LIMIT 1");
            if (any.step()) return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;  // what cannot be read may hold anything
    }
}

bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Nothing but folders and object stores (with their logs) without an object.
// The stores are opened only when nothing else is there.
bool holdsOnlyEmptyStores(const fs::path& folder) {
    std::vector<fs::path> stores;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; it != end; it.increment(ec)) {
        if (ec) return false;
        auto status = it->symlink_status(ec);
        if (fs::is_directory(status)) continue;
        const std::string path = it->path().string();
        if (!fs::is_regular_file(status)) return false;
        if (endsWith(path, ".sqlite")) {
            stores.push_back(it->path());
        } else if (endsWith(path, ".sqlite-wal") || endsWith(path, ".sqlite-shm")) {
            if (!fs::is_regular_file(fs::symlink_status(path.substr(0, path.size() - 4), ec))) return false;
        } else {
            return false;
        }
    }
    return !ec && std::all_of(stores.begin(), stores.end(), storeIsEmpty);
}

// Puts back the container that an interrupted replacement moved aside and
// never replaced, then removes the folders that interrupted runs made beside
// it: their unfinished new containers and the old ones they left.
void recoverInterruptedRuns(const fs::path& folder) {
    const fs::path parent = folder.parent_path();
    const std::string name = folder.filename().string();
    std::vector<fs::path> leftovers;
    std::error_code ec;
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if ((isHiddenFolderName(entry, name, "new") || isHiddenFolderName(entry, name, "old")) &&
            fs::is_directory(it->symlink_status(ec)))
            leftovers.push_back(it->path());
    }
    if (ec) throw std::runtime_error("cannot read the folder " + parent.string() + ": " + ec.message());

    if (!fs::exists(fs::symlink_status(folder, ec))) {
        // One run at a time leaves at most one; of several, the one moved aside last.
        const fs::path* lost = nullptr;
        struct stat newest {};
        for (const fs::path& leftover : leftovers) {
            struct stat st;
            if (!isHiddenFolderName(leftover.filename().string(), name, "old") || ::lstat(leftover.c_str(), &st) != 0)
                continue;
            if (!lost || st.st_ctim.tv_sec > newest.st_ctim.tv_sec ||
                (st.st_ctim.tv_sec == newest.st_ctim.tv_sec && st.st_ctim.tv_nsec > newest.st_ctim.tv_nsec)) {
                lost = &leftover;
                newest = st;
            }
        }
        if (lost) {
            moveFolder(*lost, folder);
            sync(parent, true);
            leftovers.erase(leftovers.begin() + (lost - leftovers.data()));
        }
    }
    for (const fs::path& leftover : leftovers) {
        fs::remove_all(leftover, ec);
        if (ec) throw std::runtime_error("cannot remove " + leftover.string() + ", left by an earlier run: " + ec.message());
    }
}

// Puts `fresh` in the place of `folder` in one step, the old container
// taking fresh's name.
void swapIn(const fs::path& fresh, const fs::path& folder) {
    const fs::path parent = folder.parent_path();
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(folder, ec))) {
        moveFolder(fresh, folder);
    } else if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE) != 0) {
        if (errno != EINVAL && errno != ENOSYS && errno != EXDEV)
            throw failure("cannot put " + fresh.string() + " in the place of " + folder.string(), errno);
        // A file system that cannot swap: two renames, and between them only
        // the old container's hidden name holds it; the next run puts it back
        // from there if this one is stopped.
        const fs::path aside = hiddenFolder(folder, "old");
        if (!fs::is_directory(fs::symlink_status(folder, ec))) fs::remove(aside, ec);
        try {
            moveFolder(folder, aside);
        } catch (...) {
            fs::remove(aside, ec);
            throw;
        }
        try {
            moveFolder(fresh, folder);
        } catch (...) {
            std::rename(aside.c_str(), folder.c_str());
            throw;
        }
        sync(parent, true);
        fs::remove_all(aside, ec);
        return;
    }
    sync(parent, true);
}

}  // namespace

ContainerPlacement::ContainerPlacement(const fs::path& root, const std::string& group) : container_(root / group) {
    madeFolders_ = makeFolders(root);
    try {
        folder_ = folderOf(container_);
        const fs::path parent = folder_.parent_path();
        lock_ = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (lock_ < 0) throw failure("cannot open the folder " + parent.string(), errno);
        // Another run in the same folder would take this run's new folder for a leftover.
        if (::flock(lock_, LOCK_EX) != 0) throw failure("cannot lock the folder " + parent.string(), errno);
        recoverInterruptedRuns(folder_);
    } catch (...) {
        if (lock_ >= 0) ::close(lock_);
        for (auto it = madeFolders_.rbegin(); it != madeFolders_.rend(); ++it) ::rmdir(it->c_str());
        throw;
    }
}

ContainerPlacement::~ContainerPlacement() {
    if (!done_) {
        // Only what is still empty: a folder someone filled meanwhile stays.
        for (auto it = madeFolders_.rbegin(); it != madeFolders_.rend(); ++it) ::rmdir(it->c_str());
    }
    ::close(lock_);
}

Occupant ContainerPlacement::occupant() const {
    std::error_code ec;
    auto status = fs::symlink_status(folder_, ec);
    if (!fs::exists(status)) return Occupant::nothing;
    if (!fs::is_directory(status)) return Occupant::notAFolder;
    if (fs::is_empty(folder_, ec) && !ec) return Occupant::emptyFolder;
    if (fs::is_regular_file(fs::symlink_status(folder_ / kSampleMark, ec))) return Occupant::sampleContainer;
    if (holdsOnlyEmptyStores(folder_)) return Occupant::emptyStores;
    return Occupant::otherContainer;
}

void ContainerPlacement::replace(const std::function<void(const fs::path&)>& write) {
    const fs::path fresh = hiddenFolder(folder_, "new");
    // mkdtemp keeps the folder to its owner; the container is made as any other folder.
    const mode_t mask = umask(0);
    umask(mask);
    chmod(fresh.c_str(), 0777 & ~mask);
    std::error_code ec;
    try {
        write(fresh);
        // Durable before its name changes, so that after a power cut the
        // name holds a whole container, never an unwritten one.
        syncTree(fresh);
        sync(folder_.parent_path(), true);
        swapIn(fresh, folder_);
    } catch (...) {
        fs::remove_all(fresh, ec);
        throw;
    }
    // Swapped, the old container has the new one's name.
    fs::remove_all(fresh, ec);
    done_ = true;
}

}  // namespace vimo::sample
