/*
 * Formats game values as text and turns text and bitmaps back into numbers. Most helpers are
 * standalone; formatArray and formatStringMap delegate to the vector and key-list overloads.
 * arrayToCSV and bitmapToCSV both build their rows through csvRows, and the two imageToCSV
 * overloads load a bitmap and pass it to bitmapToCSV. classNameOf backs sameClassName, and
 * getDebugString reads the installed debuggerPrecision reader on each number it formats.
 */
#include "flixkit/util/FlxStringUtil.h"

#include <cmath>
#include <cxxabi.h>
#include <memory>

#include "flixkit/Reflectable.h"
#include "flixkit/util/FlxMath.h"
#include "flixkit/util/LabelValuePair.h"
#include "platform/Std.h"
#include "platform/assets/Assets.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"

namespace flixkit {

namespace Std = platform::Std;

// Null until the engine installs a reader; getDebugString then falls back to 3 decimals.
std::int32_t (*FlxStringUtil::debuggerPrecision)() = nullptr;

std::string FlxStringUtil::formatTicks(std::int32_t StartTicks, std::int32_t EndTicks) {
    // The absolute difference makes argument order irrelevant: (1500, 0) and (0, 1500) both give
    // 1.5 seconds.
    const double diff = std::fabs(static_cast<double>(EndTicks) - static_cast<double>(StartTicks));
    return Std::string(diff / 1000) + "s";
}

std::string FlxStringUtil::formatTime(double Seconds, bool ShowMS) {
    // Minutes are never wrapped into hours: 3725 seconds gives 62 minutes and 5 seconds, so
    // "62:05".
    std::string text = Std::string(Std::toInt(Seconds / 60)) + ":";
    const std::int32_t s = Std::imod(Std::toInt(Seconds), 60);
    if (s < 10) text += "0";
    text += Std::string(s);
    if (ShowMS) {
        text += ".";
        // Hundredths are truncated, not rounded: 65.5 gives 50, so "1:05.50".
        const std::int32_t h = Std::toInt((Seconds - Std::toInt(Seconds)) * 100);
        if (h < 10) text += "0";
        text += Std::string(h);
    }
    return text;
}

std::string FlxStringUtil::formatArray(const Dynamic& AnyArray) {
    auto array = AnyArray.arrayPtr();
    // A value that is not an array yields empty text.
    if (!array) return {};
    return formatArray(*array);
}

std::string FlxStringUtil::formatStringMap(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) text += key + ", ";
    // Drops the ", " left after the last key: ["a", "b"] builds "a, b, " and returns "a, b".
    return Std::substring(text, 0, static_cast<std::int32_t>(text.size()) - 2);
}

std::string FlxStringUtil::formatStringMap(const Dynamic::Record& AnyMap) {
    return formatStringMap(AnyMap.keys());
}

std::string FlxStringUtil::formatMoney(double Amount, bool ShowDecimal, bool EnglishStyle) {
    if (std::isnan(Amount)) return "NaN";
    // Negative amounts read as the amount of the positive value with a minus sign.
    if (Amount < 0) return "-" + formatMoney(-Amount, ShowDecimal, EnglishStyle);
    // Whole parts are kept in doubles, so amounts beyond 32 bits keep all their digits.
    double n = std::floor(Amount);
    std::string text;
    std::string separator;
    // Builds groups of three digits from the right. The separator stays empty until the first
    // group is written, so no separator trails the last group. For 1234567, the groups come out as
    // "567", then "234,567", then "1,234,567".
    while (n > 0 && std::isfinite(n)) {
        if (!text.empty() && separator.empty()) separator = EnglishStyle ? "," : ".";
        const double group = n - std::floor(n / 1000) * 1000;
        n = std::floor(n / 1000);
        std::string groupText = std::to_string(static_cast<std::int32_t>(group));
        // Only groups with more digits to their left are zero-padded, so 1005 gives "1,005" and
        // the leading group stays unpadded.
        if (n > 0) {
            if (group < 100) groupText = "0" + groupText;
            if (group < 10) groupText = "0" + groupText;
        }
        text = groupText + separator + text;
    }
    if (ShowDecimal) {
        // Takes the two digits after the point by truncation: 1234567.891 gives 123456789 −
        // 123456700 = 89.
        double cents = std::trunc(Amount * 100) - std::trunc(Amount) * 100;
        if (!(cents >= 0 && cents < 100)) cents = 0; // only beyond double precision
        text += EnglishStyle ? "." : ",";
        if (cents < 10) text += "0";
        text += std::to_string(static_cast<std::int32_t>(cents));
    }
    return text;
}

