/*
 * Asks the user for a new description and tags for a publication and returns them, or nothing when
 * the dialog is cancelled. The coroutine seeds two shared values from the record, shows a sheet
 * whose fields write each change back into them, and suspends until the sheet gives its answer.
 * Only a true answer, which the Save button sends, turns the shared values into a result. Sending
 * the edit anywhere is left to the caller.
 */
#include "ui/screens/community/my_publications/publication_edit_dialog.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/community/community_tag_picker.h"
#include "ui/widgets/sheet_answer.h"
#include "utils/responsive.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace quillmere {

namespace publication_edit_parts {

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(14);
    font.setWeight(QFont::Bold);
    label->setFont(font);
    return label;
}

} // namespace publication_edit_parts

using namespace publication_edit_parts;

// Splits the comma-separated tags, trimming each and dropping blanks: " soup, ,Vegan" gives "soup"
// and "Vegan". Case, order and duplicates are kept, and no value gives an empty list.
QStringList publicationTagList(const std::optional<QString>& tags)
{
    QStringList list;
    if (!tags)
        return list;
    for (const QString& piece : tags->split(u',')) {
        const QString tag = piece.trimmed();
        if (!tag.isEmpty())
            list.append(tag);
    }
    return list;
}

// The publication is taken by value because a coroutine may outlive its caller's arguments. The
// context pointer is used only before the wait; a null one ends the call at once with the same
// empty result as a cancel.
QCoro::Task<std::optional<PublicationEdit>> askPublicationEdit(QWidget* context, MyPublication publication)
{
    QWidget* window = context ? context->window() : nullptr;
    if (!window)
        co_return std::nullopt;
    // Shared between this coroutine, the builder and the field handlers, so the edits can still be
    // read after the wait without touching any widget.
    auto tags = std::make_shared<QStringList>(publicationTagList(publication.tags));
    auto description = std::make_shared<QString>(publication.description.value_or(QString()));
    AdaptiveSheetOptions options;
    // The dialog takes the whole window.
    options.desktopMaxWidth = 1e6;
    options.desktopMaxHeight = 1e6;
    // Copied as a number so that the builder need not hold on to the window.
    const int windowHeight = window->height();
    const SheetContentBuilder builder = [tags, description, windowHeight](QWidget* host) -> QWidget* {
        const auto l10n = contextCatalogue(host);
        const AppColors colors = appColors(host);
        auto* content = new QWidget(host);
        content->setObjectName(QStringLiteral("publicationEditDialog"));
        // As tall as the sheet lets a dialog be, so it covers the window.
        content->setMinimumHeight(windowHeight);
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* bar = new QHBoxLayout;
        bar->setContentsMargins(12, 10, 16, 10);
        auto* close = new QPushButton(content);
        close->setObjectName(QStringLiteral("publicationEditClose"));
        close->setProperty("variant", QStringLiteral("text"));
        close->setIcon(AppIcons::icon(QStringLiteral(":/icons/close.svg"), colors.ink, 22));
        // The button shows just an icon, so screen readers need this name.
        close->setAccessibleName(l10n->actionCancel());
        close->setFixedSize(40, 40);
        auto* title = new QLabel(l10n->communityEditPublication(), content);
        QFont titleFont = title->font();
        titleFont.setPixelSize(18);
        titleFont.setWeight(QFont::DemiBold);
        title->setFont(titleFont);
        auto* save = new QPushButton(l10n->actionSave(), content);
        save->setObjectName(QStringLiteral("publicationEditSave"));
        save->setFixedHeight(38);
        bar->addWidget(close);
        bar->addWidget(title, 1);
        bar->addWidget(save);
        column->addLayout(bar);

        auto* scroll = new QScrollArea(content);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* body = new QWidget(scroll);
        // Keeps the lines readable in a window-wide dialog; the centring wrapper below takes up
        // the rest of the width.
        body->setMaximumWidth(int(Responsive::kMaxContentWidth * 0.6));
        auto* fields = new QVBoxLayout(body);
        fields->setContentsMargins(20, 12, 20, 24);
        fields->setSpacing(10);
        fields->addWidget(fieldLabel(l10n->recipeFieldDescription(), body));
        auto* text = new QPlainTextEdit(body);
        text->setObjectName(QStringLiteral("publicationEditDescription"));
        text->setPlainText(*description);
        text->setPlaceholderText(l10n->communityEditDescriptionHint());
        // Room for about five lines plus 20 px for the frame and margins; longer text scrolls
        // inside the field.
        text->setFixedHeight(text->fontMetrics().lineSpacing() * 5 + 20);
        fields->addWidget(text);
        fields->addSpacing(8);
        fields->addWidget(fieldLabel(l10n->communityPublishTags(), body));
        auto* picker = new CommunityTagPicker(*tags, body);
        picker->setObjectName(QStringLiteral("publicationEditTags"));
        fields->addWidget(picker);
        fields->addStretch(1);
        // The scroll area resizes its widget to the viewport, so this wrapper does the stretching
        // while the body stays centred within its maximum width.
        auto* centre = new QWidget(scroll);
        auto* centred = new QHBoxLayout(centre);
        centred->setContentsMargins(0, 0, 0, 0);
        centred->addWidget(body, 1, Qt::AlignHCenter);
        scroll->setWidget(centre);
        column->addWidget(scroll, 1);

        // Each change is stored at once, so Save has nothing to collect. With content as the
        // context object, the connections end when it is destroyed.
        QObject::connect(picker, &CommunityTagPicker::tagsChanged, content, [tags](const QStringList& chosen) { *tags = chosen; });
        QObject::connect(text, &QPlainTextEdit::textChanged, content, [text, description] { *description = text->toPlainText(); });
        // Closes without a true answer, so whatever was already written to the shared values is
        // discarded.
        QObject::connect(close, &QPushButton::clicked, content, [content] {
            if (AdaptiveSheet* sheet = AdaptiveSheet::of(content))
                sheet->finish();
        });
        // The true passed here is the only thing that tells a save from a cancel.
        QObject::connect(save, &QPushButton::clicked, content, [content] {
            if (AdaptiveSheet* sheet = AdaptiveSheet::of(content))
                sheet->finish(true);
        });
        return content;
    };
    auto* sheet = new AdaptiveSheet(window, SheetForm::Dialog, builder, options);
    sheet->show();
    sheet->raise();
    sheet->setFocus(Qt::PopupFocusReason);
    auto answer = sheetResult(sheet);
    // Execution stops here until the sheet has answered, and by then the window or the sheet may
    // be gone. The code after this must keep to the result and the shared values.
    const QVariant result = co_await std::move(answer);
    // An empty QVariant converts to false, so an answer without a value counts as a cancel.
    if (!result.toBool())
        co_return std::nullopt;
    // A cleared description comes back as an empty string, and the outer whitespace is trimmed
    // only now, so typing is not disturbed.
    co_return PublicationEdit{description->trimmed(), *tags};
}

} // namespace quillmere
