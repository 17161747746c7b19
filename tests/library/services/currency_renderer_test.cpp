/*
 * Checks how integer and float amounts become short money text. Positive values from 1000 up are
 * scaled to k, M or B, while smaller and negative ones are printed in full, with grouping if the
 * global locale has it. The locale also supplies the decimal mark, so tests swap the global locale
 * inside a scope and rely on its return afterwards.
 */
#include "library/services/currency_renderer.hpp"

#include <limits>
#include <locale>
#include <string>

#include <gtest/gtest.h>

namespace {

using Tallowin::Library::View::CurrencyRenderer;

// Number punctuation of our own, so the test needs no locale installed on the machine.
class Punctuation final : public std::numpunct<char> {
public:
    // Each character of grouping is a group size counted from the right, and the last one repeats:
    // "\3\2" gives three digits, then twos.
    Punctuation(char decimal, char group, std::string grouping)
        : decimal_(decimal), group_(group), grouping_(std::move(grouping)) {}

protected:
    char do_decimal_point() const override { return decimal_; }
    char do_thousands_sep() const override { return group_; }
    std::string do_grouping() const override { return grouping_; }

private:
    char decimal_;
    char group_;
    std::string grouping_;
};

// Makes a locale the global one for its lifetime.
class GlobalLocale {
public:
    // Setting the global locale returns the one it replaces, which the destructor puts back, so
    // these objects must be destroyed in reverse order of creation.
    explicit GlobalLocale(const std::locale& locale) : previous_(std::locale::global(locale)) {}
    ~GlobalLocale() { std::locale::global(previous_); }

private:
    std::locale previous_;
};

struct Case {
    int value;
    const char* text;
};

TEST(CurrencyRenderer, FormatCurrencyPicksThePatternByRange) {
    // Below 100 units two decimals are kept, from there one, and trailing zeros go: 12340 gives
    // 12.34k, 123456 gives 123.5k. The unit is picked before rounding, so 999999 becomes 999.999,
    // then 1000k and not 1M.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {-5, "-5"},
        {-1234567, "-1234567"},  // the C locale has no grouping
        {1000, "1k"},
        {1234, "1.23k"},
        {1005, "1.01k"},  // half away from zero on the decimal value
        {1010, "1.01k"},
        {12340, "12.34k"},
        {99999, "100k"},
        {100000, "100k"},
        {123456, "123.5k"},
        {999999, "1000k"},
        {1000000, "1M"},
        {1500000, "1.5M"},
        {12345678, "12.35M"},
        {99999999, "100M"},
        {123456789, "123.5M"},
        {999999999, "1000M"},
        {1000000000, "1B"},
        {2000000000, "2B"},
        {std::numeric_limits<int>::max(), "2.15B"},
    };
    for (const auto& c : cases) EXPECT_EQ(CurrencyRenderer::FormatCurrency(c.value), c.text) << c.value;
}

TEST(CurrencyRenderer, TheFloatFormFloorsFirst) {
    // Flooring happens before the range is chosen: 1999.9 becomes 1999, then 1.999, shown as 2k. A
    // value too large for int ends at its maximum, and NaN counts as zero.
    EXPECT_EQ(CurrencyRenderer::FormatCurrency(10.75f), "10");
    EXPECT_EQ(CurrencyRenderer::FormatCurrency(1999.9f), "2k");
    EXPECT_EQ(CurrencyRenderer::FormatCurrency(-0.5f), "-1");
    EXPECT_EQ(CurrencyRenderer::FormatCurrency(1e20f), "2.15B");
    EXPECT_EQ(CurrencyRenderer::FormatCurrency(std::numeric_limits<float>::quiet_NaN()), "0");
}

TEST(CurrencyRenderer, SeparatorsComeFromTheGlobalLocale) {
    {
        // The locale takes ownership of the new facet and deletes it with its last copy.
        GlobalLocale english(std::locale(std::locale::classic(), new Punctuation('.', ',', "\3")));
        EXPECT_EQ(CurrencyRenderer::FormatCurrency(-1234567), "-1,234,567");
        EXPECT_EQ(CurrencyRenderer::FormatCurrency(-999), "-999");
        EXPECT_EQ(CurrencyRenderer::FormatCurrency(-1000), "-1,000");
        EXPECT_EQ(CurrencyRenderer::FormatCurrency(1234), "1.23k");
    }
    {
        GlobalLocale german(std::locale(std::locale::classic(), new Punctuation(',', '.', "\3")));
        EXPECT_EQ(CurrencyRenderer::FormatCurrency(-1234567), "-1.234.567");
        EXPECT_EQ(CurrencyRenderer::FormatCurrency(123456), "123,5k");
    }
    {
        GlobalLocale indian(std::locale(std::locale::classic(), new Punctuation('.', ',', "\3\2")));
        EXPECT_EQ(CurrencyRenderer::FormatCurrency(-123456789), "-12,34,56,789");
    }
    EXPECT_EQ(CurrencyRenderer::FormatCurrency(-1234567), "-1234567");
}

TEST(CurrencyRenderer, FormatWithDotSeperatorPrintsBareDigits) {
    // Zero gives empty text here, unlike FormatCurrency, and the installed comma never appears.
    const Case cases[] = {{0, ""}, {7, "7"}, {1500, "1500"}, {1234567, "1234567"}, {-1234, "-1234"}};
    GlobalLocale english(std::locale(std::locale::classic(), new Punctuation('.', ',', "\3")));
    for (const auto& c : cases) EXPECT_EQ(CurrencyRenderer::FormatWithDotSeperator(c.value), c.text) << c.value;
}

}  // namespace
