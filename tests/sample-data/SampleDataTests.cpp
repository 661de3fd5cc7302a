#include "tests/support/TempDir.h"
#include "tests/widget-host/HostRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using vimo::test::HostRun;

const fs::path kSampleData = SAMPLE_DATA_EXECUTABLE;
const fs::path kBundle = PELLORA_BUNDLE;
const fs::path kWidgetHost = WIDGET_HOST_EXECUTABLE;
const fs::path kRenameFaults = RENAME_FAULTS_LIBRARY;
const char* const kGroup = "group.com.vimo.widgets";

std::map<std::string, std::string> device(const fs::path& root, const char* clock = "2026-03-05T09:30:00Z") {
    return {{"APP_GROUP_CONTAINERS", root.string()}, {"PLATFORM_CLOCK", clock}, {"TZ", "Europe/Berlin"}};
}

HostRun sampleData(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment) {
    return vimo::test::runProgram(kSampleData, args, environment);
}

// The device with RenameFaults preloaded into sample-data, as `faults` ask.
std::map<std::string, std::string> withRenameFaults(std::map<std::string, std::string> environment,
                                                    const std::map<std::string, std::string>& faults) {
    environment["LD_PRELOAD"] = kRenameFaults.string();
    environment["ASAN_OPTIONS"] = "verify_asan_link_order=0";
    environment.insert(faults.begin(), faults.end());
    return environment;
}

// Every file and folder under `root` with its bytes, to tell any change.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string& bytes = files[fs::relative(entry.path(), root).string()];
        if (!entry.is_regular_file()) {
            bytes = "<folder>";
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        bytes = read.str();
    }
    return files;
}

std::vector<std::string> names(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

// A run that cannot finish fails before the old container is touched, or
// leaves it as it was: the diary is never lost to a half-written one.
TEST(SampleData, ARunThatCannotFinishLeavesTheContainerAsItWas) {
    vimo::test::TempDir dir;
    const fs::path root = dir / "groups";
    ASSERT_EQ(sampleData({"--root", root.string()}, device(root)).status, 0);
    const auto before = snapshot(root);
    ASSERT_TRUE(before.contains(std::string(kGroup) + "/Documents/VimoModel.sqlite"));

    // A bundle whose data model cannot be read fails while the new container is written.
    const fs::path broken = dir / "Broken.appex";
    fs::copy(kBundle, broken, fs::copy_options::recursive);
    vimo::test::writeFile(broken / "VimoModel.momd" / "model.json", "{");

    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {"malformed clock", {{"PLATFORM_CLOCK", "bad"}}, {}, "PLATFORM_CLOCK \"bad\""},
        {"no such day", {{"PLATFORM_CLOCK", "2026-02-30T09:30:00Z"}}, {}, "is no ISO 8601 instant"},
        {"no offset", {{"PLATFORM_CLOCK", "2026-03-05T23:30:00"}}, {}, "\"2026-03-05T23:30:00\" is no ISO 8601"},
        {"a date alone", {{"PLATFORM_CLOCK", "2026-03-05"}}, {}, "give Z or an offset"},
        {"unknown zone", {{"TZ", "Europe/Atlantis"}}, {}, "Europe/Atlantis"},
        {"no bundle", {}, {"--bundle", (dir / "Missing.appex").string()}, "Missing.appex"},
        {"unreadable model", {}, {"--bundle", broken.string()}, "model"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto environment = device(root);
        for (const auto& [key, value] : c.environment) environment[key] = value;
        auto args = c.args;
        args.insert(args.end(), {"--root", root.string()});
        auto run = sampleData(args, environment);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(snapshot(root) == before) << "the containers root changed";
    }
}

TEST(SampleData, ReplacesOnlyAContainerItWroteUnlessForced) {
    vimo::test::TempDir dir;
    const fs::path root = dir / "groups";
    const fs::path container = root / kGroup;
    vimo::test::writeFile(container / "Settings.plist", "the user's own settings");
    vimo::test::writeFile(container / "Documents" / "notes.txt", "the user's own notes");
    const auto foreign = snapshot(root);

    auto refused = sampleData({"--root", root.string()}, device(root));
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.err.find(container.string()), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
    EXPECT_TRUE(snapshot(root) == foreign) << "a container sample-data did not write changed";

    auto forced = sampleData({"--root", root.string(), "--force"}, device(root));
    ASSERT_EQ(forced.status, 0) << forced.err;
    EXPECT_FALSE(fs::exists(container / "Documents" / "notes.txt"));
    EXPECT_TRUE(fs::exists(container / "Documents" / "VimoModel.sqlite"));

    // Now it is the tool's own, replaced without being asked; nothing is left beside it.
    auto again = sampleData({"--root", root.string()}, device(root));
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(fs::exists(container / "Documents" / "VimoModel.sqlite"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{kGroup});
}

TEST(SampleData, WritesIntoAnEmptyFolderAndRefusesAFileInTheContainersPlace) {
    vimo::test::TempDir dir;
    const fs::path root = dir / "groups";
    fs::create_directories(root / kGroup);
    auto empty = sampleData({"--root", root.string()}, device(root));
    ASSERT_EQ(empty.status, 0) << empty.err;
    EXPECT_TRUE(fs::exists(root / kGroup / "Settings.plist"));

    const fs::path other = dir / "other";
    vimo::test::writeFile(other / kGroup, "a file");
    auto file = sampleData({"--root", other.string()}, device(other));
    EXPECT_NE(file.status, 0);
    EXPECT_NE(file.err.find("is not a folder"), std::string::npos) << file.err;
    EXPECT_TRUE(fs::is_regular_file(other / kGroup));
}

TEST(SampleData, HelpGoesToStandardOutput) {
    vimo::test::TempDir dir;
    auto help = sampleData({"--help"}, device(dir.path()));
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (const char* option : {"--root", "--bundle", "--force"})
        EXPECT_NE(help.out.find(option), std::string::npos) << help.out;
    EXPECT_TRUE(fs::is_empty(dir.path()));

    auto unknown = sampleData({"--rooot", "x"}, device(dir.path()));
    EXPECT_NE(unknown.status, 0);
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err.find("--rooot"), std::string::npos) << unknown.err;
}

}  // namespace

