#include "flixkit/util/FlxSave.h"

#include <utility>

#include "platform/PlatformError.h"
#include "platform/net/SharedObject.h"

namespace flixkit {

bool FlxSave::bind(const std::string& Name) {
    destroy();
    name = Name;
    try {
        _sharedObject = platform::SharedObject::getLocal(Name, std::string());
    } catch (const platform::PlatformError&) {
        destroy();
        return false;
    }
    if (!_sharedObject) {
        destroy();
        return false;
    }
    data = _sharedObject->data();
    return true;
}

bool FlxSave::close(std::function<void(bool)> OnComplete) {
    _closeRequested = true;
    return flush(std::move(OnComplete));
}

bool FlxSave::flush(std::function<void(bool)> OnComplete) {
    if (!checkBinding()) return false;
    _onComplete = std::move(OnComplete);
    platform::SharedObjectFlushStatus status;
    try {
        status = _sharedObject->flush();
    } catch (const platform::PlatformError&) {
        return onDone(ERROR);
    }
    return onDone(status == platform::SharedObjectFlushStatus::FLUSHED ? SUCCESS : PENDING);
}

bool FlxSave::erase() {
    if (!checkBinding()) return false;
    _sharedObject->clear();
    // The store empties its own record in place; sharing it means a later flush writes what is
    // put into the new data rather than silently writing nothing.
    data = _sharedObject->data();
    if (!data.isRecord()) data = Dynamic::record();
    return true;
}

void FlxSave::destroy() {
    _sharedObject = nullptr;
    name.clear();
    data = nullptr;
    _onComplete = nullptr;
    _closeRequested = false;
}

bool FlxSave::onDone(int Result) {
    // The callback may rebind or destroy this slot, so take it out first.
    const std::function<void(bool)> callback = _onComplete;
    if (callback) callback(Result == SUCCESS);
    if (_closeRequested) destroy();
    return Result == SUCCESS;
}

bool FlxSave::checkBinding() const {
    return _sharedObject != nullptr;
}

} // namespace flixkit
