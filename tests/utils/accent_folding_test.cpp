#include <gtest/gtest.h>

#include "support/qt_print.h"

#include "utils/accent_folding.h"

using quillmere::foldAccents;

TEST(AccentFolding, LowerCasesAndFoldsLatinLettersOnly)
{
    struct Case {
        const char* text;
        const char* folded;
    };
    const Case cases[] = {
        {"JALAPEÑO", "jalapeno"},
        {"Œuf", "oeuf"},
        {"plain text", "plain text"},
        {"Щи", "щи"},
        {"Crème Brûlée", "creme brulee"},
        {"Smørrebrød", "smorrebrod"},
        {"Straße", "strasse"},
        {"Þórsmörk", "thorsmork"},
        {"Łódź", "lodz"},
        {"Ærøskøbing", "aeroskobing"},
        {"Dağ Çiçeği", "dag cicegi"},
        {"Příliš", "prilis"},
        {"抹茶 Matcha", "抹茶 matcha"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(foldAccents(QString::fromUtf8(c.text)), QString::fromUtf8(c.folded));
    }
}
