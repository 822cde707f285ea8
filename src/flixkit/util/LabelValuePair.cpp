/*
 * Pool plumbing for label and value pairs: a file-local static pool backs the class's pool
 * reference, weak draws a pair from it and fills it, and put returns the pair there.
 */
#include "flixkit/util/LabelValuePair.h"

namespace flixkit {

namespace {
constinit FlxStaticPool<LabelValuePair> labelValuePairPoolHome;
} // namespace

constinit FlxPool<LabelValuePair>& LabelValuePair::_pool = labelValuePairPoolHome.pool;

Ref<LabelValuePair> LabelValuePair::weak(std::string label, Dynamic value) {
    Ref<LabelValuePair> pair = _pool.get();
    pair->create(std::move(label), std::move(value));
    return pair;
}

LabelValuePair& LabelValuePair::create(std::string newLabel, Dynamic newValue) {
    label = std::move(newLabel);
    value = std::move(newValue);
    return *this;
}

void LabelValuePair::put() {
    // When sharedFromThis yields null, the pair is left alone rather than pooled.
    if (Ref<LabelValuePair> self = sharedFromThis<LabelValuePair>()) _pool.put(self);
}

void LabelValuePair::destroy() {
    label.clear();
    value = nullptr;
}

} // namespace flixkit
