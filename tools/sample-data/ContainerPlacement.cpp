#include "tools/sample-data/ContainerPlacement.h"

#include "platform/objectstore/Database.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vimo::sample {
namespace fs = std::filesystem;

namespace {

std::string withReason(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

std::runtime_error failure(const std::string& what, int error) {
    return std::runtime_error(withReason(what, error));
}

// A folder this run was to use was removed meanwhile by the run that made
// it, whose replacement failed: the run takes its place again.
struct Vanished {
    std::string what;
};

// The folders between the first existing one and `folder`, outermost first,
// each made by this run (not one that another run made meanwhile); they are
// the run's to remove again if it fails.
std::vector<fs::path> makeFolders(const fs::path& folder) {
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path p = folder; !p.empty() && !fs::exists(fs::symlink_status(p, ec)); p = p.parent_path()) {
        missing.insert(missing.begin(), p);
        if (p == p.parent_path()) break;
    }
    std::vector<fs::path> made;
    auto undo = [&] {
        for (auto it = made.rbegin(); it != made.rend(); ++it) ::rmdir(it->c_str());
    };
    for (const fs::path& p : missing) {
        if (::mkdir(p.c_str(), 0777) == 0) {
            made.push_back(p);
        } else if (int error = errno; error != EEXIST) {
            undo();
            const std::string what = withReason("cannot make the folder " + p.string(), error);
            if (error == ENOENT) throw Vanished{what};
            throw std::runtime_error(what);
        }
    }
    if (!fs::is_directory(folder, ec)) {
        undo();
        throw std::runtime_error(folder.string() + " is not a folder");
    }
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
    return p;
}

// `inner` is `outer` or lies within it; both absolute and without dot parts.
bool isWithin(const fs::path& inner, const fs::path& outer) {
    auto parts = [](const fs::path& p) {
        std::vector<std::string> names;
        for (const fs::path& part : p)
            if (!part.empty()) names.push_back(part.string());
        return names;
    };
    const auto in = parts(inner);
    const auto out = parts(outer);
    return in.size() >= out.size() && std::equal(out.begin(), out.end(), in.begin());
}

// A link at the container's name may lead anywhere; replacing where it leads
// must never take the containers folder, the home folder or what holds them.
void refuseFolderBeyondContainer(const fs::path& container, const fs::path& folder, const fs::path& root) {
    if (folder == container) return;
    std::error_code ec;
    std::vector<std::pair<fs::path, const char*>> kept = {{fs::weakly_canonical(root, ec), "the containers folder"}};
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (home && *home) kept.emplace_back(fs::weakly_canonical(home, ec), "the home folder");
    for (const auto& [place, what] : kept) {
        if (isWithin(place, folder))
            throw std::runtime_error(container.string() + " is a link to " + folder.string() + ", which " +
                                     (place == folder ? "is " : "holds ") + what +
                                     "; sample-data replaces only a container's own folder");
    }
}

// ".<name>.<what>-" and the six letters or digits mkdtemp put in place of XXXXXX.
bool isHiddenFolderName(const std::string& entry, const std::string& name, const std::string& what) {
    const std::string prefix = "." + name + "." + what + "-";
    if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// The six letters or digits that tell one run's hidden folders from another's.
std::string runOf(const fs::path& hidden) {
    const std::string name = hidden.filename().string();
    return name.substr(name.size() - 6);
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

Occupant occupantOf(const fs::path& folder) {
    std::error_code ec;
    auto status = fs::symlink_status(folder, ec);
    if (!fs::exists(status)) return Occupant::nothing;
    if (!fs::is_directory(status)) return Occupant::notAFolder;
    if (fs::is_empty(folder, ec) && !ec) return Occupant::emptyFolder;
    if (fs::is_regular_file(fs::symlink_status(folder / kSampleMark, ec))) return Occupant::sampleContainer;
    if (holdsOnlyEmptyStores(folder)) return Occupant::emptyStores;
    return Occupant::otherContainer;
}

constexpr std::string_view kRunLine = "run: ";

// The mark names the run that wrote the container, and so the hidden folder in
// which that run set aside the container it replaced.
void writeMark(const fs::path& container, const std::string& run) {
    const fs::path mark = container / kSampleMark;
    std::ofstream out(mark);
    out << "Written by sample-data, which replaces this container when run again.\n" << kRunLine << run << "\n";
    out.close();
    if (!out) throw std::runtime_error("cannot write " + mark.string());
}

std::string markedRun(const fs::path& container) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(container / kSampleMark, ec))) return {};
    std::ifstream in(container / kSampleMark);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(kRunLine)) return line.substr(kRunLine.size());
    return {};
}

std::string joined(const std::vector<fs::path>& paths) {
    std::string text;
    for (const fs::path& path : paths) text += (text.empty() ? "" : ", ") + path.string();
    return text;
}

// Puts `aside` back at the name `folder`, which is free or holds only what the
// programs make; that is moved away first and removed once `aside` is back.
void putBack(const fs::path& aside, const fs::path& folder) {
    std::error_code ec;
    std::optional<fs::path> made;
    if (fs::exists(fs::symlink_status(folder, ec))) {
        made = hiddenFolder(folder, "new");
        moveFolder(folder, *made);
    }
    moveFolder(aside, folder);
    sync(folder.parent_path(), true);
    if (made) {
        fs::remove_all(*made, ec);
        if (ec) throw std::runtime_error("cannot remove " + made->string() + ": " + ec.message());
    }
}

