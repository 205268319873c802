#pragma once

#include "database/custom_taxonomy_dao.h"

#include <QList>
#include <QString>

namespace quillmere {

class AppLocalizations;
class TaxonomyTranslator;

// One row of the category or course page: a built-in entry (shown translated, locked) or a
// custom one of the current cookbook (its stored name and emoji).
struct TaxonomyEntryRow {
    QString id;
    QString name;
    QString emoji;
    bool builtIn = false;

    friend bool operator==(const TaxonomyEntryRow&, const TaxonomyEntryRow&) = default;
};

// Everything in which the category page and the course page differ, so one page class serves
// both. Constant data; any thread.
struct TaxonomyPageKind {
    using Text = QString (AppLocalizations::*)() const;
    using NamedText = QString (AppLocalizations::*)(const QString&) const;

    TaxonomyKind kind;
    const char* objectName;
    Text title;
    Text addTooltip;
    Text addLabel; // the floating button and the add dialog's title
    Text editTitle;
    Text nameLabel;
    Text nameHint;
    Text deleteTitle;
    NamedText deleteMessage;
    const char* idPrefix;
    const char* defaultEmoji; // UTF-8
    // The built-in rows in table order, named in the current language where a translation exists.
    QList<TaxonomyEntryRow> (*builtIns)(const TaxonomyTranslator& translator);

    static const TaxonomyPageKind& of(TaxonomyKind kind);
};

} // namespace quillmere
