/*
 * Builds the profile picture's action rows and the function that shows them in an adaptive sheet.
 * Each row's action is wrapped by closingFirst(), which finds the sheet around the row, finishes
 * it and only then runs the caller's callback.
 */
#include "ui/screens/account/avatar_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/touch_row.h"

#include <QVBoxLayout>

namespace quillmere {

namespace {

// The row's action runs after its sheet has closed.
std::function<void()> closingFirst(QWidget* row, std::function<void()> action)
{
    return [row, action = std::move(action)] {
        // Finishing the sheet may destroy the row and this closure with it, so the action is
        // copied to the stack first and nothing captured is read afterwards.
        const std::function<void()> run = action;
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(row))
            sheet->finish();
        if (run)
            run();
    };
}

} // namespace

AvatarSheet::AvatarSheet(bool hasPicture, std::function<void()> onChoose, std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("avatarSheet"));
    const auto l10n = contextCatalogue(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 0, 8, 16);
    column->setSpacing(0);
    column->addWidget(new SheetHandle(12, 8, this));
    // Made with an empty action, because closingFirst() needs the row's pointer, which exists only
    // after construction.
    m_choose = new TouchRow({QStringLiteral(":/icons/photo_library.svg"), l10n->chooseFromLibrary(), QString()}, {}, this);
    m_choose->setAction(closingFirst(m_choose, std::move(onChoose)));
    column->addWidget(m_choose);
    if (hasPicture) {
        TouchRow::Parts parts{QStringLiteral(":/icons/delete_outlined.svg"), l10n->removePhoto(), QString()};
        parts.destructive = true;
        m_remove = new TouchRow(parts, {}, this);
        m_remove->setAction(closingFirst(m_remove, std::move(onRemove)));
        column->addWidget(m_remove);
    }
}

AdaptiveSheet* showAvatarSheet(QWidget* context, bool hasPicture, std::function<void()> onChoose, std::function<void()> onRemove)
{
    AdaptiveSheetOptions options;
    options.desktopMaxWidth = 400;
    // The builder captures by reference and moves the callbacks out, so it has to run before this
    // function returns, and only once.
    return showAdaptiveSheet(context, [&](QWidget* host) {
        return new AvatarSheet(hasPicture, std::move(onChoose), std::move(onRemove), host);
    }, options);
}

} // namespace quillmere

#include "moc_avatar_sheet.cpp"
