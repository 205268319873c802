/*
 * Writes and reads doubles by JavaScript's rules on top of std::to_chars and std::from_chars,
 * which ignore the locale. jsNumberToString takes the shortest digits and a decimal exponent and
 * only chooses where the point goes, while jsToFixed expands the value exactly and rounds the
 * digit text by hand. parseDecimal checks the whole syntax itself before converting, and asks
 * looksHuge about the text when the value does not fit a double.
 */
#include "utils/js_number.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace quillmere {

namespace {

// Shortest round-trip digits and the decimal exponent n of ECMAScript's Number::toString,
// so that value = 0.digits × 10^n.
void shortestDigits(double value, std::string& digits, int& n)
{
    char buffer[64];
    // With no precision given, to_chars writes the fewest digits that read back as the same
    // double: 1500 gives "1.5e+03", so digits "15" and n 4.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    const size_t e = text.find('e');
    digits.clear();
    for (size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            digits.push_back(text[i]);
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    n = std::stoi(text.substr(e + 1)) + 1;
}

// Whether a decimal text (digits, fraction, exponent) lies above 1, for texts out of range.
bool looksHuge(std::string_view text)
{
    const size_t ePos = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, ePos);
    long long exponent = 0;
    if (ePos != std::string_view::npos) {
        std::string_view e = text.substr(ePos + 1);
        const bool negative = !e.empty() && e.front() == '-';
        if (!e.empty() && (e.front() == '-' || e.front() == '+'))
            e.remove_prefix(1);
        // The cap keeps an exponent of any length from overflowing.
        for (char c : e)
            exponent = std::min(exponent * 10 + (c - '0'), 1LL << 40);
        if (negative)
            exponent = -exponent;
    }
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos)
        return false;
    // The power of ten of the first nonzero digit: 2 for "123.4", -3 for "0.005". The written
    // exponent is added, so "12e400" gives 401 and counts as huge.
    const long long power = first < point ? (long long)(point - first) - 1 : -(long long)(first - point);
    return power + exponent > 0;
}

} // namespace

