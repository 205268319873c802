// Every text the shell shows is in the window's language, except those the catalogue keeps the
// same everywhere.
#include <gtest/gtest.h>

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "shell_fixture.h"
#include "support/catalogue_texts.h"
#include "support/param_name.h"
#include "ui/shell/account_row.h"
#include "ui/shell/cookbook_switcher.h"
#include "ui/shell/desktop_sidebar.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/context_menu_entry.h"
#include "ui/widgets/keycap.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSet>

namespace quillmere::test {
namespace {

// The code becomes the window's language through language(), which the fixture asks for during
// SetUp.
struct ShellLanguage {
    const char* name;
    const char* code;
};

// What a widget shows or says: its text, tooltip and accessible name, and a key cap's label.
QStringList shownTexts(const QWidget* widget)
{
    QStringList texts{widget->toolTip(), widget->accessibleName()};
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        texts << label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        texts << button->text();
    if (const auto* entry = qobject_cast<const ContextMenuEntry*>(widget))
        texts << entry->text();
    if (const auto* cap = qobject_cast<const Keycap*>(widget))
        texts << cap->label();
    // Texts of several lines are split, so each line is looked up by itself and an English line
    // can't hide inside a longer text. Empty parts are dropped, so a widget without any text adds
    // nothing to the count of texts looked at.
    QStringList lines;
    for (const QString& text : texts)
        lines << text.split(u'\n', Qt::SkipEmptyParts);
    return lines;
}

class ShellInLanguage : public ShellTest, public testing::WithParamInterface<ShellLanguage> {
protected:
    QString language() const override { return QString::fromUtf8(GetParam().code); }

    // Looks at the texts of all widgets below root, hidden ones included, but not at those of root
    // itself. A text fails if it is found among the English texts that the language replaces, or
    // if it names the Ctrl key in the English way.
    void expectNoEnglish(const QWidget* root, const char* where)
    {
        SCOPED_TRACE(where);
        const QHash<QString, QString> english = replacedEnglishTexts(language());
        int looked = 0;
        for (const QWidget* widget : root->findChildren<const QWidget*>()) {
            for (const QString& text : shownTexts(widget)) {
                ++looked;
                // The end iterator means the text is not a replaced English one. It must not be
                // dereferenced, which is why the message below tests for it again.
                const auto key = english.constFind(text);
                EXPECT_EQ(key, english.constEnd())
                    << "\"" << text.toStdString() << "\" (" << (key == english.constEnd() ? "" : key->toStdString())
                    << ") on " << widget->metaObject()->className() << " " << widget->objectName().toStdString();
                EXPECT_FALSE(namesCtrlInEnglish(text, language()))
                    << "\"" << text.toStdString() << "\" on " << widget->metaObject()->className();
            }
        }
        // With no widgets or only empty texts the loops would check nothing and pass, so a minimum
        // of three texts is required.
        EXPECT_GE(looked, 3) << "too few texts to be looking at the right widgets";
    }
};

TEST_P(ShellInLanguage, ShowsNoEnglishTextThatTheLanguageTranslates)
{
    // Both forms of the sidebar are checked, since a text may show as a label in one and as a
    // tooltip in the other.
    for (const bool collapsed : {false, true}) {
        m_context->sidebarCollapsed().set(collapsed);
        settle();
        expectNoEnglish(m_shell->sidebar(), collapsed ? "collapsed sidebar" : "sidebar");
    }
    // The loop ends with the sidebar collapsed, so it is expanded again before the menus are
    // opened from it.
    m_context->sidebarCollapsed().set(false);
    settle();
    DesktopSidebar* sidebar = m_shell->sidebar();
    sidebar->cookbookSwitcher()->click();
    settle();
    // The menu is there only if the click opened it, and the next lines dereference it.
    ASSERT_NE(sidebar->cookbookMenu(), nullptr);
    expectNoEnglish(sidebar->cookbookMenu(), "cookbook menu");
    // The first menu is closed and settled before the account menu is opened, so the two are
    // checked one at a time.
    sidebar->cookbookMenu()->dismiss();
    settle();
    sidebar->accountRow()->menuButton()->click();
    settle();
    ASSERT_NE(sidebar->accountMenu(), nullptr);
    expectNoEnglish(sidebar->accountMenu(), "account menu");
}

// The whole walk runs once for each language, with a new shell each time.
INSTANTIATE_TEST_SUITE_P(Languages, ShellInLanguage,
    testing::Values(ShellLanguage{"German", "de"}, ShellLanguage{"Japanese", "ja"}), ParamName());

} // namespace
} // namespace quillmere::test
