/*
 * Keeps a replay's step records in step order and moves them between text, recording and playback.
 * create and load both run destroy, init and rewind in that order. recordFrame stores only steps
 * with input, tagged with their step number. playNextFrame advances `frame` every step and plays
 * the record at `_marker` when its number matches. load parses the whole text into locals before
 * touching any state.
 */
#include "flixkit/system/replay/FlxReplay.h"

#include "flixkit/FlxError.h"
#include "flixkit/FlxG.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "flixkit/system/frontEnds/InputFrontEnd.h"

namespace flixkit {

void FlxReplay::destroy() {
    // Never initialised or already destroyed: nothing to release, which lets create and load call
    // destroy first in every case.
    if (!_frames) return;
    for (auto it = _frames->rbegin(); it != _frames->rend(); ++it)
        if (*it) (*it)->destroy();
    _frames.reset();
}

void FlxReplay::init() {
    _capacity = 100;
    _frames.emplace();
    frameCount = 0;
}

void FlxReplay::create(std::int32_t Seed) {
    destroy();
    init();
    seed = Seed;
    rewind();
}

void FlxReplay::rewind() {
    _marker = 0;
    frame = 0;
    finished = false;
}

void FlxReplay::store(std::shared_ptr<FrameRecord> record) {
    if (!_frames) init();
    _frames->push_back(std::move(record));
    ++frameCount;
    // _capacity doubles each time frameCount reaches it: 100 at init, then 200 when the 100th
    // record is stored.
    if (frameCount >= _capacity) _capacity *= 2;
}

void FlxReplay::load(std::string_view FileContents) {
    // Everything is read before anything changes, so a refused text loses nothing.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t at = FileContents.find('\n'); at != std::string_view::npos;
         at = FileContents.find('\n', start)) {
        lines.push_back(FileContents.substr(start, at - start));
        start = at + 1;
    }
    lines.push_back(FileContents.substr(start));

    std::int32_t newSeed = 0;
    try {
        // lines is never empty because the last substring is always pushed, so lines[0] exists
        // even for empty text.
        newSeed = FrameRecord::readInteger(lines[0], "seed");
    } catch (const FlxError& e) {
        throw FlxError(std::string("Bad replay at line 1: ") + e.what());
    }
    std::vector<std::shared_ptr<FrameRecord>> records;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Short lines hold no record (the end of the text, a lone "5km").
        if (lines[i].size() <= 3) continue;
        auto record = std::make_shared<FrameRecord>();
        try {
            record->load(lines[i]);
        } catch (const FlxError& e) {
            throw FlxError("Bad replay at line " + std::to_string(i + 1) + ": " + e.what());
        }
        records.push_back(std::move(record));
    }

    destroy();
    init();
    seed = newSeed;
    for (auto& record : records) store(std::move(record));
    rewind();
}

std::optional<std::string> FlxReplay::save() const {
    // frameCount is 0 after create, or after loading a text with only a seed line, so such a
    // replay gives no text.
    if (frameCount <= 0 || !_frames) return std::nullopt;
    std::string text = std::to_string(seed) + "\n";
    for (const auto& record : *_frames) text += record->save() + "\n";
    return text;
}

void FlxReplay::recordFrame() {
    const auto keys = FlxG::keys ? FlxG::keys->record() : nullptr;
    const Ref<MouseRecord> mouse = FlxG::mouse ? FlxG::mouse->record() : nullptr;
    // Steps in which nothing happened only advance the counter.
    if (!keys && !mouse) {
        ++frame;
        return;
    }
    auto record = std::make_shared<FrameRecord>();
    // Passes the current step number, then advances: input in step 5 is stored as record 5 and
    // frame becomes 6.
    record->create(frame++, keys, mouse);
    store(std::move(record));
}

void FlxReplay::playNextFrame() {
    // Input is reset on every played step, whether or not a record is due.
    if (FlxG::inputs) FlxG::inputs->reset();
    if (!_frames || _marker >= frameCount) {
        finished = true;
        return;
    }
    // Records are in step order, so only the one at _marker can be due. With records for steps 0
    // and 3, steps 1 and 2 only advance frame.
    const bool due = (*_frames)[static_cast<std::size_t>(_marker)]->frame == frame;
    ++frame;
    if (!due) return;
    const auto record = (*_frames)[static_cast<std::size_t>(_marker++)];
    if (record->keys && FlxG::keys) FlxG::keys->playback(*record->keys);
    if (record->mouse && FlxG::mouse) FlxG::mouse->playback(record->mouse);
}

} // namespace flixkit
