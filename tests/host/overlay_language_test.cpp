// The palette and the cheat sheet speak the window's language, key caps included.
#include <gtest/gtest.h>

#include "root_view_fixture.h"

#include "support/catalogue_texts.h"
#include "support/param_name.h"
#include "ui/shell/command_palette.h"
#include "ui/shell/palette_list.h"
#include "ui/shell/shell_overlays.h"
#include "ui/widgets/keycap.h"

#include <QLabel>
#include <QLineEdit>

namespace quillmere::test {
namespace {

struct OverlayLanguage {
    const char* name;
    // Reaches AppLocale through language() while the fixture builds the window.
    const char* code;
};

// Collects text from the whole widget tree below root, hidden widgets included, since
// findChildren() does not look at visibility.
QStringList overlayTexts(const QWidget* root)
{
    QStringList texts;
    for (const QWidget* widget : root->findChildren<const QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            texts << label->text();
        if (const auto* cap = qobject_cast<const Keycap*>(widget))
            texts << cap->label();
        if (const auto* field = qobject_cast<const QLineEdit*>(widget))
            texts << field->placeholderText();
        // Rows are read from the list's data, so a reason for being unavailable is checked along
        // with titles and shortcuts.
        if (const auto* list = qobject_cast<const PaletteList*>(widget)) {
            for (const PaletteItem& row : list->rows())
                texts << row.title << row.subtitle << row.shortcut << row.unavailableReason;
        }
    }
    // Empty strings would count towards the minimum that expectNoEnglish() requires.
    texts.removeAll(QString());
    return texts;
}

class OverlaysInLanguage : public RootViewTest, public testing::WithParamInterface<OverlayLanguage> {
protected:
    // Called from RootViewTest::SetUp(), before the root view is created, so the overlays are
    // built in this language from the start.
    QString language() const override { return QString::fromUtf8(GetParam().code); }

    // The failed ASSERT for a missing overlay leaves only this helper; the test goes on to the
    // next overlay.
    void expectNoEnglish(const QWidget* overlay, const char* where)
    {
        SCOPED_TRACE(where);
        ASSERT_NE(overlay, nullptr);
        const QHash<QString, QString> english = replacedEnglishTexts(language());
        const QStringList texts = overlayTexts(overlay);
        // Without a floor, an overlay with no texts would pass the loop below unchecked.
        EXPECT_GE(texts.size(), 10) << "too few texts to be looking at the overlay";
        for (const QString& text : texts) {
            // The lookup takes the whole text, so a longer sentence that merely contains an
            // English phrase is not reported here.
            EXPECT_FALSE(english.contains(text)) << "\"" << text.toStdString() << "\" (" << english.value(text).toStdString() << ")";
            EXPECT_FALSE(namesCtrlInEnglish(text, language())) << "\"" << text.toStdString() << "\"";
        }
    }
};

TEST_P(OverlaysInLanguage, ShowNoEnglishTextThatTheLanguageTranslates)
{
    // Each overlay is given a settle() after opening, so its pending events have run before its
    // texts are read.
    m_root->overlays().openCommandPalette();
    settle();
    expectNoEnglish(m_root->paletteOverlay(), "palette");
    m_root->overlays().toggleShortcutsCheatSheet();
    settle();
    expectNoEnglish(m_root->cheatSheetOverlay(), "cheat sheet");
}

INSTANTIATE_TEST_SUITE_P(Languages, OverlaysInLanguage,
    testing::Values(OverlayLanguage{"German", "de"}, OverlayLanguage{"Japanese", "ja"}), ParamName());

} // namespace
} // namespace quillmere::test
