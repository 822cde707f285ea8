#pragma once
// The asset library's cache of loaded assets, keyed by the id each was asked for.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class BitmapData;
class Font;
class Sound;

class AssetCache {
public:
    // When false, look-ups neither read from nor add to the cache.
    bool enabled = true;

    std::shared_ptr<BitmapData> getBitmapData(std::string_view id) const;
    bool hasBitmapData(std::string_view id) const;
    void setBitmapData(std::string_view id, std::shared_ptr<BitmapData> bitmap);
    // Forgets the bitmap kept under id; true when there was one. The bitmap itself is untouched:
    // whoever still holds it keeps it.
    bool removeBitmapData(std::string_view id);

    std::shared_ptr<Sound> getSound(std::string_view id) const;
    bool hasSound(std::string_view id) const;
    void setSound(std::string_view id, std::shared_ptr<Sound> sound);
    bool removeSound(std::string_view id);

    std::shared_ptr<Font> getFont(std::string_view id) const;
    bool hasFont(std::string_view id) const;
    void setFont(std::string_view id, std::shared_ptr<Font> font);
    bool removeFont(std::string_view id);

    // Forgets everything.
    void clear();

private:
    std::map<std::string, std::shared_ptr<BitmapData>, std::less<>> bitmapData_;
    std::map<std::string, std::shared_ptr<Sound>, std::less<>> sound_;
    std::map<std::string, std::shared_ptr<Font>, std::less<>> font_;
};

} // namespace platform
