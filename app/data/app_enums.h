#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace quillmere {

// The enumerations of the settings record. Each is stored in the preferences by its bare value
// name ("forest", except RecipeEditLayoutMode, which older versions stored by index. Plain
// constants, any thread.

enum class ThemeMode { system, light, dark };
enum class MeasurementSystem { us, metric };
enum class RecipeLayoutMode { stacked, tabbed };
enum class RecipeEditLayoutMode { stacked, tabbed };
enum class NutritionDisplayMode { perServing, total };
enum class NutritionChartStyle { bars, donut };
enum class NutritionPalette { classic, warm, cool, mono };
// `inline_` is stored as "inline" (the bare word is a C++ keyword).
enum class IngredientLayout { inline_, columnar };
enum class PlaceholderImageMode { theme, custom, gradient };
enum class AppColorTheme {
    quillmere,
    custom,
    forest,
    ocean,
    sunset,
    midnight,
    rose,
    frost,
    ember,
    spring,
    alchemist,
    matcha,
};

// The type name and the value names of each enum, in declaration order.
template <typename E>
struct EnumNames;

template <typename... Names>
constexpr std::array<std::string_view, sizeof...(Names)> enumNameArray(Names... names)
{
    return {std::string_view(names)...};
}

#define QUILLMERE_ENUM_NAMES(Type, ...)                                                          \
    template <>                                                                                  \
    struct EnumNames<Type> {                                                                     \
        static constexpr std::string_view typeName = #Type;                                      \
        static constexpr auto values = enumNameArray(__VA_ARGS__);                               \
    }

QUILLMERE_ENUM_NAMES(ThemeMode, "system", "light", "dark");
QUILLMERE_ENUM_NAMES(MeasurementSystem, "us", "metric");
QUILLMERE_ENUM_NAMES(RecipeLayoutMode, "stacked", "tabbed");
QUILLMERE_ENUM_NAMES(RecipeEditLayoutMode, "stacked", "tabbed");
QUILLMERE_ENUM_NAMES(NutritionDisplayMode, "perServing", "total");
QUILLMERE_ENUM_NAMES(NutritionChartStyle, "bars", "donut");
QUILLMERE_ENUM_NAMES(NutritionPalette, "classic", "warm", "cool", "mono");
QUILLMERE_ENUM_NAMES(IngredientLayout, "inline", "columnar");
QUILLMERE_ENUM_NAMES(PlaceholderImageMode, "theme", "custom", "gradient");
QUILLMERE_ENUM_NAMES(AppColorTheme, "quillmere", "custom", "forest", "ocean",
    "sunset", "midnight", "rose", "frost", "ember", "spring", "alchemist", "matcha");

#undef QUILLMERE_ENUM_NAMES

// Every value of an enum, in declaration order.
template <typename E>
QList<E> enumValues()
{
    QList<E> values;
    for (std::size_t i = 0; i < EnumNames<E>::values.size(); ++i)
        values.append(static_cast<E>(i));
    return values;
}

// The bare value name, the form kept in the preferences.
template <typename E>
QString enumName(E value)
{
    const auto index = static_cast<std::size_t>(value);
    if (index >= EnumNames<E>::values.size())
        return {};
    const std::string_view name = EnumNames<E>::values[index];
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// The value whose bare name equals the text exactly, or none.
template <typename E>
std::optional<E> enumFromName(const QString& name)
{
    for (std::size_t i = 0; i < EnumNames<E>::values.size(); ++i) {
        const std::string_view candidate = EnumNames<E>::values[i];
        if (name == QLatin1StringView(candidate.data(), qsizetype(candidate.size())))
            return static_cast<E>(i);
    }
    return std::nullopt;
}

// The text form shown in logs: the enum's name, a dot and the value name ("AppColorTheme.forest").
template <typename E>
QString enumText(E value)
{
    const std::string_view type = EnumNames<E>::typeName;
    return QString::fromLatin1(type.data(), qsizetype(type.size())) + u'.' + enumName(value);
}

} // namespace quillmere