namespace {

const char* const kOldClock = "2026-03-05T09:30:00Z";
const char* const kNewClock = "2026-03-07T20:15:00Z";

// A user's own container: the sample, no longer marked as sample-data's, with a note of the user's.
void writeUsersContainer(const fs::path& root, const fs::path& container) {
    ASSERT_EQ(sampleData({"--root", root.string()}, device(root, kOldClock)).status, 0);
    fs::remove(container / ".sample-data");
    vimo::test::writeFile(container / "Documents" / "notes.txt", "the user's own notes");
}

// Replacing a user's container with --force, a run stopped at any rename
// leaves at the container's name the whole old container or the whole new
// one (or, on a file system that cannot swap, the old one in its hidden
// folder), and the next run puts it back and removes every hidden folder:
// the user's container then still needs --force. A run whose rename fails
// leaves the old container and nothing else. A container behind a symbolic
// link keeps the link, with the same guarantees for its folder.
struct Placement {
    const char* name;
    bool linked;
    bool swaps;  // whether the file system can swap two folders in one step
};

void PrintTo(const Placement& placement, std::ostream* out) {
    *out << placement.name;
}

class SampleDataPlacement : public testing::TestWithParam<Placement> {};

TEST_P(SampleDataPlacement, AStoppedOrFailedRunLeavesAWholeContainerAndTheNextTidiesUp) {
    const Placement p = GetParam();
    vimo::test::TempDir dir;
    // The starting state, copied for every run: <state>/root/<group>, perhaps a link to <state>/disk/data.
    const fs::path start = dir / "start";
    if (p.linked) {
        writeUsersContainer(dir / "seed", dir / "seed" / kGroup);
        fs::create_directories(start / "disk");
        fs::rename(dir / "seed" / kGroup, start / "disk" / "data");
        fs::create_directories(start / "root");
        fs::create_directory_symlink("../disk/data", start / "root" / kGroup);
    } else {
        writeUsersContainer(start / "root", start / "root" / kGroup);
    }
    const std::string folderName = p.linked ? "data" : kGroup;
    const fs::path folderWithin = p.linked ? fs::path("disk") / "data" : fs::path("root") / kGroup;
    const auto old = snapshot(start / folderWithin);
    ASSERT_TRUE(old.contains("Documents/notes.txt"));

    // What a whole new container holds: the files of a run of its own.
    const fs::path reference = dir / "reference";
    ASSERT_EQ(sampleData({"--root", reference.string()}, device(reference, kNewClock)).status, 0);
    const auto fresh = snapshot(reference / kGroup);
    auto isWholeNew = [&](const fs::path& folder) {
        if (!fs::is_directory(folder)) return false;
        auto held = snapshot(folder);
        if (held.size() != fresh.size()) return false;
        for (const auto& [name, bytes] : fresh) {
            if (!held.contains(name)) return false;
            // The mark names the run that wrote it.
            if (name.find(".sqlite") == std::string::npos && name != ".sample-data" && held[name] != bytes) return false;
        }
        return true;
    };

    int run = 0;
    auto check = [&](const std::map<std::string, std::string>& faults, bool expectKill) -> bool {
        const fs::path state = dir / ("run-" + std::to_string(++run));
        fs::copy(start, state, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        const fs::path root = state / "root";
        const fs::path folder = state / folderWithin;
        auto environment = withRenameFaults(device(root, kNewClock), faults);
        if (!p.swaps) environment["RENAME_NO_EXCHANGE"] = "1";
        auto faulty = sampleData({"--root", root.string(), "--force"}, environment);
        auto hiddenFolders = [&] {
            std::vector<std::string> hidden;
            for (const std::string& name : names(folder.parent_path()))
                if (name != folderName) hidden.push_back(name);
            return hidden;
        };
        if (p.linked) {
            EXPECT_TRUE(fs::is_symlink(root / kGroup)) << "the link was replaced";
            EXPECT_EQ(names(root), std::vector<std::string>{kGroup});
        }
        if (faulty.status == 0) {
            EXPECT_TRUE(isWholeNew(folder));
            EXPECT_EQ(hiddenFolders(), std::vector<std::string>{});
            return false;
        }
        bool holdsOld = fs::is_directory(folder) && snapshot(folder) == old;
        bool holdsNew = !holdsOld && isWholeNew(folder);
        if (expectKill) {
            EXPECT_EQ(faulty.err.find("sample-data:"), std::string::npos) << "not stopped by the kill: " << faulty.err;
            bool lostAside = false;
            if (!fs::exists(fs::symlink_status(folder)) && !p.swaps) {
                for (const std::string& name : hiddenFolders())
                    lostAside |= name.starts_with("." + folderName + ".old-") &&
                                 snapshot(folder.parent_path() / name) == old;
            }
            EXPECT_TRUE(holdsOld || holdsNew || lostAside) << "no whole container at the container's name";
            if (lostAside && p.linked) {
                fs::create_directory(folder);  // someone makes the missing folder of the link
            } else if (lostAside) {
                // The programs make empty stores at the free name before the next run.
                auto host = vimo::test::runProgram(kWidgetHost, {"timeline", "FourCirclesWidget", "--family", "small"},
                                                   device(root, kNewClock));
                EXPECT_EQ(host.status, 0) << host.err;
                EXPECT_TRUE(fs::exists(folder / "Documents" / "VimoModel.sqlite"));
            }
        } else {
            EXPECT_NE(faulty.err.find("sample-data: "), std::string::npos) << faulty.err;
            EXPECT_TRUE(holdsOld) << "a failed run changed the container";
            EXPECT_EQ(hiddenFolders(), std::vector<std::string>{}) << "a failed run left a folder";
            return true;
        }
        auto next = sampleData({"--root", root.string()}, device(root, kNewClock));
        if (holdsNew) {
            EXPECT_EQ(next.status, 0) << next.err;
            EXPECT_TRUE(isWholeNew(folder));
        } else {
            EXPECT_NE(next.err.find("--force"), std::string::npos) << "the user's container was not put back: " << next.err;
            EXPECT_TRUE(fs::is_directory(folder) && snapshot(folder) == old) << "the user's container was not put back";
        }
        EXPECT_EQ(hiddenFolders(), std::vector<std::string>{}) << "the next run left hidden folders";
        if (p.linked) {
            EXPECT_TRUE(fs::is_symlink(root / kGroup));
        }
        EXPECT_EQ(names(root), std::vector<std::string>{kGroup});
        return true;
    };

    for (const char* when : {"RENAME_KILL_BEFORE", "RENAME_KILL_AFTER", "RENAME_FAIL_AT"}) {
        int n = 1;
        for (;; ++n) {
            SCOPED_TRACE(std::string(when) + "=" + std::to_string(n));
            if (!check({{when, std::to_string(n)}}, std::string_view(when) != "RENAME_FAIL_AT") || n == 30) break;
            fs::remove_all(dir / ("run-" + std::to_string(run)));
        }
        EXPECT_GT(n, 2) << when << " met no rename";
        EXPECT_LT(n, 30) << when << " never finished";
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, SampleDataPlacement,
                         testing::Values(Placement{"Folder", false, true}, Placement{"FolderWithoutSwap", false, false},
                                         Placement{"Link", true, true}, Placement{"LinkWithoutSwap", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The run named in a container's mark, whose set-aside folder is ".<group>.old-<run>".
std::string markedRun(const fs::path& container) {
    std::ifstream in(container / ".sample-data");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("run: ")) return line.substr(5);
    return {};
}

// The hidden folders of interrupted runs go, by their exact names and only
// folders: an unfinished new container, and an old one once the container of
// the run that set it aside is in place.
TEST(SampleData, RemovesTheFoldersOfInterruptedRuns) {
    vimo::test::TempDir dir;
    const fs::path root = dir / "groups";
    const std::string g = kGroup;
    ASSERT_EQ(sampleData({"--root", root.string()}, device(root)).status, 0);
    const std::string run = markedRun(root / g);
    ASSERT_EQ(run.size(), 6u);
    for (const std::string& name : {std::string(".new-Ab3dE9"), ".old-" + run})
        vimo::test::writeFile(root / ("." + g + name) / "Documents" / "VimoModel.sqlite", "left over");
    fs::create_directory(root / ("." + g + ".old-Empty1"));
    const std::vector<std::string> kept = {
        "." + g + ".new-abc12", "." + g + ".new-abc1234", "." + g + ".new-abc_12", ".other.group.new-abcdef",
        "." + g + ".old-qwerty" /* a file */, "." + g + ".new-linkkk" /* a link to a folder */};
    for (const std::string& name : std::vector<std::string>(kept.begin(), kept.end() - 2))
        vimo::test::writeFile(root / name / "keep", "not sample-data's");
    vimo::test::writeFile(root / kept[4], "a file");
    vimo::test::writeFile(dir / "elsewhere" / "keep", "not sample-data's");
    fs::create_directory_symlink(dir / "elsewhere", root / kept[5]);

    auto again = sampleData({"--root", root.string()}, device(root));
    ASSERT_EQ(again.status, 0) << again.err;
    std::vector<std::string> expected = kept;
    expected.push_back(g);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(root), expected);
    EXPECT_TRUE(fs::exists(dir / "elsewhere" / "keep"));
}

// A container set aside by a run that did not finish is the only copy of it:
// it is put back where the name is free or holds what the programs make, and
// otherwise the run stops, naming it, and leaves both.
TEST(SampleData, PutsBackAContainerThatAnInterruptedRunSetAside) {
    vimo::test::TempDir dir;
    const std::string g = kGroup;
    const fs::path users = dir / "users";
    writeUsersContainer(users, users / g);
    const auto usersContainer = snapshot(users / g);
    // What the programs leave at a free name.
    const fs::path programs = dir / "programs";
    auto host = vimo::test::runProgram(kWidgetHost, {"timeline", "FourCirclesWidget", "--family", "small"},
                                       device(programs));
    ASSERT_EQ(host.status, 0) << host.err;

    struct Case {
        const char* name;
        std::vector<std::string> setAside;  // run names of the user's container set aside
        const char* atName;                 // "programs", "empty", "other", "sample" or nullptr for nothing
        bool putBack;
    } cases[] = {
        {"free name", {"Lost42"}, nullptr, true},
        {"an empty folder at the name", {"Lost42"}, "empty", true},
        {"the programs' stores at the name", {"Lost42"}, "programs", true},
        {"another container at the name", {"Lost42"}, "other", false},
        {"a sample container of another run at the name", {"Lost42"}, "sample", false},
        {"two set aside", {"Lost42", "Lost43"}, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path root = dir / c.name;
        fs::create_directories(root);
        for (const std::string& run : c.setAside)
            fs::copy(users / g, root / ("." + g + ".old-" + run), fs::copy_options::recursive);
        vimo::test::writeFile(root / ("." + g + ".new-Half42") / "Documents" / "VimoModel.sqlite", "half written");
        const std::string atName = c.atName ? c.atName : "";
        if (atName == "empty") fs::create_directory(root / g);
        if (atName == "programs") fs::copy(programs / g, root / g, fs::copy_options::recursive);
        if (atName == "other") vimo::test::writeFile(root / g / "Documents" / "notes.txt", "another container");
        if (atName == "sample") {
            ASSERT_EQ(sampleData({"--root", (root / "sample").string()}, device(root)).status, 0);
            fs::rename(root / "sample" / g, root / g);
            fs::remove(root / "sample");
        }
        const auto before = snapshot(root);

        auto run = sampleData({"--root", root.string()}, device(root));
        EXPECT_NE(run.status, 0);
        if (c.putBack) {
            // Put back, the user's container needs --force as before.
            EXPECT_NE(run.err.find("--force"), std::string::npos) << run.err;
            EXPECT_EQ(names(root), std::vector<std::string>{g});
            EXPECT_TRUE(snapshot(root / g) == usersContainer);
        } else {
            for (const std::string& setAside : c.setAside)
                EXPECT_NE(run.err.find(root / ("." + g + ".old-" + setAside)), std::string::npos) << run.err;
            EXPECT_TRUE(snapshot(root) == before) << "a container was changed or removed";
            auto forced = sampleData({"--root", root.string(), "--force"}, device(root));
            EXPECT_NE(forced.status, 0);
            EXPECT_TRUE(snapshot(root) == before) << "--force replaced a container beside a set-aside one";
        }
    }
}

// Whether `condition` holds within a minute, asked every 10 ms.
bool eventually(const std::function<bool()>& condition) {
    for (int i = 0; i < 6000; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

// A sample-data held at a rename by RenameFaults, let go at the end of the scope however the test goes on.
class Release {
public:
    explicit Release(fs::path pause) : pause_(std::move(pause)) {}
    ~Release() { vimo::test::writeFile(pause_.string() + ".go", ""); }
    Release(const Release&) = delete;
    Release& operator=(const Release&) = delete;

    bool reached() const {
        return eventually([&] { return fs::exists(pause_.string() + ".reached"); });
    }

private:
    fs::path pause_;
};

// A run whose second rename meets a folder made at the name meanwhile keeps
// the container it set aside and names it; the next run leaves both.
TEST(SampleData, KeepsTheSetAsideContainerWhenTheNameIsTakenMeanwhile) {
    vimo::test::TempDir dir;
    const fs::path root = dir / "groups";
    const fs::path container = root / kGroup;
    writeUsersContainer(root, container);
    const auto users = snapshot(container);
    const auto environment = withRenameFaults(device(root), {
        {"RENAME_NO_EXCHANGE", "1"},
        {"RENAME_PAUSE_TO", container.string()},  // held before the new container's move to the name
        {"RENAME_PAUSE_FILE", (dir / "pause").string()},
    });
    auto running = std::async(std::launch::async, [&] { return sampleData({"--root", root.string(), "--force"}, environment); });
    {
        Release release(dir / "pause");
        ASSERT_TRUE(release.reached());
        ASSERT_FALSE(fs::exists(container)) << "held before the old container was moved aside";
        vimo::test::writeFile(container / "Documents" / "notes.txt", "made meanwhile");
    }
    auto failed = running.get();
    EXPECT_NE(failed.status, 0);
    std::string aside;
    for (const std::string& name : names(root))
        if (name.starts_with("." + std::string(kGroup) + ".old-")) aside = name;
    ASSERT_FALSE(aside.empty()) << "the user's container was not kept";
    EXPECT_TRUE(snapshot(root / aside) == users);
    EXPECT_NE(failed.err.find(root / aside), std::string::npos) << failed.err;

    auto next = sampleData({"--root", root.string()}, device(root));
    EXPECT_NE(next.status, 0);
    EXPECT_NE(next.err.find(root / aside), std::string::npos) << next.err;
    EXPECT_TRUE(snapshot(root / aside) == users);
    EXPECT_TRUE(fs::exists(container / "Documents" / "notes.txt"));
}

// A run that fails part-way removes the containers root folders it made.
TEST(SampleData, AFailedRunRemovesTheFoldersItMade) {
    vimo::test::TempDir dir;
    const fs::path broken = dir / "Broken.appex";
    fs::copy(kBundle, broken, fs::copy_options::recursive);
    vimo::test::writeFile(broken / "VimoModel.momd" / "model.json", "{");
    const fs::path root = dir / "made" / "for" / "groups";
    auto run = sampleData({"--root", root.string(), "--bundle", broken.string()}, device(root));
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("model"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir / "made"));
}

// What the widget programs leave in a container they open (empty stores) is
// replaced without --force, with a line saying so; an object, the settings
// or the user defaults make it the user's.
TEST(SampleData, ReplacesTheEmptyContainerThatTheProgramsLeave) {
    vimo::test::TempDir dir;
    const fs::path start = dir / "start";
    auto host = vimo::test::runProgram(kWidgetHost, {"timeline", "FourCirclesWidget", "--family", "small"},
                                       device(start));
    ASSERT_EQ(host.status, 0) << host.err;
    ASSERT_TRUE(fs::exists(start / kGroup / "Documents" / "VimoModel.sqlite"));

    const fs::path withObjects = dir / "objects";
    ASSERT_EQ(sampleData({"--root", withObjects.string()}, device(withObjects)).status, 0);
    for (const char* name : {".sample-data", "Settings.plist"}) fs::remove(withObjects / kGroup / name);
    fs::remove_all(withObjects / kGroup / "Library");

    struct Case {
        const char* name;
        const char* addedFile;  // to the programs' container
        bool replaced;
    } cases[] = {
        {"the programs' container", nullptr, true},
        {"with settings", "Settings.plist", false},
        {"with user defaults", "Library/Preferences/group.com.vimo.widgets.plist", false},
        {"with a note", "Documents/notes.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path root = dir / c.name;
        fs::copy(start, root, fs::copy_options::recursive);
        if (c.addedFile) vimo::test::writeFile(root / kGroup / c.addedFile, "the user's own");
        auto run = sampleData({"--root", root.string()}, device(root));
        if (c.replaced) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_NE(run.out.find("holds only stores without an object"), std::string::npos) << run.out;
            EXPECT_TRUE(fs::exists(root / kGroup / ".sample-data"));
        } else {
            EXPECT_NE(run.status, 0);
            EXPECT_NE(run.err.find("--force"), std::string::npos) << run.err;
            EXPECT_TRUE(fs::exists(root / kGroup / c.addedFile));
        }
    }
    SCOPED_TRACE("stores with objects");
    auto objects = sampleData({"--root", withObjects.string()}, device(withObjects));
    EXPECT_NE(objects.status, 0);
    EXPECT_NE(objects.err.find("--force"), std::string::npos) << objects.err;
    EXPECT_FALSE(fs::exists(withObjects / kGroup / ".sample-data"));
}

// Waits until a process waits for the lock on `folder` (its line in
// /proc/locks begins with "->"), for at most a minute.
bool someoneWaitsToLock(const fs::path& folder) {
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0) return false;
    const std::string node = ":" + std::to_string(st.st_ino) + " ";
    return eventually([&] {
        std::ifstream locks("/proc/locks");
        for (std::string line; std::getline(locks, line);)
            if (line.find("-> FLOCK") != std::string::npos && line.find(node) != std::string::npos) return true;
        return false;
    });
}

// Two runs at once on a containers folder that does not exist yet: the one
// that made it fails and removes it while the other waits for its lock; the
// other makes it again and writes its container.
TEST(SampleData, ARunWaitingForAFolderThatAFailedRunRemovesMakesItAgain) {
    vimo::test::TempDir dir;
    const fs::path root = dir / "made" / "groups";
    const auto failing = withRenameFaults(
        device(root), {{"RENAME_PAUSE_AT", "1"}, {"RENAME_FAIL_AT", "1"}, {"RENAME_PAUSE_FILE", (dir / "pause").string()}});
    auto first = std::async(std::launch::async, [&] { return sampleData({"--root", root.string()}, failing); });
    std::future<HostRun> second;
    {
        Release release(dir / "pause");
        ASSERT_TRUE(release.reached());
        second = std::async(std::launch::async, [&] { return sampleData({"--root", root.string()}, device(root)); });
        ASSERT_TRUE(someoneWaitsToLock(root)) << "the second run never waited for the lock";
    }
    auto failed = first.get();
    EXPECT_NE(failed.status, 0);
    EXPECT_NE(failed.err.find("cannot write"), std::string::npos) << failed.err;
    auto written = second.get();
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(names(root), std::vector<std::string>{kGroup});
    EXPECT_TRUE(fs::exists(root / kGroup / "Documents" / "VimoModel.sqlite"));
}

// --force replaces the folder a link at the container's name leads to, never
// a folder that holds the containers folder or the home folder.
TEST(SampleData, RefusesALinkThatLeadsBeyondAContainer) {
    vimo::test::TempDir dir;
    const fs::path home = dir / "home";
    const fs::path root = home / "groups";
    vimo::test::writeFile(root / "group.other" / "Documents" / "notes.txt", "another group's");
    vimo::test::writeFile(home / "notes.txt", "the user's");
    auto environment = device(root);
    environment["HOME"] = home.string();
    for (const char* target : {".", "..", "../", "./../groups", "/", "../..", home.c_str()}) {
        SCOPED_TRACE(target);
        fs::create_directory_symlink(target, root / kGroup);
        const auto before = snapshot(dir.path());
        auto run = sampleData({"--root", root.string(), "--force"}, environment);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.err.find((root / kGroup).string() + " is a link to "), std::string::npos) << run.err;
        EXPECT_TRUE(snapshot(dir.path()) == before) << "a folder beyond the container changed";
        fs::remove(root / kGroup);
    }
    // A link to a folder of its own, here inside the home folder, is followed.
    fs::create_directory(home / "data");
    fs::create_directory_symlink("../data", root / kGroup);
    auto run = sampleData({"--root", root.string(), "--force"}, environment);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(home / "data" / "Documents" / "VimoModel.sqlite"));
    EXPECT_TRUE(fs::exists(home / "notes.txt"));
    EXPECT_TRUE(fs::exists(root / "group.other" / "Documents" / "notes.txt"));
}

// A replaced container keeps its folder's permissions; a new one has the umask's.
TEST(SampleData, AReplacedContainerKeepsItsPermissions) {
    vimo::test::TempDir dir;
    const fs::path root = dir / "groups";
    const fs::path container = root / kGroup;
    auto permissions = [&] { return fs::status(container).permissions() & fs::perms::mask; };
    ASSERT_EQ(sampleData({"--root", root.string()}, device(root)).status, 0);
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(static_cast<mode_t>(permissions()), 0777 & ~mask);
    for (fs::perms kept : {fs::perms::owner_all, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec}) {
        fs::permissions(container, kept);
        for (const char* how : {"own", "forced"}) {
            SCOPED_TRACE(how);
            std::vector<std::string> args = {"--root", root.string()};
            if (std::string_view(how) == "forced") {
                fs::remove(container / ".sample-data");
                args.push_back("--force");
            }
            ASSERT_EQ(sampleData(args, device(root)).status, 0);
            EXPECT_EQ(permissions(), kept);
        }
    }
}

}  // namespace
