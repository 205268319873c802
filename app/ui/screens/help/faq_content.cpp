/*
 * Supplies the help page's content as plain values and the functions that search it. The two
 * builders take their titles and texts from the catalogue passed in and keep nothing between
 * calls, so another language needs another build. A question may carry the id of a how-to, and
 * howToFor() resolves it against the list the caller built. The two match functions expect a query
 * that is already in lower case.
 */
#include "ui/screens/help/faq_content.h"

#include "l10n/app_localizations.h"

namespace quillmere::faq {

namespace {

// Takes the icon first, while FaqStep is filled by position with title and description ahead of
// it; two swapped strings would still compile. The caption is a fixed English text that does not
// come from the catalogue.
FaqStep step(QString icon, QString title, QString description, const char* fileName, const char* caption,
    std::optional<QString> tip = std::nullopt)
{
    return FaqStep{std::move(title), std::move(description), std::move(icon),
        FaqAsset{QString::fromLatin1(fileName), QString::fromUtf8(caption)}, std::move(tip)};
}

// Lowers only the field, so the query must already be lower case: "save" finds "Save button", but
// "Save" finds nothing. The query is matched as one piece, not word by word, and an empty one
// matches every field.
bool contains(const QString& field, const QString& query)
{
    return field.toLower().contains(query);
}

// Icons used in more than one place below. They are set up during static initialization, so the
// builders must not be called from another file's static initializers.
const QString kEditIcon = QStringLiteral(":/icons/edit.svg");
const QString kMoreIcon = QStringLiteral(":/icons/more_vert.svg");
const QString kLinkIcon = QStringLiteral(":/icons/link.svg");
const QString kSaveIcon = QStringLiteral(":/icons/save.svg");
const QString kDoneIcon = QStringLiteral(":/icons/check_circle_outlined.svg");
const QString kHeadersIcon = QStringLiteral(":/icons/view_agenda_outlined.svg");
const QString kFireIcon = QStringLiteral(":/icons/local_fire_department_outlined.svg");

} // namespace

// The first three entries name a how-to, and their ids must equal those in buildHowTos() letter
// for letter; otherwise howToFor() finds nothing. The last two have no how-to and stand on their
// answer alone.
std::vector<TextQuestion> buildQuestions(const AppLocalizations& l)
{
    return {
        {kHeadersIcon, QColor(0x21, 0x96, 0xF3), l.faqWhatAreHeadersTitle(), l.faqWhatAreHeadersSubtitle(),
            l.faqWhatAreHeadersAnswer(), QStringLiteral("add-headers")},
        {kLinkIcon, QColor(0x4C, 0xAF, 0x50), l.faqWhatAreSublinkedTitle(), l.faqWhatAreSublinkedSubtitle(),
            l.faqWhatAreSublinkedAnswer(), QStringLiteral("add-sublinked-recipes")},
        {kFireIcon, QColor(0xFF, 0x57, 0x22), l.faqWhatIsMacroCalcTitle(), l.faqWhatIsMacroCalcSubtitle(),
            l.faqWhatIsMacroCalcAnswer(), QStringLiteral("macro-calculator")},
        {QStringLiteral(":/icons/error_outlined.svg"), QColor(0xFF, 0x98, 0x00), l.faqImportFailedTitle(),
            l.faqImportFailedSubtitle(), l.faqImportFailedAnswer(), std::nullopt},
        {QStringLiteral(":/icons/phone.svg"), QColor(0x79, 0x55, 0x48), l.faqDeviceTransferTitle(),
            l.faqDeviceTransferSubtitle(), l.faqDeviceTransferAnswer(), std::nullopt},
    };
}

// Each how-to repeats the icon and colour of the question that links to it, so a change to either
// belongs in both builders. Image numbers follow the order of the steps, so moving a step means
// renumbering its file.
std::vector<HowTo> buildHowTos(const AppLocalizations& l)
{
    // The sub-recipe how-to opens, saves and ends as the headers one does, in the same words.
    std::vector<HowTo> howTos;
    howTos.push_back({QStringLiteral("add-headers"), kHeadersIcon, QColor(0x21, 0x96, 0xF3), l.faqAddHeadersTitle(),
        l.faqAddHeadersSubtitle(), {
            step(kEditIcon, l.faqAddHeadersStep1Title(), l.faqAddHeadersStep1Desc(), "add_headers_1.jpg",
                "Recipe view with edit icon circled"),
            step(QStringLiteral(":/icons/add.svg"), l.faqAddHeadersStep2Title(), l.faqAddHeadersStep2Desc(),
                "add_headers_2.jpg", "Add header button circled"),
            step(kMoreIcon, l.faqAddHeadersStep3Title(), l.faqAddHeadersStep3Desc(), "add_headers_3.jpg",
                "Three dots menu circled"),
            step(QStringLiteral(":/icons/sort.svg"), l.faqAddHeadersStep4Title(), l.faqAddHeadersStep4Desc(),
                "add_headers_4.jpg", "Sort order with drag handle", l.faqAddHeadersStep4Tip()),
            step(kSaveIcon, l.faqAddHeadersStep5Title(), l.faqAddHeadersStep5Desc(), "add_headers_5.jpg",
                "Save button circled"),
            step(kDoneIcon, l.faqAddHeadersStep6Title(), l.faqAddHeadersStep6Desc(), "add_headers_6.jpg",
                "Final result with headers"),
        }});
    // Steps 1, 5 and 6 take their titles from the headers how-to, and step 1 its description too,
    // so rewording those catalogue entries changes both guides. The descriptions of steps 5 and 6
    // are separate entries.
    howTos.push_back({QStringLiteral("add-sublinked-recipes"), kLinkIcon, QColor(0x4C, 0xAF, 0x50),
        l.faqAddSublinkedTitle(), l.faqAddSublinkedSubtitle(), {
            step(kEditIcon, l.faqAddHeadersStep1Title(), l.faqAddHeadersStep1Desc(), "add_sublinked_recipe_1.jpg",
                "Edit icon circled"),
            step(kMoreIcon, l.faqAddSublinkedStep2Title(), l.faqAddSublinkedStep2Desc(), "add_sublinked_recipe_2.jpg",
                "Three dots circled"),
            step(kLinkIcon, l.faqAddSublinkedStep3Title(), l.faqAddSublinkedStep3Desc(), "add_sublinked_recipe_3.jpg",
                "Link recipe option circled"),
            step(kLinkIcon, l.faqAddSublinkedStep4Title(), l.faqAddSublinkedStep4Desc(), "add_sublinked_recipe_4.jpg",
                "Link icon next to recipe"),
            step(kSaveIcon, l.faqAddHeadersStep5Title(), l.faqAddSublinkedStep5Desc(), "add_sublinked_recipe_5.jpg",
                "Save icon circled"),
            step(kDoneIcon, l.faqAddHeadersStep6Title(), l.faqAddSublinkedStep6Desc(), "add_sublinked_recipe_6.jpg",
                "Final result with linked recipe"),
        }});
    // Has nine steps, of which only the fifth carries a tip.
    howTos.push_back({QStringLiteral("macro-calculator"), kFireIcon, QColor(0xFF, 0x57, 0x22), l.faqMacroCalcTitle(),
        l.faqMacroCalcSubtitle(), {
            step(QStringLiteral(":/icons/restaurant_menu.svg"), l.faqMacroCalcStep1Title(), l.faqMacroCalcStep1Desc(),
                "macro_calc_1.jpg", "Recipe view screen"),
            step(QStringLiteral(":/icons/touch_app.svg"), l.faqMacroCalcStep2Title(), l.faqMacroCalcStep2Desc(),
                "macro_calc_2.jpg", "Empty nutrition section at bottom of recipe"),
            step(QStringLiteral(":/icons/calculate.svg"), l.faqMacroCalcStep3Title(), l.faqMacroCalcStep3Desc(),
                "macro_calc_3.jpg", "Calculator showing match rate, calories, and macros"),
            step(QStringLiteral(":/icons/edit_note.svg"), l.faqMacroCalcStep4Title(), l.faqMacroCalcStep4Desc(),
                "macro_calc_4.jpg", "Enter Manually screen for editing values"),
            step(QStringLiteral(":/icons/list.svg"), l.faqMacroCalcStep5Title(), l.faqMacroCalcStep5Desc(),
                "macro_calc_5.jpg", "Ingredient matches showing USDA foods and sublinked recipes",
                l.faqMacroCalcStep5Tip()),
            step(QStringLiteral(":/icons/search.svg"), l.faqMacroCalcStep6Title(), l.faqMacroCalcStep6Desc(),
                "macro_calc_6.jpg", "USDA food database search screen"),
            step(kLinkIcon, l.faqMacroCalcStep7Title(), l.faqMacroCalcStep7Desc(), "macro_calc_7.jpg",
                "Linked recipe nutrition detail screen"),
            step(kDoneIcon, l.faqMacroCalcStep8Title(), l.faqMacroCalcStep8Desc(), "macro_calc_8.jpg",
                "Nutrition widget showing saved data on recipe"),
            step(QStringLiteral(":/icons/settings.svg"), l.faqMacroCalcStep9Title(), l.faqMacroCalcStep9Desc(),
                "macro_calc_9.jpg", "Nutrition display settings screen"),
        }});
    return howTos;
}

// Searches the texts of the question itself. A linked how-to is not looked into, so a word found
// only in its steps does not match here.
bool questionMatchesQuery(const TextQuestion& question, const QString& normalizedQuery)
{
    return contains(question.question, normalizedQuery) || contains(question.subtitle, normalizedQuery)
        || contains(question.answer, normalizedQuery);
}

// One hit anywhere is enough, and the whole how-to matches, not the single step. Image captions
// are left out, so a word that appears only in a caption finds nothing.
bool howToMatchesQuery(const HowTo& howTo, const QString& normalizedQuery)
{
    if (contains(howTo.title, normalizedQuery) || contains(howTo.subtitle, normalizedQuery))
        return true;
    for (const FaqStep& s : howTo.steps) {
        if (contains(s.title, normalizedQuery) || contains(s.description, normalizedQuery))
            return true;
        // The tip is optional, so it is tested before it is read.
        if (s.tip && contains(*s.tip, normalizedQuery))
            return true;
    }
    return false;
}

// Returns a pointer into the caller's vector. It stays valid only while that vector lives and is
// not changed, so a temporary list must not be passed if the result is kept.
const HowTo* howToFor(const TextQuestion& question, const std::vector<HowTo>& howTos)
{
    if (!question.howToId)
        return nullptr;
    // Ids are compared exactly, and the first match wins if two how-tos share one. An id that is
    // not in the list gives null, just like a question without an id, so callers need only one
    // check.
    for (const HowTo& howTo : howTos) {
        if (howTo.id == *question.howToId)
            return &howTo;
    }
    return nullptr;
}

} // namespace quillmere::faq
