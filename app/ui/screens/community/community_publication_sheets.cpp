/*
 * Asks the user for a report reason or for edited publication details in a sheet, and answers once
 * the sheet has closed. Both functions are coroutines that give nullopt for a null context or a
 * sheet closed without an answer. The report sheet returns the chosen row's value directly. The
 * edit sheet returns only the word "save", while the edited values travel in a working copy shared
 * between its widgets and the waiting coroutine.
 */
#include "ui/screens/community/community_publication_sheets.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "ui/screens/community/community_download_sheets.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/community/community_tag_picker.h"
#include "ui/widgets/sheet_answer.h"
#include "ui/widgets/sheet_chrome.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace quillmere {

namespace {

QLabel* publicationSheetLabel(const QString& text, int size, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Plain text, so that markup characters in the text are shown as they are and not interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(size);
    label->setFont(font);
    return label;
}

} // namespace

QCoro::Task<std::optional<QString>> askCommunityReportReason(QWidget* context)
{
    if (!context)
        co_return std::nullopt;
    const auto l10n = contextCatalogue(context);
    QList<CommunitySheetRow> rows;
    // The first of each pair is the fixed code that is returned, the second the translated text on
    // the row. The code also names the row, as in communityReportReason_spam, so a change to it
    // changes both.
    const QList<QPair<QString, QString>> reasons = {{QStringLiteral("spam"), l10n->communityReportSpam()},
        {QStringLiteral("inappropriate"), l10n->communityReportInappropriate()},
        {QStringLiteral("stolen"), l10n->communityReportStolen()}, {QStringLiteral("other"), l10n->communityReportOther()}};
    for (const auto& reason : reasons)
        rows.append({QStringLiteral(":/icons/flag.svg"), reason.second, {}, reason.first, QStringLiteral("communityReportReason_") + reason.first});
    auto asking = askCommunitySheetRows(context, QStringLiteral("communityReportSheet"), l10n->communityReportTitle(), {}, rows);
    const QVariant chosen = co_await std::move(asking);
    // A sheet closed without a choice brings no usable value, which becomes nullopt and not an
    // empty reason.
    if (!chosen.isValid() || chosen.toString().isEmpty())
        co_return std::nullopt;
    co_return chosen.toString();
}

QCoro::Task<std::optional<CommunityPublicationEdit>> askCommunityPublicationEdit(QWidget* context,
    CommunityPublicationEdit current)
{
    if (!context)
        co_return std::nullopt;
    const auto l10n = contextCatalogue(context);
    // The sheet's working copy: read back when Save is pressed, dropped when it is closed.
    auto working = std::make_shared<CommunityPublicationEdit>(current);
    AdaptiveSheet* sheet = showAdaptiveSheet(context, [&](QWidget* host) {
        // The inner builder captures by value, so the content it makes doesn't refer to the
        // coroutine's locals; `working` is shared, not duplicated.
        return new AdaptiveDraggableSheet({0.85, 0.4, 0.95, false}, [current, l10n, working](QScrollArea* scroller) {
            auto* content = new QWidget(scroller);
            content->setObjectName(QStringLiteral("communityEditSheet"));
            auto* column = new QVBoxLayout(content);
            column->setContentsMargins(20, 0, 20, 20);
            column->setSpacing(8);
            column->addWidget(new SheetHandle(8, 8, content));
            column->addWidget(publicationSheetLabel(l10n->communityEditCookbook(), 18, content));
            column->addSpacing(8);
            column->addWidget(new QLabel(l10n->communityEditTitle(), content));
            auto* title = new QLineEdit(current.title, content);
            title->setObjectName(QStringLiteral("communityEditTitleField"));
            column->addWidget(title);
            column->addWidget(new QLabel(l10n->communityEditDescription(), content));
            auto* description = new QPlainTextEdit(current.description, content);
            description->setObjectName(QStringLiteral("communityEditDescriptionField"));
            // Room for three lines of the field's font plus 20 px: a line spacing of 16 gives 68.
            // Longer text scrolls inside the field.
            description->setFixedHeight(QFontMetrics(description->font()).lineSpacing() * 3 + 20);
            column->addWidget(description);
            column->addSpacing(8);
            column->addWidget(publicationSheetLabel(l10n->communityEditTags(), 13, content));
            auto* picker = new CommunityTagPicker(current.tags, content);
            // Tags are written to the working copy at each change, while title and description are
            // read only at Save. As the copy starts from `current`, untouched tags come back
            // unchanged.
            QObject::connect(picker, &CommunityTagPicker::tagsChanged, content, [working](const QStringList& tags) { working->tags = tags; });
            column->addWidget(picker);
            column->addSpacing(8);
            auto* save = new QPushButton(l10n->communitySaveChanges(), content);
            save->setObjectName(QStringLiteral("communityEditSave"));
            QObject::connect(save, &QPushButton::clicked, content, [content, title, description, working] {
                // Both texts must be stored before finish(), since the coroutine reads the working
                // copy once the sheet has answered. They are taken as typed, neither trimmed nor
                // checked for being empty.
                working->title = title->text();
                working->description = description->toPlainText();
                if (AdaptiveSheet* open = AdaptiveSheet::of(content))
                    open->finish(QStringLiteral("save"));
            });
            column->addWidget(save);
            // Takes up spare height, so the fields stay together at the top of a tall sheet.
            column->addStretch(1);
            return content;
        }, host);
    });
    if (!sheet)
        co_return std::nullopt;
    auto answer = sheetResult(sheet);
    const QVariant chosen = co_await std::move(answer);
    // Any other result counts as closing, and tag changes already in the working copy are dropped
    // with it.
    if (chosen.toString() != u"save")
        co_return std::nullopt;
    co_return *working;
}

} // namespace quillmere
