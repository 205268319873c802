/*
 * Checks repairMojibake, which restores UTF-8 text whose bytes were read as Windows-1252. The
 * first test uses written-out pairs, among them texts that must come back unchanged; the second
 * damages a whole line with misreadAsWindows1252 and expects the original back.
 */
#include <gtest/gtest.h>

#include "support/qt_print.h"

#include "utils/mojibake_repair.h"

#include <QStringDecoder>
#include <QStringEncoder>

using quillmere::repairMojibake;

namespace {

// What a UTF-8 text looks like after a reader took its bytes for Windows-1252.
QString misreadAsWindows1252(const QString& text)
{
    // Not each Qt build has this codec. Without it the result is empty, which the caller takes as
    // the sign to skip.
    QStringDecoder windows1252("windows-1252");
    if (!windows1252.isValid())
        return {};
    return windows1252.decode(text.toUtf8());
}

} // namespace

TEST(MojibakeRepair, RestoresTextThatWasReadWithTheWrongCharacterSet)
{
    struct Case {
        const char* name;
        QString text;
        QString repaired;
    };
    // In "CafÃ©", Ã and © are the bytes C3 A9, the UTF-8 form of é. The repair takes the whole
    // text or nothing: C0 80 and ED A0 80 are not valid UTF-8, so the Ã© after them stays as well.
    const Case cases[] = {
        {"AcuteE", QString::fromUtf8("CafÃ©"), QString::fromUtf8("Café")},
        {"RightQuote", QStringLiteral(u"\u00E2\u20AC\u2122"), QStringLiteral(u"\u2019")},
        {"CapitalUmlaut", QString::fromUtf8("Ãœber"), QString::fromUtf8("Über")},
        {"Pound", QString::fromUtf8("Â£5"), QString::fromUtf8("£5")},
        {"NotUtf8Unchanged", QString::fromUtf8("Ã alone"), QString::fromUtf8("Ã alone")},
        {"NoWindows1252ByteUnchanged", QString::fromUtf8("Ã 日本"), QString::fromUtf8("Ã 日本")},
        {"NoMarkerUnchanged", QString::fromUtf8("Crème"), QString::fromUtf8("Crème")},
        {"EmptyUnchanged", QString(), QString()},
        // Decoding must leave fewer markers than before, otherwise the text was not damaged.
        {"MarkerCountNotLowerUnchanged", QString::fromUtf8("Ãƒ"), QString::fromUtf8("Ãƒ")},
        {"DoubleDamageUndoneOneLevel", QString::fromUtf8("ÃƒÂ©"), QString::fromUtf8("Ã©")},
        {"OverlongFormUnchanged", QString::fromUtf8("À\u0080 Ã©"), QString::fromUtf8("À\u0080 Ã©")},
        {"EncodedSurrogateUnchanged", QString::fromUtf8("í\u00A0\u0080 Ã©"),
            QString::fromUtf8("í\u00A0\u0080 Ã©")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(repairMojibake(c.text), c.repaired);
    }
}

TEST(MojibakeRepair, UndoesAWholeMisreadRecipeLine)
{
    const QString original = QString::fromUtf8("Crème brûlée — “Grandma’s” recipe, 2 ½ cups, 5 €, emoji 🍰");
    const QString damaged = misreadAsWindows1252(original);
    if (damaged.isEmpty())
        GTEST_SKIP() << "no Windows-1252 codec in this Qt build";
    // Makes sure the line really was damaged; otherwise a repair that does nothing would pass.
    ASSERT_NE(damaged, original);
    EXPECT_EQ(repairMojibake(damaged), original);
}
