#pragma once
// Static text helpers: time, money and byte formatting, joining, markup, URL domains, class-name
// comparison, comma-separated number lists and map text, and the engine's debug text.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flixkit/Dynamic.h"
#include "flixkit/Ref.h"

namespace platform {
class Bitmap;
class BitmapData;
}

namespace flixkit {

class LabelValuePair;

class FlxStringUtil {
public:
    // "1.5s" for (0, 1500).
    static std::string formatTicks(std::int32_t StartTicks, std::int32_t EndTicks);
    // "62:05", "1:05.50" (truncated, minutes not wrapped into hours).
    static std::string formatTime(double Seconds, bool ShowMS = false);
    // Elements joined by ", "; "" for null or empty.
    static std::string formatArray(const Dynamic& AnyArray);
    template <class T> static std::string formatArray(const std::vector<T>& AnyArray) {
        std::string out;
        for (std::size_t i = 0; i < AnyArray.size(); ++i) {
            if (i > 0) out += ", ";
            out += Dynamic(AnyArray[i]).toString();
        }
        return out;
    }
    // The keys, in iteration order, joined by ", ".
    static std::string formatStringMap(const std::vector<std::string>& keys);
    static std::string formatStringMap(const Dynamic::Record& AnyMap);
    template <class Map> static std::string formatStringMap(const Map& AnyMap) {
        std::vector<std::string> keys;
        for (const auto& entry : AnyMap) keys.push_back(entry.first);
        return formatStringMap(keys);
    }
    // "1,234,567.89" (English) or "1.234.567,89".
    static std::string formatMoney(double Amount, bool ShowDecimal = true, bool EnglishStyle = true);
    // "1.5kB", "500Bytes".
    static std::string formatBytes(double Bytes, std::int32_t Precision = 2);
    // Only the characters '0'..'9'.
    static std::string filterDigits(std::string_view Input);
    static std::string htmlFormat(std::string_view Text, std::int32_t Size = 12,
                                  std::string_view Color = "FFFFFF", bool Bold = false, bool Italics = false,
                                  bool Underlined = false);
    // The last two labels of a URL's host, without the port; "local" when empty.
    static std::string getDomain(std::string_view url);
    // Compares class names: of the objects Dynamics hold (their className()), of records with a
    // class name, or of the value kinds ("Int", "Float", "String", ...). Without Simple the C++
    // qualified name is compared, "::" written as ".".
    static bool sameClassName(const Dynamic& Obj1, const Dynamic& Obj2, bool Simple = true);
    // Comma-separated integers ("0x" pieces in hex); nothing for empty text; unreadable pieces are 0.
    static std::optional<std::vector<std::int32_t>> toIntArray(std::string_view Data);
    // Comma-separated reals; nothing for empty text; unreadable pieces are NaN.
    static std::optional<std::vector<double>> toFloatArray(std::string_view Data);
    // Rows of Width values: ", " between values, "\n" between rows; leftovers are dropped.
    static std::string arrayToCSV(const std::vector<std::int32_t>& Data, std::int32_t Width,
                                  bool Invert = false);
    // One value per pixel (black = 1 unless inverted, or the colour's index in ColorMap).
    static std::string bitmapToCSV(const std::shared_ptr<platform::BitmapData>& Bitmap, bool Invert = false,
                                   std::int32_t Scale = 1,
                                   const std::vector<std::int32_t>* ColorMap = nullptr);
    // bitmapToCSV of the asset image at that path (empty text when there is no such image).
    static std::string imageToCSV(std::string_view ImageFile, bool Invert = false, std::int32_t Scale = 1);
    // bitmapToCSV of the bitmapData of a new instance of a bitmap display class (made with no
    // arguments); empty text when the class makes nothing.
    static std::string imageToCSV(const std::function<std::shared_ptr<platform::Bitmap>()>& ImageClass,
                                  bool Invert = false, std::int32_t Scale = 1);
    // "(label: value | label: value)"; numbers are rounded to the debugger's precision. Every pair
    // goes back to its pool.
    static std::string getDebugString(const std::vector<Ref<LabelValuePair>>& LabelValuePairs);

    // Where the debug text reads the debugger's precision from; the engine globals install a reader
    // of FlxG.debugger.precision. Until then (and when empty) the debugger's default, 3, applies.
    static std::int32_t (*debuggerPrecision)();
};

} // namespace flixkit