std::string FlxStringUtil::formatBytes(double Bytes, std::int32_t Precision) {
    static const char* const units[] = {"Bytes", "kB", "MB", "GB", "TB", "PB"};
    std::size_t curUnit = 0;
    // Divides by 1024 until the value is below 1024 or the unit is PB (index 5), so 1536 gives 1.5
    // and "1.5kB", with no space before the unit.
    while (Bytes >= 1024 && curUnit < 5) {
        Bytes /= 1024;
        ++curUnit;
    }
    return Std::string(FlxMath::roundDecimal(Bytes, Precision)) + units[curUnit];
}

std::string FlxStringUtil::filterDigits(std::string_view Input) {
    std::string out;
    for (char c : Input)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

std::string FlxStringUtil::htmlFormat(std::string_view Text, std::int32_t Size, std::string_view Color,
                                      bool Bold, bool Italics, bool Underlined) {
    std::string prefix = "<font size='" + Std::string(Size) + "' color='#" + std::string(Color) + "'>";
    std::string suffix = "</font>";
    // Each enabled tag wraps the existing prefix from outside and closes after the existing
    // suffix, so the tags nest correctly. With all three enabled the result reads "<u><i><b><font
    // ...>" Text "</font></b></i></u>".
    if (Bold) {
        prefix = "<b>" + prefix;
        suffix += "</b>";
    }
    if (Italics) {
        prefix = "<i>" + prefix;
        suffix += "</i>";
    }
    if (Underlined) {
        prefix = "<u>" + prefix;
        suffix += "</u>";
    }
    return prefix + std::string(Text) + suffix;
}

std::string FlxStringUtil::getDomain(std::string_view url) {
    // The host runs from just after "://" to the next "/".
    const std::int32_t start = Std::indexOf(url, "://") + 3;
    const std::int32_t end = Std::indexOf(url, "/", start);
    std::string host = Std::substring(url, start, end);
    const std::int32_t last = Std::lastIndexOf(host, ".") - 1;
    // Searching backward from just before the last dot finds the dot before it. For the host
    // "a.b.c:80" the cut lands at index 2, giving "b.c:80", and the colon step then leaves "b.c".
    const std::int32_t cut = Std::lastIndexOf(host, ".", last) + 1;
    host = Std::substring(host, cut);
    const std::int32_t colon = Std::indexOf(host, ":");
    if (colon >= 0) host = Std::substring(host, 0, colon);
    return host.empty() ? std::string("local") : host;
}

namespace {

std::string demangle(const char* name) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so std::free releases it. A nonzero status
    // falls back to the raw mangled name.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

std::string classNameOf(const Dynamic& value, bool simple) {
    std::string name;
    // Value kinds return fixed names at once and skip the "::" rewrite and the shortening below.
    switch (value.type()) {
    case Dynamic::Type::Null:
        return "null";
    case Dynamic::Type::Bool:
        return "Bool";
    case Dynamic::Type::Int:
        return "Int";
    case Dynamic::Type::Float:
        return "Float";
    case Dynamic::Type::String:
        return "String";
    case Dynamic::Type::Array:
        return "Array";
    case Dynamic::Type::Record: {
        const auto record = value.recordPtr();
        name = record->className.empty() ? std::string("Object") : record->className;
        break;
    }
    case Dynamic::Type::Object: {
        const Dynamic::ObjectRef* ref = value.objectRef();
        if (simple) {
            // In simple mode a Reflectable answers with its own className() instead of the C++
            // type name.
            if (auto r = value.as<Reflectable>()) return std::string(r->className());
        }
        // The dynamic type where it can be known, else the type it was stored as.
        const platform::DynamicObject* root = ref->root.get();
        name = demangle(root ? typeid(*root).name() : ref->type.name());
        break;
    }
    }
    name = Std::replace(name, "::", ".");
    if (simple) {
        const std::size_t dot = name.rfind('.');
        // Simple mode keeps only the text after the last dot: "flixkit::FlxSprite" becomes
        // "flixkit.FlxSprite" and then "FlxSprite".
        if (dot != std::string::npos) name = name.substr(dot + 1);
    }
    return name;
}

} // namespace

bool FlxStringUtil::sameClassName(const Dynamic& Obj1, const Dynamic& Obj2, bool Simple) {
    // Two nulls compare equal ("null"), while an Int and a Float do not.
    return classNameOf(Obj1, Simple) == classNameOf(Obj2, Simple);
}

std::optional<std::vector<std::int32_t>> FlxStringUtil::toIntArray(std::string_view Data) {
    if (Data.empty()) return std::nullopt;
    std::vector<std::int32_t> out;
    for (const std::string& piece : Std::split(Data, ",")) {
        // The hex check looks at the piece's first two characters exactly, so a piece such as "
        // 0x1F" with a leading space is not parsed as hex.
        const bool hex = piece.size() >= 2 && piece[0] == '0' && (piece[1] == 'x' || piece[1] == 'X');
        out.push_back(Std::parseInt(piece, hex).value_or(0));
    }
    return out;
}

std::optional<std::vector<double>> FlxStringUtil::toFloatArray(std::string_view Data) {
    if (Data.empty()) return std::nullopt;
    std::vector<double> out;
    for (const std::string& piece : Std::split(Data, ",")) out.push_back(Std::parseFloat(piece));
    return out;
}

namespace {
// Values row by row: ", " between values, "\n" before every row after the first.
template <class ValueAt> std::string csvRows(std::int32_t rows, std::int32_t width, ValueAt valueAt) {
    std::string csv;
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t column = 0; column < width; ++column) {
            if (column > 0)
                csv += ", ";
            else if (row > 0)
                csv += "\n";
            csv += Std::string(valueAt(row, column));
        }
    }
    return csv;
}
} // namespace

