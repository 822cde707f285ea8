#include "platform/display/BitmapData.h"

#include <algorithm>
#include <atomic>

namespace platform {

namespace {

std::uint64_t nextVersion() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

} // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _transparent(transparent),
      _version(nextVersion()) {
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), fix(fillColor));
}

BitmapData::~BitmapData() = default;

void BitmapData::notifyChanged() {
    _version = nextVersion();
}

std::uint32_t* BitmapData::mutablePixels() {
    notifyChanged();
    return _pixels.empty() ? nullptr : _pixels.data();
}

void BitmapData::replaceImage(int width, int height, std::vector<std::uint32_t> pixels) {
    _width = std::max(width, 0);
    _height = std::max(height, 0);
    _pixels = std::move(pixels);
    _pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), 0);
    if (!_transparent)
        for (auto& p : _pixels) p = fix(p);
    _disposed = false;
    notifyChanged();
}

std::shared_ptr<BitmapData> BitmapData::fromPNG(std::span<const std::uint8_t>) {
    return nullptr;
}
std::shared_ptr<BitmapData> BitmapData::fromFile(const std::string&) {
    return nullptr;
}
bool BitmapData::loadPNG(std::span<const std::uint8_t>) {
    return false;
}
std::vector<std::uint8_t> BitmapData::encodePNG() const {
    return {};
}
bool BitmapData::savePNG(const std::string&) const {
    return false;
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    auto copy = std::make_shared<BitmapData>(0, 0, _transparent, 0);
    copy->replaceImage(_width, _height, _pixels);
    return copy;
}

void BitmapData::dispose() {
    if (_disposed) return;
    _disposed = true;
    _width = _height = 0;
    std::vector<std::uint32_t>().swap(_pixels);
    notifyChanged();
}

std::uint32_t BitmapData::getPixel(int x, int y) const {
    return getPixel32(x, y) & 0x00FFFFFFu;
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (!inside(x, y)) return 0;
    return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                   static_cast<std::size_t>(x)];
}

void BitmapData::setPixel(int x, int y, std::uint32_t rgb) {
    if (!inside(x, y)) return;
    auto& p =
        _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)];
    p = (p & 0xFF000000u) | (rgb & 0x00FFFFFFu);
    notifyChanged();
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (!inside(x, y)) return;
    _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)] =
        fix(argb);
    notifyChanged();
}

void BitmapData::fillRect(const Rectangle&, std::uint32_t) {}
std::vector<std::uint8_t> BitmapData::getPixels(const Rectangle&) const {
    return {};
}
std::size_t BitmapData::setPixels(const Rectangle&, std::span<const std::uint8_t>) {
    return 0;
}
void BitmapData::colorTransform(const Rectangle&, const ColorTransform&) {}
void BitmapData::copyPixels(const std::shared_ptr<BitmapData>&, const Rectangle&, const Point&,
                            const std::shared_ptr<BitmapData>&, const Point*, bool) {}
void BitmapData::draw(const std::shared_ptr<IBitmapDrawable>&, const Matrix*, const ColorTransform*,
                      BlendMode, const Rectangle*, bool) {}
void BitmapData::drawInto(BitmapData&, const Matrix&, const ColorTransform*, BlendMode, const Rectangle*,
                          bool) const {}
void BitmapData::copyChannel(const std::shared_ptr<BitmapData>&, const Rectangle&, const Point&,
                             std::uint32_t, std::uint32_t) {}
void BitmapData::floodFill(int, int, std::uint32_t) {}
void BitmapData::perlinNoise(double, double, int, int, bool, bool, std::uint32_t, bool,
                             const std::vector<Point>*) {}

} // namespace platform