QString jsNumberToString(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    // Also catches -0, which compares equal to 0.
    if (value == 0)
        return QStringLiteral("0");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    std::string out = value < 0 ? "-" : "";
    std::string s;
    int n = 0;
    shortestDigits(std::fabs(value), s, n);
    const int k = int(s.size());
    // 1500 has k 2 and n 4, so two zeros are added. 1e21 has n 22 and falls through to the
    // exponent form.
    if (k <= n && n <= 21) {
        out += s + std::string(size_t(n - k), '0');
    } else if (0 < n && n <= 21) {
        out += s.substr(0, size_t(n)) + "." + s.substr(size_t(n));
    } else if (-6 < n && n <= 0) {
        // 0.000001 has n -5 and is still written out; 1e-7 has n -6 and is not.
        out += "0." + std::string(size_t(-n), '0') + s;
    } else {
        const int exponent = n - 1;
        out += s.substr(0, 1);
        if (k > 1)
            out += "." + s.substr(1);
        out += exponent < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(exponent));
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString jsToFixed(double value, int digits)
{
    // The upper limit also keeps the rounding digit read below inside the 1074 produced.
    digits = std::clamp(digits, 0, 100);
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::fabs(value) >= 1e21 || std::isinf(value))
        return jsNumberToString(value);
    const bool negative = value < 0; // -0 is not below zero, so it prints without a sign
    // 1074 fraction digits hold any double exactly, so the only rounding is ours: the digit
    // after the last kept one decides, and an exact half rounds up (away from zero).
    static constexpr int kExactDigits = 1074;
    // Enough room: below 1e21 there are at most 21 whole digits, then the point and 1074 more.
    std::string exact(1200, '\0');
    const auto result = std::to_chars(exact.data(), exact.data() + exact.size(), std::fabs(value),
                                      std::chars_format::fixed, kExactDigits);
    exact.resize(size_t(result.ptr - exact.data()));
    const size_t point = exact.find('.');
    std::string kept = exact.substr(0, point) + exact.substr(point + 1, size_t(digits));
    // For 1.125 and 2 digits, kept is "112" and the next digit 5 makes it "113". 1.005 is stored
    // slightly below its written value, so its next digit is 4 and it stays "1.00".
    if (exact[point + 1 + size_t(digits)] >= '5') {
        int i = int(kept.size()) - 1;
        // Carries through nines: 9.99 with 1 digit has kept "99", which turns to "00", gains a
        // leading 1 and prints as "10.0".
        for (; i >= 0 && kept[size_t(i)] == '9'; --i)
            kept[size_t(i)] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[size_t(i)];
    }
    size_t firstNonZero = 0;
    while (firstNonZero + 1 < kept.size() - size_t(digits) && kept[firstNonZero] == '0')
        ++firstNonZero;
    kept.erase(0, firstNonZero);
    // The sign comes from the unrounded value, so -0.001 with 2 digits gives "-0.00".
    std::string out = negative ? "-" : "";
    if (digits == 0) {
        out += kept;
    } else {
        const size_t whole = kept.size() - size_t(digits);
        out += kept.substr(0, whole) + "." + kept.substr(whole);
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

// The finite check is needed because truncating infinity gives infinity again.
bool isIntegral(double value) { return std::isfinite(value) && std::trunc(value) == value; }

std::optional<double> parseDecimal(QStringView text)
{
    std::string ascii;
    ascii.reserve(size_t(text.size()));
    for (QChar c : text) {
        if (c.unicode() >= 128)
            return std::nullopt;
        ascii.push_back(char(c.unicode()));
    }
    // The syntax is checked by hand because from_chars would accept "inf" and "nan" and stop
    // quietly at trailing text.
    size_t i = 0;
    bool negative = false;
    if (i < ascii.size() && (ascii[i] == '+' || ascii[i] == '-')) {
        negative = ascii[i] == '-';
        ++i;
    }
    // Conversion starts after the sign, as from_chars takes no leading "+".
    const size_t numberStart = i;
    size_t intDigits = 0;
    size_t fracDigits = 0;
    while (i < ascii.size() && std::isdigit(static_cast<unsigned char>(ascii[i]))) {
        ++i;
        ++intDigits;
    }
    if (i < ascii.size() && ascii[i] == '.') {
        ++i;
        while (i < ascii.size() && std::isdigit(static_cast<unsigned char>(ascii[i]))) {
            ++i;
            ++fracDigits;
        }
    }
    // Refuses a lone "." or "e5", while one digit on either side of the point is enough.
    if (intDigits + fracDigits == 0)
        return std::nullopt;
    if (i < ascii.size() && (ascii[i] == 'e' || ascii[i] == 'E')) {
        ++i;
        if (i < ascii.size() && (ascii[i] == '+' || ascii[i] == '-'))
            ++i;
        const size_t expStart = i;
        while (i < ascii.size() && std::isdigit(static_cast<unsigned char>(ascii[i])))
            ++i;
        if (i == expStart)
            return std::nullopt;
    }
    if (i != ascii.size())
        return std::nullopt;
    double value = 0;
    const char* first = ascii.data() + numberStart;
    const char* last = ascii.data() + ascii.size();
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    // from_chars leaves value unchanged here and does not tell which end of the range was passed,
    // so the text decides.
    if (result.ec == std::errc::result_out_of_range) {
        // Too large becomes infinity and too small zero, as a decimal literal would.
        value = looksHuge(std::string_view(first, size_t(last - first))) ? HUGE_VAL : 0.0;
    } else if (result.ec != std::errc() || result.ptr != last) {
        return std::nullopt;
    }
    // Negating last makes "-0" a negative zero and an oversized negative text minus infinity.
    return negative ? -value : value;
}

} // namespace quillmere