std::string FlxStringUtil::arrayToCSV(const std::vector<std::int32_t>& Data, std::int32_t Width,
                                      bool Invert) {
    if (Width <= 0) return {};
    // Integer division drops any partial last row: 7 values at Width 3 give 2 rows, and the 7th
    // value is left out.
    const auto rows = static_cast<std::int32_t>(Data.size() / static_cast<std::size_t>(Width));
    return csvRows(rows, Width, [&](std::int32_t row, std::int32_t column) {
        std::int32_t v = Data[static_cast<std::size_t>(row) * static_cast<std::size_t>(Width) +
                              static_cast<std::size_t>(column)];
        // Invert swaps only 0 and 1; every other value passes through unchanged.
        if (Invert) {
            if (v == 0)
                v = 1;
            else if (v == 1)
                v = 0;
        }
        return v;
    });
}

std::string FlxStringUtil::bitmapToCSV(const std::shared_ptr<platform::BitmapData>& Bitmap, bool Invert,
                                       std::int32_t Scale, const std::vector<std::int32_t>* ColorMap) {
    if (!Bitmap) return {};
    // Any Scale below 1 is treated as 1.
    if (Scale < 1) Scale = 1;
    std::shared_ptr<platform::BitmapData> bitmap = Bitmap;
    if (Scale > 1) {
        // Drawing through a scale matrix into a bitmap Scale times larger turns each source pixel
        // into a Scale × Scale block of values.
        auto scaled =
            std::make_shared<platform::BitmapData>(Bitmap->width() * Scale, Bitmap->height() * Scale);
        platform::Matrix matrix;
        matrix.scale(Scale, Scale);
        scaled->draw(Bitmap, &matrix);
        bitmap = scaled;
    }
    return csvRows(bitmap->height(), bitmap->width(), [&](std::int32_t row, std::int32_t column) {
        const auto p = static_cast<std::int32_t>(bitmap->getPixel(column, row));
        // With a ColorMap, Invert is ignored. Each pixel becomes the index of the first matching
        // entry, or −1 when no entry matches.
        if (ColorMap) {
            for (std::size_t i = 0; i < ColorMap->size(); ++i)
                if ((*ColorMap)[i] == p) return static_cast<std::int32_t>(i);
            return -1;
        }
        if (Invert) return p != 0 ? 1 : 0;
        // Without inversion, a pixel value of 0 gives 1 and any other value gives 0.
        return p == 0 ? 1 : 0;
    });
}

std::string FlxStringUtil::imageToCSV(std::string_view ImageFile, bool Invert, std::int32_t Scale) {
    // A path that yields no bitmap reaches bitmapToCSV as null, which returns empty text.
    return bitmapToCSV(platform::Assets::getBitmapData(ImageFile), Invert, Scale);
}

std::string FlxStringUtil::imageToCSV(const std::function<std::shared_ptr<platform::Bitmap>()>& ImageClass,
                                      bool Invert, std::int32_t Scale) {
    // An empty function, or one that returns null, also ends in empty text.
    const std::shared_ptr<platform::Bitmap> instance = ImageClass ? ImageClass() : nullptr;
    return bitmapToCSV(instance ? instance->bitmapData : nullptr, Invert, Scale);
}

std::string FlxStringUtil::getDebugString(const std::vector<Ref<LabelValuePair>>& LabelValuePairs) {
    std::string output = "(";
    for (const Ref<LabelValuePair>& pair : LabelValuePairs) {
        // Null entries are skipped and are not returned to any pool.
        if (!pair) continue;
        output += pair->label + ": ";
        Dynamic value = pair->value;
        if (value.isNumber()) {
            const std::int32_t precision = debuggerPrecision ? debuggerPrecision() : 3;
            value = FlxMath::roundDecimal(value.asFloat(), precision);
        }
        output += value.toString() + " | ";
        // The pair goes back to its pool once its label and value have been read; the caller must
        // not use it afterwards.
        pair->put();
    }
    // An empty list gives "()".
    if (output.size() >= 2 + 1) output.resize(output.size() - 2);
    return Std::trim(output) + ")";
}

} // namespace flixkit
