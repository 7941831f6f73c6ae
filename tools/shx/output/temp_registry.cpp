/*
 * Keeps one process-wide list of temporary paths behind a mutex: a path enters once its file is
 * made, leaves by exact match, and a sweep deletes whatever is left.
 */
#include "output/temp_registry.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include "utf8_path.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

struct Registry {
    std::mutex lock;
    std::vector<std::string> paths;
};

Registry& Temps() {
    static Registry* r = new Registry();  // never destroyed: a signal may come during exit
    return *r;
}

}  // namespace

void CreateRegisteredTemp(const std::function<void(std::string& path)>& create) {
    Registry& r = Temps();
    // The mutex is not recursive, so create must not call back into this registry.
    std::lock_guard<std::mutex> hold(r.lock);
    std::string path;
    create(path);
    if (!path.empty()) r.paths.push_back(path);
}

void UnregisterTemp(const std::string& path) {
    Registry& r = Temps();
    std::lock_guard<std::mutex> hold(r.lock);
    // An unregistered path is simply ignored.
    auto it = std::find(r.paths.begin(), r.paths.end(), path);
    if (it != r.paths.end()) r.paths.erase(it);
}

void RemoveRegisteredTemps() {
    Registry& r = Temps();
    std::lock_guard<std::mutex> hold(r.lock);
    for (const std::string& p : r.paths) Paths::RemoveUtf8Path(p);
    r.paths.clear();
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
