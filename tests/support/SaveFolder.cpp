/*
 * Points SKORVEX_SAVE_DIR at a fresh temporary folder for a test's lifetime, then restores or
 * unsets the earlier value and deletes the folder.
 */
#include "support/SaveFolder.h"

#include <cstdlib>
#include <system_error>

#include "platform/net/SharedObject.h"
#include "support/TestPaths.h"

namespace testsupport {

SaveFolder::SaveFolder(const std::string& tag) : dir(freshTempDir(tag)) {
    if (const char* previous = std::getenv("SKORVEX_SAVE_DIR")) _previous = previous;
    setenv("SKORVEX_SAVE_DIR", dir.c_str(), 1);
    platform::SharedObject::resetCache();
}

SaveFolder::~SaveFolder() {
    platform::SharedObject::resetCache();
    if (_previous)
        setenv("SKORVEX_SAVE_DIR", _previous->c_str(), 1);
    else
        unsetenv("SKORVEX_SAVE_DIR");
    // The error_code overload of remove_all does not throw, so the destructor never throws.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

} // namespace testsupport