// Hidden folders of interrupted runs sit beside the container's folder: a
// ".new-" folder holds a new container never put in place, or the old one that
// a swap put in its place; either can go. An ".old-" folder holds the only copy
// of a container that a run moved aside to put another in its place: it goes
// only once the new container of that run is in place. Otherwise it is put back
// where the name is free or holds only what the programs make, and the run
// stops where the name holds anything else.
void recoverInterruptedRuns(const fs::path& folder) {
    const fs::path parent = folder.parent_path();
    const std::string name = folder.filename().string();
    std::vector<fs::path> removable;
    std::vector<fs::path> lost;
    const std::string replacedRun = markedRun(folder);
    std::error_code ec, entryError;
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        const bool unfinished = isHiddenFolderName(entry, name, "new");
        const bool aside = isHiddenFolderName(entry, name, "old");
        if (!(unfinished || aside) || !fs::is_directory(it->symlink_status(entryError))) continue;
        if (unfinished || runOf(entry) == replacedRun || fs::is_empty(it->path(), entryError))
            removable.push_back(it->path());
        else
            lost.push_back(it->path());
    }
    if (ec) throw std::runtime_error("cannot read the folder " + parent.string() + ": " + ec.message());

    if (lost.size() > 1)
        throw std::runtime_error(joined(lost) + " hold containers that runs which did not finish moved aside from " +
                                 folder.string() + "; keep the one you want there, remove the others and run again");
    if (lost.size() == 1) {
        switch (occupantOf(folder)) {
            case Occupant::nothing:
            case Occupant::emptyFolder:
            case Occupant::emptyStores: putBack(lost.front(), folder); break;
            default:
                throw std::runtime_error(lost.front().string() + " holds the container that was at " + folder.string() +
                                         " before a run that did not finish, and " + folder.string() +
                                         " holds another; move one of them away and run again");
        }
    }
    for (const fs::path& leftover : removable) {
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
        // from there if this one is stopped. Its name carries this run's, which
        // the new container's mark names.
        const fs::path aside = parent / ("." + folder.filename().string() + ".old-" + runOf(fresh));
        if (::mkdir(aside.c_str(), 0700) != 0) throw failure("cannot make the folder " + aside.string(), errno);
        if (!fs::is_directory(fs::symlink_status(folder, ec))) fs::remove(aside, ec);
        try {
            moveFolder(folder, aside);
        } catch (...) {
            fs::remove(aside, ec);
            throw;
        }
        try {
            moveFolder(fresh, folder);
        } catch (const std::exception& error) {
            if (std::rename(aside.c_str(), folder.c_str()) != 0)
                throw std::runtime_error(std::string(error.what()) + "; the container that was there is kept in " +
                                         aside.string());
            throw;
        }
        sync(parent, true);
        fs::remove_all(aside, ec);
        return;
    }
    sync(parent, true);
}

// The locked folder must still be the one at `path`: the run that made it
// may have removed it while this one waited for the lock.
void checkStillAt(int fd, const fs::path& path) {
    struct stat held, named;
    if (::fstat(fd, &held) != 0 || held.st_nlink == 0 || ::stat(path.c_str(), &named) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino)
        throw Vanished{"the folder " + path.string() + " was removed while this run waited for it"};
}

}  // namespace

ContainerPlacement::ContainerPlacement(const fs::path& root, const std::string& group) : container_(root / group) {
    // Each new try follows a run that made the root, failed and removed it;
    // only as many runs as run at once can do that.
    for (int attempt = 1;; ++attempt) {
        try {
            take(root);
            return;
        } catch (const Vanished& vanished) {
            if (attempt >= 100) throw std::runtime_error(vanished.what);
        }
    }
}

void ContainerPlacement::take(const fs::path& root) {
    madeFolders_ = makeFolders(root);
    try {
        folder_ = folderOf(container_);
        refuseFolderBeyondContainer(container_, folder_, root);
        const fs::path parent = folder_.parent_path();
        lock_ = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (lock_ < 0) {
            const int error = errno;
            const std::string what = withReason("cannot open the folder " + parent.string(), error);
            if (error == ENOENT) throw Vanished{what};
            throw std::runtime_error(what);
        }
        // Another run in the same folder would take this run's new folder for a leftover.
        if (::flock(lock_, LOCK_EX) != 0) throw failure("cannot lock the folder " + parent.string(), errno);
        checkStillAt(lock_, parent);
        recoverInterruptedRuns(folder_);
    } catch (...) {
        release();
        throw;
    }
}

// Removes the folders this run made while it still holds the lock, so that a
// run waiting for it finds its folder gone and makes it anew.
void ContainerPlacement::release() {
    // Only what is still empty: a folder someone filled meanwhile stays.
    for (auto it = madeFolders_.rbegin(); it != madeFolders_.rend(); ++it) ::rmdir(it->c_str());
    madeFolders_.clear();
    if (lock_ >= 0) ::close(lock_);
    lock_ = -1;
}

ContainerPlacement::~ContainerPlacement() {
    if (done_) madeFolders_.clear();
    release();
}

Occupant ContainerPlacement::occupant() const { return occupantOf(folder_); }

void ContainerPlacement::replace(const std::function<void(const fs::path&)>& write) {
    const fs::path fresh = hiddenFolder(folder_, "new");
    // mkdtemp keeps the folder to its owner; the container keeps the old
    // one's permissions, or is made as any other folder.
    struct stat old;
    mode_t mode = 0;
    if (::stat(folder_.c_str(), &old) == 0 && S_ISDIR(old.st_mode)) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0777 & ~mask;
    }
    std::error_code ec;
    try {
        if (::chmod(fresh.c_str(), mode) != 0) throw failure("cannot set the permissions of " + fresh.string(), errno);
        write(fresh);
        writeMark(fresh, runOf(fresh));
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
